// Remix commissions and streaming: offers, taking one on or turning it down,
// grading and paying a hand-in, the weekly streams and what a save keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/achievements.h"
#include "systems/career/label/label_contract.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/release_events.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"
#include "systems/music/remix_view.h"
#include "systems/save/save_files.h"
#include "systems/week/week_summary.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

using namespace mv;

namespace {

// Shared fixture of the remix tests. It puts the one player into week 20 of a running game with no
// owned software, so that neither chance events nor tools shift the figures the tests expect.
class RemixTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    // The tests compare some messages with their literal German text, such as "Bereits ein Remix
    // aktiv!", so the language has to be fixed before any of them runs.
    load_language("de");
    gs.phase = "playing";
    gs.random_events.clear();  // no chance events in the weeks run here
    gs.current_week = 20;
    p->weeks_played = 19;
    p->software.clear();
  }

  // Builds a commission that still has three weeks to run in the fixture's week 20 (deadline 23).
  // The fee of 1000 and the bonus of 10 are round so that a grade's effect can be read straight
  // off: a B pays 850 and brings 10 reputation. The status stays at its default, which
  // accept_remix takes as open.
  static RemixOffer offer(const std::string& id, const std::string& artist = "NOVA", const std::string& track = "Pulse",
                          const std::string& style = "Techno", double bpm = 128, int64_t fee = 1000,
                          double rep_bonus = 10) {
    RemixOffer o;
    o.id = id;
    o.artist = artist;
    o.label = "Kellerton Records";
    o.track_name = track;
    o.style = style;
    o.orig_bpm = bpm;
    o.fee = fee;
    o.streaming_pct = 20;
    o.rep_bonus = rep_bonus;
    o.week_offered = 18;
    o.deadline = 23;
    return o;
  }

  // Takes on a commission and hands it in with the decisions of the worked
  // example (quality 67 on a techno track at 128 BPM).
  RemixSubmission hand_in(const RemixOffer& o, double minigame = 50) {
    // The offer has to be in the player's list first, because accept_remix finds it there by its
    // id. No other remix may be active when this helper is called, or the acceptance is refused.
    p->remix_offers.push_back(o);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so does not
    // compile in a function that returns a RemixSubmission.
    EXPECT_TRUE(accept_remix(gs, *p, o.id).ok);
    RemixDecisions d;
    d.minigame_score = minigame;
    RemixSubmission out = submit_remix(gs, *p, d);
    EXPECT_TRUE(out.result.ok);
    return out;
  }

  // A finished commission as it lies in completed_remixes, built without going through a hand-in.
  // Streaming is on from quality 40 up, the lower edge of grade C, and the share can differ per
  // remix.
  static RemixOffer streaming_remix(double quality, int week_completed, int pct = 20) {
    RemixOffer r = offer("remix_1_1000");
    r.status = "completed";
    r.quality = quality;
    r.week_completed = week_completed;
    r.streaming_active = quality >= 40;
    r.streaming_pct = pct;
    return r;
  }
};

// ---------------------------------------------------------------- grading

