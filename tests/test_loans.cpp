// Loans: the four kinds, refusals, weekly repayment and the money crisis.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "data/player.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "test_support.h"

using namespace mv;

// Takes loans out through the action functions, runs the weekly repayment by hand and reads the
// outcome back from the player, the views and saved documents. Each test gets its own empty game
// state; some put the player into it, because the save document is built from that state, while
// the others use a free-standing player. A loan has to be granted by apply_for_loan before
// process_loans can collect on it, and the week's transactions pile up on the player, where the
// tests add them up or read their texts.
class LoansTest : public mvtest::CoreTest {
 protected:
  GameState gs;
  // Adds the signed amounts of one category, so money in and money out keep their sign: a small
  // loan gives 1000 under LoanPayout and, once repaid, -1080 under Loan.
  static double logged(const Player& p, mv::TxCategory category) {
    double sum = 0;
    for (const auto& e : p.rt.week_transactions)
      if (e.category == category) sum += e.amount;
    return sum;
  }
};

TEST_F(LoansTest, KindsAndInstalments) {
  const auto options = get_loan_options();
  ASSERT_EQ(options.size(), 4u);
  const std::pair<const char*, double> expected[] = {
      {"klein", 90.0}, {"mittel", 233.33}, {"label", 346.15}, {"investor", 552.88}};
  // The expected instalments are rounded to cents, hence the tolerance of half a cent. The id is
  // compared too, so the order of the options is part of what is checked.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(options[i].id, expected[i].first);
    EXPECT_NEAR(options[i].weekly_payment(), expected[i].second, 0.005) << options[i].id;
  }
  EXPECT_EQ(options[0].name, t("loan_name_klein"));
  EXPECT_EQ(options[2].name, "LABEL ADVANCE");
  EXPECT_EQ(options[3].name, "INVESTOR");
}

// A loan taken in one language reads in the other once the player switches: its card and
// its payout in the money log, also after a save and a load.
TEST_F(LoansTest, ALoanIsNamedInTheLanguageOnShow) {
  // The player has to sit in gs.players, as the save document further down is built from gs and
  // the loaded player is read back as players[0].
  Player& p = *gs.players.emplace_back(std::make_unique<Player>("DJ", "#FA4C29"));
  load_language("de");
  ASSERT_TRUE(apply_for_loan(gs, p, "klein").ok);
  load_language("en");
  const std::vector<LoanCardView> cards = open_loan_cards(gs, p);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].name, "QUICK LOAN");
  const std::vector<TransactionLine> lines = recent_transaction_lines(p);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "QUICK LOAN");

  p.is_human = true;
  // Saved and loaded while English is on, then read in German below. A name stored as finished
  // text would stay English after that switch. The loaded player is a reference into g, so g has
  // to outlive it.
  LoadedGame g = load_game_document(build_save_document(gs, nullptr, "x"));
  const Player& loaded = *g.state->players[0];
  ASSERT_EQ(open_loan_cards(*g.state, loaded).size(), 1u);
  EXPECT_EQ(open_loan_cards(*g.state, loaded)[0].name, "QUICK LOAN");
  EXPECT_EQ(recent_transaction_lines(loaded).at(0).text, "QUICK LOAN");
  load_language("de");
  EXPECT_EQ(open_loan_cards(*g.state, loaded)[0].name, "SCHNELLKREDIT");
  EXPECT_EQ(recent_transaction_lines(loaded).at(0).text, "SCHNELLKREDIT");
}

