/*
 * Builds the navigation bar from the page table and turns mouse hovering into page requests.
 * Entering a group button opens a panel with that group's pages; a click on a row sends the page
 * id through the panel's signal to the bar's own, and the window does the switching. Button, group
 * and panel find each other by colour value, so two groups with the same colour could not be told
 * apart. The bar holds the active tab and the badges, and each new panel copies them when it is
 * built. Button labels are kept in a list that runs parallel to the buttons.
 */
#include "app/shell/navbar.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "pages/page_table.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// One page row of a panel: clicking it runs the callback.
class NavRow : public QFrame {
 public:
  explicit NavRow(std::function<void()> on_click) : on_click_(std::move(on_click)) {
    setObjectName("dd_row");
    setAttribute(Qt::WA_Hover, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The click counts on release and only inside the row, so pressing and then dragging off
    // cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
      // The callback may delete the panel that holds this row; run it last.
      auto cb = on_click_;
      cb();
      return;
    }
    QFrame::mouseReleaseEvent(e);
  }

 private:
  std::function<void()> on_click_;
};

// A changed dynamic property does not make Qt evaluate the style sheet's property selectors again;
// removing and reapplying the style does.
void repolish(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

}  // namespace

// Labels are translated during the call, so a list kept across a language change still holds the
// old texts.
std::vector<NavGroup> get_nav_groups() {
  std::vector<NavGroup> out;
  for (const PageGroupRow& d : page_groups()) {
    NavGroup g;
    g.label = t(d.label_key);
    g.color_name = tone_name(d.tone);
    g.color = tone_value(d.tone);
    // The whole page table is scanned once per group, which keeps its order; a page whose group
    // has no row here lands in no list.
    for (const PageRow& p : page_table())
      if (p.group == d.group) g.pages.push_back({p.id, t(p.label_key), p.tooltip_key ? t(p.tooltip_key) : ""});
    out.push_back(std::move(g));
  }
  return out;
}

NavGroup nav_group_by_color(const QString& color) {
  for (NavGroup& g : get_nav_groups())
    if (g.color.compare(color, Qt::CaseInsensitive) == 0) return g;
  return {};
}

// ---------------------------------------------------------------- DropdownPanel

