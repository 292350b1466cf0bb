#include "ui_shell/credits_content.h"

#include <QFrame>
#include <QScrollArea>
#include <QTabBar>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/version.h"
#include "ui/qstr.h"
#include "ui_shell/app_info.h"
#include "ui_shell/credits_column.h"
#include "ui_shell/music_credits.h"
#include "ui_shell/styles.h"

namespace mv {

namespace {

// Sizes and colours of one look.
struct Look {
  CreditsLook kind;
  int title_px;  // scaled
  int title_above, title_below;
  int title_spacing;  // letter spacing in px
  QString title_default;
  QString text_color;
  int text_px;  // not scaled
  int text_pad;
  QString sep_color;
  QString link_color;
  int link_px;  // scaled
  bool link_underline;
  // The page's named colours (the dialog uses its own fixed values).
  QString heading, sub, dim, accent, green, violet;
  QMargins margins;
};

Look look_of(CreditsLook kind) {
  const Palette& c = colors();
  // Each value as (the dialog's, the page's).
  const bool dialog = kind == CreditsLook::Dialog;
  const auto pick = [dialog](const auto& in_dialog, const auto& on_page) { return dialog ? in_dialog : on_page; };
  return {.kind = kind,
          .title_px = sc(pick(14, 17)),
          .title_above = pick(14, 20),
          .title_below = pick(2, 6),
          .title_spacing = pick(0, 1),
          .title_default = pick(c.CYAN, c.PAGE_HEADING),
          .text_color = pick(c.CREDITS_TEXT, c.PAGE_TEXT),
          .text_px = pick(12, 14),
          .text_pad = pick(2, 3),
          .sep_color = pick(c.CREDITS_LINE, c.PAGE_SEP),
          .link_color = pick(c.CYAN, c.PAGE_LINK),
          .link_px = sc(pick(12, 14)),
          .link_underline = dialog,
          .heading = c.ORANGE,
          .sub = pick(c.CYAN, c.PAGE_HEADING),
          .dim = pick(c.GRAY3, c.PAGE_DIM),
          .accent = pick(c.YELLOW, c.PAGE_YELLOW),
          .green = pick(c.GREEN, c.PAGE_GREEN),
          .violet = pick(c.PURPLE, c.PAGE_VIOLET),
          .margins = pick(QMargins(24, 16, 24, 24), QMargins(32, 20, 32, 32))};
}

// One column of building blocks, painted by the tab's CreditsColumn in the look's sizes
// and colours.
class Column {
 public:
  Column(const Look& look, CreditsColumn* out) : look_(look), out_(out) {}

  void section(const QString& title, const QString& color = QString(), bool sep_in_color = false) {
    const QString col = color.isEmpty() ? look_.title_default : color;
    out_->add_text(title, {QColor(col), look_.title_px, true, look_.title_spacing, false}, look_.title_above,
                   look_.title_below);
    separator(sep_in_color ? col : QString());
  }
  // A paragraph; `bold` and `pad` (room above and below, else the look's) for a line
  // that stands out.
  void text(const QString& text, const QString& color = QString(), int px = 0, bool bold = false, int pad = -1) {
    const int room = pad >= 0 ? pad : look_.text_pad;
    out_->add_text(text,
                   {QColor(color.isEmpty() ? look_.text_color : color), px > 0 ? px : look_.text_px, bold, 0, false},
                   room, room);
  }
  void separator(const QString& color = QString()) {
    out_->add_line(QColor(color.isEmpty() ? look_.sep_color : color));
  }
  void link(const QString& text, const QUrl& url) {
    out_->add_link(text, {QColor(look_.link_color), look_.link_px, false, 0, look_.link_underline},
                   QColor(colors().ORANGE), url, 2);
  }
  // A name of fixed width (its own width for 0) and what it stands for beside it.
  void pair(const QString& left, const QString& left_color, int left_px, bool left_bold, int left_width,
            const QString& right, const QString& right_color, int right_px) {
    out_->add_pair(left, {QColor(left_color), left_px, left_bold, 0, false}, left_width, right,
                   {QColor(right_color), right_px, false, 0, false});
  }
  void space(int px) { out_->add_space(px); }
  void finish() { out_->updateGeometry(); }

