// What the rivals and charts pages show, decided without a window: the threat of a
// rival, its figures, fan shares and last week's lines; the chart's rows, movement
// marks and the player's best position, also after a save is loaded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "data/tables.h"
#include "source_dir.h"
#include "systems/career/rivals_view.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/charts.h"
#include "systems/music/charts_view.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/week_summary.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::ChartMove;
using mv::Threat;
using mv::Tone;

// Fixture for the rival cards. Tests add rivals to gs, set the figures a card reads on p and on
// the rival, then compare what rival_threat and rival_cards return. The results are built from the
// players at the time of the call, so a test that changes a rival afterwards has to ask for the
// cards again.
class RivalsViewTest : public mvtest::OnePlayerTest {
 protected:
  // The reference points to the heap object owned by the unique_ptr, not into the vector, so it
  // stays valid when a later add_rival makes the players list grow. Tests rely on this when they
  // hold two rivals at once.
  mv::Player& add_rival(const std::string& name, const std::string& profile = "grinder") {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#3CDC64", false, profile));
    return *gs.players.back();
  }
  // Puts the whole count into one channel and clears the other three, so the total is exactly the
  // given number whatever a new player starts with.
  static void set_fans(mv::Player& who, int64_t fans) {
    who.fans_local = fans;
    who.fans_social = who.fans_streaming = who.fans_festival = 0;
  }
  // Keeps the text and drops the tones, so a whole week list can be compared at once, its order
  // and length included.
  static std::vector<std::string> texts(const std::vector<mv::RivalLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
  }
};

// The rows sit on both sides of each limit. High needs more than 500 fans ahead or more than 10
// reputation ahead. Low needs both gaps at once: more than 2000 fans and more than 5 reputation
// behind. Everything between is Even.
TEST_F(RivalsViewTest, ThreatTakesFansFirstThenReputation) {
  struct Case {
    int64_t player_fans, rival_fans;
    double player_rep, rival_rep;
    Threat expected;
  };
  const Case cases[] = {
      {10000, 10501, 80, 20, Threat::High},    // 501 fans ahead outweighs the player's reputation lead
      {10000, 10500, 80, 20, Threat::Even},    // 500 ahead is not yet dangerous
      {10000, 10000, 20, 30.5, Threat::High},  // more than 10 reputation ahead
      {10000, 10000, 20, 30, Threat::Even},   {12001, 10000, 56, 50, Threat::Low},  // 2001 fans and 6 reputation behind
      {12001, 10000, 55, 50, Threat::Even},  // 2001 fans but only 5 reputation behind
      {12000, 10000, 90, 50, Threat::Even},  // only 2000 fans behind
  };
  for (const Case& c : cases) {
    // Each case adds its own rival, and the growing list size keeps the names distinct. Rivals of
    // earlier cases stay in gs but cannot disturb the result, since rival_threat is given just the
    // two players.
    mv::Player& rival = add_rival("R" + std::to_string(gs.players.size()));
    set_fans(*p, c.player_fans);
    set_fans(rival, c.rival_fans);
    p->reputation = c.player_rep;
    rival.reputation = c.rival_rep;
    EXPECT_EQ(mv::rival_threat(*p, rival), c.expected)
        << c.player_fans << "/" << c.rival_fans << " rep " << c.player_rep << "/" << c.rival_rep;
  }
  EXPECT_EQ(mv::threat_tone(Threat::High), Tone::Red);
  EXPECT_EQ(mv::threat_tone(Threat::Even), Tone::Yellow);
  EXPECT_EQ(mv::threat_tone(Threat::Low), Tone::Green);
}

