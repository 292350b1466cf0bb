// The rules of the week's end that the window shows: result order, no-shows,
// the popups' conditions, rival toasts, season icons, the new week and its
// notifications, what the week summary lists, what the dialogs of the week's end
// are handed with every text ready, and the gigs played one at a time.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/economy/finance_view.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/bookings.h"
#include "systems/save/save_files.h"
#include "systems/week/turn.h"
#include "systems/week/week_end.h"
#include "systems/week/week_end_views.h"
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

// GoogleTest builds a new fixture for each test, so gs starts fresh and no player or week carries
// over from one test to the next.
class WeekEndTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;

  // The returned reference stays valid when more players are added, because the vector holds
  // pointers and only those move. It ends when gs.players is cleared.
  mv::Player& add_player(const std::string& name, bool human) {
    // The last argument is empty for a human and "grinder" for a rival.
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
  // Probe and ordinary gigs alternate, so a sort that lost the play order within either group
  // would show in the result.
  const std::vector<mv::GigResult> played = {gig("A", true), gig("B", false), gig("C", true), gig("D", false)};
  std::vector<std::string> order;
  for (const auto& r : mv::results_in_dialog_order(played)) order.push_back(r.venue);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "A", "C"}));
}

TEST_F(WeekEndTest, ANoShowCostsItsPenaltyAndSaysSoWithoutSign) {
  mv::GigResult r;
  r.result = "NO_SHOW";
  r.venue_name = "HAFENKLUB";
  // A missed gig stores its fee as a negative amount; the penalty and the message both turn it
  // round, -150 into 150.
  r.fee = -150;
  EXPECT_EQ(mv::no_show_penalty(r), 150);
  EXPECT_EQ(mv::no_show_message(r), mv::t("msg_no_show", {{"venue", "HAFENKLUB"}, {"fee", "150,00€"}}));
  // A result other than NO_SHOW has no penalty.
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
  // The test sets no capacity on the offer, so the 80 has to come from the venue behind the id
  // bar_klein.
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
  // The line itself does not count: -500 stays shut, -600 opens. The second look in week 5 stays
  // shut because that week is already noted, and week 6 opens again. A look that opens nothing
  // leaves the week free, so 100 in week 7 does not stop -501 later in the same week.
  const Step steps[] = {{-499, 5, false}, {-500, 5, false}, {-600, 5, true}, {-900, 5, false},
                        {-900, 6, true},  {100, 7, false},  {-501, 7, true}};
  for (const Step& s : steps) {
    p.money = s.money;
    EXPECT_EQ(mv::take_crisis_popup(p, s.week), s.opens) << s.money << " in week " << s.week;
  }
  // The player remembers the week of the last opening, which is what the next call compares with.
  EXPECT_EQ(p.rt.krise_shown_week, 7);
}

TEST_F(WeekEndTest, TheBurnoutPopupNamesTheCountedWeeksElseThree) {
  mv::Player& p = add_player("ANNA", true);
  // The fallback sets in below 1: both 0 and -1 show 3 weeks, while a count of 1 is shown as it
  // is.
  for (const auto& [counted, shown] : {std::pair{0, 3}, std::pair{-1, 3}, std::pair{1, 1}, std::pair{5, 5}}) {
    p.burnout_weeks_left = counted;
    EXPECT_EQ(mv::burnout_weeks_shown(p), shown) << counted;
  }
}

TEST_F(WeekEndTest, CollapseIsReadFromTheBurnoutStateNotFromNoteWords) {
  mv::Player& p = add_player("ANNA", true);
  p.is_burned_out = true;
  // The first argument says whether the player was burned out before. A collapse is the change
  // from false to true, so a burnout that merely goes on is not reported a second time.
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
  // An empty or unknown type falls back to the yellow of a bad note.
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
  // KAI gives two toasts, the stage-up and the stolen gig, and MIRA gives one; ANNA's entry adds
  // nothing.
  ASSERT_EQ(toasts.size(), 3u);
  EXPECT_EQ(toasts[0].icon, "⚡");
  EXPECT_EQ(toasts[0].text, mv::t("toast_rival_stage_up", {{"name", "KAI"}, {"stage", "LOCAL SCENE"}}));
  EXPECT_EQ(toasts[0].tone, mv::Tone::Red);
  EXPECT_EQ(toasts[1].text, "KAI stole your gig");
  EXPECT_EQ(toasts[1].tone, mv::Tone::Yellow);
  // MIRA's note came with an empty icon, so the warning sign stands in for it.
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
  // The same weeks run in both languages, so an icon picked by comparing a translated season name
  // would fail in one of them. The weeks sit on both sides of each change, such as 8 and 9 or 20
  // and 21.
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    for (const Case& c : cases) EXPECT_STREQ(mv::season_icon(c.week), c.icon) << lang << " week " << c.week;
  }
}