TEST_F(RemixTest, QualityAddsUpEachChoiceSkillAndTool) {
  // One row changes the decisions, the player or both through `set`, and `quality` is the total
  // expected afterwards. Most rows are easiest to read as a difference from the 60 of the first
  // row, in which structure and tempo bring 8 each and the element 4.
  struct Case {
    const char* what;
    std::function<void(RemixDecisions&, Player&)> set;
    int quality;
  };
  auto with_offer = [](const std::string& style, double bpm) {
    // Style and tempo are captured by value: the lambda is stored in the table and runs later,
    // when the string passed to with_offer is already gone.
    return [style, bpm](RemixDecisions& d, Player&) { d.offer = offer("o", "X", "T", style, bpm); };
  };
  const std::vector<Case> cases = {
      {"no choices at all: 40 + 8 + 8 + 4", [](RemixDecisions&, Player&) {}, 60},
      {"worked example: normal effort, half the mini-game",
       [](RemixDecisions& d, Player&) {
         d.offer = offer("o");
         d.minigame_score = 50;
       },
       67},
      {"drums on Industrial Techno: the techno row comes first",
       [](RemixDecisions& d, Player&) {
         d.offer = offer("o", "X", "T", "Industrial Techno");
         // Drums bring 13 here in place of the element's default 4, so 60 becomes 69. The style
         // contains two words that could each pick a row, which is why the row order matters.
         d.element = "drums";
       },
       69},
      {"bass on Industrial Techno",
       [](RemixDecisions& d, Player&) {
         d.offer = offer("o", "X", "T", "Industrial Techno");
         d.element = "bass";
       },
       68},
      {"a tempo outside 118-150 keeps only 3", with_offer("Techno", 160), 55},
      {"adapting the tempo without a residency", [](RemixDecisions& d, Player&) { d.bpm = "anpassen"; }, 57},
      {"adapting the tempo as a resident",
       [](RemixDecisions& d, Player& pl) {
         // Adapting the tempo brings 5 instead of 8 for an ordinary player (57) and 12 for one
         // with a residency (64), so one contract in the list is worth 7 points.
         d.bpm = "anpassen";
         pl.resident_contracts = {Json{{"club_id", "tresor"}}.get<mv::ResidentContract>()};
       },
       64},
      {"creative without mixing skills", [](RemixDecisions& d, Player&) { d.struktur = "kreativ"; }, 54},
      {"creative with harmonic mixing (2)",
       [](RemixDecisions& d, Player& pl) {
         d.struktur = "kreativ";
         pl.skill_tree_unlocked = {"harmonic_mix"};
       },
       60},
      {"creative with a legendary set and beat matching (4)",
       [](RemixDecisions& d, Player& pl) {
         d.struktur = "kreativ";
         pl.skill_tree_unlocked = {"legendary_set", "beat_matching"};
       },
       67},
      {"a software suite adds 6", [](RemixDecisions&, Player& pl) { pl.software = {"ableton_suite"}; }, 66},
      {"a pirated DAW adds nothing", [](RemixDecisions&, Player& pl) { pl.software = {"pirated_daw"}; }, 60},
      {"only the first suite or standard counts",
       [](RemixDecisions&, Player& pl) {
         // The order of the list decides: the pirated DAW is passed over, fl_standard brings its 3
         // and ends the search, and the suite behind it no longer adds its 6.
         pl.software = {"pirated_daw", "fl_standard", "ableton_suite"};
       },
       63},
      {"studio gear counts 2 each, at most 8",
       [](RemixDecisions&, Player& pl) { pl.prod_equipment = {"a", "b", "c", "d", "e", "f"}; }, 68},
      {"production skills",
       [](RemixDecisions&, Player& pl) {
         pl.skill_tree_unlocked = {"daw_basics", "remix_koenig"};
       },
       76},
      {"a score above the maximum counts as the maximum",
       [](RemixDecisions& d, Player&) {
         // The effort sets how much the mini-game can bring. A full score is worth 25 with "viel"
         // (60 to 85) but 8 with "schnell" (60 to 68), and half a score at normal effort gives the
         // 7 of the worked example.
         d.zeit = "viel";
         d.minigame_score = 500;
       },
       85},
      {"a maximum of 0 counts as no score",
       [](RemixDecisions& d, Player&) {
         d.zeit = "viel";
         d.minigame_score = 50;
         // A maximum of 0 must not be divided by. The mini-game then brings nothing, and the
         // result is the plain 60 even with the highest effort.
         d.minigame_max = 0;
       },
       60},
      {"quick work",
       [](RemixDecisions& d, Player&) {
         d.zeit = "schnell";
         d.minigame_score = 100;
       },
       68},
      {"held at 100",
       [](RemixDecisions& d, Player& pl) {
         d.zeit = "viel";
         d.minigame_score = 100;
         // The sum has to pass 100 clearly for the cap to show: 60, the full mini-game's 25, 16
         // for daw_basics with remix_koenig and 8 for four pieces of gear already make 109.
         pl.skill_tree_unlocked = {"daw_basics", "arrangement", "sound_design", "remix_koenig"};
         pl.software = {"suite"};
         pl.prod_equipment = {"a", "b", "c", "d"};
       },
       100},
  };
  for (const Case& c : cases) {
    // Each row gets a new player, so skills, gear or contracts set by one row cannot leak into the
    // next. The software list is emptied as well, to keep anything a player starts with out of the
    // sum.
    Player pl("P", "#FA4C29");
    pl.software.clear();
    RemixDecisions d;
    c.set(d, pl);
    EXPECT_EQ(calc_remix_quality(d, pl), c.quality) << c.what;
  }
}

// Each band is checked at its lowest and highest tested value, so a limit moved by one point
// fails: 85 is still an S and 84 an A, 55 a B and 54 a C.
TEST_F(RemixTest, GradesFollowTheQualityBands) {
  struct Case {
    int quality;
    const char* letter;
    double share;
    double rep;
  };
  for (const Case& c :
       {Case{100, "S", 1.0, 1.5}, Case{85, "S", 1.0, 1.5}, Case{84, "A", 1.0, 1.2}, Case{70, "A", 1.0, 1.2},
        Case{69, "B", 0.85, 1.0}, Case{55, "B", 0.85, 1.0}, Case{54, "C", 0.6, 0.7}, Case{40, "C", 0.6, 0.7},
        Case{39, "D", 0.3, 0.3}, Case{5, "D", 0.3, 0.3}}) {
    const RemixGrade g = remix_grade(c.quality);
    // The letter is a C string, so its characters are compared here and not the pointers.
    EXPECT_STREQ(g.letter, c.letter) << c.quality;
    EXPECT_DOUBLE_EQ(g.fee_share, c.share) << c.quality;
    EXPECT_DOUBLE_EQ(g.rep_factor, c.rep) << c.quality;
  }
}