TEST_F(RivalsViewTest, CardFiguresAreCutAndRoundedWithTheirTones) {
  mv::Player& rival = add_rival("KAI", "networker");
  // This profile has no text of its own on the card, so the second card must fall back to the
  // default profile text.
  add_rival("MIRA", "allrounder");
  set_fans(*p, 1000);
  set_fans(rival, 3000);
  p->reputation = 40.4;
  rival.reputation = 42.5;  // rounds half to even: 42; the gap 2.1 rounds to 2
  rival.money = 1234.99;
  rival.burnout_risk = 60;

  // The cards follow the order of the players list with the human left out, so KAI is card 0 and
  // MIRA card 1. The null week means no results are available; the burnout warning is still added
  // as the last line, which the check on week.back() depends on.
  const auto cards = mv::rival_cards(gs, *p, nullptr);
  ASSERT_EQ(cards.size(), 2u);
  const mv::RivalCardView& c = cards[0];
  EXPECT_EQ(c.name, "KAI");
  EXPECT_EQ(c.threat, Threat::High);
  EXPECT_EQ(c.profile, mv::t("rivals_profile_networker"));
  EXPECT_EQ(cards[1].profile, mv::t("rivals_profile_default"));
  ASSERT_EQ(c.figures.size(), 5u);
  const mv::StageRow& stage = rival.get_stage_data();
  EXPECT_EQ(c.figures[0].value, mv::utf8_left(stage.name, 10));
  EXPECT_EQ(c.figures[0].color, stage.color);
  EXPECT_EQ(c.figures[2].value, "42");
  EXPECT_EQ(c.figures[3].value, mv::fmt_money(1234.99));  // to the cent, as the score page shows it
  EXPECT_EQ(c.figures[4].value, "60%");
  EXPECT_EQ(c.figures[4].tone, Tone::Yellow);  // the figure turns red only above 60 ...
  EXPECT_EQ(c.week.back().tone, Tone::Red);    // ... while the warning line shows from 60
  // The gap is seen from the player's side: 3000 against 1000 fans means 2000 behind, hence the
  // red tone.
  EXPECT_EQ(c.fans_gap.text, mv::t("rivals_behind_fans", {{"n", mv::fmt_fans(2000)}}));
  EXPECT_EQ(c.fans_gap.tone, Tone::Red);
  EXPECT_EQ(c.rep_gap.text, mv::t("rivals_behind_rep", {{"n", 2}}));

  // Level, or a gap that shows as 0, is said as level, never as "0 higher".
  set_fans(rival, 1000);
  rival.reputation = 40.4;
  const auto level = mv::rival_cards(gs, *p, nullptr);
  EXPECT_EQ(level[0].fans_gap.text, mv::t("rivals_equal_fans"));
  EXPECT_EQ(level[0].fans_gap.tone, Tone::Yellow);
  EXPECT_EQ(level[0].rep_gap.text, mv::t("rivals_equal_rep"));

  // With the 60 checked above these values fix the bands of the burnout figure: green up to 30,
  // yellow from 31 to 60, red from 61.
  const std::pair<int, Tone> burnout[] = {{61, Tone::Red}, {31, Tone::Yellow}, {30, Tone::Green}};
  for (const auto& [risk, tone] : burnout) {
    rival.burnout_risk = risk;
    EXPECT_EQ(mv::rival_cards(gs, *p, nullptr)[0].figures[4].tone, tone) << risk;
  }
}

// Bars and shares start from the same percentage but lose its fraction differently. For 2, 1, 0
// the first part is 66.67 percent: the bar is cut to 66 while the text says 67%. For 1, 2, 5 the
// parts are 12.5, 25 and 62.5, and rounding half to even gives 12% and 62%, the same as cutting.
// The bars need not add up to 100: three equal parts give 99.
TEST_F(RivalsViewTest, FanSharesFillTheBarsCutAndShowThemRounded) {
  mv::Player& rival = add_rival("KAI");
  struct Case {
    double hardcore, regular, casual;
    std::vector<int> bars;
    std::vector<std::string> shares;
  };
  const Case cases[] = {
      {0, 0, 0, {0, 0, 0}, {"0%", "0%", "0%"}},  // no segments: the sum counts as 1
      {1, 2, 5, {12, 25, 62}, {"12%", "25%", "62%"}},
      {1, 1, 1, {33, 33, 33}, {"33%", "33%", "33%"}},
      {2, 1, 0, {66, 33, 0}, {"67%", "33%", "0%"}},
  };
  for (const Case& c : cases) {
    rival.set_fans_hardcore(c.hardcore);
    rival.set_fans_regular(c.regular);
    rival.set_fans_casual(c.casual);
    // Segments come in the order hardcore, regular, casual, which is the order of the expected
    // values in each case.
    const auto segments = mv::rival_cards(gs, *p, nullptr)[0].segments;
    ASSERT_EQ(segments.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(segments[i].bar, c.bars[i]) << c.hardcore << "/" << c.regular << "/" << c.casual << " #" << i;
      EXPECT_EQ(segments[i].share, c.shares[i]) << c.hardcore << "/" << c.regular << "/" << c.casual << " #" << i;
    }
  }
}