// ---------------------------------------------------------------- a new stage

TEST_F(WeekEndTest, StageUpNamesBothStagesCappedToTheTable) {
  struct Case {
    int old_stage, new_stage;
    const char* step;
  };
  // Stages count from 0 and are pulled into the table: 9 shows as the last stage, INTERNATIONAL,
  // and -1 as the first, BEDROOM DJ.
  const Case cases[] = {
      {0, 1, "BEDROOM DJ   →   LOCAL SCENE"},     {1, 2, "LOCAL SCENE   →   REGIONAL ACT"},
      {2, 3, "REGIONAL ACT   →   NATIONAL ACT"},  {3, 4, "NATIONAL ACT   →   INTERNATIONAL"},
      {3, 9, "NATIONAL ACT   →   INTERNATIONAL"}, {-1, 1, "BEDROOM DJ   →   LOCAL SCENE"},
  };
  for (const Case& c : cases) {
    mv::StageUp up;
    up.old_stage = c.old_stage;
    up.new_stage = c.new_stage;
    // Name and description are passed on as given, not looked up from the stage number, which is
    // why made-up texts are enough here.
    up.name = "NAME";
    up.desc = "DESC";
    const mv::StageUpView v = mv::stage_up_view(up);
    EXPECT_EQ(v.step, c.step) << c.old_stage << " to " << c.new_stage;
    EXPECT_EQ(v.name, "NAME");
    EXPECT_EQ(v.description, "DESC");
  }
}

TEST_F(WeekEndTest, StageUpTextsFollowTheLanguageAndTheColourFallsBackToOrange) {
  struct Case {
    const char* lang;
    const char* perks;
    const char* button;
  };
  const Case cases[] = {
      {"de", "+5 Ruf-Bonus  ·  Neue Venues  ·  Bessere Bookings", "🎉  AUF DIE MAIN STAGE"},
      {"en", "+5 reputation bonus  ·  new venues  ·  better bookings", "🎉  ONTO THE MAIN STAGE"},
  };
  for (const Case& c : cases) {
    mv::load_language(c.lang);
    mv::StageUp up;
    up.color = "#00FFCC";
    const mv::StageUpView v = mv::stage_up_view(up);
    // The banner reads the same in both languages; only the perks and the button are translated.
    EXPECT_EQ(v.banner, "STAGE UP!") << c.lang;
    EXPECT_EQ(v.perks, c.perks);
    EXPECT_EQ(v.button, c.button);
    EXPECT_EQ(v.color, "#00FFCC");
    EXPECT_EQ(v.tone, mv::Tone::Orange);  // shown when the colour is none
  }
}

// ---------------------------------------------------------------- the new week

TEST_F(WeekEndTest, NewWeekListsUnseenOpenOffersAndWarnsFrom65) {
  mv::Player& p = add_player("ANNA", true);
  p.booking_offers = {make_offer("a", false, false), make_offer("b", true, false), make_offer("c", false, true),
                      make_offer("d", false, false)};
  p.burnout_risk = 64;
  mv::NewWeekView v = mv::new_week_view(p);
  // Offer b was seen and c is accepted, which leaves a and d. The view holds indexes into
  // p.booking_offers, not copies, so they fit only as long as that list is not reordered or
  // shortened.
  EXPECT_EQ(v.offers, (std::vector<size_t>{0, 3}));
  EXPECT_FALSE(v.burnout_hint);

  p.booking_offers.clear();
  EXPECT_FALSE(mv::new_week_view(p).shows());
  // At 64 there was no hint, so 65 itself is the first risk that warns. With the offers gone, the
  // hint alone is enough for the view to show.
  p.burnout_risk = 65;
  v = mv::new_week_view(p);
  EXPECT_TRUE(v.shows());
  EXPECT_EQ(*v.burnout_hint, mv::t("week_burnout_warning", {{"pct", 65}}));
}

