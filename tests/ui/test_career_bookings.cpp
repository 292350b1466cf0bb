// A year of a career through the window's own week end, every dialog the real one
// and answered by script through the modal runner: gigs taken in the new-week
// dialog, a tour tried over them and booked once the weeks are free, a journey to
// Cologne with a gig at home booked while away, the way home from the dashboard and
// a label demo. Every gig the player accepted ends played, refused at booking or
// reported; none slips back into the open offers.
#include <QPushButton>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flows/turn_flow.h"
#include "app/shell/morvane_app.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "dialogs/new_week_dialog.h"
#include "shell_support.h"
#include "systems/career/label/label_actions.h"
#include "systems/common/finance.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/calendar_view.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"

namespace {

class CareerBookingsTest : public mvtest::ShellTest {
 protected:
  std::unique_ptr<mv::MorvaneApp> w;
  bool take_in_dialog = true;
  std::map<std::string, mv::BookingOffer> booked;  // every gig the player accepted, by id
  std::map<std::string, std::string> ends;         // how each one ended

  void SetUp() override {
    ShellTest::SetUp();
    mv::rng().seed(7);
    w = std::make_unique<mv::MorvaneApp>();
    give_game(*w, 1);
    w->set_bars_visible(true);
    w->tutorial().active = false;
    w->turn_flow().set_dialogs(nullptr);  // the real dialogs
    mv::set_ui_time_scale(0);
    mv::set_modal_runner([this](QDialog& d) { return answer(d); });
  }
  void TearDown() override {
    mv::set_modal_runner({});
    w.reset();
    ShellTest::TearDown();
  }
  mv::GameState& gs() { return *w->gs(); }
  mv::Player& player() { return *w->current_player(); }