// The weeks after the switch name the loan as its card does: each instalment in the money
// log and the note that it is repaid.
TEST_F(LoansTest, InstalmentsAndTheRepaidNoteNameTheLoanInTheLanguageOnShow) {
  Player& p = *gs.players.emplace_back(std::make_unique<Player>("DJ", "#FA4C29"));
  // The bank loan asks for a reputation of 10, so 20 clears it.
  p.reputation = 20;
  load_language("de");
  ASSERT_TRUE(apply_for_loan(gs, p, "mittel").ok);
  load_language("en");
  const std::string card = open_loan_cards(gs, p).at(0).name;
  EXPECT_EQ(card, "BANK LOAN");

  // Every pass of the loop replaces the notes, so afterwards they are those of the last call, the
  // week in which the loan was paid off. The loop ends only because process_loans drops the loan
  // then.
  std::vector<EventNote> notes;
  int instalments = 0;
  while (!get_loans(p).empty()) notes = process_loans(p);
  for (const TransactionEntry& e : p.rt.week_transactions) {
    // The payout is booked under its own category, LoanPayout, so only the weekly payments are
    // counted: 24 for this loan.
    if (e.category != TxCategory::Loan) continue;
    ++instalments;
    EXPECT_EQ(transaction_text(e), card);
  }
  EXPECT_EQ(instalments, 24);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, t("loan_repaid_msg", {{"name", card}}));
  EXPECT_EQ(recent_transaction_lines(p).at(0).text, card);
  load_language("de");
  EXPECT_EQ(recent_transaction_lines(p).at(0).text, "BANKKREDIT");
}

// A loan repaid in full in one language: its row in the money log and in the week's
// preview reads in the other once the player switches, also after a save and a load.
TEST_F(LoansTest, AFullRepaymentNamesTheLoanInTheLanguageOnShow) {
  Player& p = *gs.players.emplace_back(std::make_unique<Player>("DJ", "#FA4C29"));
  p.is_human = true;
  // With the payout of 1000 the player holds 6000, well above the 1080 needed to clear the loan at
  // once.
  p.money = 5000;
  load_language("de");
  ASSERT_TRUE(apply_for_loan(gs, p, "klein").ok);
  ASSERT_TRUE(repay_loan(gs, p, 0).ok);
  load_language("en");
  // Collects the text from both places that show the repayment: the newest row of the money log,
  // which comes first, and each Loan row among the booked lines of the preview. The payout has
  // another category and stays out.
  const auto shown = [](const GameState& state, const Player& player) {
    std::vector<std::string> out{recent_transaction_lines(player).at(0).text};
    for (const PreviewLine& line : build_finance_preview(state, player).booked)
      if (line.category == TxCategory::Loan) out.push_back(line.description);
    return out;
  };
  // Two equal texts, one from the log and one from the preview. A missing or doubled preview row
  // changes the length and fails the comparison as well.
  const std::vector<std::string> english(2, "Full repayment QUICK LOAN");
  EXPECT_EQ(shown(gs, p), english);

  LoadedGame g = load_game_document(build_save_document(gs, nullptr, "x"));
  const Player& loaded = *g.state->players[0];
  EXPECT_EQ(shown(*g.state, loaded), english);
  load_language("de");
  EXPECT_EQ(shown(*g.state, loaded), std::vector<std::string>(2, "Vollrückzahlung SCHNELLKREDIT"));
}

// Follows one loan from payout to the last instalment. 1000 is paid out but 1080 is owed, which is
// 12 payments of 90, so a player starting with 5000 goes up to 6000 and ends at 4920.
TEST_F(LoansTest, SmallLoanIsRepaidInTwelveWeeks) {
  Player p("DJ", "#FA4C29");
  p.money = 5000;
  EXPECT_TRUE(can_apply_for_loan(gs, p, "klein").ok);
  const ActionResult r = apply_for_loan(gs, p, "klein");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.text(),
            t("fig_loan_success", {{"name", t("loan_name_klein")}, {"amount", "1.000,00€"}, {"weekly", "90,00€"}}));
  EXPECT_TRUE(any(r.changed, Changed::Money) && any(r.changed, Changed::Loans));
  EXPECT_FALSE(can_apply_for_loan(gs, p, "klein").ok);  // the same kind is open now
  EXPECT_EQ(p.money, 6000);
  EXPECT_EQ(logged(p, mv::TxCategory::LoanPayout), 1000);
  EXPECT_EQ(get_total_debt(p), 1080);

  // Weeks 1 to 11 bring no note and count the loan down from 11 weeks left to 1. The twelfth call,
  // after the loop, is the one that removes it and reports it.
  for (int week = 1; week <= 11; ++week) {
    EXPECT_TRUE(process_loans(p).empty()) << week;
    ASSERT_EQ(get_loans(p).size(), 1u);
    EXPECT_EQ(get_loans(p)[0].weeks_left, 12 - week);
  }
  auto notes = process_loans(p);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].type, "good");
  EXPECT_EQ(notes[0].text, t("loan_repaid_msg", {{"name", t("loan_name_klein")}}));
  EXPECT_TRUE(get_loans(p).empty());
  EXPECT_NEAR(p.money, 6000 - 1080, 1e-6);
  EXPECT_NEAR(logged(p, mv::TxCategory::Loan), -1080, 1e-6);  // every instalment is in the week's record
  EXPECT_EQ(get_total_debt(p), 0);
  // With no loan open the weekly step has nothing to do, so a further call neither charges nor
  // repeats the note.
  EXPECT_TRUE(process_loans(p).empty());
}