TEST_F(WeekEndTest, OfferLineNamesCityGenreAndFee) {
  mv::BookingOffer o;
  o.fee = 250;
  o.city_id = "hamburg";
  // Without a style or genre that part is left out together with its separator.
  EXPECT_EQ(mv::new_week_offer_line(o), "Hamburg  ·  +250,00€");
  o.city_id = "";
  o.extra["style"] = "Techno";
  // An empty city id is shown as Berlin, and the style fills the genre part.
  EXPECT_EQ(mv::new_week_offer_line(o), "Berlin  ·  Techno  ·  +250,00€");
  // A world city goes by its shown name, whatever name the offer stored.
  o.city_id = "koeln";
  o.city_name = "Cologne";
  o.extra["genre"] = "House";
  // The style Techno is still set at this point, so House proves that genre goes before style.
  EXPECT_EQ(mv::new_week_offer_line(o), "Köln  ·  House  ·  +250,00€");
  EXPECT_EQ(mv::new_week_title(3, 2), "WOCHE 3 · JAHR 2");
}

TEST_F(WeekEndTest, AtMostThreeNotificationsAndOffersSeenEvenWhenDropped) {
  mv::Player& p = add_player("ANNA", true);
  gs.current_week = 10;
  // Seen from week 10, NOVA is due next week and gets a warning, JUNO missed the deadline, LATER
  // is two weeks away and stays silent, and OLD is ignored because it is no longer open.
  p.pending_remixes = {mv::Json{{"status", "open"}, {"deadline", 11}, {"requester", "NOVA"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "open"}, {"deadline", 9}, {"requester", "JUNO"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "open"}, {"deadline", 12}, {"requester", "LATER"}}.get<mv::RemixRequest>(),
                       mv::Json{{"status", "expired"}, {"deadline", 9}, {"requester", "OLD"}}.get<mv::RemixRequest>()};
  p.burnout_risk = 71;
  p.booking_offers = {make_offer("a", false, false)};
  const std::vector<mv::ToastNote> notes = mv::week_notifications(p, gs.current_week);
  // Four notes would apply: NOVA, JUNO, the burnout risk of 71 and the new offer. The limit of
  // three cuts the last one, the offer.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].icon, "⚠️");
  EXPECT_EQ(notes[0].text, mv::t("toast_remix_deadline", {{"name", "NOVA"}}));
  EXPECT_EQ(notes[1].icon, "❌");
  EXPECT_EQ(notes[1].tone, mv::Tone::Red);
  EXPECT_EQ(notes[2].icon, "🔴");
  // The offer counts as seen although its note was cut.
  EXPECT_EQ(mv::unseen_offer_count(p), 0u);

  // A request whose deadline is this week can still be handed in: due, not missed.
  p.pending_remixes = {mv::Json{{"status", "open"}, {"deadline", 10}, {"requester", "NOVA"}}.get<mv::RemixRequest>()};
  const std::vector<mv::ToastNote> due = mv::week_notifications(p, gs.current_week);
  // The burnout risk is still 71, so more than the remix note may be in the list; only the first
  // entry is checked.
  ASSERT_FALSE(due.empty());
  EXPECT_EQ(due[0].text, mv::t("toast_remix_due", {{"name", "NOVA"}}));
  EXPECT_EQ(due[0].tone, mv::Tone::Yellow);

  p.pending_remixes.clear();
  // A risk of 70 gives no note while 71 did, so this limit is higher than the 65 of the new week's
  // own hint.
  p.burnout_risk = 70;
  p.booking_offers = {make_offer("b", false, false), make_offer("c", true, false)};
  const std::vector<mv::ToastNote> only = mv::week_notifications(p, gs.current_week);
  ASSERT_EQ(only.size(), 1u);
  // The count is 1 because c had already been seen.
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
  // The production text names 10h as the least useful time, and DJing uses the same sentence with
  // 5h. The text must contain "10h": if find came back empty, replace would throw
  // std::out_of_range.
  dj_low.replace(dj_low.find("10h"), 3, "5h");
  // The row number picks the same activity in the plan and in the rows. Neighbouring cases mark
  // the limits: 4 hours of DJing are too few and 5 have an effect, 39 hours of rest give a delta
  // of 19.5, half the hours, and 40 count as a vacation.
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
  // Both an ordinary rest of 15 hours and a vacation of 40 are tried, since the risk has to decide
  // the tone in either branch.
  for (const auto& [risk, tone] : risks) {
    p.burnout_risk = risk;
    for (int rest : {15, 40}) {
      p.locked_week_plan = mv::WeekPlan{0, 0, 0, 0, 0, rest};
      EXPECT_EQ(mv::plan_rows(p, 2)[5].tone, tone) << risk << " " << rest;
    }
  }
  // The loop left the risk at 80, which would turn the rest row red; the last check of this test
  // expects it green.
  p.burnout_risk = 12;

  p.is_burned_out = true;
  p.locked_week_plan = mv::WeekPlan{15, 15, 8, 7, 5, 15};
  const std::vector<mv::SummaryPlanRow> rows = mv::plan_rows(p, 2);
  // The loop stops before row 5: burnout cancels the effect of the five kinds of work, while rest
  // goes on counting.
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
  // Takes the snapshot that fan_rows compares with. Without one the list is empty, as the first
  // check of this test shows.
  mv::remember_fans(p);
  EXPECT_TRUE(mv::fan_rows(p).empty());  // nothing changed
  p.set_fans_hardcore(65);
  p.set_fans_casual(297);
  // Kept equal to the sum of the segments: 65 + 100 + 297 = 462, as 440 was before.
  p.fans_local = 462;
  const std::vector<mv::SummaryFanRow> rows = mv::fan_rows(p);
  // Regular fans stayed at 100 and get no row. Hardcore went from 40 to 65, which is +25, and
  // casual from 300 to 297, which is -3.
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
  // The two risks sit on both sides of a limit: 60 earns KAI a second, red line, while MIRA with
  // 59 has just the one that says she was idle.
  kai.burnout_risk = 60;
  mira.burnout_risk = 59;
  // The second gig has neither venue nor rating, and the summary has to show "?" and OK for them.
  p.rt.last_gig_results = {played("KIEZ-BAR", "GREAT", 150, 1200), played("", "", 90, 0)};
  mv::WeekResult mine;
  // Every third note from 0 on is empty and must not use up a place. The first ten with a text run
  // from note 1 to note 14, so the empty ones are left out before the limit is counted.
  for (int i = 0; i < 20; ++i) mine.events.emplace_back(i % 3 == 0 ? "" : "note " + std::to_string(i), "good");
  mv::WeekResults all;
  all["KAI"].ai_actions = mv::Json{{"gigs", 2}, {"gig_income", 321.7}};
  // The index operator creates the missing entry, so MIRA is in the results but without any
  // actions.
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
  // The income of 321.7 is cut to whole euros, not rounded up to 322.
  EXPECT_EQ(s.rivals[0].lines[0].text, "🎛  " + mv::t("week_rival_gig", {{"n", 2}}) + " · +321,00€");
  EXPECT_EQ(s.rivals[0].lines[1].tone, mv::Tone::Red);
  ASSERT_EQ(s.rivals[1].lines.size(), 1u);
  EXPECT_EQ(s.rivals[1].lines[0].text, "  " + mv::t("week_rival_idle"));
}

