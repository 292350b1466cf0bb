/*
 * Turns the state left by the weekly step into the lists of the week summary, then into finished
 * text. build_week_summary takes the human's runtime records, the week result and the rivals'
 * results and passes them to the row builders, which choose labels, tones and amounts.
 * week_summary_view later formats that summary without going back to the game state, so the
 * figures stay as they were when it was built. Labels and effect sentences are translated while
 * building, most amounts and headings in the view. The gig sentences draw on the shared random
 * generator, so building twice can word the same gig differently.
 */
#include "systems/week/week_summary.h"

#include <algorithm>
#include <cmath>

#include "base/console.h"
#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/career/dashboard.h"
#include "systems/career/network.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/value_tones.h"
#include "systems/week/finance_preview.h"

namespace mv {

namespace {

// A gig result that names no capacity counts as a mid-size room.
constexpr int64_t DEFAULT_CAPACITY = 200;
// The line is inclusive: a rival at exactly 60 already gets the red burnout line on the card.
constexpr int RIVAL_BURNOUT_LINE = 60;

// The comparison is exact, so a result outside these three words falls through to white.
// summary_gig fills in a missing result first, which is why an empty one shows as cyan "OK" and
// not as white.
Tone result_tone(const std::string& result) {
  if (result == "GREAT") return Tone::Green;
  if (result == "OK") return Tone::Cyan;
  if (result == "BAD") return Tone::Red;
  return Tone::White;
}

// Counts the contacts already unlocked, for the networking row of the plan. A player without a
// network counts as having none.
int active_contacts(Player& p) {
  try {
    const NetworkSystem* network = get_network(p);
    if (!network) return 0;
    return static_cast<int>(
        std::count_if(network->npcs.begin(), network->npcs.end(), [](const NPC& n) { return n.unlocked; }));
  } catch (const std::exception&) {
    // A failed lookup costs the row its contact count, not the whole summary.
    return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- gigs

std::string gig_narrative(int64_t capacity, double crowd) {
  // The keys are named here in full so the language check finds every one.
  std::string atmosphere;
  // Both bounds are exclusive: a room for 199 is small, one for 200 is already mid-size. That is
  // also where DEFAULT_CAPACITY lands. Whichever branch is taken draws one number, and the crowd
  // part below draws one more.
  if (capacity < 200)
    atmosphere = rng().randint(1, 2) == 1 ? t("gig_atmo_small_1") : t("gig_atmo_small_2");
  else if (capacity < 600)
    atmosphere = rng().randint(1, 2) == 1 ? t("gig_atmo_mid_1") : t("gig_atmo_mid_2");
  else
    atmosphere = rng().randint(1, 2) == 1 ? t("gig_atmo_large_1") : t("gig_atmo_large_2");
  std::string crowd_text;
  // The branches run from the highest score down, so 0.75 counts as great and 0.45 as ok. A score
  // that is not a number fails both comparisons and ends in the bad texts.
  if (crowd >= 0.75)
    crowd_text = rng().randint(1, 2) == 1 ? t("gig_crowd_great_1") : t("gig_crowd_great_2");
  else if (crowd >= 0.45)
    crowd_text = rng().randint(1, 2) == 1 ? t("gig_crowd_ok_1") : t("gig_crowd_ok_2");
  else
    crowd_text = rng().randint(1, 2) == 1 ? t("gig_crowd_bad_1") : t("gig_crowd_bad_2");
  return atmosphere + " " + crowd_text;
}

SummaryGig summary_gig(const GigResult& r) {
  SummaryGig g;
  g.venue = r.venue.empty() ? std::string("?") : r.venue;
  // Set before the tone is derived, so that the tone always matches the result shown.
  g.result = r.result.empty() ? std::string("OK") : r.result;
  g.tone = result_tone(g.result);
  g.fans_gain = r.fans_gain;
  g.fee = r.fee;
  g.hardcore_gain = r.hardcore_gain;
  // The sentences are decoration. If making them throws, the error is logged, the narrative stays
  // empty and the gig keeps its figures.
  try {
    g.narrative = gig_narrative(r.capacity.value_or(DEFAULT_CAPACITY), r.crowd_score);
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[WeekSummary] ") + e.what());
  }
  return g;
}

// ---------------------------------------------------------------- plan

std::vector<SummaryPlanRow> plan_rows(const Player& p, int contacts) {
  const WeekPlan& plan = p.active_plan();
  // Burnout zeroes the gains below and gives five of the six rows the same red text. The rest row
  // has no such case, because its risk still matters then.
  const bool out = p.is_burned_out;
  const int d = plan.djing, pr = plan.production, n = plan.networking, s = plan.social, b = plan.business,
            r = plan.rest;
  // Gains are rounded to one decimal: 12 hours of djing give 0.72, shown as 0.7. At the lower
  // limits, 5 hours give 0.3 and 10 hours of production 0.5, so a gain above 0 also tells the rows
  // below that the limit was reached.
  const double dj_gain = out || d < 5 ? 0.0 : round_half_even(d * 0.06, 1);
  const double prod_gain = out || pr < 10 ? 0.0 : round_half_even(pr * 0.05, 1);
  // Two points an hour, capped at 40 from 20 hours on. The row shows it from 4 hours, the same
  // limit plan_reputation uses in the weekly step.
  const int net_bonus = out ? 0 : std::min(40, n * 2);
  // What the step's training brought; the plan's estimate only before any step ran.
  const int64_t fans = out                       ? 0
                       : p.rt.social_fans_gained ? *p.rt.social_fans_gained
                       : s < 3                   ? 0
                                                 : whole(s * 15 * (1 + p.reputation / 200.0));
  // Three hours give 2.4, rounded to 2, so reaching the limit is enough to get the green row.
  const int64_t biz = out || b < 3 ? 0 : whole(round_half_even(b * 0.8));
  const int risk = p.burnout_risk;

  const std::string no_effect = t("wsum_burnout_no_effect");
  std::vector<SummaryPlanRow> rows;
  auto row = [&](const char* label_key, int hours, std::string effect, Tone tone) {
    rows.push_back(SummaryPlanRow{t(label_key), hours, std::move(effect), tone});
  };

  // Djing borrows production's low text and swaps the limit in it. This works only while the
  // translated text spells the limit as "10h"; other wording would pass through unchanged.
  if (out)
    row("wsum_djing", d, no_effect, Tone::Red);
  else if (dj_gain > 0)
    row("wsum_djing", d, t("wsum_djing_effect", {{"v", fmt_decimal(dj_gain, 1)}}), Tone::Green);
  else
    row("wsum_djing", d, replace_all(t("wsum_prod_low"), "10h", "5h"), Tone::Gray2);

  if (out)
    row("wsum_production", pr, no_effect, Tone::Red);
  else if (prod_gain > 0)
    row("wsum_production", pr, t("wsum_prod_effect", {{"v", fmt_decimal(prod_gain, 1)}}), Tone::Green);
  else
    row("wsum_production", pr, t("wsum_prod_low"), Tone::Yellow);

  if (out)
    row("wsum_networking", n, no_effect, Tone::Red);
  else if (n >= 4)
    row("wsum_networking", n, t("wsum_net_effect", {{"contacts", contacts}, {"bonus", net_bonus}}), Tone::Green);
  else
    row("wsum_networking", n, t("wsum_net_low"), Tone::Gray2);

  // The viral figure is 1.5 per hour up to 25, so 10 hours show 15.0 and the cap holds from 17
  // hours. When no fans came, an idle week is told apart from a plan with too few hours.
  if (out)
    row("wsum_social", s, no_effect, Tone::Red);
  else if (fans > 0)
    row("wsum_social", s,
        t("wsum_social_effect", {{"fans", fmt_count(fans)}, {"viral", fmt_decimal(std::min(25.0, s * 1.5), 1)}}),
        Tone::Green);
  else if (p.rt.social_week_idle)
    row("wsum_social", s, t("fig_wsum_social_idle"), Tone::Yellow);
  else
    row("wsum_social", s, t("wsum_social_low"), Tone::Gray2);

  if (out)
    row("wsum_business", b, no_effect, Tone::Red);
  else if (biz > 0)
    row("wsum_business", b, t("wsum_biz_effect", {{"v", static_cast<long long>(biz)}}), Tone::Green);
  else
    row("wsum_business", b, t("wsum_biz_low"), Tone::Gray2);

  // Rest that did its work still names a high risk, so the line takes the risk's tone.
  if (r >= 40)
    row("wsum_rest", r, t("wsum_rest_vacation", {{"risk", risk}}), burnout_tone(risk));
  else if (r >= 10)
    row("wsum_rest", r, t("wsum_rest_good", {{"delta", fmt_decimal(r * 0.5, 1)}, {"risk", risk}}), burnout_tone(risk));
  else
    row("wsum_rest", r, t("wsum_rest_warn", {{"risk", risk}}), Tone::Red);
  return rows;
}

// ---------------------------------------------------------------- money

namespace {

// The summary's own row for a movement, by its category and direction; none for a
// category shown under its own name. Software goes by its category's name: one row
// holds the month's subscriptions and a program bought outright alike.
const char* summary_row_key(TxCategory category, bool income) {
  // The direction is checked first because a category can stand on both sides: Label money coming
  // in and Label money going out get different rows.
  if (income) {
    switch (category) {
      case TxCategory::Gig:
        return "wsum_income_gigs";
      // Track and Streaming share a key, so money_rows adds them into one row.
      case TxCategory::Track:
      case TxCategory::Streaming:
        return "wsum_income_streaming";
      case TxCategory::Resident:
        return "wsum_income_resident";
      case TxCategory::Merch:
        return "wsum_income_merch";
      case TxCategory::Remix:
        return "wsum_income_remix";
      case TxCategory::Event:
        return "event_profit_finance";
      case TxCategory::Label:
        return "wsum_income_label";
      case TxCategory::Bonus:
        return "wsum_income_bonus";
      default:
        return nullptr;
    }
  }
  switch (category) {
    case TxCategory::Rent:
      return "wsum_costs_rent";
    case TxCategory::Label:
      return "wsum_costs_label";
    // Just rent and label costs have a key of their own here. Other costs return null, and
    // money_rows then asks transaction_category_label for the name.
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<SummaryMoneyRow> money_rows(const std::vector<TransactionEntry>& moves) {
  // Summed by row, income rows first, each side in the order its rows first appear.
  std::vector<SummaryMoneyRow> income, costs;
  for (const TransactionEntry& tx : moves) {
    // A single amount that is not finite would spoil its row's sum and the net, and a zero would
    // open an empty row.
    if (!std::isfinite(tx.amount) || tx.amount == 0.0) continue;
    const bool in = tx.amount > 0;
    const char* key = summary_row_key(tx.category, in);
    const std::string label = key ? t(key) : transaction_category_label(tx);
    auto& side = in ? income : costs;
    // Rows are matched by translated label, not by category, so categories with the same label on
    // one side merge. Gigs of 300 and 200 with a rent of -400 give an income row of 500 and a cost
    // row of 400.
    auto it = std::find_if(side.begin(), side.end(), [&](const SummaryMoneyRow& r) { return r.label == label; });
    if (it == side.end())
      side.push_back(SummaryMoneyRow{label, std::abs(tx.amount), in});
    else
      it->amount += std::abs(tx.amount);
  }
  income.insert(income.end(), costs.begin(), costs.end());
  return income;
}

WeekMoney week_money(const std::vector<TransactionEntry>& moves, std::optional<double> start_money, double money) {
  WeekMoney out;
  out.rows = money_rows(moves);
  // Rows hold absolute amounts, so the sign has to come back from the income flag.
  for (const SummaryMoneyRow& r : out.rows) out.net += r.income ? r.amount : -r.amount;
  // Without a finite starting amount there is nothing to compare with, and the net stays the sum
  // of the rows.
  if (start_money && std::isfinite(*start_money)) {
    const double change = money - *start_money;
    // What moved the money without an entry of its own still shows, so that the rows
    // add up to the change.
    const double rest = round_half_even(change - out.net, 2);
    // With 1000 at the start, 1150 now and rows adding up to 100, this row holds 50 as income and
    // the net becomes 150. Rounding to cents keeps floating-point residue from making a row.
    if (rest != 0.0) out.rows.push_back(SummaryMoneyRow{t("wsum_money_other"), std::abs(rest), rest > 0});
    out.net = change;
  }
  return out;
}

// ---------------------------------------------------------------- fans

std::vector<SummaryFanRow> fan_rows(const Player& p) {
  std::vector<SummaryFanRow> rows;
  // Without a snapshot a change cannot be told from the total, so no rows are made.
  if (!p.rt.fans_snapshot) return rows;
  const FanSnapshot& before = *p.rt.fans_snapshot;
  const FanSegments shown = shown_fan_segments(p);
  // Pairs each segment's old count with its present one. The order here is the order of the rows,
  // and the initialisers must follow the order of the fields.
  const struct {
    int64_t before;
    const char* label;
    Tone tone;
    int64_t now;
  } segments[] = {
      {before.hardcore, "fanbase_hardcore_label", Tone::Red, shown.hardcore},
      {before.regular, "fanbase_regular_label", Tone::Yellow, shown.regular},
      {before.casual, "fanbase_casual_label", Tone::Cyan, shown.casual},
  };
  for (const auto& s : segments) {
    const int64_t change = s.now - s.before;
    if (change != 0) rows.push_back(SummaryFanRow{t(s.label), s.tone, change, s.now});
  }
  return rows;
}

// ---------------------------------------------------------------- rivals

SummaryRival rival_card(const Player& rival, const WeekResult* result) {
  SummaryRival card;
  card.name = rival.name;
  card.stage = rival.stage;
  card.fans = rival.total_fans();
  card.money = rival.money;
  // A named object, because r may refer to it until the card is finished.
  const WeekResult empty;
  const WeekResult& r = result ? *result : empty;
  // Stands in when the result's actions are not a JSON object, so the lookups below always work on
  // one.
  static const Json no_actions = Json::object();
  const Json& a = r.ai_actions.is_object() ? r.ai_actions : no_actions;
  auto line = [&card](std::string text, Tone tone) { card.lines.push_back(SummaryLine{std::move(text), tone}); };

  if (const int64_t gigs = jint(a, "gigs"); gigs > 0) {
    std::string text = "🎛  " + t("week_rival_gig", {{"n", static_cast<long long>(gigs)}});
    // The amount is left out when it comes to 0 in whole euros; the number of gigs still shows.
    if (const int64_t income = whole(jdouble(a, "gig_income")); income != 0)
      text += " · " + fmt_money_change(static_cast<double>(income));
    line(text, Tone::Yellow);
  }
  if (const int64_t n = jint(a, "tracks_bought"); n > 0)
    line("🛒  " + t("week_rival_bought", {{"n", static_cast<long long>(n)}}), Tone::Cyan);
  if (const int64_t n = jint(a, "tracks_produced"); n > 0)
    line("🎵  " + t("week_rival_produced", {{"n", static_cast<long long>(n)}}), Tone::Cyan);
  if (r.finance.track_income > 0)
    line(t("week_rival_streaming", {{"amount", fmt_money(static_cast<double>(whole(r.finance.track_income)))}}),
         Tone::Gray3);
  if (const std::string club = jstr(a, "new_resident"); !club.empty())
    line("🏠  " + t("week_rival_resident") + ": " + club, Tone::Green);
  // The stage check writes a rival's rise into its week result, as it does the human's.
  if (r.stage_up)
    line("⬆  " + t("week_rival_stage_up") + t("wsum_to_stage", {{"stage", stage_display_name(r.stage_up->new_stage)}}),
         Tone::Orange);
  if (rival.burnout_risk >= RIVAL_BURNOUT_LINE) line(t("week_rival_burnout", {{"pct", rival.burnout_risk}}), Tone::Red);
  // Has to stay the last check: it sees whether any line above was added, and it keeps the list
  // from being empty. A burnout warning alone is enough to suppress it.
  if (card.lines.empty()) line("  " + t("week_rival_idle"), Tone::Gray3);
  return card;
}

// ---------------------------------------------------------------- the whole
// summary

WeekSummary build_week_summary(const GameState& gs, Player& p, const WeekResult& result, const WeekResults& all,
                               int week_in_year, int year) {
  WeekSummary s;
  s.week_in_year = week_in_year;
  s.year = year;
  for (const GigResult& gig : p.rt.last_gig_results) s.gigs.push_back(summary_gig(gig));
  s.plan = plan_rows(p, active_contacts(p));
  // The net compares the week's start with the money held now, so money that moves between the
  // step and this call ends up in it too.
  WeekMoney money = week_money(p.rt.last_week_moves, p.rt.last_week_start_money, p.money);
  s.money = std::move(money.rows);
  s.net = money.net;
  s.fans = fan_rows(p);
  s.churn_hint = p.is_burned_out && !s.fans.empty();
  for (const EventNote& e : result.events) {
    // Events without text are skipped before the limit is tested, so they do not use up one of the
    // ten places.
    if (e.text.empty()) continue;
    const Tone tone = e.type == "good" ? Tone::Green : e.type == "bad" ? Tone::Red : Tone::Gray3;
    s.events.push_back(SummaryLine{"• " + e.text, tone});
    if (s.events.size() == SUMMARY_EVENTS_MAX) break;
  }
  // Results are looked up by player name. A rival without one passes null, and rival_card then
  // shows what the player record alone can tell.
  for (const auto& player : gs.players)
    if (player && !player->is_human) s.rivals.push_back(rival_card(*player, all.find(player->name)));
  return s;
}

// ---------------------------------------------------------------- as shown

std::string signed_grouped(int64_t n) { return (n > 0 ? "+" : "") + fmt_count(n); }

WeekSummaryView week_summary_view(const WeekSummary& s) {
  WeekSummaryView v;
  v.week_in_year = s.week_in_year;
  v.year = s.year;
  v.title = t("wsum_title", {{"week", s.week_in_year}});
  v.header = t("week_header", {{"wiy", s.week_in_year}, {"yr", s.year}});
  for (const SummaryGig& g : s.gigs) {
    SummaryGigView gv;
    gv.venue = g.venue;
    gv.rating = gig_rating_text(g.result);
    gv.tone = g.tone;
    gv.fans = t("wsum_gig_fans", {{"n", fmt_count(g.fans_gain)}});
    gv.fee = fmt_money_change(static_cast<double>(g.fee));
    gv.narrative = g.narrative;
    if (g.hardcore_gain > 0)
      gv.hardcore = "❤️  +" + std::to_string(g.hardcore_gain) + " " + t("fanbase_hardcore_label") + " " +
                    t("wsum_hardcore_from_gig");
    v.gigs.push_back(std::move(gv));
  }
  // Zero hours show as a dash and mark the row idle, while the effect text stays.
  for (const SummaryPlanRow& r : s.plan)
    v.plan.push_back({r.label, r.hours ? std::to_string(r.hours) + "h" : "—", r.hours == 0, r.effect, r.tone});
  for (const SummaryMoneyRow& r : s.money)
    v.money.push_back({r.label, fmt_money_change(r.income ? r.amount : -r.amount), r.income ? Tone::Green : Tone::Red});
  v.net = fmt_money_change(s.net);
  // A net of exactly 0 counts as green.
  v.net_tone = s.net >= 0 ? Tone::Green : Tone::Red;
  // fan_rows leaves out segments without a change, so the change here is a gain or a loss and two
  // tones are enough.
  for (const SummaryFanRow& f : s.fans)
    v.fans.push_back(
        {f.label, f.tone, signed_grouped(f.change), f.change > 0 ? Tone::Green : Tone::Red, "→ " + fmt_fans(f.now)});
  v.churn_hint = s.churn_hint;
  v.events_heading = t("week_ergebnis_title", {{"week", s.week_in_year}});
  v.events = s.events;
  for (const SummaryRival& r : s.rivals)
    v.rivals.push_back({r.name, t("wsum_rival_stage", {{"stage", stage_display_name(r.stage)}}),
                        t("wsum_rival_fans", {{"fans", fmt_count(r.fans)}}),
                        fmt_money(static_cast<double>(whole(r.money))), r.lines});
  return v;
}

}  // namespace mv
