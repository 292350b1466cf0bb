/*
 * Runs the player's own record label: founding it, signing artists from demos, releasing and
 * pressing tracks, buying campaigns, and the label's week. Page actions come in pairs: a `can_`
 * check that changes nothing, and an action that repeats it, books the money and then calls a
 * mechanic that changes the label without asking. The weekly hook runs the label's tick, which
 * ticks artists, vinyl and campaigns in turn and hands back notes. Label state lives in the
 * player's `own_label`; the constant tables hold template records that are copied when bought.
 * Demo indexes stay valid only until the next weekly tick, which removes settled demos.
 */
#include "systems/career/label/own_label.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/stage_names.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/career/label/own_label_mechanics.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/game_state.h"
#include "systems/music/production_actions.h"

namespace mv {

// ---------------------------------------------------------------- tables

const std::vector<DemoArtistRow>& DEMO_ARTISTS() {
  // The name is an artist's identity: the weekly demo draw compares it with the signed artists and
  // waiting demos, so two rows must not share one. The pair is the range the true quality is drawn
  // from.
  static const std::vector<DemoArtistRow> rows = {
      {"DJ SCHATTEN", "Dark Techno", {0.3, 0.7}},    {"KLANGFORM", "Minimal Techno", {0.4, 0.8}},
      {"PULSWERK", "Industrial Techno", {0.2, 0.6}}, {"MORVANE_X", "Acid Techno", {0.5, 0.9}},
      {"BETONKLANG", "Hard Techno", {0.3, 0.65}},    {"NACHTSCHICHT", "Dub Techno", {0.45, 0.85}},
      {"TIEFENRAUSCH", "Deep House", {0.4, 0.75}},   {"STAHLWERK", "EBM", {0.25, 0.55}},
      {"MONDPHASE", "Melodic Techno", {0.5, 0.88}},  {"RASTERFAHNDUNG", "Ambient Techno", {0.35, 0.7}},
  };
  // The table is built once and lives until the program ends, so pointers to its rows may be kept
  // during the week's draw.
  return rows;
}

// A tier's pressing: id, name, price, copies, fans on release, reputation, weeks on sale.
VinylTier vinyl_tier(const char* id, const char* name, int64_t cost, int copies, int fans, int rep, int weeks) {
  // The row wraps an ordinary release record used as a template. `press_vinyl` copies it whole and
  // adds title, label and week, so a value set here reaches each new pressing.
  VinylTier row;
  VinylRelease& v = row.pressing;
  v.tier_id = id;
  v.tier_name = name;
  v.cost = cost;
  v.copies = copies;
  v.fan_gain_base = fans;
  v.rep_bonus = rep;
  v.duration = weeks;
  return row;
}

// The ids are the keys the actions look up.
const std::vector<VinylTier>& VINYL_TIERS() {
  static const std::vector<VinylTier> rows = {
      vinyl_tier("single", "VINYL SINGLE", 1500, 300, 500, 8, 8),
      vinyl_tier("ep", "VINYL EP", 4000, 500, 1200, 15, 12),
      vinyl_tier("album", "VINYL ALBUM", 9000, 1000, 3000, 25, 20),
  };
  return rows;
}

// Gives nullptr for an unknown id; the checks turn that into a refusal.
const VinylTier* find_vinyl_tier(const std::string& id) {
  for (const auto& row : VINYL_TIERS())
    if (row.id() == id) return &row;
  return nullptr;
}

// A campaign's offer: id, name, price, stream factor, fans a week, fans at its event,
// reputation, weeks, and its line on the page.
CampaignRow campaign_row(const char* id, const char* name, int64_t cost, double stream_mult, int fans_week,
                         int fans_event, int rep, int weeks, const char* desc) {
  // A template again: `start_campaign` copies `campaign` and adds the starting week, while the
  // page line stays with the row.
  CampaignRow row;
  MarketingCampaign& m = row.campaign;
  m.campaign_id = id;
  m.name = name;
  m.cost = cost;
  m.stream_mult = stream_mult;
  m.fan_gain_week = fans_week;
  m.fan_gain_event = fans_event;
  m.rep_bonus = rep;
  m.duration = weeks;
  row.desc = desc;
  return row;
}

// A stream factor of 1.0 leaves streams alone. The one-week rows give their one-off effect and end
// in the same tick.
const std::vector<CampaignRow>& DIGITAL_CAMPAIGNS() {
  static const std::vector<CampaignRow> rows = {
      campaign_row("playlist_pitch", "PLAYLIST PITCHING", 500, 1.3, 0, 0, 0, 4,
                   "Pitch an Kuratoren. +30% Streams für 4 Wochen."),
      campaign_row("social_ads", "SOCIAL MEDIA ADS", 1000, 1.0, 200, 0, 0, 6, "+200 Fans/Woche für 6 Wochen."),
      campaign_row("press_release", "PRESSE-KAMPAGNE", 800, 1.0, 0, 0, 12, 1, "Einmaliger Reputations-Boost: +12 Ruf."),
      campaign_row("label_night", "LABEL-NACHT", 2000, 1.0, 0, 800, 5, 1,
                   "Eigene Veranstaltungsreihe. Einmalig: +800 Fans, +5 Ruf."),
  };
  return rows;
}

const CampaignRow* find_campaign(const std::string& id) {
  for (const auto& row : DIGITAL_CAMPAIGNS())
    if (row.id() == id) return &row;
  return nullptr;
}

// Genres counted as close enough to match each other. Deep House is not among them, so a Deep
// House demo matches only a label of that same genre or one with no genre.
const std::vector<std::string>& TECHNO_FAMILY() {
  static const std::vector<std::string> rows = {"Techno",         "Dark Techno",    "Minimal Techno",    "Acid Techno",
                                                "Hard Techno",    "Dub Techno",     "Industrial Techno", "EBM",
                                                "Melodic Techno", "Ambient Techno", "Detroit Techno"};
  return rows;
}

// ---------------------------------------------------------------- founding

namespace {

// Empty track slots are skipped, not counted.
int released_tracks(const Player& p) {
  return static_cast<int>(
      std::count_if(p.tracks.begin(), p.tracks.end(), [](const auto& tr) { return tr && tr->released; }));
}

// With duplicate titles the first track in the list wins. The player keeps ownership of the track
// returned.
Track* find_track(Player& p, const std::string& title) {
  for (auto& tr : p.tracks)
    if (tr && tr->title == title) return tr.get();
  return nullptr;
}
const Track* find_track(const Player& p, const std::string& title) {
  for (const auto& tr : p.tracks)
    if (tr && tr->title == title) return tr.get();
  return nullptr;
}

bool in_techno_family(const std::string& genre) {
  const auto& fam = TECHNO_FAMILY();
  return std::find(fam.begin(), fam.end(), genre) != fam.end();
}

// Serves both the label's and the player's reputation. Only the upper end is limited: 98 plus 5
// gives 100.
void add_reputation(double& rep, double amount) { rep = std::min(100.0, rep + amount); }

// Money the label's weeks move is logged, so the week's finance row adds up.
void pay(Player& p, double amount, const TxText& description, TxCategory category = TxCategory::Label) {
  // The amount is signed and the balance is not checked, so a cost can take the money below zero.
  // Only positive amounts count as earned.
  p.money += amount;
  if (amount > 0) p.total_earned += amount;
  log_transaction(p, amount, category, description);
}

}  // namespace

// Collects all the unmet conditions instead of stopping at the first; an empty list means founding
// is possible. The order matters, because `can_found_own_label` reports the front entry.
std::vector<ActionResult> unmet_label_conditions(const Player& player) {
  std::vector<ActionResult> reasons;
  if (player.stage < MIN_STAGE)
    reasons.push_back(ActionResult::failure("own_label_need_stage", {{"stage", stage_display_name(MIN_STAGE)}}));
  if (const int have = released_tracks(player); have < MIN_OWN_RELEASES)
    reasons.push_back(ActionResult::failure("own_label_need_releases", {{"have", have}, {"need", MIN_OWN_RELEASES}}));
  if (player.money < static_cast<double>(FOUND_COST))
    reasons.push_back(ActionResult::failure(
        "own_label_need_money",
        {{"have", fmt_money(player.money)}, {"need", fmt_money(static_cast<double>(FOUND_COST))}}));
  return reasons;
}

// Only builds the record. `found_own_label` charges the price and stores it with the player.
OwnLabel make_own_label(const std::string& name, const std::string& genre, const Player& player, int current_week) {
  OwnLabel l;
  l.name = name;
  l.genre = genre;
  l.owner = player.name;
  l.founded_week = current_week;
  return l;
}

// Also returns a label that is no longer active, so callers that need a running one must test
// `active` or use `runs_own_label`. The pointer leads into the player's record.
OwnLabel* get_own_label(Player& player) { return player.own_label ? &*player.own_label : nullptr; }
const OwnLabel* get_own_label(const Player& player) { return player.own_label ? &*player.own_label : nullptr; }
bool runs_own_label(const Player& player) { return player.own_label && player.own_label->active; }

// ---------------------------------------------------------------- companions

DemoTape make_demo_tape(const DemoArtistRow& row, const std::string& label_genre, int current_week) {
  // The index drawn below runs from 0 to 7 for these eight entries; change both together.
  static const int BPMS[] = {128, 130, 132, 134, 138, 140, 145, 150};
  DemoTape d;
  d.artist_name = row.name;
  d.artist_genre = row.genre;
  // Kept to three decimals; signing passes this value on as the artist's quality.
  d.true_quality = round_half_even(rng().uniform(row.quality_range.first, row.quality_range.second), 3);
  // The hype is a blurred view of the quality, at most 0.15 off before rounding and held within
  // 0.1 and 1.0. A true quality of 0.35 can show as anything from 0.2 to 0.5.
  d.visible_hype = round_half_even(std::clamp(d.true_quality + rng().uniform(-0.15, 0.15), 0.1, 1.0), 2);
  d.bpm = BPMS[rng().randint(0, 7)];
  d.week_received = current_week;
  // The expiry test is strict: a demo received in week 10 gets 13 here, survives the tick of week
  // 13 and expires in that of week 14.
  d.expires_week = current_week + 3;
  d.status = "pending";
  // A label without a genre matches everything; otherwise both must belong to the techno family or
  // be equal.
  d.genre_match =
      label_genre.empty() || (in_techno_family(label_genre) && in_techno_family(row.genre)) || label_genre == row.genre;
  // Better demos ask for more: a draw of 5000 at quality 0.5 gives 2500, with fractions of a euro
  // cut off.
  d.advance_offer = static_cast<int64_t>(static_cast<double>(rng().randint(2000, 8000)) * d.true_quality);
  d.royalty_ask = round_half_even(rng().uniform(0.25, 0.5), 2);
  return d;
}

// One artist's week. The income is returned, not paid, because the label's tick books all artists
// in one sum. Streams are worked out before a new release is counted, so a release first earns in
// the following week.
std::pair<std::vector<EventNote>, double> tick_week(SignedArtist& a, const OwnLabel& label, int week) {
  std::vector<EventNote> notes;
  double income = 0.0;
  if (!a.active) return {notes, income};
  // The end week itself earns nothing: a contract ending in week 60 pays last in week 59. The
  // artist stays in the label's list as inactive, which keeps the name out of the demo draw.
  if (week >= a.end_week) {
    a.active = false;
    notes.emplace_back(t("own_label_artist_left", {{"name", a.name}, {"label", label.name}}), "neutral");
    return {notes, income};
  }
  if (a.releases >= 1) {
    // Quality 0.5 with 4 releases and a draw of 1000 makes 2000 streams; at 0.004 each that is 8
    // euros, of which a label cut of 0.5 keeps 4.
    const int64_t streams =
        static_cast<int64_t>(a.quality * a.releases * static_cast<double>(rng().randint(200, 2000)));
    a.weekly_streams = streams;
    income = static_cast<double>(streams) * 0.004 * a.label_cut;
    a.total_earned += income;
    // Recouping is bookkeeping and does not reduce the income. It stops at the advance paid: with
    // 98 of 100 recouped, an income of 4 brings it to 100.
    if (!a.is_recouped())
      a.advance_recouped = std::min(static_cast<double>(a.advance_paid), a.advance_recouped + income);
  }
  // The first release date is set at signing; each release then sets the next one 8 to 20 weeks
  // ahead.
  if (week >= a._next_release_week) {
    count_up(a.releases, 1, COUNT_BOUND);
    a._next_release_week = week + static_cast<int>(rng().randint(8, 20));
    notes.emplace_back(t("own_label_artist_released", {{"name", a.name}, {"n", a.releases}, {"label", label.name}}),
                       "good");
  }
  // The bonus is added after the totals above, so it reaches the label's income but neither the
  // artist's `total_earned` nor the recouped advance.
  if (rng().chance(0.04)) {
    const int64_t bonus = rng().randint(200, 2000);
    income += static_cast<double>(bonus);
    notes.emplace_back(
        t("own_label_artist_bonus", {{"name", a.name}, {"amount", fmt_money_change(static_cast<double>(bonus))}}),
        "good");
  }
  return {notes, income};
}

// One week of sales. Unlike an artist's tick this one books its money itself, so a caller must not
// pay the returned revenue again.
std::pair<std::vector<EventNote>, double> tick_week(VinylRelease& v, Player& player) {
  std::vector<EventNote> notes;
  if (!v.active) return {notes, 0.0};
  count_up(v.weeks_active, 1, WEEKS_BOUND);
  // The week is already counted here, so an 8-week pressing starts at 0.875 and falls by 0.125 a
  // week. Its last week would reach 0 and is lifted to 0.1. The inner `max` prevents a division by
  // zero.
  const double decay = std::max(0.1, 1.0 - static_cast<double>(v.weeks_active) / std::max(1, v.duration));
  // Only copies still in the pressing can be sold, and only those earn.
  const int left = std::max(0, v.copies - v.copies_sold);
  // A draw of 30 in the first of 8 weeks sells 26 copies. At the lowest factor, a draw below 10
  // sells none.
  const int sold = std::min(left, static_cast<int>(static_cast<double>(rng().randint(5, 30)) * decay));
  v.copies_sold += sold;
  double revenue = 0.0;
  if (sold > 0) {
    // One price between 8 and 15 euros is drawn for all the week's copies. A week without sales
    // writes no transaction.
    revenue = sold * rng().uniform(8, 15);
    pay(player, revenue, tx_key("own_label_vinyl_log", {{"name", v.tier_name}, {"title", v.track_title}}));
  }
  // The run ends by its weeks, not by its stock: a pressing with no copies left stays until then
  // and sells nothing.
  if (v.weeks_active >= v.duration) {
    v.active = false;
    notes.emplace_back(t("own_label_vinyl_sold_out", {{"name", v.tier_name}, {"copies", v.copies_sold}}), "neutral");
  }
  return {notes, revenue};
}

// Applies a campaign's effects to the player's fans and reputation. Its price was paid at the
// start, so no money moves here.
std::vector<EventNote> tick_week(MarketingCampaign& m, Player& player) {
  std::vector<EventNote> notes;
  if (!m.active) return notes;
  count_up(m.weeks_active, 1, WEEKS_BOUND);
  // A weekly gain of 200 becomes 140 to 260 fans, starting with the first week.
  if (m.fan_gain_week > 0)
    player.fans_social = sat_add(player.fans_social, static_cast<int64_t>(m.fan_gain_week * rng().uniform(0.7, 1.3)));
  // One-off effects come in the first tick only, which relies on the week having been counted
  // above. An event worth 800 brings 640 to 960 fans.
  if (m.weeks_active == 1) {
    if (m.fan_gain_event > 0) {
      const int64_t fans = static_cast<int64_t>(m.fan_gain_event * rng().uniform(0.8, 1.2));
      player.fans_social = sat_add(player.fans_social, fans);
      notes.emplace_back(t("own_label_campaign_event", {{"name", m.name}, {"fans", fans}}), "good");
    }
    if (m.rep_bonus > 0) {
      add_reputation(player.reputation, m.rep_bonus);
      notes.emplace_back(t("own_label_campaign_rep", {{"name", m.name}, {"rep", m.rep_bonus}}), "good");
    }
  }
  // Tested after the effects, so a one-week campaign still delivers before it ends.
  if (m.weeks_active >= m.duration) {
    m.active = false;
    notes.emplace_back(t("own_label_campaign_done", {{"name", m.name}}), "neutral");
  }
  return notes;
}

// ---------------------------------------------------------------- the label's week

std::vector<EventNote> tick_week(OwnLabel& label, Player& player, int week) {
  // The label's whole week, in a fixed order: costs, artists, reputation, demos, vinyl, campaigns.
  // An inactive label costs and earns nothing.
  std::vector<EventNote> notes;
  if (!label.active) return notes;

  // Fixed costs are due even in a week without income and whatever the balance.
  pay(player, -WEEKLY_FIXED, tx_key("own_label_fixed_log", {{"label", label.name}}));

  double income = 0.0;
  for (SignedArtist& a : label.artists) {
    auto [artist_notes, earned] = tick_week(a, label, week);
    notes.insert(notes.end(), artist_notes.begin(), artist_notes.end());
    income += earned;
  }
  if (income > 0) pay(player, income, tx_key("own_label_income_log", {{"label", label.name}}));

  // This note carries figures instead of text; `own_label_hook` moves them into the finance row
  // and keeps the note out of the events. Vinyl revenue is not in it, being logged as separate
  // sales.
  EventNote marker;
  marker.label_finance = true;
  marker.label_income = income;
  marker.label_costs = WEEKLY_FIXED;
  notes.push_back(marker);

  // With 10 releases in all, 5 of them the player's, and 2 artists the sum is 0.5 + 0.2 + 0.4 =
  // 1.1, and a tenth of it, 0.11, is added. The player's releases count in both totals.
  const double gain =
      label.total_releases * 0.05 + static_cast<double>(label.artists.size()) * 0.1 + label.own_releases * 0.08;
  add_reputation(label.reputation, gain / 10);

  // Signing and rejecting only change a demo's status, so those entries leave the list here
  // together with the expired ones. This must come before the draw below, which treats every demo
  // still listed as waiting.
  for (DemoTape& d : label.demo_tapes)
    if (d.status == "pending" && d.expires_week < week) expire(d);
  std::erase_if(label.demo_tapes, [](const DemoTape& d) { return d.status != "pending"; });

  count_up(label._weeks_since_demo, 1, WEEKS_BOUND);
  // More artists attract demos sooner: every 6 weeks with none, 5 with one, and 3 from three
  // artists on. The counter restarts even when nobody is free to send one.
  if (label._weeks_since_demo >= std::max(3, 6 - static_cast<int>(label.artists.size()))) {
    label._weeks_since_demo = 0;
    // Artists neither signed nor already waiting with a demo.
    std::vector<const DemoArtistRow*> free;
    for (const auto& row : DEMO_ARTISTS()) {
      const bool signed_already = std::any_of(label.artists.begin(), label.artists.end(),
                                              [&](const SignedArtist& a) { return a.name == row.name; });
      const bool sent_already = std::any_of(label.demo_tapes.begin(), label.demo_tapes.end(),
                                            [&](const DemoTape& d) { return d.artist_name == row.name; });
      if (!signed_already && !sent_already) free.push_back(&row);
    }
    // When all the names are taken no demo comes, and `choice` is not asked to pick from an empty
    // list.
    if (!free.empty()) {
      const DemoArtistRow& row = *rng().choice(free);
      label.demo_tapes.push_back(make_demo_tape(row, label.genre, week));
      notes.emplace_back(t("own_label_demo_received", {{"name", row.name}, {"genre", row.genre}}), "neutral");
    }
  }

  // The revenue needs no booking here, as the vinyl tick has done it. Finished pressings are
  // removed after the loop, since erasing inside it would upset the iteration.
  for (VinylRelease& v : label.vinyl_releases) {
    auto [vinyl_notes, revenue] = tick_week(v, player);
    notes.insert(notes.end(), vinyl_notes.begin(), vinyl_notes.end());
  }
  std::erase_if(label.vinyl_releases, [](const VinylRelease& v) { return !v.active; });

  for (MarketingCampaign& m : label.campaigns) {
    auto campaign_notes = tick_week(m, player);
    notes.insert(notes.end(), campaign_notes.begin(), campaign_notes.end());
  }
  std::erase_if(label.campaigns, [](const MarketingCampaign& m) { return !m.active; });
  return notes;
}

// Campaigns do not multiply: the strongest factor wins, so 1.3 beside 1.0 gives 1.3. One that has
// not had its first tick is ignored. With none counted the result is 1.0.
double own_label_stream_mult(const OwnLabel& label) {
  double mult = 1.0;
  bool any = false;
  for (const MarketingCampaign& m : label.campaigns) {
    if (!m.active || m.weeks_active == 0) continue;
    mult = any ? std::max(mult, m.stream_mult) : m.stream_mult;
    any = true;
  }
  return mult;
}

// The label's side of a release only; the overload taking the game state and player does the
// release itself and must succeed first. Quality 0.8 adds 4 reputation.
void release_own_track(OwnLabel& label, Track& track) {
  track.label = label.name;
  track.label_own = true;
  count_up(label.own_releases, 1, COUNT_BOUND);
  count_up(label.total_releases, 1, COUNT_BOUND);
  add_reputation(label.reputation, 5 * track.quality);
}

// Takes no money and checks nothing; `sign_label_artist` does both beforehand. The returned artist
// is a copy, so changing it does not reach the label.
SignedArtist sign_artist(OwnLabel& label, DemoTape& demo, int64_t advance, double label_cut, int week) {
  SignedArtist a;
  a.name = demo.artist_name;
  a.genre = demo.artist_genre;
  a.quality = demo.true_quality;
  a.advance = advance;
  a.advance_paid = advance;
  a.label_cut = label_cut;
  a.signed_week = week;
  // Contracts run 52 to 104 weeks, with the first release 4 to 12 weeks after signing.
  a.duration_weeks = static_cast<int>(rng().randint(52, 104));
  a.end_week = week + a.duration_weeks;
  a._next_release_week = week + static_cast<int>(rng().randint(4, 12));
  demo.status = "signed";
  // A demo above 0.5 counts at once as a label release and so lifts the weekly reputation gain;
  // exactly 0.5 does not.
  if (demo.true_quality > 0.5) count_up(label.total_releases, 1, COUNT_BOUND);
  label.artists.push_back(a);
  return a;
}

// The demo stays in the list until the next weekly tick, so the positions of the others do not
// shift.
void reject_demo(DemoTape& demo) { demo.status = "rejected"; }

// A demo already signed or rejected keeps its status.
void expire(DemoTape& demo) {
  if (demo.status == "pending") demo.status = "expired";
}

// Adds a pressing without charging for it. An unknown tier changes nothing and returns none.
std::optional<VinylRelease> press_vinyl(OwnLabel& label, const std::string& tier_id, const std::string& track_title,
                                        int week) {
  const VinylTier* tier = find_vinyl_tier(tier_id);
  if (!tier) return std::nullopt;
  VinylRelease v = tier->pressing;
  v.track_title = track_title;
  v.label_name = label.name;
  v.ordered_week = week;
  label.vinyl_releases.push_back(v);
  // The label gets half the tier's bonus; dividing by 2.0 keeps the fraction, so 15 gives 7.5.
  add_reputation(label.reputation, v.rep_bonus / 2.0);
  return v;
}

// Neither charges nor looks for a running campaign of the same id; `can_start_label_campaign` does
// that. An unknown id changes nothing.
std::optional<MarketingCampaign> start_campaign(OwnLabel& label, const std::string& campaign_id, int week) {
  const CampaignRow* row = find_campaign(campaign_id);
  if (!row) return std::nullopt;
  MarketingCampaign m = row->campaign;
  m.started_week = week;
  label.campaigns.push_back(m);
  return m;
}

// ---------------------------------------------------------------- week hook

void own_label_hook(WeekContext& c) {
  OwnLabel* label = get_own_label(c.p);
  if (!label || !label->active) return;
  for (const EventNote& n : tick_week(*label, c.p, c.gs.current_week)) {
    if (n.label_finance) {
      // These finance fields may be empty, so the first figure counts from zero and further ones
      // add up. Without an active label they are left untouched.
      c.r.finance.label_income = c.r.finance.label_income.value_or(0.0) + n.label_income;
      c.r.finance.label_costs = c.r.finance.label_costs.value_or(0.0) + n.label_costs;
    } else {
      c.r.events.push_back(n);
    }
  }
}

// ---------------------------------------------------------------- actions

namespace {

// The index is a position in the demo list. Null means no label, an index past the end, or a demo
// already settled.
DemoTape* pending_demo(Player& p, size_t index) {
  OwnLabel* l = get_own_label(p);
  if (!l || index >= l->demo_tapes.size() || l->demo_tapes[index].status != "pending") return nullptr;
  return &l->demo_tapes[index];
}
const DemoTape* pending_demo(const Player& p, size_t index) {
  const OwnLabel* l = get_own_label(p);
  if (!l || index >= l->demo_tapes.size() || l->demo_tapes[index].status != "pending") return nullptr;
  return &l->demo_tapes[index];
}

// Success with an empty text just means that nothing stands in the way.
ActionResult need_label(const Player& p) {
  const OwnLabel* l = get_own_label(p);
  if (!l || !l->active) return ActionResult::failure("own_label_none");
  return ActionResult::success("");
}

// Having exactly the cost is enough.
ActionResult need_money(const Player& p, int64_t cost) {
  if (p.money < static_cast<double>(cost))
    return ActionResult::failure("own_label_no_money", {{"cost", fmt_money(static_cast<double>(cost))}});
  return ActionResult::success("");
}

}  // namespace

// The advance must lie on a whole step within its bounds, both ends included; the cut is in whole
// percent.
bool signing_terms_valid(int64_t advance, int cut_pct) {
  return advance >= SIGNING_ADVANCE_MIN && advance <= SIGNING_ADVANCE_MAX && advance % SIGNING_ADVANCE_STEP == 0 &&
         cut_pct >= SIGNING_CUT_MIN_PCT && cut_pct <= SIGNING_CUT_MAX_PCT;
}

ActionResult can_found_own_label(const GameState&, const Player& player) {
  // An inactive label is no label to run: the page shows the founding form for it, and
  // founding starts a new one in its place.
  if (runs_own_label(player)) return ActionResult::failure("own_label_exists");
  // Only the first unmet condition is reported, in the order stage, releases, money.
  if (const std::vector<ActionResult> unmet = unmet_label_conditions(player); !unmet.empty()) return unmet.front();
  return ActionResult::success("");
}

ActionResult found_own_label(GameState& gs, Player& player, const std::string& name, const std::string& genre) {
  if (ActionResult r = can_found_own_label(gs, player); !r.ok) return r;
  // Trimming comes before shortening, so leading blanks do not use up the allowed length. A name
  // of blanks alone becomes the default.
  std::string clean = utf8_left(trim(name), OWN_LABEL_NAME_MAX);
  if (clean.empty()) clean = "MEIN LABEL";
  const std::string g = trim(genre).empty() ? std::string("Techno") : utf8_left(trim(genre), 40);
  pay(player, -static_cast<double>(FOUND_COST), tx_key("own_label_found_log", {{"label", clean}}));
  // Replaces an inactive label outright, together with its artists, demos, pressings and
  // campaigns.
  player.own_label = make_own_label(clean, g, player, gs.current_week);
  return ActionResult::success("own_label_founded", {{"label", clean}}, Changed::Career | Changed::Money);
}

// The money is checked last, once the terms are known to be valid.
ActionResult can_sign_label_artist(const GameState&, const Player& player, size_t demo_index, int64_t advance,
                                   int cut_pct) {
  if (ActionResult r = need_label(player); !r.ok) return r;
  if (!pending_demo(player, demo_index)) return ActionResult::failure("own_label_no_demo");
  if (!signing_terms_valid(advance, cut_pct)) return ActionResult::failure("own_label_bad_terms");
  return need_money(player, advance);
}

ActionResult sign_label_artist(GameState& gs, Player& player, size_t demo_index, int64_t advance, int cut_pct) {
  // This check also guarantees the label and the pending demo that are dereferenced below.
  if (ActionResult r = can_sign_label_artist(gs, player, demo_index, advance, cut_pct); !r.ok) return r;
  OwnLabel& label = *get_own_label(player);
  DemoTape& d = *pending_demo(player, demo_index);
  pay(player, -static_cast<double>(advance), tx_key("own_label_advance_log", {{"name", d.artist_name}}));
  // Percent becomes a fraction here: 30 is stored as 0.3. Dividing by 100.0 avoids an integer
  // division, which would give 0.
  const SignedArtist a = sign_artist(label, d, advance, cut_pct / 100.0, gs.current_week);
  return ActionResult::success(
      "own_label_artist_signed",
      {{"name", a.name}, {"advance", fmt_money(static_cast<double>(advance))}, {"pct", cut_pct}},
      Changed::Career | Changed::Money);
}

ActionResult can_reject_label_demo(const GameState&, const Player& player, size_t demo_index) {
  if (ActionResult r = need_label(player); !r.ok) return r;
  if (!pending_demo(player, demo_index)) return ActionResult::failure("own_label_no_demo");
  return ActionResult::success("");
}

ActionResult reject_label_demo(GameState& gs, Player& player, size_t demo_index) {
  if (ActionResult r = can_reject_label_demo(gs, player, demo_index); !r.ok) return r;
  DemoTape& d = *pending_demo(player, demo_index);
  reject_demo(d);
  // The name can still be read, because rejecting leaves the demo in the list.
  return ActionResult::success("own_label_demo_rejected", {{"name", d.artist_name}}, Changed::Career);
}

// The opposite of the vinyl check: here the track must not be out yet.
ActionResult can_release_on_own_label(const GameState&, const Player& player, const std::string& track_title) {
  if (ActionResult r = need_label(player); !r.ok) return r;
  const Track* tr = find_track(player, track_title);
  if (!tr) return ActionResult::failure("own_label_no_track");
  if (tr->released) return ActionResult::failure("prod_already_released", {{"title", tr->title}});
  return ActionResult::success("");
}

ActionResult release_on_own_label(GameState& gs, Player& player, const std::string& track_title) {
  if (ActionResult r = can_release_on_own_label(gs, player, track_title); !r.ok) return r;
  Track& tr = *find_track(player, track_title);
  // This release can still be refused. The label counts the track only after it succeeds, so a
  // refusal leaves its totals and reputation alone.
  ReleaseReport rep = release_own_track(gs, player, tr, /*on_own_label=*/true);
  if (!rep.result.ok) return rep.result;
  release_own_track(*get_own_label(player), tr);
  // Adds to the changes already reported by the release instead of replacing them.
  rep.result.changed = rep.result.changed | Changed::Career;
  return rep.result;
}

ActionResult can_press_label_vinyl(const GameState&, const Player& player, const std::string& tier_id,
                                   const std::string& track_title) {
  if (ActionResult r = need_label(player); !r.ok) return r;
  const VinylTier* tier = find_vinyl_tier(tier_id);
  if (!tier) return ActionResult::failure("own_label_no_tier");
  const Track* tr = find_track(player, track_title);
  // An unknown track and an unreleased one get the same answer. Pressing the same track again is
  // not barred.
  if (!tr || !tr->released) return ActionResult::failure("own_label_no_track");
  return need_money(player, tier->pressing.cost);
}

ActionResult press_label_vinyl(GameState& gs, Player& player, const std::string& tier_id,
                               const std::string& track_title) {
  if (ActionResult r = can_press_label_vinyl(gs, player, tier_id, track_title); !r.ok) return r;
  OwnLabel& label = *get_own_label(player);
  // Refers to the constant table, not to the label's list, so it stays valid when `press_vinyl`
  // adds an entry.
  const VinylRelease& tier = find_vinyl_tier(tier_id)->pressing;
  pay(player, -static_cast<double>(tier.cost),
      tx_key("own_label_vinyl_cost_log", {{"name", tier.tier_name}, {"title", track_title}}), TxCategory::Vinyl);
  // The id was checked above, so the optional result is not needed. The message below halves the
  // reputation just as this call does.
  press_vinyl(label, tier_id, track_title, gs.current_week);
  return ActionResult::success(
      "own_label_vinyl_pressed",
      {{"name", tier.tier_name}, {"title", track_title}, {"copies", tier.copies}, {"rep", tier.rep_bonus / 2.0}},
      Changed::Career | Changed::Money);
}

ActionResult can_start_label_campaign(const GameState&, const Player& player, const std::string& campaign_id) {
  if (ActionResult r = need_label(player); !r.ok) return r;
  const CampaignRow* row = find_campaign(campaign_id);
  if (!row) return ActionResult::failure("own_label_no_campaign");
  const OwnLabel& label = *get_own_label(player);
  // Only the same campaign is barred while it runs; different ones may run side by side.
  if (std::any_of(label.campaigns.begin(), label.campaigns.end(),
                  [&](const MarketingCampaign& m) { return m.active && m.campaign_id == campaign_id; }))
    return ActionResult::failure("own_label_campaign_running", {{"name", row->campaign.name}});
  return need_money(player, row->campaign.cost);
}

ActionResult start_label_campaign(GameState& gs, Player& player, const std::string& campaign_id) {
  if (ActionResult r = can_start_label_campaign(gs, player, campaign_id); !r.ok) return r;
  const MarketingCampaign& row = find_campaign(campaign_id)->campaign;
  pay(player, -static_cast<double>(row.cost), tx_key("own_label_campaign_log", {{"name", row.name}}),
      TxCategory::Marketing);
  // The campaign first takes effect in the label's next weekly tick.
  start_campaign(*get_own_label(player), campaign_id, gs.current_week);
  return ActionResult::success("own_label_campaign_started", {{"name", row.name}}, Changed::Career | Changed::Money);
}

}  // namespace mv
