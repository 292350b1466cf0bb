#include "app/flows/turn_flow.h"

#include <QTimer>
#include <vector>

#include "base/console.h"
#include "data/player.h"
#include "dialogs/week_look.h"
#include "systems/game_state.h"
#include "systems/gigs/gig_minigame.h"
#include "systems/week/decisions.h"
#include "systems/week/finance_preview.h"
#include "systems/week/turn.h"
#include "systems/week/week_end.h"
#include "systems/week/week_end_views.h"
#include "systems/week/week_summary.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/game_link.h"
#include "ui_shell/styles.h"
#include "ui_shell/turn_services.h"

namespace mv {

namespace {

void console(const std::string& line) { console_line(log_week(), line); }

// The player of that name in `gs`, when `gs` is still the window's game.
Player* still_here(TurnServices& services, GameState* gs, const std::string& name) {
  if (!gs || services.game() != gs) return nullptr;
  return gs->find_player(name);
}

}  // namespace

TurnFlow::TurnFlow(TurnServices& services, QObject* parent)
    : QObject(parent), services_(services), dialogs_(std::make_unique<QtTurnDialogs>(services)) {}

TurnFlow::~TurnFlow() = default;

void TurnFlow::set_dialogs(std::unique_ptr<TurnDialogs> dialogs) {
  dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<QtTurnDialogs>(services_);
}

// ---------------------------------------------------------------- entry

void TurnFlow::end_week() {
  GameState* gs = services_.game();
  if (running_ || !is_playing(gs)) return;
  running_ = true;
  page_after_week_.reset();
  services_.set_week_button_enabled(false);
  // Every way out of the sequence leaves the button usable again.
  struct Done {
    TurnFlow& flow;
    ~Done() {
      flow.running_ = false;
      flow.page_after_week_.reset();
      flow.services_.set_week_button_enabled(true);
    }
  } done{*this};

  Player* player = gs->current_player();
  if (!player || !player->is_human) return;
  // The week ends: its toasts go rather than stand under the dialogs of its end and
  // beside the next week's own.
  services_.drop_toasts();
  try {
    if (!dialogs_->finance_preview(build_finance_preview(*gs, *player))) return;
  } catch (const std::exception& e) {
    console(std::string("[FinancePreview] ") + e.what());
    return;
  }
  try {
    play_week(*gs, *player);
  } catch (const std::exception& e) {
    // Nothing may cross into the event loop; the steps report their own
    // failures.
    console(std::string("[PROCESS_WEEK] Kritischer Fehler: ") + e.what());
  } catch (...) {
    console("[PROCESS_WEEK] Kritischer Fehler: unbekannter Fehler");
  }
}

// ---------------------------------------------------------------- gig phase

bool TurnFlow::game_left(const GameState& gs) { return services_.game() != &gs; }

void TurnFlow::play_week(GameState& gs, Player& p) {
  dialogs_->day_night(day_night_title(gs.current_week_in_year()));
  if (game_left(gs)) return;
  services_.raise_window();

  // The gigs one by one, each reachable one after its mini-game.
  prepare_week_end(p);
  DueGigRun run(gs, p);
  while (const std::optional<DueGig> gig = run.next())
    run.play(*gig, gig->reachable ? crowd_bonus(gs, p, gig->offer) : 0.0);
  const GigPhaseView gigs = gig_phase_view(run.finish());
  for (const std::string& line : gigs.no_shows) services_.set_msg(qs(line), Tone::Red);

  if (!gigs.results.empty()) {
    try {
      dialogs_->gig_results(gigs.results);
    } catch (const std::exception& e) {
      console(std::string("[GIG-RESULTS] Fehler: ") + e.what());
    }
  }
  if (game_left(gs)) return;
  process_week(gs, p);
}

double TurnFlow::crowd_bonus(GameState& gs, Player& p, const BookingOffer& offer) {
  try {
    return crowd_bonus_within_bounds(dialogs_->gig_minigame(gs, p, offer));
  } catch (const std::exception& e) {
    // The gig is still played, with a neutral crowd.
    console("[SIMULATE_GIG] Fehler bei " + (offer.venue_name.empty() ? std::string("?") : offer.venue_name) + ": " +
            e.what());
    return 0.0;
  }
}

// ---------------------------------------------------------------- week
// processing

void TurnFlow::process_week(GameState& gs, Player& p) {
  try {
    process_week_inner(gs, p);
  } catch (const std::exception& e) {
    report_failed_week(e.what());
  } catch (...) {
    report_failed_week("unbekannter Fehler");
  }
}

void TurnFlow::report_failed_week(const std::string& error) {
  console("[PROCESS_WEEK] Kritischer Fehler: " + error);
  services_.update_topbar();
  services_.switch_tab("dashboard", true);
}

void TurnFlow::process_week_inner(GameState& gs, Player& p) {
  // 1. The week's decision, applied before the step reads the player.
  try {
    if (const std::optional<Json> decision = get_random_dilemma(p, gs))
      dialogs_->dilemma(gs, p, decision->get<WeeklyDecision>());
  } catch (const std::exception& e) {
    console(std::string("[Dilemma] ") + e.what());
  }
  if (game_left(gs)) return;

  // 2.-9. The one weekly step and what follows it. The rivals' toasts wait for the
  // new week's page, since a toast shown now would lie under the summary; the
  // burnout and crisis popups open over the summary.
  WeekClose week = close_week(gs, p);
  services_.store_week_results(week.results);
  // The dialogs that follow open over the new week's top bar and page.
  show_new_week();
  if (week.burnout_popup) schedule_burnout(gs, p.name);
  if (week.crisis_popup) schedule_crisis(gs, p.name);
  if (week.summary) {
    try {
      dialogs_->week_summary(*week.summary);
    } catch (const std::exception& e) {
      console(std::string("[WeekSummary] ") + e.what());
    }
  }
  if (game_left(gs)) return;

  // 10.-11. A new stage, a won residency.
  if (week.stage_up) {
    dialogs_->stage_up(*week.stage_up);
    if (game_left(gs)) return;
    services_.update_topbar();
  }
  if (week.residency_club) {
    dialogs_->negotiation(gs, p, *week.residency_club);
    if (game_left(gs)) return;
  }

  // 12.-13. The new week and its notifications.
  try {
    if (const std::optional<NewWeekContent> content = open_new_week(p, gs.current_week_in_year(), gs.current_year()))
      dialogs_->new_week(p, *content);
  } catch (const std::exception& e) {
    console(std::string("[NewWeek] ") + e.what());
  }
  if (game_left(gs)) return;
  std::vector<ToastNote>& toasts = week.toasts;
  for (ToastNote& note : week_notifications(p, gs.current_week)) toasts.push_back(std::move(note));

  // 14. The new week's page, with the keyboard back on the window (Return, letter keys),
  // and the week's toasts over it: the rivals' news first, then the reminders.
  show_new_week();
  services_.raise_window();
  for (const ToastNote& note : toasts) services_.show_toast(qs(note.icon), qs(note.text), note.tone);

  // 15.-16. What follows once the window is back.
  if (is_game_over(&gs)) schedule_game_over(gs);
  schedule_tutorial();
}

// ---------------------------------------------------------------- timed popups

void TurnFlow::schedule_burnout(GameState& gs, const std::string& name) {
  GameState* game = &gs;
  QTimer::singleShot(ui_ms(kBurnoutMs), this, [this, game, name] {
    try {
      if (Player* p = still_here(services_, game, name)) dialogs_->burnout(*p);
    } catch (const std::exception& e) {
      console(std::string("[Burnout] ") + e.what());
    }
  });
}

void TurnFlow::schedule_crisis(GameState& gs, const std::string& name) {
  GameState* game = &gs;
  QTimer::singleShot(ui_ms(kCrisisMs), this, [this, game, name] {
    try {
      Player* p = still_here(services_, game, name);
      if (!p) return;
      switch (dialogs_->crisis(*p)) {
        case TurnDialogs::CrisisChoice::Loan:
          open_page("finanzen");
          break;
        case TurnDialogs::CrisisChoice::Gigs:
          open_page("booking");
          break;
        case TurnDialogs::CrisisChoice::None:
          break;
      }
    } catch (const std::exception& e) {
      console(std::string("[Finanzkrise] ") + e.what());
    }
  });
}

void TurnFlow::show_new_week() {
  services_.update_topbar();
  services_.switch_tab(page_after_week_.value_or("dashboard"), true);
}

void TurnFlow::open_page(const std::string& tab_id) {
  if (running_) page_after_week_ = tab_id;
  services_.switch_tab(tab_id, false);
}

void TurnFlow::schedule_game_over(GameState& gs) {
  GameState* game = &gs;
  QTimer::singleShot(ui_ms(kGameOverMs), this, [this, game] {
    if (!game || services_.game() != game) return;
    try {
      switch (dialogs_->game_over(game_over_view(*game))) {
        case TurnDialogs::GameOverChoice::NewGame:
          services_.show_menu();
          break;
        case TurnDialogs::GameOverChoice::Quit:
          services_.quit();
          break;
        case TurnDialogs::GameOverChoice::None:
          break;
      }
    } catch (const std::exception& e) {
      console(std::string("[GameOver] ") + e.what());
    }
  });
}

void TurnFlow::schedule_tutorial() {
  const std::optional<TutorialStep> step = services_.next_tutorial_step();
  if (!step) return;
  QTimer::singleShot(ui_ms(kTutorialMs), this, [this, step] { services_.show_tutorial(*step); });
}

}  // namespace mv