DropdownPanel::DropdownPanel(const NavGroup& group, const QString& active_tab,
                             const std::map<std::string, std::string>& badges, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      _badges(badges),
      _color(group.color) {
  setObjectName("nav_dropdown");
  // The main window stays the active one while the panel is open, so its window-wide shortcuts go
  // on working.
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setAttribute(Qt::WA_StyledBackground, true);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  setMinimumWidth(280);
  const Palette& c = colors();
  // The hover rule stands after the active rule: both selectors weigh the same, so the later one
  // wins and the active row also reacts to the mouse.
  setStyleSheet(QString("QFrame#nav_dropdown { background-color: %2; border: 1px solid %1; border-radius: 0px; }"
                        "QFrame#dd_strip, QFrame#dd_rowstrip { background-color: %1; border: none; }"
                        "QFrame#dd_sep { background-color: %3; border: none; }"
                        "QFrame#dd_row { background-color: %2; border: none; }"
                        "QFrame#dd_row[active=\"1\"] { background-color: %4; }"
                        "QFrame#dd_row:hover { background-color: %5; }")
                    .arg(group.color, c.DROP_BG, c.DROP_SEP, c.DROP_ACTIVE, c.HOVER_BG));

  _close_timer = new QTimer(this);
  _close_timer->setSingleShot(true);
  // Running out only hides the panel; the object lives until the bar opens another or is
  // destroyed.
  connect(_close_timer, &QTimer::timeout, this, &QWidget::hide);

  auto* col = new QVBoxLayout(this);
  // One pixel on each side leaves the border from the style sheet uncovered.
  col->setContentsMargins(1, 1, 1, 1);
  col->setSpacing(0);
  auto* strip = new QFrame;
  strip->setObjectName("dd_strip");
  strip->setFixedHeight(3);
  col->addWidget(strip);

  for (const NavGroup::Page& page : group.pages) {
    const bool active = qs(page.id) == active_tab;
    auto badge = _badges.find(page.id);
    const bool has_badge = badge != _badges.end();
    const QString id = qs(page.id);
    // The id is captured by value because the row outlives the loop. The panel hides before the
    // signal goes out, so it is already closed while the page switch runs.
    auto* row = new NavRow([this, id] {
      hide();
      emit sig_tab(id);
    });
    // A string, to match the selector's "1"; it is set before the row is first shown, so no
    // repolish is needed.
    row->setProperty("active", active ? "1" : "0");
    row->setProperty("tab_id", id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    if (active) {
      auto* bar = new QFrame;
      bar->setObjectName("dd_rowstrip");
      bar->setFixedWidth(4);
      line->addWidget(bar);
    }
    auto* text = new QVBoxLayout;
    // The active row's 4 pixel bar plus 10 gives the same 14 pixel indent as the other rows, so
    // the titles line up.
    text->setContentsMargins(active ? 10 : 14, 8, 14, 8);
    text->setSpacing(3);
    QString title = qs(page.label);
    if (has_badge) title += "  " + qs(badge->second);
    auto* name = new QLabel(title);
    name->setObjectName("dd_title");
    name->setTextFormat(Qt::PlainText);
    // Being active outranks having a badge: an active page with news keeps the group colour and
    // shows only the badge text.
    set_label_look(name, active ? group.color : (has_badge ? c.RED : c.WHITE), 14, true, true);
    auto* desc = new QLabel(qs(page.desc));
    desc->setObjectName("dd_desc");
    desc->setTextFormat(Qt::PlainText);
    set_label_look(desc, c.GRAY3, 11, false, true);
    text->addWidget(name);
    text->addWidget(desc);
    line->addLayout(text, 1);
    col->addWidget(row);
    auto* sep = new QFrame;
    sep->setObjectName("dd_sep");
    sep->setFixedHeight(1);
    col->addWidget(sep);
  }
}

// Starting a timer that already runs begins the full wait again.
void DropdownPanel::start_close() { _close_timer->start(ui_ms(kCloseMs)); }
void DropdownPanel::stop_close() { _close_timer->stop(); }

// On the way from button to panel the button's leave event has started the timer; arriving here in
// time keeps the panel open.
void DropdownPanel::enterEvent(QEnterEvent* event) {
  stop_close();
  QFrame::enterEvent(event);
}

void DropdownPanel::leaveEvent(QEvent* event) {
  start_close();
  QFrame::leaveEvent(event);
}

// ---------------------------------------------------------------- NavGroupButton

namespace {
// A group button is as wide as its label with the badge dot from the start, so the
// tabs stay where they are when a dot appears or goes.
void reserve_badge_room(QPushButton* b, const QString& label) {
  // The style sheet's font and padding must be applied before the size hint is read, or the
  // measured width would be wrong.
  b->ensurePolished();
  b->setMinimumWidth(0);
  b->setText(label + "  ●");
  const int with_dot = b->sizeHint().width();
  b->setText(label);
  b->setMinimumWidth(with_dot);
}
}  // namespace

NavGroupButton::NavGroupButton(const QString& color, int index, QWidget* parent)
    : QPushButton(parent), _color(color), _index(index) {
  // The bar's style sheet addresses each button by this name, so the number must be its index in
  // the group list.
  setObjectName(QString("nav_grp_%1").arg(index));
  setProperty("navstate", "inactive");
  setFixedHeight(48);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

void NavGroupButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  emit entered(this);
}

void NavGroupButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  emit left(this);
}

// ---------------------------------------------------------------- NavBar

NavBar::NavBar(QWidget* parent) : QWidget(parent) {
  setObjectName("navbar");
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(48);
  const std::vector<NavGroup> groups = get_nav_groups();
  const Palette& c = colors();
  QString sheet = QString(
                      "QWidget#navbar { background-color: %2; border-top: 1px solid %1; }"
                      "QFrame#nav_vsep { background-color: %3; border: none; }")
                      .arg(c.BORDER, c.NAV_BG, c.NAV_SEP);
  for (size_t i = 0; i < groups.size(); ++i) {
    const QString sel = QString("QPushButton#nav_grp_%1").arg(i);
    const QString col = groups[i].color;
    // The transparent 3 pixel top border holds the place of the coloured one, so the label does
    // not shift on hover or activation.
    sheet += QString(
                 "%1 { border: none; border-top: 3px solid transparent; padding: 0px 22px; font-size: 14px;"
                 " font-weight: bold; font-family: \"Courier New\"; color: %3; background: transparent; }"
                 "%1[navstate=\"inactive\"]:hover { color: %2; background-color: %4;"
                 " border-top: 3px solid %2; }"
                 "%1[navstate=\"active\"] { color: %2; background-color: %5; border-top: 3px solid %2; }")
                 .arg(sel, col, c.NAV_TEXT, c.PANEL, c.NAV_ACTIVE);
  }
  setStyleSheet(sheet);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (size_t i = 0; i < groups.size(); ++i) {
    auto* b = new NavGroupButton(groups[i].color, static_cast<int>(i));
    b->setText(qs(groups[i].label));
    group_labels_.push_back(groups[i].label);
    connect(b, &NavGroupButton::entered, this, &NavBar::_open_dropdown);
    connect(b, &NavGroupButton::left, this, &NavBar::_leave_button);
    row->addWidget(b);
    reserve_badge_room(b, qs(groups[i].label));  // in the bar, under its style
    auto* sep = new QFrame;
    sep->setObjectName("nav_vsep");
    sep->setFixedWidth(1);
    row->addWidget(sep);
    _nav_btns.push_back(b);
  }
  row->addStretch();
  _active_lbl = new QLabel;
  _active_lbl->setObjectName("nav_active_lbl");
  _active_lbl->setTextFormat(Qt::PlainText);
  set_label_look(_active_lbl, colors().GRAY2, 12, false, true);
  _active_lbl->setContentsMargins(0, 0, 16, 0);
  row->addWidget(_active_lbl);
}

NavBar::~NavBar() {
  // The panel is a top-level window of its own; it goes with the bar.
  if (_dropdown) delete _dropdown.data();
}

// An open panel of the same group just has its closing cancelled. Otherwise a new panel is built,
// since an old one still carries the tab, badges and texts of its own creation.
void NavBar::_open_dropdown(NavGroupButton* btn) {
  if (_dropdown && _dropdown->isVisible()) {
    _dropdown->stop_close();
    if (_dropdown->color().compare(btn->_color, Qt::CaseInsensitive) == 0) return;
    _dropdown->hide();
  }
  if (_dropdown) _dropdown->deleteLater();
  const NavGroup group = nav_group_by_color(btn->_color);
  // Created without a parent, so no parent deletes it; the bar does.
  auto* panel = new DropdownPanel(group, _active_tab, _badges);
  connect(panel, &DropdownPanel::sig_tab, this, &NavBar::sig_tab);
  panel->adjustSize();
  const QPoint top_left = btn->mapToGlobal(QPoint(0, 0));
  // The panel's lower edge meets the button's top: with the button at y 900 and a panel 200 high,
  // it opens at y 700.
  panel->move(top_left.x(), top_left.y() - panel->sizeHint().height());
  panel->show();
  _dropdown = panel;
}

void NavBar::_leave_button(NavGroupButton*) {
  if (_dropdown && _dropdown->isVisible()) _dropdown->start_close();
}

void NavBar::restyle_buttons() {
  const std::vector<NavGroup> groups = get_nav_groups();
  for (NavGroupButton* b : _nav_btns) {
    bool holds = false;
    for (const NavGroup& g : groups) {
      if (g.color.compare(b->_color, Qt::CaseInsensitive) != 0) continue;
      for (const auto& p : g.pages) holds = holds || qs(p.id) == _active_tab;
      break;
    }
    const char* state = holds ? "active" : "inactive";
    // Only buttons whose state really changes are repolished.
    if (b->property("navstate").toString() != state) {
      b->setProperty("navstate", state);
      repolish(b);
    }
  }
}

void NavBar::set_active(const QString& tab_id) {
  _active_tab = tab_id;
  restyle_buttons();
  // Every page names itself at the right end, also one that no group lists (the remix
  // page, opened by its letter key), in the capitals of the groups' own pages.
  if (const PageRow* page = find_page(ss(tab_id))) _active_lbl->setText("  " + tq(page->label_key).toUpper() + "  ");
}

// The copy serves the next panel to open; one already on show keeps the badges it was built with.
void NavBar::update_badges(const std::map<std::string, std::string>& badges) {
  _badges = badges;
  const std::vector<NavGroup> groups = get_nav_groups();
  for (size_t i = 0; i < _nav_btns.size() && i < group_labels_.size(); ++i) {
    NavGroupButton* b = _nav_btns[i];
    bool marked = false;
    for (const NavGroup& g : groups) {
      if (g.color.compare(b->_color, Qt::CaseInsensitive) != 0) continue;
      // The presence of an entry counts, not its text.
      for (const auto& p : g.pages) marked = marked || _badges.count(p.id);
      break;
    }
    b->setText(qs(group_labels_[i]) + (marked ? "  ●" : ""));
  }
}

// Labels and colours are renewed first, because the two calls at the end match groups by colour
// and write the stored labels.
void NavBar::rebuild() {
  const std::vector<NavGroup> groups = get_nav_groups();
  group_labels_.clear();
  for (size_t i = 0; i < _nav_btns.size() && i < groups.size(); ++i) {
    _nav_btns[i]->setText(qs(groups[i].label));
    // Labels differ in length between languages, so the reserved width is measured anew. This also
    // leaves the plain label without its dot.
    reserve_badge_room(_nav_btns[i], qs(groups[i].label));
    _nav_btns[i]->_color = groups[i].color;
    group_labels_.push_back(groups[i].label);
  }
  // The active page's name and the badge marks in the new language.
  if (!_active_tab.isEmpty()) set_active(_active_tab);
  // Puts back the dots that relabelling removed; handing over the bar's own map is harmless, as it
  // is merely assigned to itself.
  update_badges(_badges);
}

}  // namespace mv
