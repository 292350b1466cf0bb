// Track release, the weekly random events, merch income and remix requests.
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/release_events.h"
#include "systems/music/remix.h"
#include "test_support.h"

using namespace mv;

// Builders for event rows and players. A test puts just the rows it needs into gs.random_events
// and plays one week per call of simulate_random_events(), so the result depends on those rows,
// the player's state and the draws made inside the call.
class ReleaseEventsTest : public mvtest::CoreTest {
 protected:
  // A row with its own text and its own amounts. Its chance is used as given, so 1.0 is certain
  // and 0.0 does not happen.
  static RandomEventRow custom(const std::string& text, double prob, int64_t money = 0, int64_t fans = 0,
                               int64_t rep = 0, const std::string& type = "neutral") {
    RandomEventRow r;
    r.id = "my_" + text;
    r.text = text;
    r.type = type;
    r.prob = prob;
    r.money = money;
    r.fans = fans;
    r.reputation = rep;
    return r;
  }
  // A built-in row whose chance is certain at any stage (prob x stage scale >= 1).
  static RandomEventRow builtin(const std::string& id, const std::string& key, double prob = 10.0) {
    // The amounts stay unset because a built-in event brings its own effect. The type is "good"
    // even for mishaps, so it says nothing about that effect. At stage 0 the default chance is 10
    // x 0.3 = 3, well above certain.
    RandomEventRow r;
    r.id = id;
    r.text_key = key;
    r.type = "good";
    r.prob = prob;
    return r;
  }
  // A player who has seen the merch hint and has three open remix offers, so that
  // only the events under test add notes.
  static std::unique_ptr<Player> make_player() {
    // Callers keep a plain reference to the player inside, so the returned pointer has to live as
    // long as that reference is used.
    auto p = std::make_unique<Player>("DJ", "#FA4C29");
    p->rt.merch_hint_given = true;
    for (int i = 0; i < 3; ++i) {
      RemixOffer o;
      o.id = "remix_1_" + std::to_string(1000 + i);
      p->remix_offers.push_back(o);
    }
    return p;
  }
  static double logged_sum(const Player& p) {
    // Amounts are signed, with costs below zero, so the sum can be compared directly with the
    // change in money.
    double sum = 0;
    for (const auto& e : p.rt.week_transactions) sum += e.amount;
    return sum;
  }
};

TEST_F(ReleaseEventsTest, ReleaseGivesStreamingFansAndNews) {
  GameState gs;
  gs.current_week = 7;
  // The gain grows slowly with the social fans: 980 more of them bring 45 more streaming fans.
  const std::pair<int64_t, int64_t> cases[] = {{1000, 150}, {20, 105}};  // social fans, fans gained
  for (const auto& [social, gained] : cases) {
    // The false makes this a player who is not human. A release reaches the news feed for such a
    // player too, unlike the private event notes tested further down.
    Player p("DJ", "#FA4C29", false);
    p.fans_social = social;
    Track track("NACHTSHIFT 001", "Techno", 0.5, p.name, 3);
    const ReleaseOutcome out = release_track(gs, p, track);
    EXPECT_EQ(out.fans_gained, gained);
    EXPECT_EQ(p.fans_streaming, gained);
    EXPECT_FALSE(out.in_chart.has_value());  // no chart system
    EXPECT_TRUE(track.released);
    EXPECT_EQ(track.release_week, 7);
  }
  // Both releases went into the same game, with one news item each.
  ASSERT_EQ(gs.news_feed.size(), 2u);
  EXPECT_EQ(gs.news_feed.back().type, "good");
  EXPECT_EQ(gs.news_feed.back().text_key, "news_release");
  EXPECT_EQ(gs.news_feed.back().text, t("news_release", {{"title", "NACHTSHIFT 001"}, {"name", "DJ"}}));
}