TEST_F(RivalsViewTest, LastWeekListsWhatTheRivalDidInOrder) {
  mv::Player& kai = add_rival("KAI");
  mv::Player& mira = add_rival("MIRA");
  // 75 is high enough for the warning line at the end of KAI's list, while 10 keeps it off MIRA's,
  // so that her idle line stands alone.
  kai.burnout_risk = 75;
  mira.burnout_risk = 10;
  mv::WeekResults week;
  // Results are keyed by the player's name, which is how a card finds its own. The reference is
  // kept because the same entry is replaced further down for the second part of the test.
  mv::WeekResult& r = week["KAI"];
  r.ai_actions = mv::Json{{"gigs", 2},
                          {"gig_income", 321.7},
                          {"tracks_bought", 3},
                          {"tracks_produced", 1},
                          {"new_resident", "Club Bahnhof Ehrenfeld"}};
  mv::StageUp up;
  up.old_stage = 1;
  up.new_stage = 2;
  r.stage_up = up;

  // The income of 321.7 is cut, not rounded, so the gig line shows 321. The stage line names only
  // the new stage.
  const auto cards = mv::rival_cards(gs, *p, &week);
  const std::vector<std::string> expected = {
      "🎛  " + mv::t("rivals_gig", {{"n", 2}}) + " · " + mv::fmt_money_change(321),
      "🛒  " + mv::t("rivals_track_bought", {{"n", 3}}),
      "🎵  " + mv::t("rivals_track_produced", {{"n", 1}}),
      "⬆  " + mv::t("rivals_stage_up") + " → " + mv::stage_display_name(2),
      "🏠  " + mv::t("rivals_new_resident") + ": Club Bahnhof Ehrenfeld",
      mv::t("rivals_burnout_status", {{"pct", 75}}),
  };
  EXPECT_EQ(texts(cards[0].week), expected);
  // MIRA has no result of its own: a quiet week.
  EXPECT_EQ(texts(cards[1].week), std::vector<std::string>{"  " + mv::t("rivals_idle")});

  // Gigs without income carry no amount.
  r = mv::WeekResult{};
  // An income of 0.4 is cut to 0, and then the amount is left out altogether. The fresh result
  // also removes the stage rise and the other actions. Only the front line is compared, because
  // the burnout of 75 still adds its warning behind it.
  r.ai_actions = mv::Json{{"gigs", 1}, {"gig_income", 0.4}};
  EXPECT_EQ(texts(mv::rival_cards(gs, *p, &week)[0].week).front(), "🎛  " + mv::t("rivals_gig", {{"n", 1}}));
}

TEST_F(RivalsViewTest, WithoutAPlayedWeekTheCardSaysSoInsteadOfIdle) {
  mv::Player& kai = add_rival("KAI");
  add_rival("MIRA");
  // The lowest risk that brings the warning line, which must follow the no-week line rather than
  // replace it.
  kai.burnout_risk = 60;
  const auto cards = mv::rival_cards(gs, *p, nullptr);
  const std::string no_week = "  " + mv::t("rivals_no_week");
  EXPECT_EQ(texts(cards[0].week), (std::vector<std::string>{no_week, mv::t("rivals_burnout_status", {{"pct", 60}})}));
  EXPECT_EQ(texts(cards[1].week), std::vector<std::string>{no_week});
  // A game without rivals gives an empty list, even though a player is passed in.
  EXPECT_TRUE(mv::rival_cards(mv::GameState{}, *p, nullptr).empty());
}

