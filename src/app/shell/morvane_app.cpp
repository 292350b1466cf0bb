#include "app/shell/morvane_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/flows/game_flow.h"
#include "app/flows/turn_flow.h"
#include "app/flows/window_services.h"
#include "app/shell/menu_screen.h"
#include "app/shell/navbar.h"
#include "app/shell/shortcuts.h"
#include "app/shell/topbar.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/modal_runner.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/tutorial_dialog.h"
#include "pages/page_factory.h"
#include "pages/page_table.h"
#include "pages/world_map/world_map_picture.h"
#include "services/music_player.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/app_info.h"
#include "ui_shell/game_link.h"
#include "ui_shell/qt_language.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"

namespace mv {

// The window's side of the end of the week and of the game flows.
class WindowServicesOf : public WindowServices {
 public:
  explicit WindowServicesOf(MorvaneApp& app) : app_(app) {}
  GameState* game() override { return app_.gs(); }
  QWidget* window() override { return &app_; }
  void raise_window() override {
    app_.raise();
    app_.activateWindow();
  }
  void switch_tab(const std::string& tab_id, bool force) override { app_.switch_tab(tab_id, force); }
  void set_msg(const QString& text, Tone tone) override { app_.set_msg(text, tone); }
  void update_topbar() override { app_.update_topbar(); }
  void show_toast(const QString& icon, const QString& text, Tone tone) override { app_.show_toast(icon, text, tone); }
  void drop_toasts() override { app_._active_toasts.drop_all(); }
  void set_week_button_enabled(bool enabled) override {
    // Leaving or saving the game in the middle of its week end (the animation hides
    // with Escape) would cut the week in two: those buttons wait with this one.
    FooterBar* footer = app_.footer();
    footer->week_btn->setEnabled(enabled);
    footer->save_btn->setEnabled(enabled);
    footer->exit_btn->setEnabled(enabled);
  }
  void store_week_results(const WeekResults& results) override { app_._last_week_results = results; }
  void show_menu() override { app_._show_menu(); }
  void quit() override { app_.close(); }
  std::optional<TutorialStep> next_tutorial_step() override {
    if (!app_.tutorial().active) return std::nullopt;
    return app_.tutorial().check(current_week_of(app_.gs(), 0), app_.active_tab().value_or(""));
  }
  void show_tutorial(const TutorialStep& step) override { app_._show_tutorial(step); }

  GameCalendar* calendar() override { return app_.calendar(); }
  Player* current_player() override { return app_.current_player(); }
  TutorialSystem& tutorial() override { return app_.tutorial(); }
  void set_game(std::unique_ptr<GameState> state, std::unique_ptr<GameCalendar> calendar) override {
    app_.set_game(std::move(state), std::move(calendar));
  }
  void drop_game() override { app_.drop_game(); }
  void set_bars_visible(bool visible) override { app_.set_bars_visible(visible); }
  bool footer_visible() override { return app_.footer()->isVisible(); }
  void set_save_count(size_t count) override {
    if (app_.menu()) app_.menu()->set_save_count(count);
  }
  void show_load_recap() override { app_._show_load_recap(); }
  void end_week_if_no_input() override { app_._end_week_if_no_input(); }

 private:
  MorvaneApp& app_;
};

namespace {

// The pages' room inside the window's scroll area: it gives the stack its own size and
// asks the scroll area for no more than the stack's least size. Placed in the scroll
// area itself, the stack offered the current page's height for the width: a page of
// wrapped texts grew past a 1280x800 window, a scroll bar came up, and the page was
// laid out and painted once more at every visit. Now a page keeps the room the window
// has and only a window held below its minimum scrolls.
class PageRoom : public QWidget {
 public:
  explicit PageRoom(QWidget* stack) : stack_(stack) { stack->setParent(this); }
  QSize minimumSizeHint() const override {
    // A least size set on the stack holds, as the scroll area would take it.
    const QSize set = stack_->minimumSize();
    const QSize hint = stack_->minimumSizeHint();
    return {set.width() > 0 ? set.width() : hint.width(), set.height() > 0 ? set.height() : hint.height()};
  }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  bool event(QEvent* e) override {
    // The stack's least size may have changed with its page: the scroll area looks again.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::event(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    stack_->setGeometry(rect());
    QWidget::resizeEvent(e);
  }