TEST_F(WeekEndTest, GigWithoutCapacityGetsAMidSizeAtmosphere) {
  const std::vector<std::string> mid = {mv::t("gig_atmo_mid_1"), mv::t("gig_atmo_mid_2")};
  // Either of the two mid-size texts may come up, so each of the eight calls is accepted with
  // either. Only the start is compared, because more text can follow it.
  for (int i = 0; i < 8; ++i) {
    const mv::SummaryGig g = mv::summary_gig(crowd_of("X", 0.8));
    const bool mid_text = g.narrative.rfind(mid[0], 0) == 0 || g.narrative.rfind(mid[1], 0) == 0;
    EXPECT_TRUE(mid_text) << g.narrative;
  }
  // 199 seats still read as a small place, so a missing capacity is not simply treated as zero.
  const std::string small = mv::gig_narrative(199, 0.2);
  EXPECT_TRUE(small.rfind(mv::t("gig_atmo_small_1"), 0) == 0 || small.rfind(mv::t("gig_atmo_small_2"), 0) == 0);
}

// The offer is already accepted, so its week alone decides whether it is due. The id doubles as
// the venue name, which lets a result be traced back to its offer.
mv::BookingOffer due_offer(const std::string& id, const std::string& venue_id, int week) {
  mv::BookingOffer o;
  o.id = id;
  o.venue_id = venue_id;
  o.venue_name = id;
  o.fee = 150;
  o.week = week;
  o.accepted = true;
  return o;
}

// ---------------------------------------------------------------- dialog views: gig results