// The stage a rival rose to reaches its card and the week summary through its week
// result; a stray action key of that name is not read.
TEST_F(RivalsViewTest, StageUpComesFromTheWeekResult) {
  gs.phase = "playing";
  add_rival("KAI");
  mv::WeekResults week;
  week["KAI"].ai_actions = mv::Json{{"stage_up", 4}};
  const std::string line_prefix = "⬆  ";
  // rfind with position 0 can match only at the very start of the text, so this is a test for the
  // prefix and not a search through the whole line.
  auto has_stage_line = [&](const std::vector<mv::SummaryLine>& lines) {
    for (const auto& l : lines)
      if (l.text.rfind(line_prefix, 0) == 0) return true;
    return false;
  };
  mv::WeekSummary s = mv::build_week_summary(gs, *p, mv::WeekResult{}, week, 1, 1);
  ASSERT_EQ(s.rivals.size(), 1u);
  EXPECT_FALSE(has_stage_line(s.rivals[0].lines));
  const auto cards = mv::rival_cards(gs, *p, &week);
  // The card's lines are of another type than the summary's, so the lambda above cannot take them
  // and the prefix test is written out again.
  for (const auto& l : cards[0].week) EXPECT_NE(l.text.rfind(line_prefix, 0), 0u);

  mv::StageUp up;
  up.new_stage = 3;
  // The stray action key still holds 4 while the result now says 3. Both the summary and the card
  // must name stage 3, which shows which of the two they read.
  week["KAI"].stage_up = up;
  s = mv::build_week_summary(gs, *p, mv::WeekResult{}, week, 1, 1);
  EXPECT_EQ(s.rivals[0].lines[0].text,
            "⬆  " + mv::t("week_rival_stage_up") + mv::t("wsum_to_stage", {{"stage", mv::stage_display_name(3)}}));
  EXPECT_EQ(mv::rival_cards(gs, *p, &week)[0].week[0].text,
            "⬆  " + mv::t("rivals_stage_up") + " → " + mv::stage_display_name(3));
}

// Through the weekly step itself: a rival that now meets the next stage is shown rising.
TEST_F(RivalsViewTest, ARivalRisingInTheWeeklyStepShowsItsNewStage) {
  mv::SimOptions opt;
  opt.rivals = 1;
  auto game = mv::new_sim_game(opt);
  mv::Player& rival = *game->players[1];
  const mv::StageRow& next = mv::STAGES()[1];
  rival.stage = 0;
  // With both fans and reputation above the minimum of the second row, a rival at stage 0 is due
  // to rise at the next weekly step.
  rival.fans_local = next.min_fans + 10;
  rival.reputation = next.min_rep + 5;
  const mv::WeekResults results = mv::process_week_end(*game);
  const auto cards = mv::rival_cards(*game, *game->players[0], &results);
  ASSERT_EQ(cards.size(), 1u);
  bool shown = false;
  // The whole list is searched because the rival also acts during the week, and lines for gigs and
  // tracks come before the stage line. The expected text uses the stage the rival holds after the
  // step.
  for (const auto& l : cards[0].week)
    shown |= l.text == "⬆  " + mv::t("rivals_stage_up") + " → " + mv::stage_display_name(rival.stage);
  EXPECT_GE(rival.stage, 1);
  EXPECT_TRUE(shown);
}

// ---------------------------------------------------------------- charts

