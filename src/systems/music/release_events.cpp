// Track release and the weekly random events, merch income and remix requests.
#include "systems/music/release_events.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>

#include "base/console.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/styles.h"
#include "data/tables.h"
#include "systems/common/career_reads.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/charts.h"
#include "systems/music/remix.h"

namespace mv {

namespace {

constexpr const char* MINUS = "\u2212";  // the minus sign of the built-in event texts
// Used both as the threshold of the merch hint and as the number its text shows, so the two cannot
// drift apart.
constexpr int64_t MERCH_HINT_FANS = 100;

const std::vector<std::string>& REMIX_REQUESTERS() {
  static const std::vector<std::string> names{
      "OBSCURA RECORDS", "KLANG LABEL",      "SUBBEAT",       "MORVANE TAPES",    "DUNKELHEIT",
      "REAKTOR RECS",    "BERGWERK RECORDS", "TIEFTON AUDIO", "NACHTSCHICHT REC",
  };
  return names;
}

const std::vector<std::string>& PROMO_STYLES() {
  static const std::vector<std::string> styles{"Techno", "Industrial", "Acid Techno", "Minimal Techno", "Dark Techno"};
  return styles;
}

// to_string already writes the minus of a negative number, so only a positive one needs a sign
// added: 3 gives "+3", 0 gives "0".
std::string signed_whole(int64_t n) { return (n > 0 ? "+" : "") + std::to_string(n); }

// The state of one player's random events within one week.
struct EventWeek {
  // The game and player are held by reference, so an EventWeek must not outlive the
  // simulate_random_events call that builds it. Stage, cap and scale are copied once and stay the
  // same for the whole week, even if an event changes the player.
  GameState& gs;
  Player& p;
  int stage;
  int64_t cap;
  double scale;
  // Counts the gains of both fan pools, social and streaming, against the one cap. A gain that
  // bypasses the helpers has to add itself here, as apply_custom_event does.
  int64_t fans_this_week = 0;

  // What is left of the week's fan cap for a gain (0 or less when it is used up).
  int64_t capped(int64_t gain) const { return std::min(gain, cap - fans_this_week); }
  // Stage 0 gives 1, so fan gains multiplied by it do not vanish for a beginner.
  int64_t per_stage() const { return stage + 1; }
  // A capped gain to a fan pool: skipped (none) when nothing of the cap is left.
  std::optional<int64_t> capped_gain(int64_t gain, int64_t& pool) {
    // With a cap of 500 and 450 fans already gained this week, a gain of 120 is cut to 50.
    const int64_t g = capped(gain);
    if (g <= 0) return std::nullopt;
    pool = sat_add(pool, g);
    fans_this_week += g;
    return g;
  }
  // A capped gain that never cancels the event; 0 when the cap is used up.
  int64_t soft_gain(int64_t gain, int64_t& pool) {
    // The lower bound matters once the cap is used up: the remainder can then not turn a gain into
    // a loss of fans.
    const int64_t g = std::max<int64_t>(0, capped(gain));
    pool = sat_add(pool, g);
    fans_this_week += g;
    return g;
  }