// ---------------------------------------------------------------- offers

TEST_F(RemixTest, OffersFollowTheStageAndNameACatalogTrackMostOfTheTime) {
  // Without a catalog every offer uses a built-in artist and title.
  forget_catalog_cache();
  struct Case {
    int stage;
    int64_t fee_lo, fee_hi;
  };
  // The fee range doubles from stage 0 to stage 1. Stage 4 has no range of its own and must stay
  // within that of stage 3.
  for (const Case& c : {Case{0, 240, 450}, Case{1, 480, 900}, Case{3, 2400, 4500}, Case{4, 2400, 4500}}) {
    p->stage = c.stage;
    std::set<std::string> artists;
    // 200 draws per stage are enough for every artist of a short list to turn up, which the count
    // of distinct names after the loop relies on. The same loop holds each offer to its ranges,
    // with deadlines three to six weeks after week 20.
    for (int i = 0; i < 200; ++i) {
      const RemixOffer o = generate_remix_offer(*p, 20);
      EXPECT_GE(o.fee, c.fee_lo);
      EXPECT_LE(o.fee, c.fee_hi);
      EXPECT_TRUE(o.streaming_pct == 10 || o.streaming_pct == 15 || o.streaming_pct == 20 || o.streaming_pct == 25);
      EXPECT_GE(o.deadline, 23);
      EXPECT_LE(o.deadline, 26);
      EXPECT_EQ(o.week_offered, 20);
      EXPECT_EQ(o.status, "open");
      EXPECT_FALSE(o.from_catalog);
      EXPECT_EQ(o.id.rfind("remix_20_", 0), 0u);
      artists.insert(o.artist);
    }
    // Stage 4 draws from stage 3's four artists; stage 0 has three.
    EXPECT_EQ(artists.size(), c.stage == 0 ? 3u : 4u) << c.stage;
    if (c.stage == 0) {
      EXPECT_TRUE(artists.count("Lokale Szene-Acts"));
    }
  }

  // A catalog with a single entry makes each catalog offer predictable. Its label is left empty on
  // purpose, to reach the fallback checked below.
  write_text(CATALOG_PATH(),
             R"({"source": "local_scan", "entries": [{"title": "Deep Cut", "artist": "Someone", "style": "Dub Techno",
                 "bpm": 122, "label": ""}]})");
  // The cache has to be dropped after the file is written. Otherwise the offers would go on using
  // the result of the earlier look, when there was no catalog.
  forget_catalog_cache();
  p->stage = 2;
  int from_catalog = 0;
  for (int i = 0; i < 400; ++i) {
    const RemixOffer o = generate_remix_offer(*p, 20);
    if (!o.from_catalog) continue;
    ++from_catalog;
    EXPECT_EQ(o.track_name, "Deep Cut");
    EXPECT_EQ(o.artist, "Someone");
    EXPECT_EQ(o.style, "Dub Techno");
    EXPECT_DOUBLE_EQ(o.orig_bpm, 122);
    EXPECT_FALSE(o.label.empty());  // an empty catalog label keeps the artist row's
  }
  // The expected count is 280 with a standard deviation of about 9, so the limits lie more than
  // four deviations away on both sides and a chance failure is very rare.
  EXPECT_GT(from_catalog, 240);  // about 0.7 of 400
  EXPECT_LT(from_catalog, 320);
}

TEST_F(RemixTest, OfferIdsAreUniqueEvenWhenEveryDrawnNumberIsTaken) {
  // Takes all 9000 four-digit numbers of week 20, so any number drawn from that range collides and
  // the generator has to find an id outside it.
  for (int n = 1000; n <= 9999; ++n) p->remix_offers.push_back(offer("remix_20_" + std::to_string(n)));
  const RemixOffer o = generate_remix_offer(*p, 20);
  // The new offer is returned without being added to the player, so finding its id in the list
  // would mean a clash with one of the 9000.
  EXPECT_EQ(find_remix_offer(*p, o.id), nullptr);
  EXPECT_EQ(o.id.rfind("remix_20_", 0), 0u);

  // Commissions kept without an id get distinct ones.
  p->remix_offers = {offer(""), offer(""), offer("remix_18_1000")};
  // Fills in the missing ids. The third offer already has one in the usual form, so the new ids
  // must differ from it as well as from each other.
  init_remix_system(*p);
  std::set<std::string> ids;
  for (const RemixOffer& r : p->remix_offers) ids.insert(r.id);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_FALSE(ids.count(""));
}

// ---------------------------------------------------------------- accept, decline