TEST_F(ReleaseEventsTest, CustomEventMoneyFansAndReputation) {
  GameState gs;
  auto owner = make_player();
  Player& p = *owner;
  // Start values that drive each change to an edge: 100 - 300 leaves a debt of 200, 20 - 50 stops
  // at 0 fans, and 99 + 5 stops at 100 reputation.
  p.money = 100;
  p.fans_social = 20;
  p.reputation = 99;
  gs.random_events = {custom("Steuer", 1.0, -300, -50, 5, "bad")};
  auto out = simulate_random_events(gs, p);
  ASSERT_EQ(out.notes.size(), 1u);
  // For losses and reputation the note quotes the row's amounts, not what was applied: -50 fans
  // although 20 were there, +5 although one point fitted.
  EXPECT_EQ(out.notes[0].text,
            "Steuer (−300,00€) – " + t("fig_ev_sfx_debt", {{"money", "−200,00€"}}) + "! (-50 Fans) (+5 Ruf)");
  EXPECT_EQ(out.notes[0].type, "bad");
  EXPECT_EQ(p.money, -200);
  EXPECT_EQ(p.fans_social, 0);  // not below 0
  EXPECT_EQ(p.reputation, 100);
  // A cost does not lower the total earned.
  EXPECT_EQ(p.total_earned, 0);
  ASSERT_FALSE(gs.news_feed.empty());
  // The feed gets the player's name and the bare event text, without the amounts in the note.
  EXPECT_EQ(gs.news_feed.back().text, "DJ: Steuer");
  EXPECT_EQ(gs.news_feed.back().type, "bad");

  // "Nie" has chance 0 and must add no note. For "Gewinn" the note shows the gain after the cap,
  // 200 instead of 1500.
  gs.random_events = {custom("Gewinn", 1.0, 2500, 1500, -3), custom("Nie", 0.0, 1000)};
  out = simulate_random_events(gs, p);
  ASSERT_EQ(out.notes.size(), 1u);
  EXPECT_EQ(out.notes[0].text, "Gewinn (+2.500,00€) (+200 Fans) (-3 Ruf)");  // fans capped at 200 (stage 0)
  // The income counts in full, although 200 of it only clears the debt left by the first event.
  EXPECT_EQ(p.total_earned, 2500);
}

TEST_F(ReleaseEventsTest, FanCapIsSharedByTheWeeksEvents) {
  GameState gs;
  auto owner = make_player();
  Player& p = *owner;
  // The rows take effect in this order and share the 200 of stage 0: "A" uses 150, which leaves 50
  // for the superfan and then "B".
  gs.random_events = {custom("A", 1.0, 0, 150), builtin("superfan", "ev_superfan"), custom("B", 1.0, 0, 150)};
  auto out = simulate_random_events(gs, p);
  // The superfan's gain of at least 20 fits in the 50 left, then the cap is used up.
  ASSERT_EQ(out.notes.size(), 3u);
  // Whatever the superfan draws, the sum comes to 200: if it brought 30, "B" would add the last
  // 20.
  EXPECT_EQ(p.fans_social, 200);
  EXPECT_EQ(out.notes[2].text.substr(0, 1), "B");  // a custom event still happens

  // Another call is another week with a fresh cap, and this time "A" uses up the full 200 before
  // the built-in rows have their turn.
  p.fans_social = 0;
  gs.random_events = {custom("A", 1.0, 0, 200), builtin("superfan", "ev_superfan"),
                      builtin("collab_offer", "ev_collab_offer"), builtin("dj_collab", "ev_dj_collab")};
  const double rep = p.reputation;
  out = simulate_random_events(gs, p);
  ASSERT_EQ(out.notes.size(), 2u);  // superfan and collab skipped; dj_collab happens without fans
  EXPECT_EQ(out.notes[1].text, t("ev_dj_collab"));
  EXPECT_EQ(p.fans_social, 200);
  EXPECT_EQ(p.reputation, rep);  // the skipped collab gives no reputation
}

TEST_F(ReleaseEventsTest, BuiltInChancesScaleWithStage) {
  GameState gs;
  auto owner = make_player();
  Player& p = *owner;
  // Plays 4000 weeks with a single row on the same player and counts those with a note.
  // make_player() keeps the other notes away, so a note means that the row happened.
  auto count_hits = [&](const RandomEventRow& row) {
    gs.random_events = {row};
    int hits = 0;
    for (int i = 0; i < 4000; ++i)
      if (!simulate_random_events(gs, p).notes.empty()) ++hits;
    return hits;
  };
  RandomEventRow burnout = builtin("burnout_warn", "ev_burnout_warn", 0.5);
  const int stage0 = count_hits(burnout);  // 0.5 x 0.3 = 0.15
  // The measured share scatters by about sqrt(0.15 x 0.85 / 4000) = 0.0056, so a tolerance of
  // 0.025 is more than four times that and chance alone hardly breaks it.
  EXPECT_NEAR(stage0 / 4000.0, 0.15, 0.025);
  // The stage does not touch a custom row: its 0.5 stays 0.5 where the built-in 0.5 fell to 0.15.
  const int custom_hits = count_hits(custom("C", 0.5));
  EXPECT_NEAR(custom_hits / 4000.0, 0.5, 0.03);

  p.stage = 1;  // viral moments need stage 2
  gs.random_events = {builtin("viral_moment", "ev_viral")};
  // The row's chance is certain, so a gap in the stage rule would show at once in these 200 weeks.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(simulate_random_events(gs, p).notes.empty());
  p.stage = 2;
  auto out = simulate_random_events(gs, p);
  ASSERT_EQ(out.notes.size(), 1u);
  EXPECT_GT(p.fans_social, 0);
  EXPECT_LE(p.fans_social, 2000);
}