class ChartsViewTest : public mvtest::OnePlayerTest {
 protected:
  // Owner decides the rest: "library" gets a neutral artist, another owner is its own artist, and
  // only "human" sets is_player. Hype follows the score but is capped at 1, so entries with scores
  // of 1 and more all have full hype until a test changes it. A prev_rank of 0 stands for an entry
  // without an earlier rank.
  static mv::ChartEntry entry(const std::string& title, double score, const std::string& owner, int prev_rank = 0) {
    mv::ChartEntry e;
    e.title = title;
    e.artist = owner == "library" ? "Someone" : owner;
    e.genre = "Techno";
    e.owner = owner;
    e.is_player = owner == "human";
    e.hype = std::min(1.0, score);
    e.chart_score = score;
    e.prev_rank = prev_rank;
    return e;
  }
  // A chart of n catalog entries scored n, n-1, ... 1 (so entry i ranks i + 1).
  void fill_chart(int n) {
    // A new chart system replaces the old one, so marks and owners set by an earlier case in a
    // loop are gone.
    gs.chart_system = std::make_unique<mv::ChartSystem>();
    for (int i = 0; i < n; ++i) gs.chart_system->entries.push_back(entry("T" + std::to_string(i), n - i, "library"));
  }
};

// A smaller rank number is the better one: rank 5 after 9 is a move up, 9 after 5 a move down. A
// previous rank of 0 gives New instead of being compared as a number.
TEST_F(ChartsViewTest, MovementMarksCompareWithTheRankBeforeTheLastMove) {
  struct Case {
    int rank, prev;
    ChartMove move;
    const char* mark;
    Tone tone;
  };
  const Case cases[] = {
      {5, 0, ChartMove::New, "✦", Tone::Cyan},
      {5, 9, ChartMove::Up, "▲", Tone::Green},
      {9, 5, ChartMove::Down, "▼", Tone::Red},
      {7, 7, ChartMove::Same, "–", Tone::Gray3},
  };
  for (const Case& c : cases) {
    const ChartMove m = mv::chart_move(c.rank, c.prev);
    EXPECT_EQ(m, c.move) << c.rank << " after " << c.prev;
    // The mark is a C string, so its characters have to be compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(mv::chart_move_mark(m), c.mark);
    EXPECT_EQ(mv::chart_move_tone(m), c.tone);
  }
}

TEST_F(ChartsViewTest, RowsShowOwnerRankAndHype) {
  fill_chart(20);
  auto& entries = gs.chart_system->entries;
  // Scores of 100 and 99 lie above the highest remaining one, 18, so these two take ranks 1 and 2.
  // Their previous ranks are swapped, giving one move up and one down.
  entries[0] = entry("Mine", 100, "human", 2);  // rank 1
  entries[1] = entry("Theirs", 99, "KAI", 1);   // rank 2
  // Only hype is changed from here on. The chart scores stay as filled, so the entries keep their
  // ranks while the hype column varies.
  entries[11].hype = 0.61;                      // rank 12
  entries[12].hype = 0.605;                     // rank 13: shown as 60%, and GREEN as above 0.6
  entries[13].hype = 0.35;                      // rank 14
  entries[14].hype = 0.351;                     // rank 15
  const mv::ChartsView v = mv::charts_view(gs, *p);
  ASSERT_EQ(v.state, mv::ChartsView::State::Listed);
  ASSERT_EQ(v.rows.size(), 20u);

  const mv::ChartRowView& own = v.rows[0];
  EXPECT_EQ(own.title, "◆ Mine");
  EXPECT_EQ(own.owner, mv::ChartOwner::Own);
  EXPECT_EQ(own.badge, mv::t("charts_badge_own"));
  // This row has rank 1, yet its kind is Own and not Top: the player's own entry takes precedence.
  // Further down, rows outside the top ones alternate, rank 11 being Odd and rank 12 Even.
  EXPECT_EQ(own.kind, mv::ChartRowKind::Own);
  EXPECT_EQ(own.move, ChartMove::Up);
  const mv::ChartRowView& rival = v.rows[1];
  EXPECT_EQ(rival.title, "Theirs");
  EXPECT_EQ(rival.badge, mv::t("charts_badge_rival"));
  EXPECT_EQ(rival.kind, mv::ChartRowKind::Top);
  EXPECT_EQ(rival.move, ChartMove::Down);
  EXPECT_EQ(rival.rank_tone, Tone::Orange);
  const mv::ChartRowView& library = v.rows[10];  // rank 11
  EXPECT_EQ(library.owner, mv::ChartOwner::Other);
  EXPECT_EQ(library.badge, "");
  EXPECT_EQ(library.kind, mv::ChartRowKind::Odd);
  EXPECT_EQ(library.rank_tone, Tone::Yellow);
  EXPECT_EQ(v.rows[11].kind, mv::ChartRowKind::Even);

  // The tone follows the exact hype and not the text shown. Both 0.35 and 0.351 read 35%, but only
  // the second is above the limit and turns yellow.
  const std::pair<std::string, Tone> hype[] = {
      {"61%", Tone::Green}, {"60%", Tone::Green}, {"35%", Tone::Gray3}, {"35%", Tone::Yellow}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(v.rows[11 + i].hype, hype[i].first) << i;
    EXPECT_EQ(v.rows[11 + i].hype_tone, hype[i].second) << i;
  }
}