TEST_F(RemixTest, OneCommissionAtATimeAndOnlyOpenOnesCanBeTakenOrTurnedDown) {
  p->remix_offers = {offer("a", "NOVA"), offer("b", "JUNO"), offer("c", "OLD")};
  p->remix_offers[2].status = "declined";
  EXPECT_TRUE(can_accept_remix(gs, *p, "a").ok);
  // A declined commission and an unknown id give the same reason, so a caller cannot tell the two
  // apart by the key.
  EXPECT_EQ(can_accept_remix(gs, *p, "c").key, "remix_offer_not_open");
  EXPECT_EQ(can_accept_remix(gs, *p, "nope").key, "remix_offer_not_open");

  const ActionResult ok = accept_remix(gs, *p, "a");
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.text(), "Remix-Auftrag von NOVA angenommen!");
  // ASSERT, because the next line reads through the pointer and would crash the test program if it
  // were null.
  ASSERT_NE(get_active_remix(*p), nullptr);
  EXPECT_EQ(get_active_remix(*p)->id, "a");
  EXPECT_EQ(p->remix_offers[0].status, "accepted");

  // A second one while the first runs: refused, nothing changes.
  EXPECT_EQ(can_accept_remix(gs, *p, "b").key, "remix_already_active");
  const ActionResult busy = accept_remix(gs, *p, "b");
  EXPECT_FALSE(busy.ok);
  EXPECT_EQ(busy.text(), "Bereits ein Remix aktiv!");
  EXPECT_EQ(p->remix_offers[1].status, "open");
  EXPECT_EQ(get_active_remix(*p)->id, "a");

  EXPECT_TRUE(can_decline_remix(gs, *p, "b").ok);
  EXPECT_TRUE(decline_remix(gs, *p, "b").ok);
  EXPECT_EQ(p->remix_offers[1].status, "declined");
  EXPECT_EQ(can_decline_remix(gs, *p, "b").key, "remix_offer_not_open");
  EXPECT_FALSE(decline_remix(gs, *p, "b").ok);
  // The commission "a" has status "accepted", not "open", so it cannot be dropped by declining it.
  // With "b" and "c" declined, no open offer is left.
  EXPECT_FALSE(decline_remix(gs, *p, "a").ok);  // being worked on
  EXPECT_TRUE(open_remix_offers(*p).empty());
}

// ---------------------------------------------------------------- hand-in

TEST_F(RemixTest, HandInWithoutACommissionChangesNothing) {
  const double money = p->money;
  // A value away from 0 and 100, so that a change in either direction would show. A successful
  // hand-in would make it 32, which means the refusal has to come before any of the effects.
  p->burnout_risk = 30;
  EXPECT_EQ(can_submit_remix(gs, *p).key, "remix_none_active");
  const ActionResult r = submit_remix(gs, *p, RemixDecisions{}).result;
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text(), "Kein aktiver Remix!");
  EXPECT_EQ(p->money, money);
  EXPECT_TRUE(p->completed_remixes.empty());
  EXPECT_TRUE(p->rt.week_transactions.empty());
  EXPECT_EQ(p->burnout_risk, 30);
}

TEST_F(RemixTest, AHandInWearsThePlayerByTwoUpToTheCeiling) {
  struct Case {
    int before, after;
  };
  int n = 0;
  // 99 goes to 100 and not to 101, and a player already at 100 stays there.
  for (const Case c : {Case{0, 2}, Case{40, 42}, Case{99, 100}, Case{100, 100}}) {
    SCOPED_TRACE(c.before);
    p->burnout_risk = c.before;
    // All four hand-ins use the same player, and finished commissions stay in the offer list. Each
    // round therefore needs an id of its own, or the acceptance would find an entry that is no
    // longer open.
    const RemixSubmission out = hand_in(offer("remix_18_" + std::to_string(++n)));
    EXPECT_EQ(p->burnout_risk, c.after);
    EXPECT_EQ(out.streaming_pct, 20);  // the commission's share, for the popup
  }
}