TEST_F(WeekEndTest, GigResultListsFactorsButNeverTheCrowd) {
  mv::GigResult r;
  r.venue = "KIEZ-BAR";
  r.result = "GREAT";
  r.fee = 115;
  r.offer_fee = 120;
  r.crowd_score = 0.734;
  r.fans_gain = 12;
  r.fee_breakdown.factors = {{"venue_rep", 10}, {"agent", -15}, {"skill", 0}, {"crowd", 73}};
  const mv::GigResultView v = mv::gig_result_view(r);
  // Four factors go in and three come out: the crowd is left off the list and appears in the
  // summary text instead, where 0.734 reads as 73%.
  ASSERT_EQ(v.factors.size(), 3u);
  EXPECT_EQ(v.factors[0].value, "+10%");
  EXPECT_TRUE(v.factors[0].positive);
  EXPECT_EQ(v.factors[1].value, "-15%");
  EXPECT_EQ(v.factors[2].value, "0%");
  // A factor of zero carries no plus sign and does not count as positive.
  EXPECT_FALSE(v.factors[2].positive);
  EXPECT_EQ(v.factors[1].label, "  " + mv::t("gigres_factor_agent"));
  EXPECT_FALSE(v.no_deductions);
  EXPECT_EQ(v.icon, "🔥");
  EXPECT_EQ(v.tone, mv::Tone::Green);
  EXPECT_EQ(v.heading, "🔥  KIEZ-BAR");
  EXPECT_NE(v.summary.find("73%"), std::string::npos) << v.summary;
  EXPECT_EQ(v.offer, "120,00€");
  EXPECT_EQ(v.paid, "115,00€");
}

TEST_F(WeekEndTest, NoDeductionsOnlyWhenTheOfferFeeWasPaidInFull) {
  mv::GigResult r;
  r.fee = 150;
  r.offer_fee = 150;
  EXPECT_TRUE(mv::gig_result_view(r).no_deductions);
  EXPECT_EQ(mv::gig_result_view(r).venue, "Club");
  EXPECT_EQ(mv::gig_result_view(r).result, "OK");
  r.fee = 180;  // raised to the skill's lowest fee
  // The player gets more than was offered, not less, yet the flag asks for equal amounts and so
  // stays off.
  EXPECT_FALSE(mv::gig_result_view(r).no_deductions);
  r.result = "BAD";
  EXPECT_EQ(mv::gig_result_view(r).icon, "✗");
}

TEST_F(WeekEndTest, GigPhaseNamesEachNoShowAndOpensProbeGigsLast) {
  mv::DueGigs gigs;
  mv::GigResult probe;
  probe.venue = "PROBE";
  probe.is_probe_gig = true;
  mv::GigResult plain;
  plain.venue = "PLAIN";
  // The probe gig goes in first, so finding it last shows that the view sorts the results and does
  // not just copy them.
  gigs.played = {probe, plain};
  mv::GigResult missed;
  missed.result = "NO_SHOW";
  missed.venue_name = "HAFEN";
  missed.fee = -120;
  gigs.no_shows = {missed};
  const mv::GigPhaseView v = mv::gig_phase_view(gigs);
  EXPECT_EQ(v.no_shows, (std::vector<std::string>{mv::t("msg_no_show", {{"venue", "HAFEN"}, {"fee", "120,00€"}})}));
  ASSERT_EQ(v.results.size(), 2u);
  EXPECT_EQ(v.results[0].venue, "PLAIN");
  EXPECT_EQ(v.results[1].venue, "PROBE");
  EXPECT_TRUE(v.results[1].probe_gig);
}

// ---------------------------------------------------------------- the summary