 private:
  QWidget* stack_;
};

}  // namespace

MorvaneApp::MorvaneApp(QWidget* parent) : QMainWindow(parent) {
  services_ = std::make_unique<WindowServicesOf>(*this);
  turn_flow_ = std::make_unique<TurnFlow>(*services_);
  setWindowTitle(APP_NAME);
  resize(1280, 800);
  setMinimumSize(main_window_minimum(screen_available_area(this), window_frame_margins(this)));
  owned_gs_ = std::make_unique<GameState>();
  gs_ = owned_gs_.get();
  // The agreement comes before anything with a text is built: the language chosen on it
  // is the one the bars, the menu and Qt's own dialogs start in.
  _eula_decision = _maybe_show_eula_dialog();

  auto* central = new QWidget;
  central->setObjectName("central");
  auto* col = new QVBoxLayout(central);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  topbar_ = new TopBar;
  stack_ = new QStackedWidget;
  // On a screen lower than the window's minimum the pages keep the room they are laid
  // out for and scroll, between a top bar and a footer that stay in view.
  page_scroll_ = new QScrollArea;
  page_scroll_->setObjectName("page_scroll");
  page_scroll_->setWidgetResizable(true);
  page_scroll_->setFrameShape(QFrame::NoFrame);
  page_scroll_->setFocusPolicy(Qt::NoFocus);  // the keys stay with the pages and the window's shortcuts
  page_scroll_->setWidget(new PageRoom(stack_));
  navbar_ = new NavBar;
  footer_ = new FooterBar;
  col->addWidget(topbar_);
  col->addWidget(page_scroll_, 1);
  col->addWidget(navbar_);
  col->addWidget(footer_);
  setCentralWidget(central);
  set_bars_visible(false);

  connect(navbar_, &NavBar::sig_tab, this, [this](const QString& id) { switch_tab(ss(id)); });
  connect(footer_, &FooterBar::sig_end_week, this, &MorvaneApp::end_week);
  connect(footer_, &FooterBar::sig_save, this, &MorvaneApp::_save_dialog);
  connect(footer_, &FooterBar::sig_stats, this, &MorvaneApp::_show_stats);
  connect(footer_, &FooterBar::sig_exit, this, &MorvaneApp::_exit_to_menu);
  connect(topbar_, &TopBar::sig_tutorial, this, &MorvaneApp::_restart_tutorial);

  if (_eula_decision == EulaDecision::Declined) return;
  _show_menu();
  _setup_shortcuts();
}

MorvaneApp::~MorvaneApp() {
  // Pages hold references into the game: they go before it, also those still waiting
  // for their deletion (they stay children of the stack until then).
  qDeleteAll(stack_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

EulaDecision MorvaneApp::_maybe_show_eula_dialog() { return maybe_show_eula_dialog(nullptr); }

Player* MorvaneApp::current_player() const { return current_player_of(gs_); }

int MorvaneApp::badge_seen(const std::string& player_name, const std::string& page_id) const {
  const auto player = _badge_seen.find(player_name);
  if (player == _badge_seen.end()) return 0;
  const auto page = player->second.find(page_id);
  return page == player->second.end() ? 0 : page->second;
}

namespace {
// Keeps a dropped game alive until the pages dropped with it are gone: deferred
// deletions run in the order they were asked for.
class RetiredGame : public QObject {
 public:
  RetiredGame(std::unique_ptr<GameState> gs, std::unique_ptr<GameCalendar> calendar)
      : gs_(std::move(gs)), calendar_(std::move(calendar)) {}

 private:
  std::unique_ptr<GameState> gs_;
  std::unique_ptr<GameCalendar> calendar_;
};
}  // namespace

void MorvaneApp::retire_game(std::unique_ptr<GameCalendar> calendar) {
  set_page(nullptr);
  gs_ = nullptr;
  if (owned_gs_ || calendar) (new RetiredGame(std::move(owned_gs_), std::move(calendar)))->deleteLater();
}

void MorvaneApp::set_game(std::unique_ptr<GameState> state, std::unique_ptr<GameCalendar> cal) {
  retire_game(std::move(owned_calendar_));
  owned_gs_ = std::move(state);
  gs_ = owned_gs_.get();
  owned_calendar_ = std::move(cal);
  calendar_ = owned_calendar_.get();
  _badge_seen.clear();
  _active_badges.clear();
}

void MorvaneApp::drop_game() { retire_game(nullptr); }

void MorvaneApp::set_page(QWidget* page) {
  // The focus leaves the pages before they go. A page hidden with the focus in it (a
  // click on a card focuses the page's list) has Qt hand the focus on from it through
  // the page area, a scroll area, and the scroll area then scrolls to the page's widget
  // it last held the focus for: the list, as tall as the page, stood centred, and a page
  // rebuilt after the click opened scrolled down, its title out of view.
  if (QWidget* focus = focusWidget(); focus && stack_->isAncestorOf(focus)) focus->clearFocus();
  while (stack_->count() > 0) {
    QWidget* old = stack_->widget(0);
    stack_->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  menu_ = nullptr;
  page_on_show_.reset();
  if (!page) return;
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  page->show();
}

void MorvaneApp::scroll_pages_home() {
  page_scroll_->verticalScrollBar()->setValue(0);
  page_scroll_->horizontalScrollBar()->setValue(0);
}

void MorvaneApp::set_bars_visible(bool visible) {
  topbar_->setVisible(visible);
  navbar_->setVisible(visible);
  footer_->setVisible(visible);
  // The page area keeps what it has in a window of the minimum size.
  int bars = 0;
  if (visible)
    for (QWidget* bar :
         {static_cast<QWidget*>(topbar_), static_cast<QWidget*>(navbar_), static_cast<QWidget*>(footer_)})
      // A bar's fixed height is more than its layout's hint: the room is what is left
      // beside the heights the bars really take.
      bars += std::max({bar->sizeHint().height(), bar->minimumSizeHint().height(), bar->minimumHeight()});
  const int scroll_bar = page_scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page_scroll_);
  // Across, the pages take what a screen narrower than the minimum leaves (a few pixels
  // of a frame): a side scroll for them would hide more than it shows.
  const int width = std::min(kWindowMinimum.width(), minimumWidth());
  stack_->setMinimumSize(width - scroll_bar, std::max(0, kWindowMinimum.height() - bars));
}

void MorvaneApp::_show_menu() {
  set_menu_phase(gs_);
  set_bars_visible(false);
  auto* page = new MenuScreen(count_saves());
  set_page(page);
  scroll_pages_home();
  menu_ = page;
  connect(page, &MenuScreen::sig_new_game, this, &MorvaneApp::_new_game);
  connect(page, &MenuScreen::sig_load_game, this, &MorvaneApp::_load_dialog);
  connect(page, &MenuScreen::sig_highscores, this, &MorvaneApp::_show_highscores);
  connect(page, &MenuScreen::sig_quit, this, &QWidget::close);
}

void MorvaneApp::switch_tab(const std::string& tab_id, bool force, const std::optional<std::string>& sub_tab) {
  _pending_sub_tab = sub_tab;
  if (!(_active_tab == tab_id && !force)) {
    _active_tab = tab_id;
    navbar_->set_active(qs(tab_id));
  }
  _render_tab(tab_id);
}

void MorvaneApp::refresh_page() {
  if (_active_tab) _render_tab(*_active_tab);
}

std::optional<std::string> MorvaneApp::last_section(const std::string& page_id) const {
  const auto it = _last_sections.find(page_id);
  if (it == _last_sections.end()) return std::nullopt;
  return it->second;
}

void MorvaneApp::set_last_section(const std::string& page_id, const std::string& section) {
  _last_sections[page_id] = section;
}

const WeekResults* MorvaneApp::last_week_results() const {
  return _last_week_results.empty() ? nullptr : &_last_week_results;
}

std::optional<std::string> MorvaneApp::take_pending_sub_tab() {
  std::optional<std::string> sub_tab = std::move(_pending_sub_tab);
  _pending_sub_tab.reset();
  return sub_tab;
}

void MorvaneApp::_render_tab(const std::string& tab_id) {
  // A rebuild of the page on show (after an action on it) keeps the player's place in
  // it; another page opens at its top, whatever the one before was scrolled to.
  const bool same_page = page_on_show_ == tab_id;
  set_page(nullptr);
  if (!same_page) scroll_pages_home();
  Player* player = current_player();
  if (!gs_ || !player) return;
  set_page(make_tab(tab_id, PageContext{*gs_, *player, *this}, stack_));
  page_on_show_ = tab_id;
  _clear_badge(tab_id, player);
}

void MorvaneApp::update_topbar() {
  Player* player = current_player();
  if (!gs_ || !player) return;
  topbar_->update_player(player, gs_);
  _update_badges(player);
}

void MorvaneApp::set_msg(const QString& text, Tone tone) { footer_->set_msg(text, tone); }

void MorvaneApp::closeEvent(QCloseEvent* event) {
  if (is_playing(gs_)) {
    ExitDialog dlg(this, ExitDialog::Kind::Quit);
    if (run_modal(dlg) != QDialog::Accepted) {
      event->ignore();
      return;
    }
  }
  QMainWindow::closeEvent(event);
}

void MorvaneApp::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (isFullScreen() || isMaximized()) return;
  const QRect area = screen_available_area(this);
  const QRect now = geometry();
  // A window made larger than the screen on purpose (a test's, a player's) stays so.
  if (now.width() > area.width() || now.height() > area.height()) return;
  const QMargins frame = window_frame_margins(this);
  if (area.contains(now.marginsAdded(frame))) return;
  const QRect inner = area.marginsRemoved(frame);
  const QSize size = now.size().boundedTo(inner.size().expandedTo(QSize(1, 1)));
  const int x = std::clamp(now.x(), inner.left(), std::max(inner.left(), inner.right() + 1 - size.width()));
  const int y = std::clamp(now.y(), inner.top(), std::max(inner.top(), inner.bottom() + 1 - size.height()));
  setMinimumSize(minimumSize().boundedTo(size));
  set_bars_visible(topbar_->isVisibleTo(this));  // the pages' room follows the new minimum
  setGeometry(QRect(QPoint(x, y), size));
}

void MorvaneApp::prepare_page_pictures() { WorldMapPicture::instance().prepare(); }

MusicControls* MorvaneApp::music_controls() { return findChild<MusicPlayer*>(QString(), Qt::FindDirectChildrenOnly); }

void MorvaneApp::retranslate_shell() {
  apply_qt_language(get_current_language());
  footer_->retranslate();
  navbar_->rebuild();
  update_topbar();
}

// ---------------------------------------------------------------- badges

void MorvaneApp::_update_badges(Player* player) {
  if (!player) return;
  const std::string name = player->name;
  _active_badges = page_badges(*player, [this, &name](const std::string& page) { return badge_seen(name, page); });
  navbar_->update_badges(_active_badges);
}

void MorvaneApp::_clear_badge(const std::string& tab_id, Player* player) {
  _active_badges.erase(tab_id);
  const PageRow* row = find_page(tab_id);
  if (player && row && row->badge) _badge_seen[player->name][tab_id] = row->badge->opened(*player);
  navbar_->update_badges(_active_badges);
}

void MorvaneApp::_setup_shortcuts() { setup_shortcuts(*this, *services_); }

// ---------------------------------------------------------------- game flows

void MorvaneApp::_new_game() { run_new_game(*services_); }
void MorvaneApp::_load_dialog() { run_load_dialog(*services_); }
void MorvaneApp::_show_load_recap() { show_load_recap(*services_); }
void MorvaneApp::_save_dialog() { run_save_dialog(*services_); }
void MorvaneApp::_exit_to_menu() { run_exit_dialog(*services_); }

WindowServices& MorvaneApp::services() { return *services_; }

// ---------------------------------------------------------------- turn flow and other targets

void MorvaneApp::end_week() { turn_flow_->end_week(); }

void MorvaneApp::_end_week_if_no_input() {
  if (!is_playing(gs_)) return;
  if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) return;
  if (!footer_->week_btn->isEnabled() || turn_flow_->running()) return;
  end_week();
}

void MorvaneApp::_show_stats() { show_stats_dialog(gs_, this); }

void MorvaneApp::_show_highscores() {
  HighscoreContext ctx;
  ctx.window = this;
  ctx.gs = gs_;
  ctx.message = [this](const QString& text, Tone tone) {
    // On the start menu the footer is hidden: the line goes into a toast there.
    if (menu_)
      show_toast(QString(), text, tone);
    else
      set_msg(text, tone);
  };
  show_highscore_dialog(ctx);
}

// ---------------------------------------------------------------- tutorial and toasts

void MorvaneApp::_restart_tutorial() {
  tutorial_.active = true;
  tutorial_.completed.clear();
  const std::vector<TutorialStep> steps = get_tutorial_steps();
  if (!steps.empty()) _show_tutorial(steps.front());
}

void MorvaneApp::_show_tutorial(const std::optional<TutorialStep>& step) {
  if (!step || !tutorial_.active) return;
  const std::vector<TutorialStep> steps = get_tutorial_steps();
  const int position = tutorial_position(steps, *step);
  TutorialDialog dlg(*step, position, static_cast<int>(steps.size()), this);
  run_modal(dlg);
  activateWindow();  // the letter keys act only while the window is the active one
  const std::optional<TutorialStep> next =
      apply_tutorial_choice(tutorial_, *step, dlg.choice(), current_week_of(gs_, 0), _active_tab.value_or(""));
  if (next) QTimer::singleShot(ui_ms(150), this, [this, next] { _show_tutorial(next); });
}

void MorvaneApp::show_toast(const QString& icon, const QString& text, Tone tone) {
  mv::show_toast(this, _active_toasts, icon, text, tone);
}

}  // namespace mv