TEST_F(RemixTest, TheWorkedExampleIsGradedBPaidAndFiled) {
  // Set to a known middle value so the gain can be checked exactly: a B has a reputation factor of
  // 1.0, so the bonus of 10 takes 50 to 60.
  p->reputation = 50;
  const double money = p->money;
  const RemixSubmission out = hand_in(offer("remix_18_4711"));

  EXPECT_EQ(out.quality, 67);
  EXPECT_EQ(out.grade, "B");
  EXPECT_EQ(out.money, 850);  // 85 % of 1000
  EXPECT_EQ(out.reputation, 10);
  EXPECT_EQ(out.feedback, t("remix_feedback_b", {{"artist", "NOVA"}}));
  EXPECT_DOUBLE_EQ(p->money, money + 850);
  EXPECT_DOUBLE_EQ(p->reputation, 60);
  // The fee is booked as exactly one transaction, and week_remix_income arrives at the same 850. A
  // second booking would show up in both.
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Remix);
  EXPECT_DOUBLE_EQ(week_remix_income(*p), 850);
  EXPECT_TRUE(p->rt.remix_done_this_week);

  EXPECT_FALSE(p->active_remix);
  ASSERT_EQ(p->completed_remixes.size(), 1u);
  const RemixOffer& done = p->completed_remixes[0];
  EXPECT_EQ(done.status, "completed");
  EXPECT_EQ(done.grade, "B");
  EXPECT_EQ(done.week_completed, 20);
  EXPECT_EQ(done.streaming_active, true);
  EXPECT_EQ(done.streams_earned, 0);
  EXPECT_EQ(p->remix_offers[0].status, "completed");  // the offer list shows it done too

  ASSERT_FALSE(p->music_library.empty());
  const LibraryEntry& e = p->music_library.back();
  EXPECT_EQ(e.title, "Pulse (Remix)");
  EXPECT_EQ(e.artist, "ANNA");
  EXPECT_EQ(e.track_type, "remix");
  EXPECT_EQ(e.original_artist, "NOVA");
  EXPECT_EQ(e.genre, "Electronic");
  // These are exact comparisons of doubles, so hype, energy and price have to be stored rounded to
  // two decimals. An unrounded value would fail even if it displayed the same.
  EXPECT_EQ(e.hype, 0.67);
  EXPECT_EQ(e.energy, 0.84);
  EXPECT_EQ(e.price, 16.74);
  EXPECT_EQ(e.bpm, 128);
  EXPECT_EQ(e.week_bought, 20);
  EXPECT_EQ(e.id.size(), 8u);

  // The same track of the same artist again adds no second record; the same
  // title of another artist is another remix.
  const size_t records = p->music_library.size();
  const std::string first_id = e.id;  // `e` does not outlive the library growing
  hand_in(offer("remix_19_1000"));
  EXPECT_EQ(p->music_library.size(), records);
  hand_in(offer("remix_19_2000", "JUNO"));
  EXPECT_EQ(p->music_library.size(), records + 1);
  EXPECT_NE(p->music_library.back().id, first_id);
}

TEST_F(RemixTest, AWeakRemixIsPaidButNeverStreams) {
  RemixOffer o = offer("weak", "NOVA", "Void", "Techno", 200);  // off-tempo
  p->remix_offers.push_back(o);
  ASSERT_TRUE(accept_remix(gs, *p, "weak").ok);
  Player& pl = *p;
  // Mixing skills raise what a creative structure brings, from 2 up to 15 in the quality table, so
  // the list must be empty for the lowest sum.
  pl.skill_tree_unlocked.clear();
  RemixDecisions d;
  d.struktur = "kreativ";  // 2
  d.element = "vocals";    // 4
  d.zeit = "schnell";      // 0
  // 40 + 2 + 3 + 4 = 49, the least the grading gives a remix handed in: graded C
  // and still streaming.
  const RemixSubmission out = submit_remix(gs, pl, d);
  ASSERT_TRUE(out.result.ok);
  EXPECT_EQ(out.quality, 49);
  EXPECT_EQ(out.grade, "C");
  EXPECT_EQ(out.money, 600);

  // Below 40 (a hand-edited record of an old save, say): filed, never streams.
  RemixOffer weak = streaming_remix(30, 19);
  weak.streaming_active = false;
  // Replaces the whole list, because the C remix handed in above does stream and would otherwise
  // add its own line and streams to the week.
  pl.completed_remixes = {weak};
  const StreamingWeek w = calc_weekly_streaming(pl);
  EXPECT_EQ(w.streams, 0);
  EXPECT_TRUE(w.lines.empty());
  EXPECT_EQ(pl.completed_remixes[0].streams_earned, 0);
}

TEST_F(RemixTest, AnEventsRemixRequestIsMetThroughItsCommission) {
  RemixRequest req{"SUBBEAT", 800, 24, 21, "open", std::string("Deep Cut"), std::string("Someone"), std::nullopt};
  const RemixOffer o = remix_offer_for_request(*p, req.requester, 800, 24, req.cat_title, req.cat_artist, 20);
  // This id ties the request to its commission. Handing in the commission then sets the request to
  // "done", which is checked right after.
  req.offer_id = o.id;
  p->pending_remixes = {req};
  hand_in(o);
  EXPECT_EQ(p->pending_remixes[0].status, "done");
  EXPECT_EQ(p->completed_remixes.back().track_name, "Deep Cut");
  EXPECT_EQ(p->completed_remixes.back().label, "SUBBEAT");

  // At its deadline nothing is left to expire or to cost reputation.
  const double rep = p->reputation;
  // Moves to the request's own deadline, the week in which one still open could be reported as
  // missed. The fixture has emptied the random events, so chance does not blur the reputation
  // check.
  gs.current_week = 24;
  for (const EventNote& n : simulate_random_events(gs, *p).notes)
    EXPECT_NE(n.text, t("ev_remix_deadline_missed", {{"name", "SUBBEAT"}}));
  EXPECT_EQ(p->pending_remixes[0].status, "done");
  EXPECT_GE(p->reputation, rep);
}