TEST_F(WeekEndTest, SummaryFiguresCarryTheirSignsAndTones) {
  struct Case {
    double net;
    const char* shown;
    mv::Tone tone;
  };
  // Money uses the long minus sign, while the fan counts further down use the plain hyphen; the
  // comparison is by exact text, so the two must not be mixed up.
  const Case cases[] = {
      {0.0, "0,00€", mv::Tone::Green},  // no sign on nothing
      {-20.0, "−20,00€", mv::Tone::Red},
      {12.5, "+12,50€", mv::Tone::Green},
  };
  for (const Case& c : cases) {
    mv::WeekSummary s;
    s.net = c.net;
    const mv::WeekSummaryView v = mv::week_summary_view(s);
    EXPECT_EQ(v.net, c.shown) << c.net;
    EXPECT_EQ(v.net_tone, c.tone) << c.net;
  }

  mv::WeekSummary s;
  s.week_in_year = 7;
  s.year = 2;
  s.plan = {mv::SummaryPlanRow{"DJing", 0, "x", mv::Tone::Gray2}, mv::SummaryPlanRow{"Rest", 15, "y", mv::Tone::Green}};
  // Money rows hold positive amounts, and the flag alone sets sign and tone: 80 with false becomes
  // −80,00€ in red.
  s.money = {mv::SummaryMoneyRow{"Gigs", 150, true}, mv::SummaryMoneyRow{"Miete", 80, false}};
  s.fans = {mv::SummaryFanRow{"Hardcore", mv::Tone::Red, 3, 40}, mv::SummaryFanRow{"Casual", mv::Tone::Cyan, -1234, 5}};
  s.gigs = {mv::SummaryGig{"KIEZ-BAR", "GREAT", mv::Tone::Green, 1200, 150, "story", 3}};
  const mv::WeekSummaryView v = mv::week_summary_view(s);
  EXPECT_EQ(v.week_in_year, 7);
  EXPECT_EQ(v.year, 2);
  EXPECT_EQ(v.header, mv::t("week_header", {{"wiy", 7}, {"yr", 2}}));
  ASSERT_EQ(v.plan.size(), 2u);
  // Zero hours are shown as a dash and mark the row as idle.
  EXPECT_EQ(v.plan[0].hours, "—");
  EXPECT_TRUE(v.plan[0].idle);
  EXPECT_EQ(v.plan[1].hours, "15h");
  ASSERT_EQ(v.money.size(), 2u);
  EXPECT_EQ(v.money[0].amount, "+150,00€");
  EXPECT_EQ(v.money[0].tone, mv::Tone::Green);
  EXPECT_EQ(v.money[1].amount, "−80,00€");
  EXPECT_EQ(v.money[1].tone, mv::Tone::Red);
  ASSERT_EQ(v.fans.size(), 2u);
  EXPECT_EQ(v.fans[0].change, "+3");
  EXPECT_EQ(v.fans[0].change_tone, mv::Tone::Green);
  EXPECT_EQ(v.fans[1].change, "-1.234");
  EXPECT_EQ(v.fans[1].change_tone, mv::Tone::Red);
  ASSERT_EQ(v.gigs.size(), 1u);
  EXPECT_EQ(v.gigs[0].rating, mv::gig_rating_text("GREAT"));
  EXPECT_EQ(v.gigs[0].fee, "+150,00€");
  // The space after +3 keeps a larger number such as +30 from matching.
  EXPECT_NE(v.gigs[0].hardcore.find("+3 "), std::string::npos) << v.gigs[0].hardcore;
  EXPECT_EQ(mv::signed_grouped(1234), "+1.234");  // the German game groups with points
  EXPECT_EQ(mv::signed_grouped(-56), "-56");
}

// ---------------------------------------------------------------- the new week

TEST_F(WeekEndTest, NothingToShowMarksEveryOfferSeenAndOpensNoDialog) {
  mv::Player& p = add_player("ANNA", true);
  mv::BookingOffer taken = due_offer("a", "bar_klein", 9);
  taken.seen = false;
  p.booking_offers = {taken};  // accepted: not listed
  p.burnout_risk = 10;
  // With no dialog to mark the offer later, the call has to do it itself, which the next check
  // confirms.
  EXPECT_FALSE(mv::open_new_week(p, 3, 2).has_value());
  EXPECT_TRUE(mv::offer_at(p, 0).seen);

  mv::BookingOffer open = due_offer("b", "bar_klein", 60);
  open.accepted = false;
  p.booking_offers.push_back(open);
  const std::optional<mv::NewWeekContent> c = mv::open_new_week(p, 3, 2);
  ASSERT_TRUE(c.has_value());
  // Week 3 of year 2 in the running count: 52 + 3 = 55.
  EXPECT_EQ(c->current_week, 55);
  EXPECT_EQ(c->title, "WOCHE 3 · JAHR 2");
  ASSERT_EQ(c->offers.size(), 1u);
  // The index is the offer's place in booking_offers, not in the dialog: the accepted offer at 0
  // is not listed.
  EXPECT_EQ(c->offers[0].index, 1u);
  EXPECT_FALSE(mv::offer_at(p, 1).seen);  // the dialog marks what it lists
}

// ---------------------------------------------------------------- the end of the game