 private:
  const Look& look_;
  CreditsColumn* out_;
};

// A scroll area holding an empty column of the look's margins and this spacing.
QScrollArea* tab_page(const Look& look, int spacing) {
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* column = new CreditsColumn(look.margins, spacing);
  column->setObjectName("credits_inner");
  area->setWidget(column);
  return area;
}

struct Tech {
  const char* name;
  const char* role_key;
};
// What the game is built with, in the order the credits list them.
const std::vector<Tech>& technologies() {
  static const std::vector<Tech> rows = {
      {"C++20 / GCC", "credits_tech_cpp"},       {"Qt 6", "credits_tech_qt"},
      {"Qt GUI (QImage)", "credits_tech_image"}, {"TagLib", "credits_tech_taglib"},
      {"nlohmann/json", "credits_tech_json"},    {"libzip", "credits_tech_zip"},
      {"FFmpeg", "credits_tech_ffmpeg"},
  };
  return rows;
}

void music_rows(Column& col, const Look& look, int px) {
  for (const ShippedSong& s : shipped_songs())
    col.pair(QString::fromUtf8("  ·  ") + qs(s.title),
             look.kind == CreditsLook::Dialog ? colors().WHITE : look.text_color, px, false, 0, qs(s.artist),
             look.kind == CreditsLook::Dialog ? colors().GRAY3 : look.dim, px);
}

void build_credits_tab(Column& col, const Look& L) {
  const bool dlg = L.kind == CreditsLook::Dialog;
  const QString dim = L.dim;
  col.section(tq(dlg ? "credits_dev_heading" : "credits_dev"), L.heading, true);
  col.text(tq("credits_dev_text"), dim);
  col.text(tq("credits_dev_name"), dlg ? colors().WHITE : L.text_color, dlg ? 14 : 16);
  col.link(tq("credits_dev_link"), credits_dev_url());
  col.text(tq("credits_maker_line"), dim);
  col.link(tq("credits_maker_link"), credits_maker_url());

  col.section(tq(dlg ? "credits_tech_heading" : "credits_tech"), L.sub);
  const auto& techs = technologies();
  // Both credits name every technology the game is built with, FFmpeg included.
  for (size_t i = 0; i < techs.size(); ++i)
    col.pair(qs(techs[i].name), L.accent, dlg ? sc(12) : sc(14), !dlg, dlg ? 220 : 200, tq(techs[i].role_key),
             dlg ? colors().GRAY3 : L.text_color, dlg ? sc(12) : sc(14));

  col.section(tq("credits_music"), L.green);
  col.text(tq("credits_music_full"), dim);
  col.text(tq("credits_rights"), L.accent, 12);
  col.link(tq("credits_dev_link"), credits_dev_url());
  col.text(tq("credits_tracks_label"), dlg ? colors().CREDITS_TEXT : L.text_color, dlg ? 13 : 15);
  music_rows(col, L, dlg ? 12 : sc(14));

  col.section(tq("credits_video"), L.sub);
  col.text(tq("credits_video_text"), dim);
  col.text(tq("credits_rights"), L.accent);

  col.section(tq("credits_fonts"), L.violet);
  col.text(tq("credits_font_text"), dim);

  col.section(tq("credits_ai_title"), L.heading, true);
  col.text(tq(dlg ? "credits_ai_text" : "credits_ai_text_long"), dim);
  col.link(tq("credits_ai_link_tool"), credits_ai_tool_url());
  col.link(tq("credits_ai_link_maker"), credits_ai_maker_url());
  col.finish();
}

void build_disclaimer_tab(Column& col, const Look& L) {
  const bool dlg = L.kind == CreditsLook::Dialog;
  const QString line = dlg ? L.dim : L.text_color;
  col.section(tq("credits_disclaimer_title"), L.sub);
  col.text(tq("credits_disclaimer_p1"), line);
  col.text(tq("credits_disclaimer_p2"), line);
  col.section(tq("credits_brands_title"), L.green);
  col.text(tq("credits_brands_p1"), line);
  col.text(tq("credits_brands_p2"), line);
  col.section(tq("credits_privacy_title"), L.accent);
  col.text(tq("credits_privacy_p1"), line);
  col.section(tq("credits_opensource_title"), L.violet);
  if (dlg) {
    col.text(tq("credits_oss_text"), line);
  } else {
    col.text(tq("credits_oss_source"), line);
    col.link(tq("credits_source_link"), credits_source_url());
  }
  col.finish();
}

// The colour of a changelog line by how it begins.
QString change_color(const std::string& line, const Look& L) {
  const bool dlg = L.kind == CreditsLook::Dialog;
  if (starts_with(line, "## ")) return L.heading;
  if (starts_with(line, "### ")) return dlg ? colors().CYAN : L.sub;
  if (dlg) return starts_with(line, "-") ? colors().GRAY3 : colors().CREDITS_TEXT;
  return starts_with(line, "- ") ? L.text_color : L.dim;
}

void build_version_tab(Column& col, const Look& L) {
  const bool dlg = L.kind == CreditsLook::Dialog;
  col.section(tq("credits_version_title"), L.heading, dlg);
  try {
    std::string version = get_version_full();
    if (version.empty()) version = "v2.5.0";
    col.text(qs(version), dlg ? colors().WHITE : L.text_color, dlg ? sc(22) : 18, dlg, dlg ? 10 : -1);
    if (!dlg) col.space(12);
    col.section(tq("credits_changes_title"), L.sub);
    const std::vector<std::string> lines = get_latest_changes(dlg ? 20 : 10);
    bool any = false;
    for (const std::string& raw : lines) {
      const std::string line = trim(raw);
      if (line.empty()) {
        if (!dlg) col.text(" ", L.dim, 12);
        continue;
      }
      any = true;
      int px = 12;
      if (!dlg) px = starts_with(line, "## ") ? 15 : starts_with(line, "### ") ? 14 : starts_with(line, "- ") ? 13 : 12;
      col.text(qs(plain_change_line(line)), change_color(line, L), px);
    }
    if (!any && dlg) col.text(tq("credits_changelog_na"), colors().GRAY3);
  } catch (const std::exception& e) {
    if (dlg)
      col.text(tq("credits_changelog_na"), colors().GRAY3);
    else
      col.text(tq("credits_version_na", {{"error", e.what()}}), colors().RED);
  }
  col.finish();
}

void build_thanks_tab(Column& col, const Look& L) {
  const bool dlg = L.kind == CreditsLook::Dialog;
  const QString first = L.dim;
  const QString rest = dlg ? L.dim : L.text_color;
  col.section(tq("credits_thanks_title"), L.heading, true);
  col.text(tq("credits_thanks_text"), first);
  col.section(tq("credits_friends_title"), L.sub);
  col.text(tq("credits_friends_text"), rest);
  col.section(tq("credits_scene_title"), L.green);
  col.text(tq("credits_scene_text"), rest);
  col.section(tq("credits_oss_title"), L.violet);
  col.text(tq("credits_oss_p1"), rest);
  col.section(tq("credits_orlenbeck_title"), L.heading, true);
  col.text(tq("credits_orlenbeck_p1"), rest);
  col.link(tq("credits_maker_link"), credits_maker_url());
  col.finish();
}

}  // namespace

QUrl credits_dev_url() { return QUrl(maker_site()); }
QUrl credits_maker_url() { return QUrl(maker_site() + "/about"); }
QUrl credits_source_url() { return QUrl(maker_site() + "/source"); }
QUrl credits_ai_tool_url() { return QUrl(maker_site() + "/tools"); }
QUrl credits_ai_maker_url() { return QUrl(maker_site() + "/tools/maker"); }

namespace {}  // namespace

QString credits_tabs_style(CreditsLook look) {
  const Palette& c = colors();
  if (look == CreditsLook::Dialog)
    return QString(
               "QTabWidget::pane { border: 1px solid %2; }"
               "QTabBar { background-color: %3; }"
               "QTabBar::tab { color: %4; padding-top: 10px; padding-bottom: 10px; border: 1px solid %2;"
               " font-family: \"%1\"; font-size: 12px; background-color: %3; }"
               "QTabBar::tab:selected { background-color: %5; color: %6; border-bottom: 2px solid %6; }"
               "QScrollBar:vertical { background: %7; width: 8px; border-radius: 4px; }"
               "QScrollBar::handle:vertical { background: %6; min-height: 20px; border-radius: 4px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }")
        .arg(font_family(), c.CREDITS_LINE, c.CREDITS_BAR, c.GRAY3, c.DROP_ACTIVE, c.ORANGE, c.CREDITS_SCROLL);
  return QString(
             "QTabWidget::pane { border: none; background-color: %2; }"
             "QTabBar { background-color: %3; }"
             "QTabBar::tab { background-color: %3; color: %4; padding-top: 12px; padding-bottom: 12px;"
             " border: none; font-family: \"%1\"; font-size: 13px; }"
             "QTabBar::tab:selected { background-color: %5; color: %6; border-bottom: 2px solid %6; }"
             "QWidget#credits_inner { background-color: %2; }"
             "QScrollArea { background-color: %2; }"
             "QScrollBar:vertical { background: %3; width: 8px; border-radius: 4px; }"
             "QScrollBar::handle:vertical { background: %6; min-height: 20px; border-radius: 4px; }"
             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }")
      .arg(font_family(), c.PAGE_BG, c.DEEP_BG, c.PAGE_TAB, c.NAV_ACTIVE, c.ORANGE);
}

namespace {

// The four inner tabs in their order: how each is filled, its column's spacing in the
// dialog and on the page, and its title key in the dialog and on the page.
struct CreditsTabRow {
  void (*fill)(Column&, const Look&);
  int spacing_dialog, spacing_page;
  const char* title_dialog;
  const char* title_page;
};
constexpr CreditsTabRow kCreditsTabs[] = {
    {&build_credits_tab, 4, 4, "menu_credits", "credits_tab_credits"},
    {&build_disclaimer_tab, 6, 6, "credits_tab_disclaimer", "credits_tab_disclaimer"},
    {&build_version_tab, 4, 6, "credits_tab_version", "credits_tab_version"},
    {&build_thanks_tab, 6, 6, "credits_tab_thanks", "credits_tab_thanks"},
};

// Fills the inner tab at `index` the first time it is shown.
void fill_credits_tab(QTabWidget* tabs, int index, const Look& look) {
  auto* area = qobject_cast<QScrollArea*>(tabs->widget(index));
  if (!area || index >= static_cast<int>(std::size(kCreditsTabs)) || area->property("filled").toBool()) return;
  auto* column = qobject_cast<CreditsColumn*>(area->widget());
  if (!column) return;
  area->setProperty("filled", true);
  Column col(look, column);
  kCreditsTabs[index].fill(col, look);
}

}  // namespace

CreditsColumn* credits_column(QTabWidget* tabs, int index) {
  auto* area = tabs ? qobject_cast<QScrollArea*>(tabs->widget(index)) : nullptr;
  return area ? qobject_cast<CreditsColumn*>(area->widget()) : nullptr;
}

QTabWidget* make_credits_tabs(CreditsLook look, QWidget* parent) {
  const bool dlg = look == CreditsLook::Dialog;
  auto* tabs = new QTabWidget(parent);
  tabs->setObjectName("credits_tabs");
  tabs->setDocumentMode(true);
  tabs->tabBar()->setExpanding(true);
  tabs->setStyleSheet(credits_tabs_style(look));
  // A tab is filled when it is first shown: the texts of the others cost their layout
  // at every visit of the page otherwise.
  auto shared = std::make_shared<Look>(look_of(look));
  for (const CreditsTabRow& row : kCreditsTabs)
    tabs->addTab(tab_page(*shared, dlg ? row.spacing_dialog : row.spacing_page),
                 tq(dlg ? row.title_dialog : row.title_page));
  fill_credits_tab(tabs, tabs->currentIndex(), *shared);
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                   [tabs, shared](int index) { fill_credits_tab(tabs, index, *shared); });
  return tabs;
}

}  // namespace mv