// ---------------------------------------------------------------- streaming

TEST_F(RemixTest, WeeklyStreamsFadeWithAgeAndAddUp) {
  // Quality 80 at age 1: 0.8 x 0.975 x 500..3000 streams.
  p->weeks_played = 20;
  p->completed_remixes = {streaming_remix(80, 20)};
  auto track = std::make_unique<Track>("HIT", "Techno", 0.8, "ANNA", 1);
  track->released = true;
  track->weekly_streams = 1000;
  p->tracks.push_back(std::move(track));
  int64_t total = 0;
  // The remix draws its streams anew on each call, so many rounds test the limits 390 and 2340
  // (0.78 x 500 and 0.78 x 3000). Every call also adds to the remix's own total, as the sum after
  // the loop confirms, so calc_weekly_streaming must run once per game week.
  for (int i = 0; i < 300; ++i) {
    const StreamingWeek w = calc_weekly_streaming(*p);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[0].type, "track");
    EXPECT_EQ(w.lines[0].streams, 1000);
    EXPECT_DOUBLE_EQ(w.lines[0].earned, 4.0);
    const StreamingLine& r = w.lines[1];
    EXPECT_EQ(r.type, "remix");
    EXPECT_EQ(r.name, "Remix: NOVA – Pulse");
    EXPECT_GE(r.streams, 390);
    EXPECT_LE(r.streams, 2340);
    EXPECT_DOUBLE_EQ(r.earned, static_cast<double>(r.streams) * 0.004 * 0.2);
    EXPECT_EQ(r.pct, 20.0);
    EXPECT_EQ(w.streams, 1000 + r.streams);
    total += r.streams;
  }
  EXPECT_EQ(p->completed_remixes[0].streams_earned, total);

  // Old remixes keep a floor of 0.05; sums stop at the top instead of wrapping.
  p->weeks_played = 200;
  // One below the top, so the 20 or more streams of this week would overflow the total. The track
  // set to the top value does the same to the weekly sum as soon as the remix is added.
  p->completed_remixes[0].streams_earned = std::numeric_limits<int64_t>::max() - 1;
  p->tracks[0]->weekly_streams = std::numeric_limits<int64_t>::max();
  const StreamingWeek old = calc_weekly_streaming(*p);
  EXPECT_GE(old.lines[1].streams, 20);   // 0.8 x 0.05 x 500
  EXPECT_LE(old.lines[1].streams, 120);  // 0.8 x 0.05 x 3000
  EXPECT_EQ(old.streams, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(p->completed_remixes[0].streams_earned, std::numeric_limits<int64_t>::max());
}

// What the finance preview lists for a finished remix is its mean week: the
// expectation draws nothing, changes no remix and gives the same on every call.
TEST_F(RemixTest, TheExpectedRemixStreamingDrawsNothingAndChangesNothing) {
  p->weeks_played = 20;
  p->completed_remixes = {streaming_remix(80, 20), streaming_remix(30, 20), streaming_remix(100, 20, 25)};
  p->completed_remixes[1].streaming_active = false;
  const Json before = Json(p->completed_remixes);
  // Copies the random engine and draws from the copy, which shows the next number without using it
  // up. If expected_remix_streaming drew anything, the same look afterwards would give a different
  // number.
  const uint64_t next = std::mt19937_64(rng().engine())();
  std::vector<double> first, again;
  for (const RemixOffer& r : p->completed_remixes) first.push_back(expected_remix_streaming(r, *p));
  for (const RemixOffer& r : p->completed_remixes) again.push_back(expected_remix_streaming(r, *p));
  EXPECT_EQ(std::mt19937_64(rng().engine())(), next);
  EXPECT_EQ(Json(p->completed_remixes), before);
  EXPECT_EQ(first, again);
  // The mean draw of 1750 streams at an age of one week: int(0.8 x 0.975 x 1750) =
  // 1365 streams at 20 %, int(1.0 x 0.975 x 1750) = 1706 at 25 %; a silent remix earns 0.
  EXPECT_DOUBLE_EQ(first[0], round_half_even(1365 * 0.004 * 0.2, 2));
  EXPECT_EQ(first[1], 0.0);
  EXPECT_DOUBLE_EQ(first[2], round_half_even(1706 * 0.004 * 0.25, 2));
}