TEST_F(ChartsViewTest, PositionBoxNamesTheBestRankEvenBeyondTheList) {
  struct Case {
    int rank;
    const char* icon;
    Tone tone;
  };
  // The first three ranks have icons of their own, the others share the pin. The tones change
  // after rank 1, after 10 and after 50, and each limit is checked from both sides.
  const Case cases[] = {
      {1, "🏆", Tone::Orange},  {2, "🥈", Tone::Green}, {3, "🥉", Tone::Green}, {10, "📍", Tone::Green},
      {11, "📍", Tone::Yellow}, {50, "📍", Tone::Yellow},  {51, "📍", Tone::Gray2},   {120, "📍", Tone::Gray2},
  };
  for (const Case& c : cases) {
    fill_chart(150);
    // Only the owner is changed and is_player stays false, so the position has to be found through
    // the owner.
    gs.chart_system->entries[static_cast<size_t>(c.rank - 1)].owner = "human";
    const mv::ChartsView v = mv::charts_view(gs, *p);
    ASSERT_TRUE(v.position) << c.rank;
    EXPECT_EQ(v.position->pos, c.rank);
    // The total is the length of the list shown, not the 150 entries of the chart. Rank 120 is
    // therefore reported with a total of 100.
    EXPECT_EQ(v.position->total, 100);
    EXPECT_EQ(v.position->icon, c.icon) << c.rank;
    EXPECT_EQ(v.position->tone, c.tone) << c.rank;
    ASSERT_EQ(v.rows.size(), 100u);
    // Counts the player's rows in the list. For ranks 101 and beyond there must be none, although
    // the position box still names the rank.
    int own_rows = 0;
    for (const auto& r : v.rows) own_rows += r.owner == mv::ChartOwner::Own;
    EXPECT_EQ(own_rows, c.rank <= 100 ? 1 : 0) << c.rank;
  }

  // Without an entry of the player there is no position box, and a chart shorter than the limit is
  // listed whole.
  fill_chart(30);
  const mv::ChartsView none = mv::charts_view(gs, *p);
  EXPECT_FALSE(none.position);
  EXPECT_EQ(none.rows.size(), 30u);
}

TEST_F(ChartsViewTest, NoChartAndEmptyChartAreToldApart) {
  EXPECT_EQ(mv::charts_view(gs, *p).state, mv::ChartsView::State::NoChart);
  gs.chart_system = std::make_unique<mv::ChartSystem>();
  const mv::ChartsView v = mv::charts_view(gs, *p);
  EXPECT_EQ(v.state, mv::ChartsView::State::Empty);
  EXPECT_TRUE(v.rows.empty());
  EXPECT_FALSE(v.position);
}

TEST_F(ChartsViewTest, CatalogHintCountsEntriesElseTracks) {
  const auto missing = mv::chart_catalog_hint(nullptr, false);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->text, mv::t("charts_catalog_missing"));
  EXPECT_EQ(missing->tone, Tone::Gray3);
  EXPECT_FALSE(mv::chart_catalog_hint(nullptr, true));  // there but unreadable: no hint

  mv::MusicCatalog cat;
  cat.entries.resize(3);
  // Three entries against five raw tracks, so the number in the hint tells which of them was
  // counted. While entries exist they win; once they are cleared, the five tracks are used.
  cat.extra["tracks"] = mv::Json::array({1, 2, 3, 4, 5});
  const auto found = mv::chart_catalog_hint(&cat, true);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->text, mv::t("charts_catalog_found", {{"n", 3}}));
  EXPECT_EQ(found->tone, Tone::Yellow);
  cat.entries.clear();
  EXPECT_EQ(mv::chart_catalog_hint(&cat, true)->text, mv::t("charts_catalog_found", {{"n", 5}}));
}

