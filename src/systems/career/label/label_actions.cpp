/*
 * Turns the player and game state into display data for the distributor, demo and contract
 * sections, and carries out subscribing to and cancelling a distributor. The section builders only
 * read the player; subscribe_distributor and cancel_distributor are the two functions here that
 * change one. subscribe_refusal decides both the action and the state shown on each distributor
 * card, so the two cannot drift apart. Demos are sorted into offers, pending and rejected ones by
 * their status string, and the answers on accepting, declining, delivering or terminating are
 * fetched from the contract functions and stored in the views.
 */
#include "systems/career/label/label_actions.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/career/label/label_contract.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"

namespace mv {

namespace {

constexpr size_t SHOWN_REJECTIONS = 5;

// Both the booking in subscribe_distributor and the search in distributor_paid_this_week build
// their text here. If one of them used another key or other values, the payment would no longer be
// recognised.
TxText subscription_log(const DistributorRow& row) { return tx_key("tx_subscription", {{"name", row.name}}); }

// The result points into the catalog passed in, which must outlive it. Null without a
// subscription, and also when the stored id has no row in the catalog.
const DistributorRow* known_subscription(const std::vector<DistributorRow>& catalog, const Player& player) {
  return player.distributor ? find_row(catalog, *player.distributor) : nullptr;
}

// `found` may be null; otherwise it receives the row before any refusal is decided, and null for
// an unknown id. The first failing test gives the reason, so a locked distributor is reported as
// locked even when the money is short too.
ActionResult subscribe_refusal(const std::vector<DistributorRow>& catalog, const Player& player,
                               const std::string& dist_id, const DistributorRow** found) {
  const DistributorRow* row = find_row(catalog, dist_id);
  if (found) *found = row;
  if (!row) return ActionResult::failure("label_distributor_unknown");
  // Applies to the distributor already subscribed to as well: changing always takes a cancellation
  // first.
  if (const DistributorRow* active = known_subscription(catalog, player))
    return ActionResult::failure("label_distributor_active", {{"name", active->name}});
  if (row->min_stage > player.stage)
    return ActionResult::failure("label_distributor_locked", {{"stage", stage_display_name(row->min_stage)}});
  if (player.money < row->monthly) return ActionResult::failure("too_little_money");
  return ActionResult::success("");
}

DistributorView distributor_view(const std::vector<DistributorRow>& catalog, const DistributorRow& row,
                                 const Player& player) {
  DistributorView v;
  v.id = row.id;
  v.name = row.name;
  v.desc = loc_desc(row);
  v.monthly = row.monthly;
  v.monthly_text = fmt_money(row.monthly);
  v.royalty_pct = percent(row.royalty);
  v.playlist_pct = percent(row.playlist_chance);
  v.hype_bonus_pct = percent(row.hype_bonus);
  // For the active distributor this holds the "label_distributor_active" refusal, since the
  // subscription itself blocks a new one.
  v.can_subscribe = subscribe_refusal(catalog, player, row.id, nullptr);
  return v;
}

}  // namespace

// ---------------------------------------------------------------- sections

std::string label_section_for(const std::optional<std::string>& requested) {
  if (requested && (*requested == LABEL_SECTION_OWN_LABEL || *requested == LABEL_SECTION_CONTRACT ||
                    *requested == LABEL_SECTION_DEMO))
    return *requested;
  return LABEL_SECTION_DISTRIBUTOR;
}

int label_open_offers(const Player& player) {
  return static_cast<int>(std::count_if(player.label_demos.begin(), player.label_demos.end(),
                                        [](const LabelDemo& d) { return d.status == "offer"; }));
}

std::string label_demo_badge(const Player& player) {
  const int n = label_open_offers(player);
  return n > 0 ? t("label_badge_offers", {{"n", n}}) : std::string();
}

std::string label_contract_badge(const Player& player) {
  return active_label_contract(player) ? t("label_badge_active") : std::string();
}

// `outside` is the tone for a tier beyond 1 to 5, so each caller picks its own fallback.
Tone label_tier_tone(int tier, Tone outside) {
  switch (tier) {
    case 1:
      return Tone::Green;
    case 2:
      return Tone::Cyan;
    case 3:
      return Tone::Yellow;
    case 4:
      return Tone::Orange;
    case 5:
      return Tone::Red;
    default:
      return outside;
  }
}

Tone recoup_tone(double recoup_share) {
  if (recoup_share >= 1.0) return Tone::Green;
  return recoup_share > 0.5 ? Tone::Yellow : Tone::Orange;
}

// ---------------------------------------------------------------- distributor

DistributorSection distributor_section(const GameState&, const Player& player) {
  // Held in a local for the whole function because the row pointers below lead into it.
  const auto catalog = get_distributor_catalog();
  DistributorSection s;
  if (const DistributorRow* active = known_subscription(catalog, player)) {
    // With a known subscription the offers stay empty; the section shows either the active
    // distributor or the choice.
    s.active = distributor_view(catalog, *active, player);
    return s;
  }
  // Rows above the player's stage are left out, but those the player cannot afford stay in the
  // list and carry the refusal in can_subscribe.
  for (const DistributorRow& row : catalog)
    if (row.min_stage <= player.stage) s.offers.push_back(distributor_view(catalog, row, player));
  return s;
}

ActionResult subscribe_distributor(GameState&, Player& player, const std::string& dist_id) {
  const auto catalog = get_distributor_catalog();
  const DistributorRow* row = nullptr;
  // A success guarantees that row is set, so it is used below without a null test.
  if (ActionResult r = subscribe_refusal(catalog, player, dist_id, &row); !r.ok) return r;
  Changed changed = Changed::Career;
  // The first monthly price is due at once. A free distributor skips the booking and the Money
  // flag.
  if (row->monthly > 0) {
    player.money -= row->monthly;
    log_transaction(player, -row->monthly, TxCategory::Music, subscription_log(*row));
    changed = changed | Changed::Money;
  }
  player.distributor = row->id;
  return ActionResult::success("msg_activated", {{"name", row->name}}, changed);
}

ActionResult can_cancel_distributor(const GameState&, const Player& player) {
  // Looks at the stored id alone, not at the catalog, so a subscription whose distributor has no
  // catalog row can still be cancelled.
  if (!player.distributor || player.distributor->empty()) return ActionResult::failure("label_no_distributor");
  return ActionResult::success("");
}

ActionResult cancel_distributor(GameState& gs, Player& player) {
  if (ActionResult r = can_cancel_distributor(gs, player); !r.ok) return r;
  // Nothing is paid back: the money stays as it is, and only Career is reported as changed.
  player.distributor.reset();
  return ActionResult::success("distributor_cancelled", {}, Changed::Career).with_tone(Tone::Yellow);
}

// Finds the payment by comparing this week's transactions with the text a booking would carry.
// Category, sign, key and values must all match, so an income entry or another distributor's fee
// does not count.
bool distributor_paid_this_week(const Player& player, const DistributorRow& row) {
  const TxText text = subscription_log(row);
  return std::any_of(player.rt.week_transactions.begin(), player.rt.week_transactions.end(),
                     [&](const TransactionEntry& tx) {
                       return tx.category == TxCategory::Music && tx.amount < 0 && tx.text_key == text.key &&
                              tx.text_values == text.values;
                     });
}

// ---------------------------------------------------------------- demo section

int label_cooldown_until(const Player& player, const std::string& label_id) {
  int until = 0;
  // The last rejection in the list wins, not the latest week: entries with 20 and then 12 give 12,
  // and a last one without a cooldown gives 0. The result may lie in the past, so callers compare
  // it with the current week.
  for (const LabelDemo& d : player.label_demos)
    if (d.label_id == label_id && d.status == "rejected") until = d.cooldown_until.value_or(0);
  return until;
}

DemoSection demo_section(const GameState& gs, const Player& player) {
  DemoSection s;
  const int week = gs.current_week;
  std::vector<RejectedDemoView> rejected;
  for (size_t i = 0; i < player.label_demos.size(); ++i) {
    const LabelDemo& d = player.label_demos[i];
    const LabelRow* row = find_label(d.label_id);
    if (d.status == "offer") {
      LabelOfferView o;
      // The position in player.label_demos, not in the offers list, because accepting and
      // declining address the demo by it. It goes stale once demos are inserted or removed before
      // it.
      o.index = i;
      // A label that is not in the roster still gets its offer shown, as "?" with tier 1.
      o.label_name = row ? row->name : "?";
      o.tier = row ? row->tier : 1;
      o.tier_tone = label_tier_tone(o.tier, Tone::Green);
      o.track_title = d.track_title;
      // Terms the demo does not carry are shown with defaults: no advance, a player share of 0.4
      // and 52 weeks.
      o.advance = d.advance.value_or(0);
      o.player_pct = percent(d.player_royalty.value_or(0.4));
      o.weeks = d.duration_weeks.value_or(52);
      o.can_accept = can_accept_label_offer(gs, player, i);
      o.can_decline = can_decline_label_offer(gs, player, i);
      s.offers.push_back(std::move(o));
    } else if (d.status == "pending") {
      // Weeks until the answer: 3 for response week 13 in week 10, and 0 rather than a negative
      // number once that week has passed.
      s.pending.push_back({d.label_name, d.track_title, std::max(0, d.response_week - week)});
    } else if (d.status == "rejected") {
      RejectedDemoView r{d.label_name, d.track_title, std::nullopt};
      // Set only while the cooldown still runs; in the week it names, the label is open again.
      if (const int until = d.cooldown_until.value_or(0); until > week) r.cooldown_week = until;
      rejected.push_back(std::move(r));
    }
  }
  // Keeps the end of the list: of 7 rejections the first 2 are skipped. The comparison comes first
  // because the unsigned subtraction would wrap around with fewer than five.
  const size_t skip = rejected.size() > SHOWN_REJECTIONS ? rejected.size() - SHOWN_REJECTIONS : 0;
  s.rejections.assign(rejected.begin() + static_cast<std::ptrdiff_t>(skip), rejected.end());

  for (const auto& tr : player.tracks) {
    if (!tr || tr->released) continue;
    s.tracks.push_back({tr->title, percent(tr->quality), percent(tr->hype)});
  }

  s.sent_this_week = demos_sent_this_week(gs, player);
  s.limit_reached = s.sent_this_week >= DEMOS_PER_WEEK;
  for (const LabelRow& row : LABEL_ROSTER()) {
    DemoLabelChoice c;
    c.label_id = row.id;
    c.name = row.name;
    c.tier = row.tier;
    c.advance_min = row.advance_min;
    c.advance_max = row.advance_max;
    c.needed_stage = label_tier_stage(row.tier);
    // Tested before the stage, so a label that is both cooling down and out of reach shows the
    // cooldown. Until week 20 in week 17 gives 3 weeks.
    if (const int until = label_cooldown_until(player, row.id); until > week) {
      c.state = DemoLabelChoice::State::Cooldown;
      c.cooldown_weeks = until - week;
      c.text = t("label_choice_cooldown", {{"label", row.name}, {"weeks", c.cooldown_weeks}});
    } else if (player.stage < c.needed_stage) {
      c.state = DemoLabelChoice::State::Locked;
      c.text = t("label_choice_locked", {{"label", row.name}, {"stage", stage_display_name(c.needed_stage)}});
    } else {
      c.text = t("label_choice_open", {{"label", row.name},
                                       {"tier", row.tier},
                                       {"min", fmt_money(static_cast<double>(row.advance_min))},
                                       {"max", fmt_money(static_cast<double>(row.advance_max))}});
      // One open label is enough, whether or not this week's demo limit is reached; that is kept
      // apart in limit_reached.
      s.any_available = true;
    }
    s.labels.push_back(std::move(c));
  }
  return s;
}

// ---------------------------------------------------------------- contract section

std::optional<ContractView> contract_view(const GameState& gs, const Player& player) {
  const LabelContract* c = active_label_contract(player);
  if (!c) return std::nullopt;
  ContractView v;
  v.label_name = c->label_name;
  v.tier = c->tier;
  v.tier_tone = label_tier_tone(c->tier, Tone::Cyan);
  v.label_pct = percent(c->royalty_cut);
  v.player_pct = percent(1.0 - c->royalty_cut);
  v.weeks_remaining = c->weeks_remaining();
  v.advance = c->advance;
  v.recouped = c->advance_recouped;
  // An advance of 5000 with 2000 recouped leaves 3000 open and a share of 0.4. Recouping more than
  // the advance gives 0 open, not a negative sum.
  v.open = std::max(0.0, static_cast<double>(c->advance) - c->advance_recouped);
  // A contract without an advance counts as fully recouped, which also avoids dividing by zero.
  v.recoup_share = c->advance > 0 ? std::min(1.0, c->advance_recouped / static_cast<double>(c->advance)) : 1.0;
  v.recoup_tone = recoup_tone(v.recoup_share);
  v.clauses = c->clauses;
  // Works on the view's copy, so the text stored in the contract stays untouched.
  for (ContractClause& k : v.clauses) k.text = clause_text(k);  // in the language on show
  v.penalty = termination_penalty(player);
  // The deadline is a game week, and signing week plus active weeks is where the contract stands
  // now: deadline 30, signed in 10 and active for 15 leaves 5. The result goes negative once the
  // deadline is past.
  if (c->album_deadline) v.album_weeks_left = *c->album_deadline - (c->signed_week + c->weeks_active);
  const AlbumState album = album_state(*c, player.finance_history);
  v.album_settled = album == AlbumState::Delivered || album == AlbumState::Missed;
  // Until the album is delivered or missed, status text and tone are left unset.
  if (v.album_settled) {
    const bool missed = album == AlbumState::Missed;
    v.album_status = t(missed ? "label_album_missed_state" : "label_album_done");
    v.album_status_tone = missed ? Tone::Red : Tone::Green;
  }
  v.can_deliver_album = can_deliver_label_album(gs, player);
  v.can_terminate = can_terminate_label_contract(gs, player);
  return v;
}

}  // namespace mv