  std::string debt_suffix() const {
    // Reads the balance as it stands, so the payment has to be booked before the suffix is built;
    // otherwise a cost that pushes the player into debt would go unmentioned.
    if (p.money >= 0) return "";
    return " – " + t("fig_ev_sfx_debt", {{"money", fmt_money(p.money)}}) + "!";
  }
  void add_rep(double r) { p.reputation = std::clamp(p.reputation + r, 0.0, 100.0); }
  // What the event being applied logs with its money: a built-in event's text by its
  // key, so the finance history reads it in the language on show; a custom row's text.
  TxText tx{};
  // A cost is passed as a negative amount. total_earned is left alone, so an event that counts as
  // earnings adds to it itself. The log takes its text from tx, which must be set before the
  // effect runs.
  void pay(double amount, TxCategory category) {
    p.money += amount;
    log_transaction(p, amount, category, tx);
  }
  // Removes the first booking offer; its venue name, or none without offers.
  std::optional<std::string> drop_first_offer() {
    if (p.booking_offers.empty()) return std::nullopt;
    // The name is taken before the erase, which destroys the offer it is read from.
    std::string venue = offer_venue_name(p.booking_offers.front());
    p.booking_offers.erase(p.booking_offers.begin());
    return venue;
  }
};

// The effect of a custom row; never cancels the event.
std::string apply_custom_event(EventWeek& w, const RandomEventRow& row) {
  Player& p = w.p;
  std::string suffix;
  const int64_t m = row.money, f = row.fans, r = row.reputation;
  if (m != 0) {
    // Pays first, so that the debt suffix below sees the new balance.
    w.pay(static_cast<double>(m), TxCategory::RandomEvent);
    if (m > 0) p.total_earned += static_cast<double>(m);
    suffix += " (" + fmt_money_change(static_cast<double>(m)) + ")" + w.debt_suffix();
  }
  if (f > 0) {
    const int64_t gain = w.capped(f);
    // With the cap used up the fan gain is left out, but the event still counts and its money and
    // reputation still apply.
    if (gain > 0) {
      p.fans_social = sat_add(p.fans_social, gain);
      w.fans_this_week += gain;
      suffix += " (" + t("ev_sfx_fans_n", {{"n", "+" + fmt_count(gain)}}) + ")";
    }
  } else if (f < 0) {
    // Losses are not capped and do not give back any of the week's cap; the pool only stops at 0.
    p.fans_social = std::max<int64_t>(0, sat_add(p.fans_social, f));
    suffix += " (" + t("ev_sfx_fans_n", {{"n", fmt_count(f)}}) + ")";
  }
  if (r != 0) {
    w.add_rep(static_cast<double>(r));
    suffix += " (" + t("ev_sfx_rep_n", {{"r", signed_whole(r)}}) + ")";
  }
  return suffix;
}

// A remix request with an optional catalog track, read from the shared catalog.
RemixRequest make_remix_request(EventWeek& w) {
  RemixRequest req;
  req.requester = rng().choice(REMIX_REQUESTERS());
  // The fee grows with the stage: a draw of 500 is worth 500 at stage 0 and 1500 at stage 2.
  req.fee = static_cast<double>(rng().randint(200, 1000) * (w.stage + 1));
  req.deadline = w.gs.current_week + static_cast<int>(rng().randint(3, 6));
  req.week = w.gs.current_week + 1;
  try {
    auto catalog = load_catalog();
    if (catalog && !catalog->entries.empty()) {
      // The entry is a reference into the catalog, so the title and artist are copied into the
      // request while the catalog is still held.
      const LibraryEntry& e = rng().choice(catalog->entries);
      req.cat_title = e.title;
      req.cat_artist = e.artist;
    }
  } catch (const std::exception&) {
    // No catalog track: the request names none.
  }
  return req;
}

void add_promo_records(EventWeek& w) {
  for (int i = 0; i < 5; ++i) {
    LibraryEntry e;
    const std::string style = rng().choice(PROMO_STYLES());
    e.title = "PROMO #" + std::to_string(rng().randint(100, 999));
    e.artist = "Various Artists";
    e.genre = style;
    e.style = style;
    e.hype = round_half_even(rng().uniform(0.6, 1.0), 2);
    // The tempo comes before the energy because the energy estimate takes it as an argument.
    const double bpm = estimate_bpm(style);
    e.bpm = bpm;
    e.energy = estimate_energy(style, bpm);
    // Promo records go straight into the library at no price; no money moves and nothing is
    // logged.
    e.price = 0.0;
    e.week_bought = w.gs.current_week;
    e.label = "PROMO";
    e.year = std::to_string(w.gs.current_year());
    w.p.music_library.push_back(std::move(e));
  }
}

// What a built-in event does, by its id: an effect returns the note's suffix, or none
// when it cancels the event. An id without an effect only shows its text.
using BuiltinEffect = std::optional<std::string> (*)(EventWeek& w);

std::optional<std::string> rep_loss(EventWeek& w, double lo, double hi) {
  // The exact draw is taken from the reputation, while the text shows it without decimals.
  const double loss = rng().uniform(lo, hi);
  w.add_rep(-loss);
  return " (" + t("ev_sfx_rep_n", {{"r", MINUS + fixed(loss, 0)}}) + ")";
}

std::optional<std::string> remix_request_event(EventWeek& w) {
  // A second draw on top of the row's own chance: a row that fires with 0.5 leads to a request in
  // about 0.5 x 0.08 = 4 of 100 weeks. A miss cancels the event without a note.
  if (!(rng().random() <= 0.08)) return std::nullopt;
  Player& p = w.p;
  RemixRequest req = make_remix_request(w);
  // The request arrives as a remix commission too, so the remix page can take it on.
  RemixOffer offer = remix_offer_for_request(p, req.requester, whole(req.fee), req.deadline, req.cat_title,
                                             req.cat_artist, w.gs.current_week);
  // The id ties the request to its commission, so that the expiry step of simulate_random_events
  // can lapse both. It has to be read before the offer is moved into the list on the next line.
  req.offer_id = offer.id;
  p.remix_offers.push_back(std::move(offer));
  p.pending_remixes.push_back(req);
  const std::string fee = fmt_money(static_cast<double>(whole(req.fee)));
  // Only the title decides between the long and the short text; a missing artist becomes an empty
  // string.
  if (req.cat_title)
    return " " + t("fig_ev_sfx_remix_from", {{"who", req.requester},
                                             {"title", *req.cat_title},
                                             {"artist", req.cat_artist.value_or("")},
                                             {"fee", fee},
                                             {"week", req.deadline}});
  return " " + t("fig_ev_sfx_remix_from_short", {{"who", req.requester}, {"fee", fee}, {"week", req.deadline}});
}

// Keyed by the id of the event row. The lambdas capture nothing, which lets them convert to plain
// function pointers; all they need must come through EventWeek. Returning none cancels the event,
// so an effect should decide that before it changes anything.
const std::map<std::string, BuiltinEffect, std::less<>>& BUILTIN_EFFECTS() {
  static const std::map<std::string, BuiltinEffect, std::less<>> effects{
      {"equip_broken",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t cost = rng().randint(100, 600);
         w.pay(-static_cast<double>(cost), TxCategory::Gear);
         return " (" + fmt_money_change(-static_cast<double>(cost)) + ")" + w.debt_suffix();
       }},
      {"viral_moment",
       [](EventWeek& w) -> std::optional<std::string> {
         if (w.stage < 2) return std::nullopt;
         // Scaled by the stage factor rather than per_stage: at stage 2 a draw of 2000 becomes
         // 1400, and the week's cap of 2000 may cut it further.
         auto g = w.capped_gain(whole(static_cast<double>(rng().randint(500, 5000)) * w.scale), w.p.fans_social);
         if (!g) return std::nullopt;
         w.p.reputation = std::min(100.0, w.p.reputation + rng().uniform(1, 5));
         return " (" + t("ev_sfx_fans_n", {{"n", "+" + fmt_count(*g)}}) + ")";
       }},
      {"bad_review", [](EventWeek& w) { return rep_loss(w, 2, 8); }},
      {"plagiat", [](EventWeek& w) { return rep_loss(w, 5, 15); }},
      {"scene_beef", [](EventWeek& w) { return rep_loss(w, 2, 6); }},
      {"promo_pack",
       [](EventWeek& w) -> std::optional<std::string> {
         add_promo_records(w);
         return " (" + t("ev_sfx_promo") + ")";
       }},
      {"sync_license",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t fee = rng().randint(200, 5000);
         w.pay(static_cast<double>(fee), TxCategory::RandomEvent);
         w.p.total_earned += static_cast<double>(fee);
         return " (" + fmt_money_change(static_cast<double>(fee)) + ")";
       }},
      {"remix_request", &remix_request_event},
      {"superfan",
       [](EventWeek& w) -> std::optional<std::string> {
         auto g = w.capped_gain(rng().randint(20, 150) * w.per_stage(), w.p.fans_social);
         if (!g) return std::nullopt;
         return " (" + t("ev_sfx_fans_organic", {{"n", *g}}) + ")";
       }},
      {"stolen_gig",
       [](EventWeek& w) -> std::optional<std::string> {
         // Without a booking offer nothing is taken, but the event still shows, with a different
         // text.
         auto venue = w.drop_first_offer();
         if (venue) return " (" + t("ev_sfx_stolen", {{"v", *venue}}) + ")";
         return " (" + t("ev_sfx_no_gig") + ")";
       }},
      {"sample_clear",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t cost = rng().randint(200, 1500);
         w.pay(-static_cast<double>(cost), TxCategory::RandomEvent);
         return " (" + fmt_money_change(-static_cast<double>(cost)) + ")" + w.debt_suffix();
       }},
      {"radio_play",
       [](EventWeek& w) -> std::optional<std::string> {
         // Radio listeners join the streaming fans but use up the same weekly cap as social ones.
         // When it is spent the event is cancelled, and the reputation point below is not given
         // either.
         auto g = w.capped_gain(rng().randint(50, 300) * w.per_stage(), w.p.fans_streaming);
         if (!g) return std::nullopt;
         w.add_rep(1);
         return " (" + t("ev_sfx_fans_stream", {{"n", *g}}) + ")";
       }},
      {"festival_scout",
       [](EventWeek& w) -> std::optional<std::string> {
         // The text receives no number, so a changed amount here would not show in the note by
         // itself.
         w.add_rep(3);
         return " (" + t("ev_sfx_rep3") + ")";
       }},
      {"collab_offer",
       [](EventWeek& w) -> std::optional<std::string> {
         auto g = w.capped_gain(rng().randint(50, 200) * w.per_stage(), w.p.fans_social);
         if (!g) return std::nullopt;
         w.add_rep(1);
         return " (" + t("ev_sfx_fans_rep1", {{"n", *g}}) + ")";
       }},
      {"venue_close",
       [](EventWeek& w) -> std::optional<std::string> {
         // The reputation point is lost whether or not the player has an offer to lose.
         w.add_rep(-1);
         std::vector<BookingOffer>& offers = w.p.booking_offers;
         if (offers.empty()) return " (" + t("ev_sfx_rep_minus1") + ")";
         // A copy, not a reference: the erase below moves and removes the elements, and the venue
         // id and name are needed during and after it. Every offer at the chosen venue goes, not
         // just the one drawn.
         const BookingOffer closed = rng().choice(offers);
         std::erase_if(offers, [&](const BookingOffer& o) { return o.venue_id == closed.venue_id; });
         return " (" + t("ev_sfx_venue_closed", {{"v", offer_venue_name(closed)}}) + ")";
       }},
      {"press_interview",
       [](EventWeek& w) -> std::optional<std::string> {
         const double r = rng().uniform(2, 8);
         w.add_rep(r);
         // A soft gain, because the reputation has already been raised: with the cap used up the
         // event goes on, and its text names the reputation alone.
         const int64_t g = w.soft_gain(rng().randint(30, 200) * w.per_stage(), w.p.fans_social);
         if (g > 0) return " (" + t("ev_sfx_rep_fans", {{"r", fixed(r, 0)}, {"n", g}}) + ")";
         return " (" + t("ev_sfx_rep", {{"r", fixed(r, 0)}}) + ")";
       }},
      {"dj_collab",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t g = w.soft_gain(rng().randint(30, 200) * w.per_stage(), w.p.fans_social);
         // An empty suffix is not the same as none: the event is still shown, just without a
         // figure.
         return g > 0 ? " (" + t("ev_sfx_fans_n", {{"n", "+" + fmt_count(g)}}) + ")" : std::string();
       }},
      {"venue_upgrade",
       [](EventWeek& w) -> std::optional<std::string> {
         w.add_rep(3);
         return " (" + t("ev_sfx_venue_up") + ")";
       }},
      {"streaming_boost",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t g = w.soft_gain(rng().randint(20, 150) * w.per_stage(), w.p.fans_streaming);
         return g > 0 ? " (" + t("ev_sfx_fans_stream", {{"n", g}}) + ")" : std::string();
       }},
      {"health_scare",
       [](EventWeek& w) -> std::optional<std::string> {
         const bool dropped = w.drop_first_offer().has_value();
         // The burnout risk rises whether or not a gig was cancelled, and stops at 100: 95 becomes
         // 100.
         w.p.burnout_risk = std::min(100, w.p.burnout_risk + 10);
         return dropped ? " (" + t("ev_sfx_gig_cancelled") + ")" : std::string();
       }},
      {"merch_error",
       [](EventWeek& w) -> std::optional<std::string> {
         const int64_t refund = rng().randint(50, 300);
         w.pay(static_cast<double>(refund), TxCategory::Merch);
         return " (" + t("ev_sfx_refund", {{"money", fmt_money_change(static_cast<double>(refund))}}) + ")";
       }},
  };
  return effects;
}