TEST_F(ReleaseEventsTest, ARivalsPrivateEventNotesNeverReachThePressFeed) {
  // The event texts speak to the one they happen to ("you feel burned out").
  GameState gs;
  gs.random_events = {builtin("burnout_warn", "ev_burnout_warn")};
  struct Case {
    bool human;
    size_t news;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    // Built here because make_player() leaves no choice of human or not; the merch hint still has
    // to be marked as given to keep its note out.
    auto p = std::make_unique<Player>("DJ", "#FA4C29", c.human);
    p->rt.merch_hint_given = true;
    // Both cases share one game, and news from the first would be counted in the second.
    gs.news_feed.clear();
    const auto out = simulate_random_events(gs, *p);
    ASSERT_EQ(out.notes.size(), 1u) << c.human;  // the player's own week still has it
    EXPECT_EQ(gs.news_feed.size(), c.news) << c.human;
  }
}

TEST_F(ReleaseEventsTest, EveryMoneyMovementIsLogged) {
  GameState gs;
  auto owner = make_player();
  Player& p = *owner;
  p.merch_unlocked = true;
  p.merch_income_weekly = 40;
  // Costs and income side by side, plus the weekly merch income. A movement that changed the money
  // without an entry would leave the sum of the log and the change apart.
  gs.random_events = {builtin("equip_broken", "ev_equip_broken"), builtin("sync_license", "ev_sync_license"),
                      builtin("sample_clear", "ev_sample_clear"), builtin("merch_error", "ev_merch_error"),
                      custom("X", 1.0, -75)};
  for (int week = 0; week < 5; ++week) {
    const double before = p.money;
    // logged_sum() adds up the whole list, while the change in money is measured for this week
    // alone.
    p.rt.week_transactions.clear();
    simulate_random_events(gs, p);
    EXPECT_NEAR(logged_sum(p), p.money - before, 1e-9);
  }
  // The list still holds the last of the five weeks, in which the broken equipment must be booked
  // as a cost under Gear.
  bool equipment = false;
  for (const auto& e : p.rt.week_transactions) equipment |= e.category == mv::TxCategory::Gear && e.amount < 0;
  EXPECT_TRUE(equipment);
}

// A built-in event's money line is logged by its key, so the finance history reads
// it in the language on show; its note is written in the language of its week.
TEST_F(ReleaseEventsTest, EventTextsFollowTheLanguage) {
  GameState gs;
  gs.random_events = {builtin("equip_broken", "ev_equip_broken"), builtin("merch_error", "ev_merch_error")};
  const struct {
    const char* lang;
    const char* refund;
  } cases[] = {{"de", "Erstattung)"}, {"en", "refund)"}};
  // Each round plays the week in one language and reads the log in the other, so both directions
  // are covered.
  for (const auto& c : cases) {
    load_language(c.lang);
    auto owner = make_player();
    const RandomEventsOutcome out = simulate_random_events(gs, *owner);
    ASSERT_EQ(out.notes.size(), 2u) << c.lang;
    EXPECT_TRUE(out.notes[1].text.ends_with(c.refund)) << out.notes[1].text;
    ASSERT_FALSE(owner->rt.week_transactions.empty());
    // The first entry belongs to "equip_broken", the first row in the list.
    const TransactionEntry logged = owner->rt.week_transactions.front();
    // The switch comes after logging. A finished sentence stored in the entry would still be in
    // the old language and fail the comparison below.
    load_language(std::string(c.lang) == "de" ? "en" : "de");
    EXPECT_EQ(transaction_text(logged), t("ev_equip_broken")) << c.lang;
  }
  // The last case already ends in German; this line keeps that true if the cases change.
  load_language("de");
}