TEST_F(RemixTest, TheWeekPaysRemixStreamsOnceAndReportsTheFees) {
  p->is_human = true;
  p->completed_remixes = {streaming_remix(80, 19)};
  hand_in(offer("remix_20_5555"));  // 850 paid now, reported by the week
  // Only the older remix needs a starting value, since the one just handed in begins with 0
  // streams. The order matters: process_week_end below adds this week's streams to both.
  const int64_t streams_before = p->completed_remixes[0].streams_earned;

  WeekResults results = process_week_end(gs);
  const WeekResult& r = results[p->name];
  ASSERT_TRUE(r.finance.remix_income.has_value());
  EXPECT_DOUBLE_EQ(*r.finance.remix_income, 850);
  EXPECT_TRUE(r.finance.streaming_earned.has_value());
  ASSERT_FALSE(p->finance_history.empty());
  EXPECT_DOUBLE_EQ(p->finance_history.back().remix_income, 850);
  // The fee must appear under remix income alone. If it were also counted as other income, the
  // history would show the 850 twice.
  EXPECT_DOUBLE_EQ(p->finance_history.back().other_in, 0);

  // The streams drawn in the week are the ones added to the remix and paid.
  int64_t remix_streams = 0;
  double remix_euros = 0;
  ASSERT_TRUE(r.streaming_breakdown.has_value());
  // Both finished remixes have the same artist and title and therefore the same line name, so this
  // loop collects the streams and money of the two together.
  for (const StreamingLine& l : *r.streaming_breakdown)
    if (l.type == "remix" && l.name == "Remix: NOVA – Pulse") {
      remix_streams += l.streams;
      remix_euros += l.earned;
    }
  EXPECT_EQ(p->completed_remixes[0].streams_earned - streams_before + p->completed_remixes[1].streams_earned,
            remix_streams);
  double streaming_paid = 0;
  for (const TransactionEntry& tx : p->rt.all_transactions)
    if (tx.category == mv::TxCategory::Streaming) streaming_paid += tx.amount;
  // The payment is rounded once, on the sum. Rounding each remix first could differ by a cent.
  EXPECT_DOUBLE_EQ(streaming_paid, round_half_even(remix_euros, 2));
}

// A week with a label that takes most of the track streams, a streaming skill and a
// remix share: the note names the one amount the summary's streaming row lists, the
// money the streams paid the player.
TEST_F(RemixTest, TheStreamingNoteNamesTheAmountTheWeekPaid) {
  p->is_human = true;
  p->skill_tree_unlocked = {"arrangement"};  // streaming +15 %
  p->completed_remixes = {streaming_remix(80, 19)};
  for (int i = 0; i < 3; ++i) {
    p->tracks.push_back(std::make_unique<Track>("HIT " + std::to_string(i), "Techno", 0.9, p->name, 10));
    p->tracks.back()->released = true;
    p->tracks.back()->release_week = 18;
  }
  p->label_contract = make_label_contract("indie_mid", p->name, gs.current_week);
  // Set by hand so that the label's cut is large whatever the contract came with. An amount taken
  // before the cut would then be far from the one paid.
  p->label_contract->royalty_cut = 0.7;

  WeekResults results = process_week_end(gs);
  const WeekResult& r = results[p->name];
  // Guards the test itself: without any track income the label's cut would play no part, and the
  // comparisons below could pass without testing it.
  ASSERT_GT(r.finance.track_income, 0);  // the tracks were streamed and the label took its share

  double paid = 0;
  // The rows are picked by their translated label, using the same text key as the summary, so the
  // test does not depend on the wording.
  for (const SummaryMoneyRow& row : money_rows(p->rt.last_week_moves))
    if (row.income && row.label == t("wsum_income_streaming")) paid += row.amount;
  ASSERT_TRUE(r.finance.streaming_earned.has_value());
  EXPECT_DOUBLE_EQ(*r.finance.streaming_earned, round_half_even(paid, 2));
  ASSERT_TRUE(r.streaming_streams.has_value());
  const std::string note = t("ev_streaming", {{"streams", *r.streaming_streams}, {"amount", fmt_money(paid)}});
  // Exactly one note may match. Both a note with another amount and the same note given twice fail
  // here.
  EXPECT_EQ(mvtest::count_notes(r.events, note), 1) << note;
}

// ---------------------------------------------------------------- save, achievements

