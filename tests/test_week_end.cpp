// The rules of the week's end that the window shows: result order, no-shows,
// the popups' conditions, rival toasts, season icons, the new week and its
// notifications, and what the week summary lists.
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/bookings.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "test_support.h"

namespace {

// A played gig: venue, rating, fee and fans won.
mv::GigResult played(const std::string& venue, const std::string& result, int64_t fee, int64_t fans) {
  mv::GigResult r;
  r.venue = venue;
  r.result = result;
  r.fee = fee;
  r.fans_gain = fans;
  return r;
}
// A played gig of that crowd score at a venue without a capacity.
mv::GigResult crowd_of(const std::string& venue, double crowd) {
  mv::GigResult r;
  r.venue = venue;
  r.crowd_score = crowd;
  return r;
}

class WeekEndTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  mv::Player& add_player(const std::string& name, bool human) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human,
                                                      human ? std::nullopt : std::optional<std::string>("grinder")));
    gs.phase = "playing";
    return *gs.players.back();
  }
  static mv::GigResult gig(const std::string& venue, bool probe) {
    mv::GigResult r;
    r.venue = venue;
    r.result = "OK";
    r.is_probe_gig = probe;
    return r;
  }
  static mv::BookingOffer make_offer(const std::string& id, bool seen, bool accepted) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_name = "CLUB " + id;
    o.seen = seen;
    o.accepted = accepted;
    return o;
  }
};

// ---------------------------------------------------------------- gig phase

TEST_F(WeekEndTest, ResultDialogsShowOrdinaryGigsFirstThenProbeGigsEachInPlayOrder) {
  const std::vector<mv::GigResult> played = {gig("A", true), gig("B", false), gig("C", true), gig("D", false)};
  std::vector<std::string> order;
  for (const auto& r : mv::results_in_dialog_order(played)) order.push_back(r.venue);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "A", "C"}));
}

TEST_F(WeekEndTest, ANoShowCostsItsPenaltyAndSaysSoWithoutSign) {
  mv::GigResult r;
  r.result = "NO_SHOW";
  r.venue_name = "HAFENKLUB";
  r.fee = -150;
  EXPECT_EQ(mv::no_show_penalty(r), 150);
  EXPECT_EQ(mv::no_show_message(r), mv::t("msg_no_show", {{"venue", "HAFENKLUB"}, {"fee", "150,00€"}}));
  EXPECT_EQ(mv::no_show_penalty(gig("X", false)), 0);
}

TEST_F(WeekEndTest, PlayedGigsCarryTheVenueCapacity) {
  mv::Player& p = add_player("ANNA", true);
  mv::BookingOffer o;
  o.id = "g1";
  o.venue_id = "bar_klein";
  o.venue_name = "KIEZ-BAR";
  o.fee = 150;
  o.week = 1;
  o.accepted = true;
  const std::optional<mv::GigResult> r = mv::simulate_gig(gs, p, o, 0.0);
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->capacity.has_value());
  EXPECT_EQ(*r->capacity, 80);
}

// ---------------------------------------------------------------- around the
// step

TEST_F(WeekEndTest, CrisisPopupOpensOnceAWeekBelowTheLine) {
  mv::Player& p = add_player("ANNA", true);
  struct Step {
    double money;
    int week;
    bool opens;
  };
  const Step steps[] = {{-499, 5, false}, {-500, 5, false}, {-600, 5, true}, {-900, 5, false},
                        {-900, 6, true},  {100, 7, false},  {-501, 7, true}};
  for (const Step& s : steps) {
    p.money = s.money;
    EXPECT_EQ(mv::take_crisis_popup(p, s.week), s.opens) << s.money << " in week " << s.week;
  }
  EXPECT_EQ(p.rt.krise_shown_week, 7);
}

TEST_F(WeekEndTest, TheBurnoutPopupNamesTheCountedWeeksElseThree) {
  mv::Player& p = add_player("ANNA", true);
  for (const auto& [counted, shown] : {std::pair{0, 3}, std::pair{-1, 3}, std::pair{1, 1}, std::pair{5, 5}}) {
    p.burnout_weeks_left = counted;
    EXPECT_EQ(mv::burnout_weeks_shown(p), shown) << counted;
  }
}

TEST_F(WeekEndTest, CollapseIsReadFromTheBurnoutStateNotFromNoteWords) {
  mv::Player& p = add_player("ANNA", true);
  p.is_burned_out = true;
  EXPECT_TRUE(mv::collapsed_this_week(false, p));
  EXPECT_FALSE(mv::collapsed_this_week(true, p));
  p.is_burned_out = false;
  EXPECT_FALSE(mv::collapsed_this_week(false, p));
}

