#include "systems/week/finance_preview.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/figures.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/track_week.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/residency/residency.h"
#include "systems/common/finance.h"
#include "systems/economy/loans.h"
#include "systems/economy/shop_actions.h"
#include "systems/economy/track_income.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/bookings.h"
#include "systems/music/remix.h"
#include "systems/week/week_finance.h"
#include "systems/week/weekly_step.h"
#include "systems/world/travel.h"

namespace mv {

namespace {

class Lines {
 public:
  void add(const std::string& description, double amount, TxCategory category, bool booked = false) {
    if (!std::isfinite(amount) || amount == 0.0) return;
    lines_.push_back(PreviewLine{utf8_elide(description, PREVIEW_DESCRIPTION_MAX), amount, category, booked});
  }
  const std::vector<PreviewLine>& all() const { return lines_; }

 private:
  std::vector<PreviewLine> lines_;
};

std::string upper_or_unknown(const std::string& id) { return id.empty() ? "?" : to_upper(id); }

void gig_lines(Lines& out, const GameState& gs, const Player& p) {
  for (const BookingOffer& o : read_offers(p))
    if (is_offer_due(o, gs.current_week)) {
      // A gig the player will not be in town for is a no-show: its penalty, not its fee.
      if (gig_reached(p, o))
        out.add(t("preview_gig", {{"venue", offer_venue_name(o)}}), static_cast<double>(o.fee), TxCategory::Gig);
      else
        out.add(t("preview_gig_no_show", {{"venue", offer_venue_name(o)}}), -static_cast<double>(no_show_penalty(o)),
                TxCategory::Gig);
    }
}

void logged_lines(Lines& out, const Player& p) {
  // The gig lines above stand for the week's gigs.
  const auto software = shared_software_catalog();
  for (const TransactionEntry& tx : p.rt.week_transactions)
    if (tx.category != TxCategory::Gig) out.add(shown_transaction_text(tx, *software), tx.amount, tx.category, true);
}

void streaming_lines(Lines& out, const GameState& gs, const Player& p) {
  // The tracks' income by the weekly step's own rule, its stream draw at its mean:
  // an expectation, and named as one.
  out.add(t("preview_streaming_expected"), expected_track_income(gs, p), TxCategory::Streaming);

  // The remixes' share as the remix module expects it: the mean of the weekly
  // draw, without drawing (the streaming itself is drawn once, in the week).
  for (const RemixOffer& remix : p.completed_remixes) {
    const std::string name = t("preview_remix", {{"artist", remix.artist}, {"track", remix.track_name}});
    out.add(name, expected_remix_streaming(remix, p), TxCategory::Streaming);
  }
}

void income_lines(Lines& out, const Player& p) {
  if (p.merch_unlocked) out.add(t("preview_merch"), p.merch_income_weekly, TxCategory::Merch);
  out.add(t("preview_weekly_bonus"), p.weekly_income_bonus.value_or(0.0), TxCategory::Bonus);
  // The same contracts and fees the weekly step pays.
  const size_t clubs = get_resident_contracts(p).size();
  if (clubs > 0) out.add(t("preview_resident", {{"n", clubs}}), weekly_resident_fees(p), TxCategory::Resident);
}

void month_end_lines(Lines& out, const GameState& gs, const Player& p) {
  out.add(t("preview_rent"), -month_rent(p, gs.current_year()), TxCategory::Rent);
  // The same table and rule the weekly step charges by.
  out.add(t("preview_software"), -software_subscriptions_due(p, *shared_software_catalog()), TxCategory::Subscription);
}

void loan_lines(Lines& out, const Player& p) {
  // What the weekly step takes from each loan: its instalment, never more than
  // it still owes.
  const std::vector<LoanEntry> loans = get_loans(p);
  double sum = 0.0;
  for (const LoanEntry& loan : loans) sum += std::max(0.0, std::min(loan.weekly_payment, loan.remaining));
  out.add(t("preview_loans", {{"n", static_cast<unsigned long>(loans.size())}}), -sum, TxCategory::LoanRate);
}

void travel_lines(Lines& out, const GameState& gs, const Player& p) {
  try {
    // The stay the week's charge takes: where the player is once this week's journeys
    // have arrived, not where the player stands now.
    const WeekStay stay = week_stay(p, gs.current_week);
    if (stay.hotel_cost > 0)
      out.add(t("preview_hotel", {{"city", upper_or_unknown(stay.city_id)}}), -stay.hotel_cost, TxCategory::Travel);
  } catch (const std::exception&) {
    // No hotel line: the preview is an estimate and must open all the same.
  }

  for (const SecondHome& home : p.second_homes)
    if (home.weekly_rent > 0)
      out.add(t("preview_second_home", {{"city", upper_or_unknown(home.city_id)}}), -home.weekly_rent,
              TxCategory::Rent);

  // The coming step completes every planned journey whose arrival week has come
  // and charges its fare then: those are this week's journeys.
  for (const TravelPlan& trip : p.travel_plan) {
    if (!trip.planned() || trip.arrive_week > gs.current_week) continue;
    const int64_t fare = journey_fare(p, trip);
    if (fare > 0)
      out.add(t("preview_trip", {{"city", upper_or_unknown(trip.destination)}}), -static_cast<double>(fare),
              TxCategory::Travel);
  }
}

void distributor_line(Lines& out, const Player& p) {
  // The weekly step's own rule: a month paid on subscribing this week is not due again.
  const auto catalog = shared_distributor_catalog();
  if (const DistributorRow* row = distributor_due(p, *catalog))
    out.add(t("preview_distributor", {{"name", row->name}}), -row->monthly, TxCategory::Subscription);
}

}  // namespace

double expected_track_income(const GameState& gs, const Player& p) {
  const double mult = track_stream_mult(p);
  double income = 0.0;
  for (const auto& track : p.tracks)
    if (track && track->released) income += expected_track_week_earnings(*track, gs.current_week) * std::max(1.0, mult);
  if (p.stream_cut > 0 && p.stream_cut_weeks > 0) income -= income * p.stream_cut;
  if (const LabelContract* contract = active_label_contract(p)) income = contract_player_share(*contract, income);
  return whole_cents(income);
}

FinancePreview build_finance_preview(const GameState& gs, const Player& p) {
  Lines lines;
  const bool month_end = gs.current_week_in_year() % 4 == 0;
  gig_lines(lines, gs, p);
  logged_lines(lines, p);
  streaming_lines(lines, gs, p);
  income_lines(lines, p);
  if (month_end) month_end_lines(lines, gs, p);
  loan_lines(lines, p);
  travel_lines(lines, gs, p);
  if (month_end) distributor_line(lines, p);

  FinancePreview out;
  out.week_in_year = gs.current_week_in_year();
  out.year = gs.current_year();
  out.money = p.money;
  for (const PreviewLine& line : lines.all()) {
    if (line.booked) {
      out.booked.push_back(line);
      out.booked_total += line.amount;
    } else if (line.amount > 0) {
      out.income.push_back(line);
      out.total_income += line.amount;
    } else {
      out.costs.push_back(line);
      out.total_costs += -line.amount;
    }
  }
  out.balance = out.total_income - out.total_costs;
  out.expected_money = out.money + out.balance;
  return out;
}

}  // namespace mv