TEST_F(RemixTest, ASaveKeepsEveryCommissionAndTheAchievementsReadThem) {
  p->remix_offers = {offer("remix_18_1000"), offer("remix_18_2000", "JUNO")};
  // A field the commission type has no member for is kept in `extra` and must come through saving
  // and loading.
  p->remix_offers[1].extra["note"] = "kept";
  ASSERT_TRUE(accept_remix(gs, *p, "remix_18_1000").ok);
  p->completed_remixes = {streaming_remix(80, 15)};
  p->completed_remixes[0].streams_earned = 4321;

  const Json doc = build_save_document(gs, nullptr, "probe");
  LoadedGame g = load_game_document(doc);
  // A reference into the loaded game, so `g` has to stay alive for as long as `back` is read.
  const Player& back = *g.state->players[0];
  // Comparing the JSON forms covers every field that is written out, without naming them one by
  // one.
  EXPECT_EQ(Json(back.remix_offers), Json(p->remix_offers));
  ASSERT_TRUE(back.active_remix);
  EXPECT_EQ(Json(*back.active_remix), Json(*p->active_remix));
  EXPECT_EQ(Json(back.completed_remixes), Json(p->completed_remixes));
  EXPECT_EQ(back.remix_offers[1].extra["note"], "kept");

  // Runs the achievement check and looks first at what it returns, then at what the player already
  // holds, so the answer is the same whether the achievement came now or in an earlier call.
  auto unlocked = [&](const std::string& id) {
    for (const Achievement& a : check_achievements(*p, gs))
      if (a.id == id) return true;
    return p->achievements && p->achievements->count(id) > 0;
  };
  p->completed_remixes.clear();
  // The commission accepted for the save is still active and would make the hand_in below fail
  // with "remix_already_active". The finished list is emptied too, so that "first_remix" starts
  // out unearned.
  p->active_remix.reset();
  EXPECT_FALSE(unlocked("first_remix"));
  hand_in(offer("remix_20_3000", "NOVA", "Echo"));
  EXPECT_TRUE(unlocked("first_remix"));
}

}  // namespace

// ---------------------------------------------------------------- the page's view

namespace {

class RemixViewTest : public RemixTest {};

TEST_F(RemixViewTest, OffersShowTheirUrgencyByWeeksLeft) {
  struct Case {
    int deadline, weeks_left;
    bool urgent;
  };
  // Weeks left are the deadline minus the current week 20, and an offer is urgent from two weeks
  // down. One that is two weeks overdue gives -2 and is still listed and acceptable here.
  const std::vector<Case> cases = {Case{23, 3, false}, Case{22, 2, true}, Case{20, 0, true}, Case{18, -2, true}};
  for (size_t i = 0; i < cases.size(); ++i) {
    RemixOffer o = offer("remix_18_" + std::to_string(i));
    o.deadline = cases[i].deadline;
    p->remix_offers.push_back(o);
  }
  RemixOffer declined = offer("remix_18_x");
  declined.status = "declined";
  p->remix_offers.push_back(declined);

  const RemixPageView v = remix_page_view(gs, *p);
  ASSERT_EQ(v.offers.size(), cases.size());  // the declined one is not listed
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].deadline);
    EXPECT_EQ(v.offers[i].weeks_left, cases[i].weeks_left);
    EXPECT_EQ(v.offers[i].urgent, cases[i].urgent);
    EXPECT_EQ(v.offers[i].deadline,
              "W" + std::to_string(cases[i].deadline) + " (" + std::to_string(cases[i].weeks_left) + "W)");
    EXPECT_TRUE(v.offers[i].can_accept.ok);
  }
  EXPECT_EQ(v.offers[0].track_line, "\"Pulse\"  Techno  128 BPM");
  EXPECT_FALSE(v.active);
  EXPECT_FALSE(v.can_submit.ok);

  // With one taken on, the others cannot be accepted but still declined.
  ASSERT_TRUE(accept_remix(gs, *p, "remix_18_0").ok);
  // The first view is a finished copy of the page's data and does not follow the player, so it has
  // to be built again after the acceptance.
  const RemixPageView busy = remix_page_view(gs, *p);
  // The accepted commission moves from the offers to `active`, which leaves three of the four. The
  // first offer listed is now the one with deadline 22.
  ASSERT_EQ(busy.offers.size(), cases.size() - 1);
  EXPECT_EQ(busy.offers[0].can_accept.key, "remix_already_active");
  EXPECT_TRUE(busy.offers[0].can_decline.ok);
  ASSERT_TRUE(busy.active);
  EXPECT_EQ(busy.active->bpm_button, "ORIG(128)");
  EXPECT_TRUE(busy.can_submit.ok);
}

TEST_F(RemixViewTest, TheLastFourFinishedRemixesAreListed) {
  for (int i = 0; i < 6; ++i) {
    RemixOffer r = offer("done_" + std::to_string(i), "ART" + std::to_string(i));
    r.status = "completed";
    // The newest remix keeps an empty grade, for which the page shows "?".
    if (i != 5) r.grade = "B";
    r.streams_earned = i * 400;
    p->completed_remixes.push_back(r);
  }
  const RemixPageView v = remix_page_view(gs, *p);
  EXPECT_EQ(v.done_count, 6);
  ASSERT_EQ(v.done.size(), 4u);
  // The list keeps the order in which the remixes were finished, oldest first, so of ART0 to ART5
  // it runs from ART2 to ART5. ART2's 800 streams are written out, while ART5's 2000 are shortened
  // to thousands.
  EXPECT_EQ(v.done.front().artist, "ART2");
  EXPECT_EQ(v.done.front().streams, "800▶");
  EXPECT_EQ(v.done.back().artist, "ART5");
  EXPECT_EQ(v.done.back().grade, "?");
  EXPECT_EQ(v.done.back().streams, "2k▶");
}

}  // namespace