// Most rows break more than one rule at once, and the expected text shows which refusal wins.
// Asking for the label loan at stage 1 with reputation 0, for example, has to name the stage.
TEST_F(LoansTest, RefusalsComeInOrderAndChangeNothing) {
  struct Case {
    const char* name;
    int stage;
    double rep;
    std::vector<std::string> open;  // kinds already open
    const char* ask;
    std::string expected;
  };
  const std::string mittel = t("loan_name_mittel");
  const std::vector<Case> cases = {
      {"unknown kind first", 0, 0, {"klein", "mittel", "label"}, "yacht", t("loan_unknown")},
      {"maximum before kind", 0, 0, {"klein", "mittel", "label"}, "klein", t("loan_max_reached")},
      {"maximum before stage", 0, 0, {"klein", "mittel", "label"}, "investor", t("loan_max_reached")},
      {"same kind", 0, 0, {"klein"}, "klein", t("loan_already_active", {{"name", t("loan_name_klein")}})},
      {"reputation", 0, 0, {}, "mittel", t("loan_rep_needed", {{"rep", 10}, {"name", mittel}})},
      {"stage before reputation",
       1,
       0,
       {},
       "label",
       t("loan_stage_needed", {{"stage", "REGIONAL ACT"}, {"name", "LABEL ADVANCE"}})},
      // 49.4 shows as 49: short of 50 (49.5 would show 50 and meet it).
      {"reputation at stage", 3, 49.4, {}, "investor", t("loan_rep_needed", {{"rep", 50}, {"name", "INVESTOR"}})},
  };
  for (const auto& c : cases) {
    Player p("DJ", "#FA4C29");
    p.stage = c.stage;
    p.reputation = c.rep;
    std::vector<LoanEntry> open;
    // The amounts are fillers; the refusals tested here depend on which kinds are open and how
    // many.
    for (const auto& id : c.open) open.push_back(LoanEntry{id, id, 100, 10, 10, 100});
    if (!open.empty()) set_loans(p, open);
    // Taken after the open loans are set up, so the comparison below sees only what the refused
    // request did.
    const double money = p.money;
    // The check and the action have to give the same reason, since both are held against the same
    // text.
    EXPECT_EQ(can_apply_for_loan(gs, p, c.ask).text(), c.expected) << c.name;
    const ActionResult r = apply_for_loan(gs, p, c.ask);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.text(), c.expected) << c.name;
    EXPECT_EQ(p.money, money) << c.name;
    EXPECT_EQ(get_loans(p).size(), open.size()) << c.name;
    // A refusal must not leave a row in the week's record either, or the log would show a payout
    // that never came.
    EXPECT_TRUE(p.rt.week_transactions.empty()) << c.name;
  }

  Player p("DJ", "#FA4C29");  // exactly the minimum is enough
  p.reputation = 10;
  EXPECT_TRUE(apply_for_loan(gs, p, "mittel").ok);
}