// Collects the marks in row order, so two views can be compared as a whole.
std::vector<ChartMove> moves(const mv::ChartsView& v) {
  std::vector<ChartMove> out;
  for (const auto& r : v.rows) out.push_back(r.move);
  return out;
}

// The marks of a played week come back with a loaded game; a save written before the
// ranks were kept loads with every entry new.
TEST_F(ChartsViewTest, MovementMarksSurviveASaveAndOldSavesShowEveryEntryNew) {
  mv::SimOptions opt;
  opt.rivals = 1;
  auto game = mv::new_sim_game(opt);
  game->chart_system = std::make_unique<mv::ChartSystem>();
  // Scores run from 0.30 to 0.42 in steps of 0.02 and repeat every seven entries, so the starting
  // chart holds many ties.
  for (int i = 0; i < 30; ++i)
    game->chart_system->entries.push_back(entry("T" + std::to_string(i), 0.3 + 0.02 * (i % 7), "library"));
  // The weekly tick is what gives the entries a previous rank. Without it they would all keep the
  // 0 set by entry() and show as New.
  game->chart_system->tick_week(game->players, nullptr);
  const mv::ChartsView before = mv::charts_view(*game, *game->players[0]);
  const std::vector<ChartMove> marks = moves(before);
  // Makes sure that at least one mark is something other than New. Otherwise the comparison after
  // loading would also pass if the ranks were lost on the way. The cast matches the signed result
  // of std::count.
  ASSERT_NE(std::count(marks.begin(), marks.end(), ChartMove::New), static_cast<long>(marks.size()));

  mv::LoadedGame loaded = mv::load_game_document(mv::build_save_document(*game, nullptr, "t"));
  const mv::ChartsView after = mv::charts_view(*loaded.state, *loaded.state->players[0]);
  EXPECT_EQ(moves(after), moves(before));

  mv::Json old = mv::build_save_document(*game, nullptr, "t");
  // Taking the key out of every entry gives the form of a save that never held ranks. The loader
  // must then treat the previous rank as absent, not fail.
  for (auto& e : old["chart_entries"]) e.erase("prev_rank");
  mv::LoadedGame older = mv::load_game_document(old);
  for (ChartMove m : moves(mv::charts_view(*older.state, *older.state->players[0]))) EXPECT_EQ(m, ChartMove::New);
}

TEST_F(ChartsViewTest, StoredFixtureSavesKeepTheirMarks) {
  for (const char* name : {"save_before_field_lists.json", "save_career_systems.json"}) {
    // Built from the source folder, so the fixtures are found whatever directory the test runs in.
    const std::string path = std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/" + name;
    mv::LoadedGame g = mv::load_game(path);
    ASSERT_TRUE(g.state->chart_system) << name;
    const mv::ChartsView v = mv::charts_view(*g.state, *g.state->current_player());
    ASSERT_FALSE(v.rows.empty()) << name;
    // Asking for the same number of entries as the page lists gives the same ranking, so row i
    // belongs to top[i] and has rank i + 1.
    const std::vector<mv::ChartEntry> top = g.state->chart_system->get_top(mv::CHARTS_LISTED);
    for (size_t i = 0; i < v.rows.size(); ++i) {
      // A stored rank above 0 is required of each listed entry; otherwise the next check could
      // pass with nothing but New marks.
      EXPECT_GT(top[i].prev_rank, 0) << name << " #" << i;
      EXPECT_EQ(v.rows[i].move, mv::chart_move(static_cast<int>(i + 1), top[i].prev_rank)) << name << " #" << i;
    }
  }
}

}  // namespace
