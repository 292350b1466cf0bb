// Loans: taking one, the weekly repayment and the debt totals.
#include "systems/economy/loans.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/figures.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/common/finance.h"
#include "systems/economy/loan_actions.h"

namespace mv {

namespace {
constexpr double MONEY_CRISIS_LINE = -2000.0;
}  // namespace

void to_json(Json& j, const LoanOption& o) {
  j = Json{{"id", o.id},       {"name", o.name},           {"amount", o.amount},   {"rate", o.rate},
           {"weeks", o.weeks}, {"min_stage", o.min_stage}, {"min_rep", o.min_rep}, {"desc", o.desc}};
}

namespace {

// The language key of a kind whose name the game translates; empty for the others.
std::string loan_name_key(const std::string& loan_id) {
  if (loan_id == "klein" || loan_id == "mittel") return "loan_name_" + loan_id;
  return "";
}

}  // namespace

std::vector<LoanOption> get_loan_options() {
  return {
      {"klein", t(loan_name_key("klein")), 1000, 0.08, 12, 0, 0, t("loan_quick")},
      {"mittel", t(loan_name_key("mittel")), 5000, 0.12, 24, 0, 10, t("loan_bank")},
      {"label", "LABEL ADVANCE", 15000, 0.2, 52, 2, 30, t("loan_label")},
      {"investor", "INVESTOR", 50000, 0.15, 104, 3, 50, t("investor_deal")},
  };
}

std::vector<LoanEntry> get_loans(const Player& player) { return player.loans; }

std::string loan_display_name(const LoanEntry& loan) {
  // A kind with a translated name reads in the language on show, not the one it was
  // taken in.
  if (const std::string key = loan_name_key(loan.id); !key.empty()) return t(key);
  if (!loan.name.empty()) return loan.name;
  if (!loan.id.empty()) return loan.id;
  return "Kredit";
}

namespace {

// The money log's text of a loan's rows, named as its card names it: the key of a kind
// the game translates, so the row reads in the language on show; else the card's name.
TxText loan_log_text(const LoanEntry& loan) {
  const std::string key = loan_name_key(loan.id);
  return key.empty() ? TxText(loan_display_name(loan)) : tx_key(key);
}

}  // namespace

void set_loans(Player& player, const std::vector<LoanEntry>& loans) { player.loans = loans; }

namespace {

// The kind asked for, or none.
std::optional<LoanOption> loan_kind(const std::string& loan_id) {
  for (auto& o : get_loan_options())
    if (o.id == loan_id) return o;
  return std::nullopt;
}

}  // namespace

ActionResult can_apply_for_loan(const GameState&, const Player& player, const std::string& loan_id) {
  const std::optional<LoanOption> kind = loan_kind(loan_id);
  if (!kind) return ActionResult::failure("loan_unknown");
  if (player.loans.size() >= MAX_OPEN_LOANS) return ActionResult::failure("loan_max_reached");
  for (const auto& e : player.loans)
    if (e.id == kind->id) return ActionResult::failure("loan_already_active", {{"name", kind->name}});
  if (player.stage < kind->min_stage)
    return ActionResult::failure("loan_stage_needed",
                                 {{"stage", stage_display_name(kind->min_stage)}, {"name", kind->name}});
  if (!reputation_reaches(player.reputation, kind->min_rep))
    return ActionResult::failure("loan_rep_needed", {{"rep", whole(kind->min_rep)}, {"name", kind->name}});
  return ActionResult::success("");
}

ActionResult apply_for_loan(GameState& gs, Player& player, const std::string& loan_id) {
  if (ActionResult r = can_apply_for_loan(gs, player, loan_id); !r.ok) return r;
  const std::optional<LoanOption> kind = loan_kind(loan_id);

  LoanEntry entry;
  entry.id = kind->id;
  entry.name = kind->name;
  entry.remaining = kind->total_repay();
  entry.weekly_payment = kind->weekly_payment();
  entry.weeks_left = kind->weeks;
  entry.original = kind->amount;
  player.loans.push_back(entry);

  player.money += kind->amount;
  log_transaction(player, kind->amount, TxCategory::LoanPayout, loan_log_text(entry));

  return ActionResult::success(
      "fig_loan_success",
      {{"name", kind->name}, {"amount", fmt_money(kind->amount)}, {"weekly", fmt_money(entry.weekly_payment)}},
      Changed::Money | Changed::Loans);
}

namespace {

// Money compared to the cent, so that a balance that reads like the debt covers it.
long long cents(double euros) { return std::llround(euros * 100.0); }

}  // namespace

ActionResult can_repay_loan(const GameState&, const Player& player, size_t index) {
  if (index >= player.loans.size()) return ActionResult::failure("loan_unknown");
  if (cents(player.money) < cents(player.loans[index].remaining)) return ActionResult::failure("shop_no_money_repay");
  return ActionResult::success("");
}

ActionResult repay_loan(GameState& gs, Player& player, size_t index) {
  if (ActionResult r = can_repay_loan(gs, player, index); !r.ok) return r;
  const LoanEntry loan = player.loans[index];
  const std::string name = loan_display_name(loan);
  player.money -= loan.remaining;
  // Named as its instalments are: a kind the game translates by its key.
  const std::string name_key = loan_name_key(loan.id);
  log_transaction(player, -loan.remaining, TxCategory::Loan,
                  name_key.empty() ? tx_key("tx_loan_repaid_full", {{"name", name}})
                                   : tx_key_named("tx_loan_repaid_full", "name", name_key, name));
  player.loans.erase(player.loans.begin() + static_cast<std::ptrdiff_t>(index));
  return ActionResult::success("finanzen_loan_repaid", {{"name", name}}, Changed::Money | Changed::Loans);
}

std::vector<EventNote> process_loans(Player& player) {
  std::vector<EventNote> notes;
  if (!player.loans.empty()) {
    auto loans = get_loans(player);
    std::vector<LoanEntry> still_open;
    for (auto& loan : loans) {
      // The instalment is taken even when it drives the money below zero.
      const double payment = whole_cents(std::max(0.0, std::min(loan.weekly_payment, loan.remaining)));
      player.money -= payment;
      if (payment != 0) log_transaction(player, -payment, TxCategory::Loan, loan_log_text(loan));
      loan.remaining -= payment;
      loan.weeks_left -= 1;
      if (loan.remaining <= 0.01 || loan.weeks_left <= 0)
        notes.emplace_back(t("loan_repaid_msg", {{"name", loan_display_name(loan)}}), "good");
      else
        still_open.push_back(loan);
    }
    set_loans(player, still_open);
  }
  if (player.money < MONEY_CRISIS_LINE) {
    notes.emplace_back(t("money_crisis"), "bad");
    player.reputation = std::max(0.0, player.reputation - 3);
  }
  return notes;
}

double get_total_debt(const Player& player) {
  double total = 0;
  for (const auto& e : get_loans(player)) total += e.remaining;
  return total;
}

double get_weekly_loan_payments(const Player& player) {
  double total = 0;
  for (const auto& e : get_loans(player)) total += e.weekly_payment;
  return total;
}

}  // namespace mv
