/*
 * Assembles the main window and decides which page its stack shows. The constructor stacks the
 * bars around the page area, hides them, runs the agreement and then opens the start menu. Page
 * changes go through _set_page, which empties the stack first, so at most one page is in it. The
 * menu pointer is set only while the menu page is on show, and _not_available relies on it to pick
 * a visible place for its message. Tab pages additionally need a game state with a current player.
 */
#include "app/morvane_app.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/app_info.h"
#include "app/game_link.h"
#include "app/menu_screen.h"
#include "app/navbar.h"
#include "app/qstr.h"
#include "app/styles.h"
#include "app/topbar.h"
#include "tabs/tab_factory.h"

namespace mv {

MorvaneApp::MorvaneApp(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(APP_NAME);
  resize(1280, 800);
  setMinimumSize(1024, 700);

  auto* central = new QWidget;
  central->setObjectName("central");
  auto* col = new QVBoxLayout(central);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  topbar = new TopBar;
  stack = new QStackedWidget;
  navbar = new NavBar;
  footer = new FooterBar;
  col->addWidget(topbar);
  // Only the stack has a stretch factor, so it takes the height the bars leave.
  col->addWidget(stack, 1);
  col->addWidget(navbar);
  col->addWidget(footer);
  setCentralWidget(central);
  topbar->hide();
  navbar->hide();
  footer->hide();

  // Passing the id alone leaves the other arguments at their defaults, so a press in the bar also
  // clears a pending sub-section.
  connect(navbar, &NavBar::sig_tab, this, [this](const QString& id) { switch_tab(ss(id)); });
  // The turn flow, the save and statistics dialogs, leaving a game and the tutorial are
  // not part of the program yet; their signals say so instead of doing nothing.
  connect(footer, &FooterBar::sig_end_week, this, &MorvaneApp::_not_available);
  connect(footer, &FooterBar::sig_save, this, &MorvaneApp::_not_available);
  connect(footer, &FooterBar::sig_stats, this, &MorvaneApp::_not_available);
  connect(footer, &FooterBar::sig_exit, this, &MorvaneApp::_not_available);
  connect(topbar, &TopBar::sig_tutorial, this, &MorvaneApp::_not_available);

  _eula_decision = _maybe_show_eula_dialog();
  // A refusal leaves the stack empty and builds no menu; the caller has to ask eula_declined
  // before going on.
  if (_eula_decision == EulaDecision::Declined) return;
  _show_menu();
}

EulaDecision MorvaneApp::_maybe_show_eula_dialog() { return maybe_show_eula_dialog(nullptr); }

void MorvaneApp::_not_available() {
  const QString text = tq("msg_not_available");
  // The footer is hidden while the menu is on show, so a message sent there would not be seen.
  if (menu)
    menu->show_notice(text);
  else
    set_msg(text, colors().YELLOW);
}

Player* MorvaneApp::current_player() const { return gs ? current_player_of(gs) : nullptr; }

void MorvaneApp::_set_page(QWidget* page) {
  // Index 0 is taken each time because the remaining pages move down. Removing a page leaves it a
  // child of the stack, so it must be deleted explicitly, and that is deferred because the call
  // may come from a signal of this very page.
  while (stack->count() > 0) {
    QWidget* old = stack->widget(0);
    stack->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  menu = nullptr;
  if (!page) return;
  stack->addWidget(page);
  stack->setCurrentWidget(page);
  page->show();
}

void MorvaneApp::_show_menu() {
  set_menu_phase(gs);
  topbar->hide();
  navbar->hide();
  footer->hide();
  auto* page = new MenuScreen;
  _set_page(page);
  // Must follow _set_page, which resets the pointer to null.
  menu = page;
  connect(page, &MenuScreen::sig_new_game, this, &MorvaneApp::_not_available);
  connect(page, &MenuScreen::sig_load_game, this, &MorvaneApp::_not_available);
  connect(page, &MenuScreen::sig_highscores, this, &MorvaneApp::_not_available);
  connect(page, &MenuScreen::sig_quit, this, &QWidget::close);
}

void MorvaneApp::switch_tab(const std::string& tab_id, bool force, const std::optional<std::string>& sub_tab) {
  // Stored before rendering, since make_tab receives the window and the page may look for the hint
  // there.
  _pending_sub_tab = sub_tab;
  // With "booking" active, a plain switch to "booking" skips this block and only rebuilds the
  // page; with force, or for another id, the bar is marked as well.
  if (!(_active_tab == tab_id && !force)) {
    _active_tab = tab_id;
    navbar->set_active(qs(tab_id));
  }
  _render_tab(tab_id);
}

void MorvaneApp::refresh_tab() {
  if (_active_tab) _render_tab(*_active_tab);
}

void MorvaneApp::_render_tab(const std::string& tab_id) {
  // The old page goes even when there is no player to build a new one for, so no page of a former
  // game stays on show.
  _set_page(nullptr);
  Player* player = current_player();
  if (!gs || !player) return;
  _set_page(make_tab(tab_id, player, gs, this));
  _clear_badge(tab_id, player);
}

void MorvaneApp::_clear_badge(const std::string& tab_id, Player*) {
  // Erasing an id without a badge changes nothing; the bar then gets the whole remaining map.
  _active_badges.erase(tab_id);
  navbar->update_badges(_active_badges);
}

void MorvaneApp::update_topbar() {
  Player* player = current_player();
  if (!gs || !player) return;
  topbar->update_player(player, gs);
  // Hands over the badges as they stand, without recomputing them.
  navbar->update_badges(_active_badges);
}

void MorvaneApp::set_msg(const QString& text, const QString& color) { footer->set_msg(text, color); }

}  // namespace mv