TEST_F(WeekEndTest, RivalToastColoursFollowTheNoteType) {
  struct Case {
    const char* type;
    mv::Tone tone;
  };
  const Case cases[] = {{"good", mv::Tone::Green},
                        {"neutral", mv::Tone::Gray2},
                        {"bad", mv::Tone::Yellow},
                        {"", mv::Tone::Yellow},
                        {"weird", mv::Tone::Yellow}};
  for (const Case& c : cases) EXPECT_EQ(mv::rival_toast_tone(c.type), c.tone) << c.type;
}

TEST_F(WeekEndTest, RivalToastsGoRivalByRivalStageUpFirst) {
  add_player("ANNA", true);
  add_player("KAI", false);
  add_player("MIRA", false);
  mv::WeekResults results;
  results["ANNA"].stage_up = mv::StageUp{};  // the human's own stage-up is no toast
  mv::StageUp up;
  up.name = "LOCAL SCENE";
  results["KAI"].stage_up = up;
  results["KAI"].rival_events = std::vector<mv::RivalToast>{{"🎤", "KAI stole your gig", "bad"}};
  results["MIRA"].rival_events = std::vector<mv::RivalToast>{{"", "MIRA signed a deal", "good"}};
  const std::vector<mv::ToastNote> toasts = mv::rival_toasts(gs, results);
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_EQ(toasts[0].icon, "⚡");
  EXPECT_EQ(toasts[0].text, mv::t("toast_rival_stage_up", {{"name", "KAI"}, {"stage", "LOCAL SCENE"}}));
  EXPECT_EQ(toasts[0].tone, mv::Tone::Red);
  EXPECT_EQ(toasts[1].text, "KAI stole your gig");
  EXPECT_EQ(toasts[1].tone, mv::Tone::Yellow);
  EXPECT_EQ(toasts[2].icon, "⚠");
  EXPECT_EQ(toasts[2].tone, mv::Tone::Green);
}

TEST_F(WeekEndTest, SeasonIconFollowsTheSeasonInEveryLanguage) {
  struct Case {
    int week;
    const char* icon;
  };
  // By the calendar's months: winter December to February, and so on.
  const Case cases[] = {{1, "❄️"},  {5, "❄️"}, {8, "❄️"}, {9, "🌱"},       {20, "🌱"},     {21, "☀️"},
                        {32, "☀️"}, {33, "🍂"},     {44, "🍂"},     {45, "❄️"}, {52, "❄️"}};
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    for (const Case& c : cases) EXPECT_STREQ(mv::season_icon(c.week), c.icon) << lang << " week " << c.week;
  }
}

// ---------------------------------------------------------------- the new week

TEST_F(WeekEndTest, NewWeekListsUnseenOpenOffersAndWarnsFrom65) {
  mv::Player& p = add_player("ANNA", true);
  p.booking_offers = {make_offer("a", false, false), make_offer("b", true, false), make_offer("c", false, true),
                      make_offer("d", false, false)};
  p.burnout_risk = 64;
  mv::NewWeekView v = mv::new_week_view(p);
  EXPECT_EQ(v.offers, (std::vector<size_t>{0, 3}));
  EXPECT_FALSE(v.burnout_hint);

  p.booking_offers.clear();
  EXPECT_FALSE(mv::new_week_view(p).shows());
  p.burnout_risk = 65;
  v = mv::new_week_view(p);
  EXPECT_TRUE(v.shows());
  EXPECT_EQ(*v.burnout_hint, mv::t("week_burnout_warning", {{"pct", 65}}));
}

TEST_F(WeekEndTest, OfferLineNamesCityGenreAndFee) {
  mv::BookingOffer o;
  o.fee = 250;
  o.city_id = "hamburg";
  EXPECT_EQ(mv::new_week_offer_line(o), "Hamburg  ·  +250,00€");
  o.city_id = "";
  o.extra["style"] = "Techno";
  EXPECT_EQ(mv::new_week_offer_line(o), "Berlin  ·  Techno  ·  +250,00€");
  // A world city goes by its shown name, whatever name the offer stored.
  o.city_id = "koeln";
  o.city_name = "Cologne";
  o.extra["genre"] = "House";
  EXPECT_EQ(mv::new_week_offer_line(o), "Köln  ·  House  ·  +250,00€");
  EXPECT_EQ(mv::new_week_title(3, 2), "WOCHE 3 · JAHR 2");
}