// The effect of a built-in row by id. Returns the note's suffix, or none when the
// effect cancels the event.
std::optional<std::string> apply_builtin_event(EventWeek& w, const RandomEventRow& row) {
  const auto& effects = BUILTIN_EFFECTS();
  auto it = effects.find(row.id);
  // An empty string rather than none, so that a row without an effect still shows its text instead
  // of being cancelled.
  if (it == effects.end()) return std::string();
  return it->second(w);
}

}  // namespace

// ---------------------------------------------------------------- records

int64_t random_event_fan_cap(int stage) {
  static constexpr int64_t caps[] = {200, 500, 2000, 8000, 30000};
  // A stage outside the table takes the nearest end: 7 gives 30000 and -1 gives 200.
  return caps[std::clamp(stage, 0, 4)];
}

// Stage 0 gives 0.3, stage 2 gives 0.7 and stage 4 gives 1.1, so built-in events are rarer than
// their table chance early on and slightly more frequent at the top.
double random_event_stage_scale(int stage) { return 0.3 + stage * 0.2; }

// ---------------------------------------------------------------- release

ReleaseOutcome release_track(GameState& gs, Player& player, Track& track) {
  ReleaseOutcome out;
  // Set without a test, so a caller has to rule out a track that is already out; release_own_track
  // does so first. A second call would grant the fans again.
  track.released = true;
  track.release_week = gs.current_week;

  // At least 100 social fans are assumed, so a newcomer gains too. Quality 0.5 with 2000 social
  // fans gives 0.5 x 2000 x 0.1 + 100 = 200.
  out.fans_gained = whole(track.quality * static_cast<double>(std::max<int64_t>(100, player.fans_social)) * 0.1 + 100);
  player.fans_streaming = sat_add(player.fans_streaming, out.fans_gained);

  const TArgs params{{"title", track.title}, {"name", player.name}};
  gs.add_news(t("news_release", params), &player, "good", "news_release", params);
  // Comes after the fan gain, so the stage is worked out with the new fans included.
  player.update_stage();

  // Leaves in_chart without a value, which callers can tell apart from a failed chart entry.
  if (!gs.chart_system) return out;
  if (player.is_human) {
    auto [in_chart, key_bonus] = gs.chart_system->add_player_track(track, player, gs.current_week);
    out.in_chart = in_chart;
    out.key_bonus = key_bonus;
  } else {
    try {
      // Quality 0.5 gives 0.15 + 0.3 plus up to 0.1 of luck, so a hype between 0.45 and 0.55.
      const double hype = std::min(1.0, 0.15 + track.quality * 0.6 + rng().uniform(0, 0.1));
      gs.chart_system->add_ai_track(track.title, player.name, player.color.empty() ? "#FF5555" : player.color,
                                    track.genre, hype, gs.current_week);
    } catch (const std::exception& e) {
      // A failed chart entry of a rival is only written to the console; the release itself, with
      // its fans and news, stands.
      console_line(log_week(), std::string("[release_track] KI-Chart-Eintrag: ") + e.what());
    }
  }
  return out;
}