TEST_F(ReleaseEventsTest, OffersLostToEvents) {
  GameState gs;
  auto owner = make_player();
  Player& p = *owner;
  auto offer = [](const std::string& venue_id, const std::string& name) {
    BookingOffer o;
    o.venue_id = venue_id;
    o.venue_name = name;
    return o;
  };
  gs.random_events = {builtin("stolen_gig", "ev_stolen_gig")};
  auto out = simulate_random_events(gs, p);
  // Without an offer the event still happens, and its note says that there was no gig to lose.
  EXPECT_EQ(out.notes[0].text, t("ev_stolen_gig") + " (" + t("ev_sfx_no_gig") + ")");
  p.booking_offers = {offer("bar_klein", "KIEZ-BAR"), offer("club_klein", "UNDERGROUND CLUB")};
  out = simulate_random_events(gs, p);
  // With two offers the first one is lost and the other stays.
  EXPECT_EQ(out.notes[0].text, t("ev_stolen_gig") + " (KIEZ-BAR weg!)");
  ASSERT_EQ(p.booking_offers.size(), 1u);

  // Two offers from the same venue: a stolen gig takes one offer, a closed venue takes both.
  p.booking_offers = {offer("bar_klein", "KIEZ-BAR"), offer("bar_klein", "KIEZ-BAR")};
  p.reputation = 5;
  gs.random_events = {builtin("venue_close", "ev_venue_close")};
  out = simulate_random_events(gs, p);
  EXPECT_TRUE(p.booking_offers.empty());  // every offer of the closed venue goes
  EXPECT_EQ(p.reputation, 4);
  EXPECT_EQ(out.notes[0].text, t("ev_venue_close") + " (" + t("ev_sfx_venue_closed", {{"v", "KIEZ-BAR"}}) + ")");
}

// The news of a rival on the rise needs a rival in the game.
TEST_F(ReleaseEventsTest, RivalNewsOnlyInAGameWithRivals) {
  for (const bool with_rival : {false, true}) {
    GameState gs;
    gs.current_week = 10;
    if (with_rival) gs.players.push_back(std::make_unique<Player>("KAI", "#3CDC64", false));
    auto owner = make_player();
    // The chance is certain, so a missing note can only come from the missing rival. The player of
    // the week is passed separately and is not in gs.players.
    gs.random_events = {builtin("competitor_up", "ev_competitor_up")};
    const auto out = simulate_random_events(gs, *owner);
    EXPECT_EQ(out.notes.size(), with_rival ? 1u : 0u) << with_rival;
    EXPECT_EQ(has_rivals(gs), with_rival);
  }
}

TEST_F(ReleaseEventsTest, PromoPackAddsFiveRecords) {
  GameState gs;
  gs.current_week = 60;
  auto owner = make_player();
  Player& p = *owner;
  gs.random_events = {builtin("promo_pack", "ev_promo_pack")};
  auto out = simulate_random_events(gs, p);
  EXPECT_EQ(out.notes[0].text, t("ev_promo_pack") + " (5 Tracks in Library)");
  ASSERT_EQ(p.music_library.size(), 5u);
  for (const auto& e : p.music_library) {
    EXPECT_TRUE(e.title.rfind("PROMO #", 0) == 0) << e.title;
    EXPECT_EQ(e.artist, "Various Artists");
    EXPECT_EQ(e.label, "PROMO");
    // Week 60 lies in the second year of 52 weeks, and the year is stored as text.
    EXPECT_EQ(e.year, "2");
    EXPECT_EQ(e.week_bought, 60);
    // A stored price of 0, not an unset one: a record without a price would be valued at 1.99 when
    // sold.
    EXPECT_EQ(e.price, 0.0);
    EXPECT_EQ(e.genre, e.style);
    // Stops here if one is unset, because the lines below read the hype through the optional.
    ASSERT_TRUE(e.hype && e.bpm && e.energy);
    EXPECT_GE(*e.hype, 0.6);
    EXPECT_LE(*e.hype, 1.0);
  }
}