TEST_F(WeekEndTest, AtMostThreeNotificationsAndOffersSeenEvenWhenDropped) {
  mv::Player& p = add_player("ANNA", true);
  gs.current_week = 10;
  p.pending_remixes = {mv::Json{{"status", "open"}, {"deadline", 11}, {"requester", "NOVA"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "open"}, {"deadline", 9}, {"requester", "JUNO"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "open"}, {"deadline", 12}, {"requester", "LATER"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "expired"}, {"deadline", 9}, {"requester", "OLD"}}.get<mv::RemixRequest>()};
  p.burnout_risk = 71;
  p.booking_offers = {make_offer("a", false, false)};
  const std::vector<mv::ToastNote> notes = mv::week_notifications(p, gs.current_week);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].icon, "⚠️");
  EXPECT_EQ(notes[0].text, mv::t("toast_remix_deadline", {{"name", "NOVA"}}));
  EXPECT_EQ(notes[1].icon, "❌");
  EXPECT_EQ(notes[1].tone, mv::Tone::Red);
  EXPECT_EQ(notes[2].icon, "🔴");
  EXPECT_EQ(mv::unseen_offer_count(p), 0u);

  // A request whose deadline is this week can still be handed in: due, not missed.
  p.pending_remixes = {mv::Json{{"status", "open"}, {"deadline", 10}, {"requester", "NOVA"}}.get<mv::RemixRequest>()};
  const std::vector<mv::ToastNote> due = mv::week_notifications(p, gs.current_week);
  ASSERT_FALSE(due.empty());
  EXPECT_EQ(due[0].text, mv::t("toast_remix_due", {{"name", "NOVA"}}));
  EXPECT_EQ(due[0].tone, mv::Tone::Yellow);

  p.pending_remixes.clear();
  p.burnout_risk = 70;
  p.booking_offers = {make_offer("b", false, false), make_offer("c", true, false)};
  const std::vector<mv::ToastNote> only = mv::week_notifications(p, gs.current_week);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].text, mv::t("toast_new_bookings", {{"n", 1}}));
  EXPECT_EQ(only[0].tone, mv::Tone::Cyan);
}

// ---------------------------------------------------------------- summary

TEST_F(WeekEndTest, PlanRowsFollowTheFrozenHours) {
  mv::Player& p = add_player("ANNA", true);
  p.week_plan = mv::WeekPlan{30, 30, 0, 0, 0, 0};  // the live plan is not what counts
  struct Case {
    mv::WeekPlan plan;
    size_t row;
    std::string effect;
    mv::Tone tone;
  };
  const std::string low = mv::t("wsum_prod_low");
  std::string dj_low = low;
  dj_low.replace(dj_low.find("10h"), 3, "5h");
  const Case cases[] = {
      {{4, 0, 0, 0, 0, 15}, 0, dj_low, mv::Tone::Gray2},
      {{5, 0, 0, 0, 0, 15}, 0, mv::t("wsum_djing_effect", {{"v", "0,3"}}), mv::Tone::Green},
      {{0, 9, 0, 0, 0, 15}, 1, low, mv::Tone::Yellow},
      {{0, 0, 0, 0, 0, 40}, 5, mv::t("wsum_rest_vacation", {{"risk", 12}}), mv::Tone::Green},
      {{0, 0, 0, 0, 0, 39}, 5, mv::t("wsum_rest_good", {{"delta", "19,5"}, {"risk", 12}}), mv::Tone::Green},
      {{0, 0, 0, 0, 0, 9}, 5, mv::t("wsum_rest_warn", {{"risk", 12}}), mv::Tone::Red},
      {{0, 0, 4, 0, 0, 15}, 2, mv::t("wsum_net_effect", {{"contacts", 2}, {"bonus", 8}}), mv::Tone::Green},
      {{0, 0, 0, 0, 3, 15}, 4, mv::t("wsum_biz_effect", {{"v", 2}}), mv::Tone::Green},
  };
  p.burnout_risk = 12;
  for (const Case& c : cases) {
    p.locked_week_plan = c.plan;
    const std::vector<mv::SummaryPlanRow> rows = mv::plan_rows(p, 2);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[c.row].effect, c.effect) << c.row;
    EXPECT_EQ(rows[c.row].tone, c.tone) << c.row;
  }
  // Enough rest with a risk still high is no green line: it takes the risk's tone.
  const std::pair<int, mv::Tone> risks[] = {{30, mv::Tone::Green}, {45, mv::Tone::Yellow}, {80, mv::Tone::Red}};
  for (const auto& [risk, tone] : risks) {
    p.burnout_risk = risk;
    for (int rest : {15, 40}) {
      p.locked_week_plan = mv::WeekPlan{0, 0, 0, 0, 0, rest};
      EXPECT_EQ(mv::plan_rows(p, 2)[5].tone, tone) << risk << " " << rest;
    }
  }
  p.burnout_risk = 12;

  p.is_burned_out = true;
  p.locked_week_plan = mv::WeekPlan{15, 15, 8, 7, 5, 15};
  const std::vector<mv::SummaryPlanRow> rows = mv::plan_rows(p, 2);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].effect, mv::t("wsum_burnout_no_effect")) << i;
    EXPECT_EQ(rows[i].tone, mv::Tone::Red) << i;
  }
  EXPECT_EQ(rows[5].tone, mv::Tone::Green);
}

