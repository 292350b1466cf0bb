// Loans: taking one, the weekly repayment and the debt totals.
#include "systems/loans.h"

#include <algorithm>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/finance.h"

namespace mv {

namespace {
constexpr size_t MAX_OPEN_LOANS = 3;
constexpr double MONEY_CRISIS_LINE = -2000.0;
}  // namespace

void to_json(Json& j, const LoanOption& o) {
  j = Json{{"id", o.id},       {"name", o.name},           {"amount", o.amount},   {"rate", o.rate},
           {"weeks", o.weeks}, {"min_stage", o.min_stage}, {"min_rep", o.min_rep}, {"desc", o.desc}};
}

void to_json(Json& j, const LoanEntry& e) {
  j = Json{{"id", e.id},
           {"name", e.name},
           {"remaining", e.remaining},
           {"weekly_payment", e.weekly_payment},
           {"weeks_left", e.weeks_left},
           {"original", e.original}};
}

// The entry is reset first, so a value that is no object leaves the defaults and nothing of an
// earlier content.
void from_json(const Json& j, LoanEntry& e) {
  e = LoanEntry{};
  if (!j.is_object()) return;
  e.id = jstr(j, "id");
  e.name = jstr(j, "name");
  e.remaining = jdouble(j, "remaining");
  // Older records name the instalment "weekly".
  e.weekly_payment = j.contains("weekly_payment") ? jdouble(j, "weekly_payment") : jdouble(j, "weekly");
  // Clamped while still 64 bits wide, so a huge stored number cannot wrap when narrowed to int.
  e.weeks_left = static_cast<int>(std::clamp<int64_t>(jint(j, "weeks_left"), -100000, 100000));
  e.original = jdouble(j, "original");
}

// Built anew on each call, so the translated names follow the language of that moment.
std::vector<LoanOption> get_loan_options() {
  return {
      {"klein", t("loan_name_klein"), 1000, 0.08, 12, 0, 0, t("loan_quick")},
      {"mittel", t("loan_name_mittel"), 5000, 0.12, 24, 0, 10, t("loan_bank")},
      {"label", "LABEL ADVANCE", 15000, 0.2, 52, 2, 30, t("loan_label")},
      {"investor", "INVESTOR", 50000, 0.15, 104, 3, 50, t("investor_deal")},
  };
}

// Reads stored data leniently: a missing or non-list value gives no loans, and items that are no
// objects are skipped.
std::vector<LoanEntry> get_loans(const Player& player) {
  std::vector<LoanEntry> out;
  if (!player.loans || !player.loans->is_array()) return out;
  for (const auto& j : *player.loans)
    if (j.is_object()) out.push_back(j.get<LoanEntry>());
  return out;
}

// Replaces the whole stored list. Records read by get_loans and written back here therefore carry
// the current key names.
void set_loans(Player& player, const std::vector<LoanEntry>& loans) {
  Json list = Json::array();
  for (const auto& e : loans) list.push_back(e);
  player.loans = std::move(list);
}

// All checks come before the first change to the player, so a refusal leaves loans and money as
// they were.
std::pair<bool, std::string> apply_for_loan(Player& player, const std::string& loan_id) {
  const auto options = get_loan_options();
  const LoanOption* kind = nullptr;
  for (const auto& o : options)
    if (o.id == loan_id) kind = &o;
  if (!kind) return {false, t("loan_unknown")};

  auto loans = get_loans(player);
  if (loans.size() >= MAX_OPEN_LOANS) return {false, t("loan_max_reached")};
  for (const auto& e : loans)
    if (e.id == kind->id) return {false, t("loan_already_active", {{"name", kind->name}})};
  if (player.stage < kind->min_stage)
    return {false, t("loan_stage_needed", {{"stage", kind->min_stage}, {"name", kind->name}})};
  if (player.reputation < kind->min_rep)
    return {false, t("loan_rep_needed", {{"rep", whole(kind->min_rep)}, {"name", kind->name}})};

  LoanEntry entry;
  entry.id = kind->id;
  // The name is stored as text, so an open loan keeps the language it was taken in.
  entry.name = kind->name;
  entry.remaining = kind->total_repay();
  entry.weekly_payment = kind->weekly_payment();
  entry.weeks_left = kind->weeks;
  // The original is the sum paid out, while the remaining debt starts at the total to repay.
  entry.original = kind->amount;
  loans.push_back(entry);
  set_loans(player, loans);

  player.money += kind->amount;
  log_transaction(player, kind->amount, t("fin_col_kredite"), kind->name);

  return {true, t("loan_success",
                  {{"name", kind->name}, {"amount", whole(kind->amount)}, {"weekly", fixed(entry.weekly_payment, 0)}})};
}

// Takes one instalment from each open loan, keeps the unfinished ones and then checks for a money
// crisis. Each call counts as one week, so it must run once per week.
std::vector<EventNote> process_loans(Player& player) {
  std::vector<EventNote> notes;
  if (player.loans) {
    auto loans = get_loans(player);
    std::vector<LoanEntry> still_open;
    for (auto& loan : loans) {
      // The instalment is taken even when it drives the money below zero.
      const double payment = std::max(0.0, std::min(loan.weekly_payment, loan.remaining));
      // The instalment is capped at the rest of the debt: with 90 due and 50 remaining, 50 is
      // taken and the loan closes. The outer bound keeps a negative stored value from paying the
      // player.
      player.money -= payment;
      if (payment != 0) log_transaction(player, -payment, "Kredit", loan.name);
      loan.remaining -= payment;
      loan.weeks_left -= 1;
      // The small tolerance closes a loan whose rest is only a floating-point residue.
      if (loan.remaining <= 0.01 || loan.weeks_left <= 0)
        notes.emplace_back(t("loan_repaid_msg", {{"name", loan.name}}), "good");
      else
        still_open.push_back(loan);
    }
    set_loans(player, still_open);
  }
  // Checked after the instalments and also without loans: money of -1950 less a payment of 90 is
  // -2040 and costs 3 reputation, but never below 0.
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

// Adds the full instalments, so a loan in its last week may really take less, as process_loans
// caps the payment at the remaining debt.
double get_weekly_loan_payments(const Player& player) {
  double total = 0;
  for (const auto& e : get_loans(player)) total += e.weekly_payment;
  return total;
}

}  // namespace mv