TEST_F(ReleaseEventsTest, MerchIncomeAndItsOneTimeHint) {
  GameState gs;
  gs.random_events.clear();
  auto owner = make_player();
  Player& p = *owner;
  // make_player() marks the hint as given, but here the hint itself is under test.
  p.rt.merch_hint_given = false;
  p.fans_local = 400;
  auto out = simulate_random_events(gs, p);
  ASSERT_EQ(out.notes.size(), 1u);
  EXPECT_EQ(out.notes[0].text, t("ev_merch_unlocked", {{"fans", 100}}));
  EXPECT_EQ(out.notes[0].type, "good");
  // The hint is a note only; merch is not unlocked yet, so no money comes in.
  EXPECT_EQ(out.merch_income, 0);
  EXPECT_TRUE(simulate_random_events(gs, p).notes.empty());  // not repeated in the same game

  p.fans_local = 300;
  p.set_fans_hardcore(100);  // a third of the fans
  p.merch_unlocked = true;
  p.merch_income_weekly = 100;
  const double money = p.money;
  out = simulate_random_events(gs, p);
  // 100 a week plus the bonus of half makes 150. A third of hardcore fans already reaches that
  // limit, as the last line shows with many more of them.
  EXPECT_EQ(out.merch_income, 150);
  EXPECT_EQ(p.money, money + 150);
  EXPECT_EQ(p.total_earned, 150);
  EXPECT_EQ(p.rt.week_transactions.back().category, mv::TxCategory::Merch);

  p.set_fans_hardcore(300);  // the bonus stops at half
  EXPECT_EQ(simulate_random_events(gs, p).merch_income, 150);
}

TEST_F(ReleaseEventsTest, RemixRequestsNameACatalogTrackAndExpire) {
  write_text(CATALOG_PATH(), R"({"source": "local_scan", "entries": [{"title": "Deep Cut", "artist": "Someone"}]})");
  // Dropped after writing, so that the next read takes the one-entry file and the requested track
  // is known in advance.
  forget_catalog_cache();
  GameState gs;
  gs.current_week = 20;
  auto owner = make_player();
  Player& p = *owner;
  p.stage = 1;
  gs.random_events = {builtin("remix_request", "ev_remix_request")};
  std::vector<EventNote> notes;
  // The row is certain, but the second draw lets about 8 weeks in 100 through. That none of 400
  // does has a chance of 0.92^400, about 3 in 10^15. The loop ends at the first note, so exactly
  // one request is waiting.
  for (int i = 0; i < 400 && notes.empty(); ++i) notes = simulate_random_events(gs, p).notes;
  ASSERT_EQ(notes.size(), 1u);  // only now and then (a second draw of 0.08)
  ASSERT_EQ(p.pending_remixes.size(), 1u);
  // A copy, since pending_remixes is replaced further down.
  const RemixRequest req = p.pending_remixes[0];
  EXPECT_EQ(req.cat_title, "Deep Cut");
  EXPECT_EQ(req.cat_artist, "Someone");
  EXPECT_EQ(req.status, "open");
  EXPECT_EQ(req.week, 21);
  // The request is dated to the coming week, 21, and runs two to five weeks from there.
  EXPECT_GE(req.deadline, 23);
  EXPECT_LE(req.deadline, 26);
  EXPECT_GE(req.fee, 400);
  EXPECT_LE(req.fee, 2000);
  // The note shows the fee cut to whole euros, the same amount the commission below must carry.
  EXPECT_EQ(notes[0].text,
            t("ev_remix_request") + " " +
                t("fig_ev_sfx_remix_from", {{"who", req.requester},
                                            {"title", "Deep Cut"},
                                            {"artist", "Someone"},
                                            {"fee", mv::fmt_money(static_cast<double>(static_cast<int64_t>(req.fee)))},
                                            {"week", req.deadline}}));

  // The request came as a remix commission the remix page can take on.
  ASSERT_TRUE(req.offer_id.has_value());
  // Three offers from make_player() and the new commission.
  ASSERT_EQ(p.remix_offers.size(), 4u);
  // Refers into remix_offers and is good only until that list is replaced below.
  const RemixOffer& offer = p.remix_offers.back();
  EXPECT_EQ(offer.id, *req.offer_id);
  EXPECT_EQ(offer.status, "open");
  EXPECT_EQ(offer.label, req.requester);
  EXPECT_EQ(offer.track_name, "Deep Cut");
  EXPECT_EQ(offer.artist, "Someone");
  EXPECT_TRUE(offer.from_catalog);
  EXPECT_EQ(offer.fee, static_cast<int64_t>(req.fee));
  EXPECT_EQ(offer.deadline, req.deadline);

  // At its deadline a request lapses without costing reputation, and so does its
  // commission while nobody works on it; one being worked on stays.
  gs.random_events.clear();
  p.reputation = 3;
  // Three more open commissions behind them keep new ones from arriving.
  p.remix_offers = std::vector<RemixOffer>(5);
  for (int i = 2; i < 5; ++i) p.remix_offers[static_cast<size_t>(i)].id = "remix_1_" + std::to_string(2000 + i);
  p.remix_offers[0].id = "remix_25_1111";
  p.remix_offers[1].id = "remix_25_2222";
  p.remix_offers[1].status = "accepted";
  // The second commission is the one being worked on: accepted in the list and held here as a
  // copy.
  p.active_remix = p.remix_offers[1];
  // Two requests due in week 30 that differ in the commission their last field names, one open and
  // one accepted. The third is due a week later and has no commission.
  RemixRequest open_one{"SUBBEAT", 500, 30, 25, "open", std::nullopt, std::nullopt, "remix_25_1111"};
  RemixRequest worked_on{"KLANG LABEL", 500, 30, 25, "open", std::nullopt, std::nullopt, "remix_25_2222"};
  RemixRequest later{"NACHTBUS", 500, 31, 25, "open", std::nullopt, std::nullopt, std::nullopt};
  p.pending_remixes = {open_one, worked_on, later};
  // One week early nothing lapses; in week 30 itself, the deadline week, both requests do.
  gs.current_week = 29;
  EXPECT_TRUE(simulate_random_events(gs, p).notes.empty());
  gs.current_week = 30;
  notes = simulate_random_events(gs, p).notes;
  // One note for each lapsed request, including the one whose commission is being worked on.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text, t("ev_remix_deadline_missed", {{"name", "SUBBEAT"}}));
  EXPECT_EQ(notes[0].type, "neutral");
  EXPECT_EQ(p.reputation, 3);
  EXPECT_EQ(p.pending_remixes[0].status, "expired");
  EXPECT_EQ(p.pending_remixes[1].status, "expired");
  EXPECT_EQ(p.pending_remixes[2].status, "open");
  EXPECT_EQ(p.remix_offers[0].status, "expired");
  // The request ends but the accepted commission does not, so the player can go on with the remix.
  EXPECT_EQ(p.remix_offers[1].status, "accepted");
  EXPECT_TRUE(p.active_remix.has_value());
}