TEST_F(WeekEndTest, GameOverShowsBankruptcyBeforeAWinnerAndARivalsWin) {
  add_player("ANNA", true);
  mv::Player& kai = add_player("KAI", false);
  EXPECT_EQ(mv::game_over_view(gs).content, mv::GameOverContent::Plain);
  gs.winner = &kai;
  const mv::GameOverView won = mv::game_over_view(gs);
  EXPECT_EQ(won.content, mv::GameOverContent::Won);
  EXPECT_EQ(won.winner, "KAI");
  // The winner from above is still set, so this shows that bankruptcy goes first when both apply.
  gs._bankrupt_player = "ANNA";
  const mv::GameOverView over = mv::game_over_view(gs);
  EXPECT_EQ(over.content, mv::GameOverContent::Bankrupt);
  EXPECT_EQ(over.bankrupt_line, mv::t("bankrupt_player", {{"name", "ANNA"}}));
}

// ---------------------------------------------------------------- after the step

TEST_F(WeekEndTest, CloseWeekHandsTheCrisisAndTheSummaryOfTheWeekThatEnded) {
  mv::Player& p = add_player("ANNA", true);
  add_player("KAI", false);
  p.money = -5000;
  // close_week moves the game to the next week, so the number of the week that ends has to be kept
  // beforehand.
  const int week = gs.current_week;
  const mv::WeekClose closed = mv::close_week(gs, p);
  EXPECT_EQ(gs.current_week, week + 1);
  EXPECT_TRUE(closed.results.contains("ANNA"));
  EXPECT_TRUE(closed.crisis_popup);
  // The popup is noted under the new week, while the summary below still carries the number of the
  // old one.
  EXPECT_EQ(p.rt.krise_shown_week, gs.current_week);
  ASSERT_TRUE(closed.summary.has_value());
  EXPECT_EQ(closed.summary->week_in_year, week);
  EXPECT_EQ(closed.summary->title, mv::t("wsum_title", {{"week", week}}));
  ASSERT_EQ(closed.summary->rivals.size(), 1u);
  EXPECT_EQ(closed.summary->rivals[0].name, "KAI");
  EXPECT_FALSE(closed.residency_club.has_value());
}

TEST_F(WeekEndTest, CloseWeekTellsANewStageOnlyWhenOneWasReached) {
  mv::Player& p = add_player("ANNA", true);
  add_player("KAI", false);
  // The first close runs on starting values and must report no new stage. The fans and reputation
  // set after it are what carry the second close over the limit.
  EXPECT_FALSE(mv::close_week(gs, p).stage_up.has_value());
  p.fans_local = 2000;
  p.reputation = 40;
  const mv::WeekClose closed = mv::close_week(gs, p);
  ASSERT_TRUE(closed.stage_up.has_value());
  EXPECT_EQ(closed.stage_up->name, "LOCAL SCENE");
  EXPECT_EQ(closed.stage_up->step, "BEDROOM DJ   →   LOCAL SCENE");
}

// A gig at a venue the game names in both languages, and a no-show there, are logged
// so that their money rows read in the language on show: after a switch, and after a
// save and load. A venue with a proper name keeps it.
TEST_F(WeekEndTest, AGigsMoneyRowsNameATranslatedVenueInTheLanguageOnShow) {
  mv::load_language("de");
  mv::Player& p = add_player("ANNA", true);
  p.current_city = "berlin";
  const int week = gs.current_week;
  mv::BookingOffer far = due_offer("far", "living_room", week);
  // The offer stores the German name, since that language is loaded now. The money rows must not
  // simply repeat this text later.
  far.venue_name = mv::t("venue_wohnzimmer");
  far.city_id = "hamburg";
  // The player is in Berlin and this gig is in Hamburg, which makes it the one no-show; the other
  // two are played.
  far.needs_travel = true;
  mv::BookingOffer home = due_offer("home", "living_room", week);
  home.venue_name = mv::t("venue_wohnzimmer");
  p.booking_offers = {home, far, due_offer("bar", "bar_klein", week)};
  const mv::DueGigs gigs = mv::play_due_gigs(gs, p);
  ASSERT_EQ(gigs.played.size(), 2u);
  ASSERT_EQ(gigs.no_shows.size(), 1u);
  const auto shown = [](const mv::Player& player) {
    std::vector<std::string> out;
    for (const mv::TransactionLine& line : mv::recent_transaction_lines(player)) out.push_back(line.text);
    // Sorted on both sides, so the order in which the rows were logged plays no part in the
    // comparison.
    std::sort(out.begin(), out.end());
    return out;
  };
  // A function and not a stored list, because the texts have to be looked up again in whichever
  // language is loaded at the time of the call.
  const auto expected = [] {
    std::vector<std::string> out{mv::t("venue_wohnzimmer"), mv::t("tx_no_show", {{"venue", mv::t("venue_wohnzimmer")}}),
                                 "KIEZ-BAR"};
    std::sort(out.begin(), out.end());
    return out;
  };
  mv::load_language("en");
  EXPECT_EQ(shown(p), expected());
  // Both lists go through the same translations, so a fixed text is needed to prove that the
  // language did change. KIEZ-BAR sorts first, which puts the venue name at index 1.
  EXPECT_EQ(expected()[1], "LIVING ROOM PARTY");
  // The game is saved and loaded in English and then read in German as well, so the saved rows
  // need more than the finished English text.
  mv::LoadedGame g = mv::load_game_document(mv::build_save_document(gs, nullptr, "x"));
  EXPECT_EQ(shown(*g.state->players[0]), expected());
  mv::load_language("de");
  EXPECT_EQ(shown(*g.state->players[0]), expected());
  EXPECT_EQ(expected()[1], "WOHNZIMMER-PARTY");
}