  // Every dialog is accepted; the new-week dialog first takes the first offer it lets
  // the player take.
  int answer(QDialog& d) {
    if (auto* nw = qobject_cast<mv::NewWeekDialog*>(&d); nw && take_in_dialog) {
      for (QPushButton* toggle : nw->accept_btns) {
        if (!toggle->isEnabled() || toggle->isChecked()) continue;
        toggle->click();
        break;
      }
      note_accepted();
    }
    d.accept();
    return QDialog::Accepted;
  }
  void note_accepted() {
    for (const mv::BookingOffer& o : player().booking_offers)
      if (o.accepted && !booked.count(o.id)) booked[o.id] = o;
  }
  const mv::BookingOffer* offer(const std::string& id) {
    for (const mv::BookingOffer& o : player().booking_offers)
      if (o.id == id) return &o;
    return nullptr;
  }
  // An accepted gig never shows up as an open offer again.
  void expect_accepted_stay_accepted(int week) {
    for (const auto& [id, o] : booked)
      if (const mv::BookingOffer* now = offer(id)) {
        EXPECT_TRUE(now->accepted) << id << " open again in week " << week;
      }
  }
  // Ends the week through the footer's flow and checks what became of the gigs due.
  void end_week() {
    const int week = gs().current_week;
    player().money = std::max(player().money, 5000.0);  // the career runs its whole year
    w->end_week();
    run_for(20);
    ASSERT_EQ(gs().current_week, week + 1);
    const mv::WeekResults* results = w->last_week_results();
    ASSERT_NE(results, nullptr);
    const mv::WeekResult* mine = results->find(player().name);
    ASSERT_NE(mine, nullptr);
    for (const auto& [id, o] : booked) {
      if (ends.count(id) || offer(id)) continue;
      // Gone from the list this week: played (a no-show included, which the footer
      // and the gig history report) or named in the week's summary.
      const bool filed =
          std::any_of(player().gig_history.begin(), player().gig_history.end(),
                      [&](const mv::GigHistoryEntry& g) { return g.week == week && g.venue_id == o.venue_id; });
      const bool told = std::any_of(mine->events.begin(), mine->events.end(), [&](const mv::EventNote& e) {
        return !o.venue_name.empty() && e.text.find(o.venue_name) != std::string::npos;
      });
      EXPECT_TRUE((filed && o.week <= week) || told)
          << o.venue_name << " (week " << o.week << ") vanished in week " << week << " without a word";
      ends[id] = filed && o.week <= week ? "played" : "reported";
    }
    expect_accepted_stay_accepted(week);
    gigs_seen += static_cast<int64_t>(player().rt.last_gig_results.size());
  }
  int64_t gigs_seen = 0;
};

TEST_F(CareerBookingsTest, AYearOfBookingsToursAndJourneysLosesNoAcceptedGig) {
  const int64_t gigs_at_start = player().gigs_played;
  bool tour_refused = false;
  int tour_booked_week = 0;
  bool away_gig_booked = false;
  bool went_home = false;
  bool demo_sent = false;
  std::string home_gig_id;

  for (int i = 0; i < 52 && gs().phase == "playing"; ++i) {
    const int cw = gs().current_week;
    mv::Player& p = player();

    // A weekend tour over gigs already booked is refused, and the gigs keep their weeks.
    if (!tour_refused && i >= 2 && i < 8 && mv::gig_in_tour_weeks(p, cw, cw + 2)) {
      const mv::ActionResult r = mv::book_tour(gs(), p, "weekend");
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.key, "tour_gig_conflict");
      tour_refused = true;
    }
    // From week 9 no more gigs until the tour is booked in free weeks.
    if (i == 8) take_in_dialog = false;
    if (i >= 8 && !tour_booked_week && mv::can_book_tour(gs(), p, "weekend").ok) {
      ASSERT_TRUE(mv::book_tour(gs(), p, "weekend").ok);
      tour_booked_week = cw;
    }
    if (tour_booked_week && cw == tour_booked_week + 3) take_in_dialog = true;

    // After the tour: a journey to Cologne, and a gig at home taken while there.
    if (tour_booked_week && cw == tour_booked_week + 5) {
      ASSERT_TRUE(mv::start_journey(gs(), p, "koeln", cw).ok);
      take_in_dialog = false;
    }
    if (!away_gig_booked && p.current_city == std::optional<std::string>("koeln")) {
      for (const mv::BookingOffer& o : p.booking_offers) {
        if (o.accepted || o.city_id != "berlin" || o.week <= cw) continue;
        if (!mv::accept_offer(gs(), p, o.id).ok) continue;
        home_gig_id = o.id;
        away_gig_booked = true;
        break;
      }
      note_accepted();
      if (away_gig_booked) {
        // The planning pages say where the player is, what it costs and the way back.
        w->switch_tab("dashboard", true);
        run_for(5);  // the page it replaced is gone
        EXPECT_NE(w->findChild<QWidget*>("dash_away"), nullptr);
        EXPECT_NE(w->findChild<QPushButton*>("dash_travel_home"), nullptr);
        const mv::CalendarTasks tasks = mv::calendar_tasks(gs(), p);
        EXPECT_TRUE(std::any_of(tasks.urgent.begin(), tasks.urgent.end(), [](const mv::CalendarTask& k) {
          return k.action == mv::CalendarTask::Action::TravelHome;
        }));
        EXPECT_FALSE(mv::get_travel_warning(p, gs()).empty());  // the gig at home is not reached from Cologne
      }
    }
    // The home gig's week has passed in Cologne: the way home from the dashboard.
    if (away_gig_booked && !went_home && ends.count(home_gig_id)) {
      EXPECT_EQ(ends[home_gig_id], "played");
      w->switch_tab("dashboard", true);
      run_for(5);  // the page it replaced is gone
      QPushButton* home = w->findChild<QPushButton*>("dash_travel_home");
      ASSERT_NE(home, nullptr);
      home->click();
      went_home = true;
      take_in_dialog = true;
    }

    // A label demo of an own track.
    if (i == 30 && !demo_sent) {
      p.tracks.push_back(std::make_unique<mv::Track>("NACHTFAHRT", "Techno", 0.6, p.name, cw));
      demo_sent = mv::submit_label_demo(gs(), p, "indie_small", "NACHTFAHRT").ok;
      EXPECT_TRUE(demo_sent);
    }

    end_week();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(gs().phase, "playing");
  EXPECT_TRUE(tour_refused);
  ASSERT_NE(tour_booked_week, 0);
  ASSERT_TRUE(away_gig_booked);
  EXPECT_TRUE(went_home);
  EXPECT_EQ(player().current_city, std::optional<std::string>("berlin"));
  EXPECT_GT(booked.size(), 5u);

  // The gig at home played from Cologne was a no-show, not a paid gig.
  const auto home_gig = std::find_if(player().gig_history.begin(), player().gig_history.end(),
                                     [&](const mv::GigHistoryEntry& g) { return g.week == booked[home_gig_id].week; });
  ASSERT_NE(home_gig, player().gig_history.end());
  EXPECT_EQ(home_gig->result, "NO_SHOW");

  // Every tour stop counted as a gig beside the gigs the week ends played.
  ASSERT_TRUE(player().active_tour);
  int64_t stops = 0;
  for (const mv::TourStop& s : player().active_tour->stops) stops += s.played ? 1 : 0;
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(player().gigs_played - gigs_at_start, gigs_seen + stops);

  // The demo was answered; a rejection names its whole reason.
  ASSERT_FALSE(player().label_demos.empty());
  EXPECT_NE(player().label_demos.back().status, "pending");
}

}  // namespace