// ---------------------------------------------------------------- random events

bool has_rivals(const GameState& gs) {
  return std::any_of(gs.players.begin(), gs.players.end(), [](const auto& p) { return p && !p->is_human; });
}

RandomEventsOutcome simulate_random_events(GameState& gs, Player& player) {
  RandomEventsOutcome out;
  // Built once, before the loop, so that all events of the week share one fan cap.
  EventWeek w{gs, player, player.stage, random_event_fan_cap(player.stage), random_event_stage_scale(player.stage)};

  // 1-4. The events, in table order.
  for (const RandomEventRow& row : gs.random_events) {
    const bool custom = !row.builtin_like();
    // The stage factor applies to built-in rows only: a chance of 0.1 becomes 0.03 at stage 0,
    // while a custom row keeps its 0.1.
    const double chance = row.prob * (custom ? 1.0 : w.scale);
    if (!(rng().random() <= chance)) continue;
    // News of a rival needs a rival: a game without any has none.
    if (row.id == "competitor_up" && !has_rivals(gs)) continue;

    const std::string text = custom ? (row.text.empty() ? std::string("?") : row.text) : t(row.text_key);
    // Must be set before the effect runs, because EventWeek::pay logs it with any money the event
    // moves.
    w.tx = custom ? TxText(text) : tx_key(row.text_key);
    std::optional<std::string> suffix =
        custom ? std::optional<std::string>(apply_custom_event(w, row)) : apply_builtin_event(w, row);
    // Skips the note, the news and the contacts alike.
    if (!suffix) continue;  // the effect cancelled the event

    out.notes.emplace_back(text + *suffix, row.type);
    // The event texts speak to the player ("you feel burned out"): a rival's stay
    // with the rival and never reach the public press feed.
    if (player.is_human) gs.add_news(player.name + ": " + text, &player, row.type);
    if (row.type == "network") raise_unlocked_contacts(player, NETWORK_EVENT_GAIN);
  }

  // 6. Merch income.
  if (player.merch_unlocked && player.merch_income_weekly > 0) {
    const double hardcore_share =
        static_cast<double>(player.fans_hardcore()) / static_cast<double>(std::max<int64_t>(1, player.total_fans()));
    // The share of hardcore fans raises the income by one and a half times itself, at most by
    // half: a share of 0.1 turns 100 into 115, and from one third upwards it is 150.
    const double amount = round_half_even(player.merch_income_weekly * (1 + std::min(0.5, hardcore_share * 1.5)), 2);
    player.money += amount;
    player.total_earned += amount;
    log_transaction(player, amount, TxCategory::Merch, "Merch");
    out.merch_income = amount;
  }

  // 7. The one-time merch hint.
  if (!player.merch_unlocked && !player.rt.merch_hint_given && player.total_fans() >= MERCH_HINT_FANS) {
    player.rt.merch_hint_given = true;
    out.notes.emplace_back(t("ev_merch_unlocked", {{"fans", MERCH_HINT_FANS}}), "good");
  }

  // 8. Remix requests whose deadline has come expire, and their commission with
  // them unless it is being worked on. No reputation is lost: a request that
  // came with another commission already running could not have been met.
  for (RemixRequest& req : player.pending_remixes) {
    // The deadline week itself is already too late: a deadline of 12 expires in week 12. Changing
    // the status keeps the request from being reported again the next week.
    if (req.status != "open" || gs.current_week < req.deadline) continue;
    req.status = "expired";
    if (req.offer_id) lapse_request_offer(player, *req.offer_id);
    out.notes.emplace_back(t("ev_remix_deadline_missed", {{"name", req.requester}}), "neutral");
  }

  // 9. Now and then a remix commission.
  try {
    if (rng().random() < 0.1) {
      // Comes before the open offers are counted and a new one is generated. With three or more
      // open, no further commission arrives.
      init_remix_system(player);
      if (open_remix_offers(player).size() < 3) {
        RemixOffer offer = generate_remix_offer(player, gs.current_week);
        out.notes.emplace_back(t("news_remix_offer_full", {{"artist", offer.artist},
                                                           {"label", offer.label},
                                                           {"fee", fmt_money(static_cast<double>(offer.fee))},
                                                           {"pct", offer.streaming_pct},
                                                           {"week", offer.deadline}}),
                               "good");
        // The offer is moved away here, so the note above has to read its fields first.
        player.remix_offers.push_back(std::move(offer));
        const TArgs params{{"name", player.name}};
        gs.add_news(t("news_remix_offer", params), &player, "good", "news_remix_offer", params);
      }
    }
  } catch (const std::exception& e) {
    // An exception ends only this step; the notes and merch income gathered before it are still
    // returned.
    console_line(log_week(), std::string("[Remix-Offer] ") + e.what());
  }
  return out;
}

}  // namespace mv