// An instalment is taken even when the money does not cover it: 50 less 233.33 leaves -183.33, and
// at that depth no note comes yet.
TEST_F(LoansTest, InstalmentsGoIntoDebtAndTheCrisisCostsReputation) {
  Player p("DJ", "#FA4C29");
  p.reputation = 10;
  ASSERT_TRUE(apply_for_loan(gs, p, "mittel").ok);
  p.money = 50;
  EXPECT_TRUE(process_loans(p).empty());
  EXPECT_NEAR(p.money, -183.33, 0.005);

  Player q("DJ", "#FA4C29");
  ASSERT_TRUE(apply_for_loan(gs, q, "klein").ok);
  // One instalment of 90 takes this player from -1950 to -2040, deep enough for the crisis note.
  // The reputation starts at only 2 so that the loss would pass 0 and the floor shows.
  q.money = -1950;
  q.reputation = 2;
  auto notes = process_loans(q);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].type, "bad");
  EXPECT_EQ(notes[0].text, t("money_crisis"));
  EXPECT_NEAR(q.money, -2040, 1e-9);
  EXPECT_EQ(q.reputation, 0);  // not below 0

  // A player who never borrowed has no loan data set up, and all three functions have to cope with
  // that.
  Player never("DJ", "#FA4C29");
  EXPECT_EQ(get_total_debt(never), 0);
  EXPECT_EQ(get_weekly_loan_payments(never), 0);
  EXPECT_TRUE(process_loans(never).empty());
}

// The list holds a complete loan, a bare string and a map whose remaining amount is text. The
// string is dropped and the other two stay. The broken one counts as 0 in both sums, so the totals
// are those of the first loan alone: 180 owed and 90 a week.
TEST_F(LoansTest, SavedLoansReadTolerantly) {
  const Json doc = {
      {"current_week", 5},
      {"players", Json::array({{{"name", "DJ"},
                                {"color", "#FA4C29"},
                                {"is_human", true},
                                {"loans", Json::array({Json{{"id", "klein"},
                                                            {"name", "K"},
                                                            {"remaining", 180.0},
                                                            {"weekly_payment", 90.0},
                                                            {"weeks_left", 2},
                                                            {"original", 1000}},
                                                       "garbage", Json{{"id", "mittel"}, {"remaining", "lots"}}})}}})}};
  LoadedGame g = load_game_document(doc);
  const Player& p = *g.state->players[0];
  auto loans = get_loans(p);
  ASSERT_EQ(loans.size(), 2u);       // what is no map is left out
  EXPECT_EQ(loans[1].remaining, 0);  // a wrong type gives the default
  EXPECT_EQ(get_total_debt(p), 180);
  EXPECT_EQ(get_weekly_loan_payments(p), 90);
}

// A loan's weeks left stand under "weeks_left", in older records under
// "weeks_remaining": either is read (the newer first), so a loaded loan keeps its
// weeks and one instalment leaves the rest of the debt standing.
TEST_F(LoansTest, SavedLoansKeepTheirWeeksUnderEitherName) {
  struct Case {
    const char* what;
    // Merged into the loan below, so a row decides which of the two names appear in the record; an
    // empty object leaves both out.
    Json weeks;  // the keys naming the weeks
    int left;
  } cases[] = {
      {"newer key", Json{{"weeks_left", 8}}, 8},
      {"older key", Json{{"weeks_remaining", 8}}, 8},
      {"both: the newer wins", Json{{"weeks_left", 5}, {"weeks_remaining", 8}}, 5},
      {"neither", Json::object(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json loan = {{"id", "mittel"}, {"name", "M"}, {"remaining", 800.0}, {"weekly_payment", 100.0}, {"original", 700}};
    loan.update(c.weeks);
    const Json doc = {{"current_week", 5},
                      {"players", Json::array({{{"name", "DJ"},
                                                {"color", "#FA4C29"},
                                                {"is_human", true},
                                                {"money", 5000},
                                                {"loans", Json::array({loan})}}})}};
    LoadedGame g = load_game_document(doc);
    // Not const here, because process_loans changes the player.
    Player& p = *g.state->players[0];
    ASSERT_EQ(p.loans.size(), 1u);
    EXPECT_EQ(p.loans[0].weeks_left, c.left);
    // The row without weeks is left out, as it has no week to count down. For the others one
    // payment turns 800 into 700, and 8 weeks left become 7, or 5 become 4.
    if (c.left > 1) {
      process_loans(p);
      ASSERT_EQ(p.loans.size(), 1u);  // not dropped as repaid
      EXPECT_EQ(p.loans[0].weeks_left, c.left - 1);
      EXPECT_DOUBLE_EQ(get_total_debt(p), 700);
    }
  }
}
