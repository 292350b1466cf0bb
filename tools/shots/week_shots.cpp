// Pictures of the set planner, the day-to-night animation and the week's decision
// dialogs for looking at them, in German and English.
#include <gtest/gtest.h>

#include <QSlider>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/gig_minigame_dialog.h"
#include "shot_support.h"
#include "systems/gigs/sets.h"
#include "systems/week/decisions.h"
#include "systems/week/week_end_views.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/turn_services.h"

namespace {

// Stages one player's state and saves pictures of the set planner page and a run of dialogs, once
// per language. The player, the accepted offer and the record library are filled in first, because
// the planner page and the later dialogs are built from them. Dialogs are driven by direct calls
// to their methods, with a picture saved between steps, so the order of calls decides what each
// picture shows. The language tag starts each file name, which keeps the two runs apart.
class WeekShots : public mvtest::ShotTest {};

using NoServices = mvtest::NullTurnServices;

TEST_F(WeekShots, SetPlannerAndDialogsInBothLanguages) {
  mv::set_ui_time_scale(0);
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::Player& p = *w.current_player();
    p.skill_djing = 65;
    p.skill_tree_unlocked.push_back("harmonic_mix");
    p.reputation = 46;
    p.fans_social = 23456;
    // Lists are emptied before being filled, so the pictures show just the entries made here,
    // whatever the player held before.
    p.booking_offers.clear();
    mv::BookingOffer o;
    o.id = "tresor_12";
    o.venue_id = "tresor";
    o.venue_name = "Tresor Berlin";
    o.week = w.gs()->current_week + 1;
    o.accepted = true;
    o.capacity = 900;
    o.fee = 650;
    p.booking_offers.push_back(o);
    p.resident_contracts = mv::Json::array({{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"fee", 170}}})
                               .get<std::vector<mv::ResidentContract>>();
    const char* styles[] = {"Acid Techno", "Detroit Techno", "Deep House", "Industrial Techno", "Minimal", "House"};
    const char* keys[] = {"8A", "9B", "5A", "11B", "2A", "7B"};
    p.music_library.clear();
    // Style and key use the same index, so they stay paired: records 0 and 6 are both Acid Techno
    // in 8A. The tempo wraps within 124 to 145: record 7 gets 124 + 21 = 145, record 8 gets 124 +
    // 24 % 22 = 126. Hype climbs evenly from 0.2 to 0.925.
    for (int i = 0; i < 30; ++i) {
      mv::LibraryEntry e;
      e.id = "shot" + std::to_string(i);
      e.title =
          i == 3 ? "A Very Long Title Of A Record That Does Not Fit In The Card" : "Night Drive " + std::to_string(i);
      e.artist = "Artist " + std::to_string(i % 7);
      e.style = styles[i % 6];
      e.key = keys[i % 6];
      e.bpm = 124 + (i * 3) % 22;
      e.hype = 0.2 + 0.025 * i;
      e.track_type = i == 4 ? "own_production" : i == 9 ? "remix" : "";
      p.music_library.push_back(e);
    }
    // The id must match the offer's id above. The choice includes record 3 with the overlong title
    // and record 9, the remix.
    mv::save_set_for_booking(p, "tresor_12",
                             {p.music_library[0], p.music_library[1], p.music_library[3], p.music_library[6],
                              p.music_library[2], p.music_library[9]});
    w.switch_tab("set", true);
    run_for(50);
    save_shot(&w, dir, tag + "set_planner");

    mv::DayNightDialog day_night(mv::day_night_title(12), &w);
    save_shot(&day_night, dir, tag + "day_night");
    // Sets the fourth frame by hand, so the picture does not depend on how far the animation has
    // run.
    day_night.icon_lbl->setText(mv::DayNightDialog::frames()[3]);
    save_shot(&day_night, dir, tag + "day_night_moon");
    day_night.hide();

    mv::GigApproachDialog approach(o, &w);
    save_shot(&approach, dir, tag + "gig_approach");
    mv::NoSetDialog no_set(o, &w);
    save_shot(&no_set, dir, tag + "gig_no_set");
    mv::TapDialog tap(o, 1, "Night Drive 4", QString(), &w);
    // The gaps are 0.47, 0.48, 0.46 and 0.49, slightly uneven around a mean of 0.475.
    for (double t : {0.0, 0.47, 0.95, 1.41, 1.9}) tap.tap_at(t);
    save_shot(&tap, dir, tag + "gig_tap");
    tap.finish_round();
    save_shot(&tap, dir, tag + "gig_tap_verdict");
    tap.reject();

    const auto decisions = mv::get_weekly_decisions();
    // Takes every seventh decision; the number in the file name is its index in the list: 0, 7, 14
    // and so on.
    for (size_t i = 0; i < decisions.size(); i += 7) {
      mv::DilemmaDialog dilemma(decisions[i], &w);
      save_shot(&dilemma, dir, tag + "dilemma_" + QString::number(i));
    }
    // The longest decision text.
    size_t longest = 0;
    // The strict comparison keeps the first of several equally long texts.
    for (size_t i = 0; i < decisions.size(); ++i)
      if (decisions[i].text.size() > decisions[longest].text.size()) longest = i;
    mv::DilemmaDialog long_one(decisions[longest], &w);
    save_shot(&long_one, dir, tag + "dilemma_longest");

    NoServices services;
    // The application names the same club_id as the club description below, and replaces any
    // earlier applications.
    p.resident_applications =
        mv::Json::array({mv::Json{{"club_id", "watergate"}, {"club_name", "Watergate"}, {"status", "negotiating"}}})
            .get<std::vector<mv::ResidentApplication>>();
    const mv::Json club{{"club_id", "watergate"}, {"club_name", "Watergate"}, {"base_fee", 180},
                        {"max_fee", 320},         {"personality", "tough"},   {"start_offer", 216}};
    mv::NegotiationDialog neg(services, *w.gs(), p, club, &w);
    save_shot(&neg, dir, tag + "negotiation");
    neg.use_argument(mv::Argument::Reputation);
    neg.slider->setValue(320);
    neg.counter();
    save_shot(&neg, dir, tag + "negotiation_counter");
    // With the counter at 320 above, this makes three counters on the same dialog before the next
    // picture.
    for (int i = 0; i < 2; ++i) {
      neg.slider->setValue(neg.slider->maximum());
      neg.counter();
    }
    save_shot(&neg, dir, tag + "negotiation_broken");
    // A fresh dialog for the same club, since the first has already been through its counters;
    // here the offer is accepted without any haggling.
    mv::NegotiationDialog neg2(services, *w.gs(), p, club, &w);
    neg2.accept_offer();
    save_shot(&neg2, dir, tag + "negotiation_signed");
  });
}

}  // namespace