TEST_F(WeekEndTest, FanRowsOnlyForChangedSegments) {
  mv::Player& p = add_player("ANNA", true);
  EXPECT_TRUE(mv::fan_rows(p).empty());  // no snapshot
  p.set_fans_hardcore(40);
  p.set_fans_regular(100);
  p.set_fans_casual(300);
  p.fans_local = 440;  // the segments count the fans there are
  mv::remember_fans(p);
  EXPECT_TRUE(mv::fan_rows(p).empty());  // nothing changed
  p.set_fans_hardcore(65);
  p.set_fans_casual(297);
  p.fans_local = 462;
  const std::vector<mv::SummaryFanRow> rows = mv::fan_rows(p);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, mv::t("fanbase_hardcore_label"));
  EXPECT_EQ(rows[0].change, 25);
  EXPECT_EQ(rows[1].label, mv::t("fanbase_casual_label"));
  EXPECT_EQ(rows[1].change, -3);
}

TEST_F(WeekEndTest, SummaryListsPlayedGigsTenEventsAndEveryRival) {
  mv::Player& p = add_player("ANNA", true);
  mv::Player& kai = add_player("KAI", false);
  mv::Player& mira = add_player("MIRA", false);
  kai.burnout_risk = 60;
  mira.burnout_risk = 59;
  p.rt.last_gig_results = {played("KIEZ-BAR", "GREAT", 150, 1200), played("", "", 90, 0)};
  mv::WeekResult mine;
  for (int i = 0; i < 20; ++i) mine.events.emplace_back(i % 3 == 0 ? "" : "note " + std::to_string(i), "good");
  mv::WeekResults all;
  all["KAI"].ai_actions = mv::Json{{"gigs", 2}, {"gig_income", 321.7}};
  all["MIRA"];  // did nothing

  const mv::WeekSummary s = mv::build_week_summary(gs, p, mine, all, 52, 1);
  EXPECT_EQ(s.week_in_year, 52);
  ASSERT_EQ(s.gigs.size(), 2u);
  EXPECT_EQ(s.gigs[0].tone, mv::Tone::Green);
  EXPECT_EQ(s.gigs[1].venue, "?");
  EXPECT_EQ(s.gigs[1].result, "OK");
  ASSERT_EQ(s.events.size(), mv::SUMMARY_EVENTS_MAX);
  EXPECT_EQ(s.events.front().text, "• note 1");
  EXPECT_EQ(s.events.back().text, "• note 14");
  ASSERT_EQ(s.rivals.size(), 2u);
  ASSERT_EQ(s.rivals[0].lines.size(), 2u);
  EXPECT_EQ(s.rivals[0].lines[0].text, "🎛  " + mv::t("week_rival_gig", {{"n", 2}}) + " · +321,00€");
  EXPECT_EQ(s.rivals[0].lines[1].tone, mv::Tone::Red);
  ASSERT_EQ(s.rivals[1].lines.size(), 1u);
  EXPECT_EQ(s.rivals[1].lines[0].text, "  " + mv::t("week_rival_idle"));
}

TEST_F(WeekEndTest, GigWithoutCapacityGetsAMidSizeAtmosphere) {
  const std::vector<std::string> mid = {mv::t("gig_atmo_mid_1"), mv::t("gig_atmo_mid_2")};
  for (int i = 0; i < 8; ++i) {
    const mv::SummaryGig g = mv::summary_gig(crowd_of("X", 0.8));
    const bool mid_text = g.narrative.rfind(mid[0], 0) == 0 || g.narrative.rfind(mid[1], 0) == 0;
    EXPECT_TRUE(mid_text) << g.narrative;
  }
  const std::string small = mv::gig_narrative(199, 0.2);
  EXPECT_TRUE(small.rfind(mv::t("gig_atmo_small_1"), 0) == 0 || small.rfind(mv::t("gig_atmo_small_2"), 0) == 0);
}

}  // namespace