// ---------------------------------------------------------------- gigs one by one

// A mini-game that draws from the generator between two gigs sees the same draws,
// and the gigs the same results, whether the core calls it back or its caller runs
// it between the run's gigs.
TEST_F(WeekEndTest, GigsOneByOnePlayAsTheCallbackPlaysThem) {
  // What one run leaves behind for the comparison: the gigs the mini-game ran for, the numbers it
  // drew, the crowd scores and how many offers remain.
  struct Played {
    std::vector<std::string> order;
    std::vector<int64_t> draws;
    std::vector<double> crowds;
    size_t offers_left = 0;
  };
  auto setup = [this]() -> mv::Player& {
    // Destroys the player of the run before, so references from that run must not be used after
    // this point.
    gs.players.clear();
    mv::Player& p = add_player("ANNA", true);
    const int week = gs.current_week;
    mv::BookingOffer far = due_offer("far", "bar_klein", week);
    far.city_id = "hamburg";
    far.needs_travel = true;
    // Of these four, "one" and "two" can be played, "far" cannot be reached, and "later" is due a
    // week on and must be the single offer left.
    p.booking_offers = {due_offer("one", "bar_klein", week), far, due_offer("later", "bar_klein", week + 1),
                        due_offer("two", "bar_mittel", week)};
    // Seeded last, after the player and offers are built, so both runs start their gigs at the
    // same point of the number sequence.
    mv::rng().seed(4711);
    return p;
  };
  auto record = [](Played& out, const mv::DueGigs& gigs, const mv::Player& p) {
    for (const mv::GigResult& r : gigs.played) out.crowds.push_back(r.crowd_score);
    out.offers_left = p.booking_offers.size();
  };

  Played called;
  {
    mv::Player& p = setup();
    // The callback runs just for the gigs that can be reached, and the value it returns is the
    // bonus for that gig.
    const mv::DueGigs gigs = mv::play_due_gigs(gs, p, [&called](const mv::BookingOffer& o) {
      called.order.push_back(o.id);
      called.draws.push_back(mv::rng().randint(1, 1000));
      return 0.1;
    });
    record(called, gigs, p);
  }
  Played stepped;
  {
    mv::Player& p = setup();
    mv::DueGigRun run(gs, p);
    // Gigs out of reach are handed out as well and still go to play, with a bonus of 0, so that
    // the run can deal with them.
    while (const std::optional<mv::DueGig> gig = run.next()) {
      double bonus = 0.0;
      // Drawing for a gig out of reach would shift the numbers that follow and break the match
      // with the callback run.
      if (gig->reachable) {
        stepped.order.push_back(gig->offer.id);
        stepped.draws.push_back(mv::rng().randint(1, 1000));
        bonus = 0.1;
      }
      run.play(*gig, bonus);
    }
    // finish hands back the same kind of result as play_due_gigs, so one helper can record both
    // runs.
    record(stepped, run.finish(), p);
    EXPECT_EQ(p.rt.last_gig_results.size(), 2u);
  }
  // Compared with a fixed list first, so that two runs which both played nothing could not pass as
  // equal.
  EXPECT_EQ(called.order, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(stepped.order, called.order);
  EXPECT_EQ(stepped.draws, called.draws);
  EXPECT_EQ(stepped.crowds, called.crowds);
  EXPECT_EQ(stepped.offers_left, 1u);
  EXPECT_EQ(called.offers_left, 1u);
}

}  // namespace