// Each built-in event moves its own value by its own amount: a row wired to the wrong
// effect or range shows here.
TEST_F(ReleaseEventsTest, EachBuiltInEventMovesItsOwnValue) {
  struct Case {
    const char* id;
    // A plain function pointer is enough, because the lambdas below capture nothing and convert to
    // it.
    double (*value)(const Player&);
    double lo, hi;  // the change of that value, both ends included
  };
  auto money = [](const Player& p) { return p.money; };
  auto rep = [](const Player& p) { return p.reputation; };
  auto streaming = [](const Player& p) { return static_cast<double>(p.fans_streaming); };
  auto social = [](const Player& p) { return static_cast<double>(p.fans_social); };
  auto burnout = [](const Player& p) { return static_cast<double>(p.burnout_risk); };
  // The limits are signed, so a cost of 100 to 600 is written as -600 to -100 with the larger loss
  // first. Equal limits mean a fixed amount.
  const Case cases[] = {
      {"equip_broken", money, -600, -100}, {"sample_clear", money, -1500, -200},
      {"sync_license", money, 200, 5000},  {"merch_error", money, 50, 300},
      {"bad_review", rep, -8, -2},         {"plagiat", rep, -15, -5},
      {"scene_beef", rep, -6, -2},         {"festival_scout", rep, 3, 3},
      {"venue_upgrade", rep, 3, 3},        {"venue_close", rep, -1, -1},
      {"radio_play", streaming, 100, 600}, {"streaming_boost", streaming, 40, 300},
      {"superfan", social, 40, 300},       {"dj_collab", social, 60, 400},
      {"health_scare", burnout, 10, 10},
  };
  for (const Case& c : cases) {
    // Amounts are drawn, so each event gets 20 tries to leave its range. A new game and player in
    // each round keep earlier gains and the fan cap out of the next.
    for (int round = 0; round < 20; ++round) {
      GameState gs;
      auto owner = make_player();
      Player& p = *owner;
      p.stage = 1;  // gains scale with the stage: twice the stage-0 amounts
      // From the middle neither the -15 of the worst case nor the +3 comes near 0 or 100, where
      // the change could be cut short.
      p.reputation = 50;
      gs.random_events = {builtin(c.id, std::string("ev_") + c.id)};
      const double before = c.value(p);
      const auto out = simulate_random_events(gs, p);
      ASSERT_EQ(out.notes.size(), 1u) << c.id;
      const double change = c.value(p) - before;
      // Half a unit of slack absorbs rounding in the subtraction, yet a whole unit outside the
      // range still fails.
      EXPECT_GE(change, c.lo - 0.5) << c.id;
      EXPECT_LE(change, c.hi + 0.5) << c.id;
    }
  }
}
