// The rival controller. Every chance below is drawn from the one game generator,
// in the order of the turn, so a seeded game plays the same rivals every time.
#include "systems/rivals/rival.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "data/styles.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/career/residency/residency.h"
#include "systems/career/skills.h"
#include "systems/career/social.h"
#include "systems/common/finance.h"
#include "systems/common/week_records.h"
#include "systems/economy/shop_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/music/catalog.h"
#include "systems/music/market.h"
#include "systems/music/release_events.h"

namespace mv {

// ---------------------------------------------------------------- tables

const std::vector<AIProfile>& AI_PROFILES() {
  // The five hour shares of a row add up to 0.9 or 0.95, and plan_week gives the remainder to
  // djing. The grinder row must stay first: ai_profile falls back to the front row, and the
  // AIPlayer constructor falls back to "grinder" by name.
  static const std::vector<AIProfile> rows = {
      {"grinder", "ai_profile_grinder", 0.45, 0.1, 0.1, 0.1, 0.15, 10, 0.85, 0, 0.25, 0.3, {"mixing"}},
      {"producer", "ai_profile_producer", 0.1, 0.45, 0.1, 0.15, 0.15, 5, 0.4, 200, 0.7, 0.4, {"produktion"}},
      {"networker", "ai_profile_networker", 0.2, 0.05, 0.35, 0.25, 0.1, 5, 0.6, 100, 0.1, 0.65, {"netzwerk", "social"}},
      {"allrounder",
       "ai_profile_allrounder",
       0.25,
       0.15,
       0.15,
       0.2,
       0.15,
       6,
       0.65,
       50,
       0.4,
       0.5,
       {"mixing", "produktion", "social"}},
  };
  return rows;
}

// Never fails: an unknown id gets the front row, so callers can use the reference without a check.
const AIProfile& ai_profile(const std::string& id) {
  for (const auto& row : AI_PROFILES())
    if (row.id == id) return row;
  return AI_PROFILES().front();
}

// An allrounder or an unknown profile gets the empty list, which _get_market_genres reads as no
// preference. The lists are static, so the returned reference stays valid.
const std::vector<std::string>& profile_genres(const std::string& profile) {
  static const std::vector<std::string> grinder = {
      "Techno", "Techno (Peak Time)", "Hard Techno", "Dark Techno", "Industrial Techno", "Acid Techno", "EBM"};
  static const std::vector<std::string> producer = {"Experimental", "Melodic Techno", "Dub Techno",    "Ambient Techno",
                                                    "Electronic",   "Ambient",        "Detroit Techno"};
  static const std::vector<std::string> networker = {"Tech House",        "House",        "Afro House", "Deep House",
                                                     "Progressive House", "Jackin House", "Amapiano"};
  static const std::vector<std::string> none;
  if (profile == "grinder") return grinder;
  if (profile == "producer") return producer;
  if (profile == "networker") return networker;
  return none;
}

namespace {

const std::vector<std::string>& production_titles() {
  static const std::vector<std::string> titles = {"Phase Transition", "System Failure", "Void State",   "Neural Grid",
                                                  "Dark Matter",      "Signal Path",    "Entropy Loop", "Iron Dream",
                                                  "Binary State",     "Deep Structure"};
  return titles;
}

// Artists of the records a rival buys when the catalog has none to offer.
const std::vector<std::string>& record_artists() {
  static const std::vector<std::string> names = {"Kernfrequenz",   "Nachtmaschine", "Stahlkollektiv", "Raumklang",
                                                 "Grauzone Audio", "Subwerk",       "Ferrit",         "Linienbus 9",
                                                 "Tiefgarage",     "Hallraum",      "Kaltfront",      "Null Ohm"};
  return names;
}

const std::vector<std::string>& fallback_genres() {
  static const std::vector<std::string> list = {"Techno", "Minimal Techno", "Industrial", "Acid Techno", "EBM"};
  return list;
}

// Also rounds hype and energy values, not just prices; a tie goes to the even digit.
double cents(double x) { return round_half_even(x, 2); }

// A tempo within the style's range (125..145 without one), one decimal.
double style_tempo(const std::string& style) {
  const auto range = style_bpm(style);
  const double lo = range ? range->first : 125.0;
  const double hi = range ? range->second : 145.0;
  return round_half_even(rng().uniform(lo, hi), 1);
}

// Returns a pointer into `rows`, so the caller must keep the catalog alive while using it. An id
// that is not in the catalog gives nullptr.
const SoftwareRow* software_row(const std::vector<SoftwareRow>& rows, const std::string& id) {
  for (const auto& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

// Sorts the library by hype, lowest first, and drops its `n` lowest records.
// The records are ordered by index, then moved in place along the cycles of the
// new order (the kept ones first, the dropped ones last, then cut off): each record
// moves about once and the library's memory is reused.
void drop_least_hyped(std::vector<LibraryEntry>& library, size_t n) {
  const size_t size = library.size();
  // Asking for more records than there are empties the library instead of wrapping the size below
  // zero.
  n = std::min(n, size);
  std::vector<size_t> order(size);
  for (size_t i = 0; i < size; ++i) order[i] = i;
  // A record without a hype value counts as 0 and is among the first to go. The sort is stable, so
  // among equal hypes the record standing earlier in the library is dropped first.
  std::stable_sort(order.begin(), order.end(), [&library](size_t a, size_t b) {
    return library[a].hype.value_or(0.0) < library[b].hype.value_or(0.0);
  });
  // from[j]: the record that goes to place j.
  std::vector<size_t> from(size);
  // Rotates the sorted order left by n so the dropped records end up at the back. With five
  // records sorted a b c d e and n = 2, the places receive c d e a b, and the final resize cuts a
  // and b.
  for (size_t j = 0; j < size; ++j) from[j] = order[(j + n) % size];
  std::vector<bool> placed(size, false);
  for (size_t start = 0; start < size; ++start) {
    if (placed[start]) continue;
    placed[start] = true;
    if (from[start] == start) continue;
    // Lifting the first record out leaves a hole. Each step fills the hole from its source, which
    // becomes the next hole, until the source is the start again; that record waits in `first` and
    // closes the cycle.
    LibraryEntry first = std::move(library[start]);
    size_t at = start;
    while (from[at] != start) {
      library[at] = std::move(library[from[at]]);
      at = from[at];
      placed[at] = true;
    }
    library[at] = std::move(first);
  }
  library.resize(size - n);
}

}  // namespace

// With a market the result is eight weighted draws with repeats, so a popular genre can fill
// several places and the order is no ranking. This path uses eight numbers of the game generator;
// the other paths use none.
std::vector<std::string> _get_market_genres(const GameState& gs, const std::string& profile) {
  const std::vector<std::string>& preferred = profile_genres(profile);
  if (gs.market && !gs.market->genre_popularity.empty()) {
    std::vector<std::string> genres;
    std::vector<double> weights;
    for (const auto& [genre, pop] : gs.market->genre_popularity) {
      const bool liked = std::find(preferred.begin(), preferred.end(), genre) != preferred.end();
      genres.push_back(genre);
      // The floor of 0.05 keeps a genre with no popularity drawable. A liked genre at 0.5 weighs
      // 1.5, an unliked one at 0.5 weighs 0.5.
      weights.push_back(std::max(0.05, pop) * (liked ? 3.0 : 1.0));
    }
    std::vector<std::string> out;
    for (int i = 0; i < 8; ++i) out.push_back(genres[rng().weighted_index(weights)]);
    return out;
  }
  // Without market data a profile's own list is used as it stands; only a profile with no list
  // goes on to all known styles.
  if (!preferred.empty()) return preferred;
  try {
    std::vector<std::string> all = get_all_genres();
    if (!all.empty()) return all;
  } catch (const std::exception&) {
    // The style list could not be read: the fixed list below serves.
  }
  return fallback_genres();
}

// The finished text is stored together with its key and parameters. In week 12 the line starts
// with "[W12] " and the rival's name.
void _news(GameState& gs, const Player& player, const std::string& text_key, const TArgs& params) {
  try {
    const std::string text = "[W" + std::to_string(gs.current_week) + "] " + player.name + " " + t(text_key, params);
    gs.add_news(text, &player, "neutral", text_key, params);
  } catch (...) {
    // A lost news line never stops a rival's week.
  }
}

// Copies the clubs of existing contracts into the set that try_residency checks, so a rival does
// not apply where it already plays. Repeating the call adds nothing new, and a rival without named
// clubs gets no state created.
void remember_resident_contracts(Player& rival) {
  for (const ResidentContract& c : get_resident_contracts(rival)) {
    if (c.club_id.empty()) continue;
    if (!rival.rival_state) rival.rival_state = RivalState{};
    rival.rival_state->resident_applied.insert(c.club_id);
  }
}

// ---------------------------------------------------------------- the controller

AIPlayer::AIPlayer(Player& p, std::string prof) : player(&p), profile(std::move(prof)) {
  // The controller only points to the player, who must outlive it. An unknown profile becomes
  // grinder here, so the later string comparisons meet one of the four known names.
  if (profile != "grinder" && profile != "producer" && profile != "networker" && profile != "allrounder")
    profile = "grinder";
}

// Creates the rival's state on first use, so the methods of the turn need no check for a missing
// one.
RivalState& AIPlayer::state() {
  if (!player->rival_state) player->rival_state = RivalState{};
  return *player->rival_state;
}

// Collects what the rival did for the week's result and does nothing when no result is attached.
// Numbers under the same key add up, so recording "gigs" with 1 three times gives 3; any other
// value replaces the earlier one.
void AIPlayer::record(const std::string& key, const Json& value) {
  if (!week_result) return;
  Json& actions = week_result->ai_actions;
  if (!actions.is_object()) actions = Json::object();
  if (value.is_number() && actions.contains(key) && actions[key].is_number()) {
    // Two integers stay an integer in the JSON; as soon as one side is a fraction the sum becomes
    // a double.
    if (value.is_number_integer() && actions[key].is_number_integer())
      actions[key] = actions[key].get<int64_t>() + value.get<int64_t>();
    else
      actions[key] = actions[key].get<double>() + value.get<double>();
  } else {
    actions[key] = value;
  }
}

// The order of steps matters. The plan comes first because recovery, producing and posting read
// its hours; software is bought before producing so it counts at once; a new track can be released
// in the same turn; a distributor signed after the release step serves from the next turn. Moving
// a step also changes which random numbers the others receive.
void AIPlayer::execute_turn(GameState& gs) {
  Player& p = *player;
  // The rescue softens a debt but need not clear it: at -500 the rival is still at -380 or lower
  // after it.
  if (p.money < 0) {
    const double rescue = static_cast<double>(rng().randint(60, 120));
    p.money += rescue;
    log_transaction(p, rescue, TxCategory::Bonus, tx_key("tx_emergency_fund"));
  }
  plan_week();
  // Ten hours of rest take 15 points off the risk, never below zero. This runs before the gigs, so
  // the rest can lift a rival back under the limits that play_gigs checks.
  p.burnout_risk = std::max(0, p.burnout_risk - static_cast<int>(whole(p.week_plan.rest * 1.5)));
  buy_gear(gs);
  buy_software(gs);
  buy_records(gs);
  produce(gs);
  release(gs);
  sign_distributor(gs);
  play_gigs(gs);
  try_residency(gs);
  do_remix(gs);
  social_post(gs);
  spend_skill_points();
  unlock_merch();
}

void AIPlayer::plan_week() {
  // A collapsed rival rests like a collapsed human: its all-rest plan stays.
  if (player->is_burned_out) return;
  const AIProfile& prof = ai_profile(profile);
  // The drawn shift is limited to 5 to 20 hours: a grinder rests 8 to 13 hours, while a producer
  // starting from 5 can only go up, to 8.
  const int rest = static_cast<int>(std::clamp<int64_t>(prof.rest + rng().randint(-2, 3), 5, 20));
  const double hours = 60.0 - rest;
  WeekPlan plan;
  plan.djing = static_cast<int>(whole(prof.djing * hours));
  plan.production = static_cast<int>(whole(prof.production * hours));
  plan.networking = static_cast<int>(whole(prof.networking * hours));
  plan.social = static_cast<int>(whole(prof.social * hours));
  plan.business = static_cast<int>(whole(prof.business * hours));
  plan.rest = rest;
  // Hours lost to rounding or not covered by the shares go to djing, so the week fills its 60
  // hours. A grinder resting 10 hours has about 5 of the other 50 left over this way.
  plan.djing += std::max(0, 60 - plan.total());
  player->week_plan = plan;
}

void AIPlayer::buy_gear(GameState& gs) {
  Player& p = *player;
  if (p.money < 400) return;
  std::vector<const EquipmentRow*> dj, prod;
  // Whatever is not in the "dj" category is treated as production gear. The two lists hold
  // pointers into the catalog, so sorting them leaves the catalog's own order alone.
  for (const auto& row : EQUIPMENT_CATALOG()) (row.cat == "dj" ? dj : prod).push_back(&row);
  auto by_price = [](const EquipmentRow* a, const EquipmentRow* b) { return a->price < b->price; };
  std::stable_sort(dj.begin(), dj.end(), by_price);
  std::stable_sort(prod.begin(), prod.end(), by_price);

  // Stays 0 when the rival's equipment is not in the catalog, so any row with a positive quality
  // then counts as an upgrade.
  double current = 0.0;
  for (const auto* row : dj)
    if (row->id == p.dj_equipment) current = row->quality;
  for (const auto* row : dj) {
    // Tried from the cheapest up, and only with a reserve: a piece for 1000 needs 1300 in hand. A
    // failed 20 percent draw moves on to the next dearer piece, and the first success ends the
    // search.
    if (row->quality <= current || p.money < row->price * 1.3) continue;
    if (!rng().chance(0.2)) continue;
    p.dj_equipment = row->id;
    if (row->id == "technics") p.has_technics = true;
    p.money -= row->price;
    log_transaction(p, -row->price, TxCategory::Gear, to_upper(row->id));
    _news(gs, p, "news_ai_buys_equip", {{"name", loc_name(*row)}});
    break;
  }
  for (const auto* row : prod) {
    // Production gear is collected rather than replaced, so only pieces not yet owned count. The
    // money is what is left after a DJ purchase just above, with a smaller reserve of 1.2 times
    // the price.
    if (p.owns_prod_equipment(row->id) || p.money < row->price * 1.2) continue;
    if (!rng().chance(0.15)) continue;
    p.prod_equipment.push_back(row->id);
    p.money -= row->price;
    log_transaction(p, -row->price, TxCategory::Gear, to_upper(row->id));
    break;
  }
}

void AIPlayer::buy_software(GameState&) {
  Player& p = *player;
  if (p.money < 150) return;
  // Holding the shared catalog in a local keeps its rows alive while the loop refers to them.
  const auto software = shared_software_catalog();
  for (const SoftwareRow& row : *software) {
    const double price = row.onetime;
    // A row without a one-time price is skipped, so it is never picked up for nothing.
    if (price <= 0 || p.owns_software(row.id) || p.money < price) continue;
    // 0.3 is the quality from which produce() accepts a program as a studio, so such programs are
    // bought four times as readily as the rest.
    if (!rng().chance(row.prod_quality >= 0.3 ? 0.4 : 0.1)) continue;
    p.software.push_back(row.id);
    p.money -= price;
    log_transaction(p, -price, TxCategory::Software, software_purchase_log(row));
    return;
  }
}

void AIPlayer::buy_records(GameState& gs) {
  Player& p = *player;
  int64_t base = 60;
  double buy_chance = 0.6;
  // The comma joins both assignments into one statement, so the condition covers the budget and
  // the chance alike.
  if (profile == "grinder") base = 50, buy_chance = 0.9;
  if (profile == "networker") base = 80, buy_chance = 0.7;
  if (profile == "producer") base = 30, buy_chance = 0.3;
  // A networker at stage 2 gets 80 x 1.8 = 144. Under 500 euros that is cut to a quarter, 36, and
  // never below 10: a producer's 30 at stage 0 would give 7 and is raised to 10.
  int64_t budget = whole(static_cast<double>(base) * (1 + 0.4 * p.stage));
  if (p.money < 200) return;
  if (p.money < 500) budget = std::max<int64_t>(10, budget / 4);
  if (!rng().chance(buy_chance)) return;

  const std::vector<std::string> genres = _get_market_genres(gs, profile);
  // Takes the first three entries as they are. When they come from market draws a genre may stand
  // there twice, which doubles its chance in the choice below.
  const std::vector<std::string> top(genres.begin(), genres.begin() + std::min<size_t>(3, genres.size()));
  const std::string style = top.empty() ? std::string("Techno") : rng().choice(top);

  std::vector<LibraryEntry> pool;
  try {
    pool = get_catalog_tracks(50, "", style);
    // Fewer than five hits are too thin a choice, so the search is repeated without a style.
    if (pool.size() < 5) pool = get_catalog_tracks(50);
  } catch (const std::exception&) {
    pool.clear();  // the catalog cannot be read: generated records serve
  }
  if (!pool.empty()) {
    // The ids owned, sorted once: a look-up without a tree of copied texts (the views
    // are dropped before the library changes).
    std::vector<std::string_view> owned;
    owned.reserve(p.music_library.size());
    for (const auto& e : p.music_library)
      if (!e.id.empty()) owned.push_back(e.id);
    std::sort(owned.begin(), owned.end());
    // Removes records the rival already owns, so that a catalog record is not bought twice.
    // Records without an id were left out of the owned list and are not matched.
    pool.erase(std::remove_if(pool.begin(), pool.end(),
                              [&](const LibraryEntry& e) {
                                return std::binary_search(owned.begin(), owned.end(), std::string_view(e.id));
                              }),
               pool.end());
  }

  // The money alone cannot end the loop when records cost nothing, so the count
  // bounds it as well: more than a week's budget ever buys at the cheapest price.
  constexpr int kMaxRecordsPerWeek = 30;
  double spent = 0.0;
  // The budget is checked before each purchase, so the last record may exceed it: with a budget of
  // 36 and 30 spent, a record for 24.99 is still bought. The money limit works the same way, so
  // the balance can end below 150.
  for (int bought_now = 0; bought_now < kMaxRecordsPerWeek && spent < static_cast<double>(budget) && p.money > 150;
       ++bought_now) {
    // Dropping ten at once makes room for the next ten purchases, so the sort does not run for
    // every record once the library is full.
    if (p.music_library.size() >= 300) drop_least_hyped(p.music_library, 10);
    LibraryEntry bought;
    double price = 0.0;
    if (!pool.empty()) {
      const size_t at = static_cast<size_t>(rng().randint(0, static_cast<int64_t>(pool.size()) - 1));
      // A listed price is used but never below zero; a missing one is drawn. If the record is too
      // dear, buying ends for the week without a look for a cheaper one.
      price = pool[at].price ? std::max(0.0, *pool[at].price) : cents(rng().uniform(7.99, 24.99));
      if (p.money < price) break;
      // The record is taken out of the pool, so it cannot be drawn again in this loop. If the pool
      // runs empty, the remaining purchases are generated records.
      bought = std::move(pool[at]);
      pool.erase(pool.begin() + static_cast<long>(at));
    } else {
      price = cents(rng().uniform(7.99, 24.99));
      if (p.money < price) break;
      const std::string rec_style = genres.empty() ? std::string("Techno") : rng().choice(genres);
      bought.title = "TRACK #" + std::to_string(rng().randint(100, 999));
      bought.artist = rng().choice(record_artists());
      bought.genre = rec_style;
      bought.style = rec_style;
      bought.hype = cents(rng().uniform(0.35, 0.95));
      bought.bpm = style_tempo(rec_style);
      bought.energy = cents(rng().uniform(0.5, 1.0));
      bought.id = "ai_" + std::to_string(rng().randint(10000, 99999));
    }
    bought.week_bought = gs.current_week;
    bought.price = price;
    p.money -= price;
    // The title is logged before the record is moved into the library, because it may be empty
    // after the move.
    log_transaction(p, -price, TxCategory::Music, bought.title);
    p.music_library.push_back(std::move(bought));
    spent += price;
    record("tracks_bought", 1);
  }
}

void AIPlayer::produce(GameState& gs) {
  Player& p = *player;
  RivalState& s = state();
  // A cooldown of 2 skips two turns, and the third may produce again. The countdown runs first, so
  // it goes on even when software or hours are missing.
  if (s.prod_cooldown > 0) {
    s.prod_cooldown -= 1;
    return;
  }
  const auto rows = shared_software_catalog();
  const auto& software = *rows;
  bool studio = false;
  double soft_quality = 0.0;
  for (const auto& id : p.software)
    if (const SoftwareRow* row = software_row(software, id)) {
      // One program has to reach 0.3 by itself; several weaker ones do not make a studio. Every
      // known program still adds half its quality, and an id missing from the catalog is passed
      // over.
      if (row->prod_quality >= 0.3) studio = true;
      soft_quality += row->prod_quality / 2.0;
    }
  if (!studio || p.week_plan.production < 5) return;
  if (!rng().chance(ai_profile(profile).prod_chance)) return;

  // One program of 0.3 and two pieces of gear give 0.35 + 0.15 + 0.08 = 0.58, and daw_basics lifts
  // that to 0.63. The draw at the end then shifts it to between 0.58 and 0.73, and the result is
  // capped at 0.95.
  double quality = 0.35 + soft_quality + 0.04 * static_cast<double>(p.prod_equipment.size());
  if (has_skill(p, "daw_basics")) quality += 0.05;
  if (has_skill(p, "drum_programming")) quality += 0.08;
  if (has_skill(p, "sound_design")) quality += 0.1;
  if (has_skill(p, "signature_sound")) quality += 0.12;
  if (has_skill(p, "sample_kunst")) quality += 0.04;
  quality = std::min(0.95, quality + rng().uniform(-0.05, 0.1));

  const std::string title = rng().choice(production_titles()) + " " + std::to_string(rng().randint(1, 9));
  const std::vector<std::string> genres = _get_market_genres(gs, profile);
  const std::string style = genres.empty() ? std::string("Techno") : rng().choice(genres);
  auto track = std::make_unique<Track>(title, style, quality, p.name, gs.current_week);
  track->bpm = style_tempo(style);
  track->energy = cents(rng().uniform(0.55, 0.95));
  p.tracks.push_back(std::move(track));
  p.prod_done_week = gs.current_week;
  // Set only after a finished track, so a week in which the chance failed costs no waiting time.
  s.prod_cooldown = static_cast<int>(rng().randint(1, 3));
  record("tracks_produced", 1);
  _news(gs, p, "news_ai_produced", {{"title", title}});
}

void AIPlayer::release(GameState& gs) {
  Player& p = *player;
  if (!p.distributor) return;
  for (auto& track : p.tracks) {
    // Tracks are tried in production order, each with its own 30 percent draw, and at most one
    // goes out per turn. A track below 0.35 is passed over and stays unreleased.
    if (!track || track->released || track->quality < 0.35) continue;
    if (!rng().chance(0.3)) continue;
    release_track(gs, p, *track);
    _news(gs, p, "news_ai_released", {{"title", track->title}});
    return;
  }
}

void AIPlayer::sign_distributor(GameState&) {
  Player& p = *player;
  // Either two tracks or 20 euros is enough to consider a contract.
  if (p.distributor || (p.tracks.size() < 2 && p.money < 20)) return;
  if (!rng().chance(0.35)) return;
  try {
    const auto shared = shared_distributor_catalog();
    const auto& rows = *shared;
    if (rows.empty()) return;
    // The front row of the catalog is the one signed, so the order of that list decides which
    // distributor rivals use.
    const DistributorRow& row = rows.front();
    p.distributor = row.id;
    // Charged without a check of the balance, which may turn negative; the emergency fund at the
    // start of a turn responds to that. A free distributor logs no transaction.
    if (row.monthly > 0) {
      p.money -= row.monthly;
      log_transaction(p, -row.monthly, TxCategory::Music, tx_key("tx_subscription", {{"name", row.name}}));
    }
  } catch (const std::exception&) {
    // The distributor list could not be read: no contract this week.
  }
}

void AIPlayer::play_gigs(GameState& gs) {
  Player& p = *player;
  // Rest before the first week's gigs, and while close to a collapse.
  if (gs.current_week <= 1 || p.burnout_risk >= 90) return;
  const AIProfile& prof = ai_profile(profile);
  // Fixed before the first gig and not checked again: a rival at 59 may play three gigs and end as
  // high as 83.
  const int limit = p.burnout_risk >= 60 ? 1 : 3;
  const std::string here = p.current_city.value_or(HOME_CITY);
  int taken = 0;
  std::vector<BookingOffer> keep;
  std::vector<BookingOffer> accepted;
  keep.reserve(p.booking_offers.size());
  for (BookingOffer& offer : p.booking_offers) {
    // Rivals stay at home: a gig they could not reach would only be a no-show.
    const bool reachable = !offer.needs_travel || offer.city_id == here;
    // The chance is drawn before the limit is tested, so a suitable offer uses up a random number
    // even when no gig can be added. Swapping the two conditions would change every later draw of
    // a seeded game.
    if (reachable && offer.fee >= prof.min_fee && rng().chance(prof.gig_accept) && taken < limit) {
      ++taken;
      accepted.push_back(std::move(offer));
    } else {
      keep.push_back(std::move(offer));
    }
  }
  // The remaining offers are stored before any gig is played, so the accepted ones are already
  // gone from the player and the gig code does not meet them there.
  p.booking_offers = std::move(keep);
  for (const BookingOffer& offer : accepted) {
    std::optional<GigResult> result = simulate_gig(gs, p, offer);
    if (result) {
      record("gigs", 1);
      record("gig_income", offer.fee);
      // Each played gig adds 3 to 8 points, held at 100.
      p.burnout_risk = std::min<int>(100, p.burnout_risk + static_cast<int>(rng().randint(3, 8)));
      log_transaction(
          p, static_cast<double>(result->fee), TxCategory::Gig,
          result->is_no_show() ? tx_key("tx_no_show", {{"venue", result->venue_name}}) : TxText(result->venue));
      _record_gig_history(gs, p, *result);
    }
    const std::string city = offer.city_name.empty() ? std::string("?") : offer.city_name;
    _news(gs, p, "news_ai_gig", {{"city", city}, {"fee", fmt_money(static_cast<double>(offer.fee))}});
  }
}

void AIPlayer::try_residency(GameState& gs) {
  Player& p = *player;
  // With the 40 percent acceptance below, a turn brings a new residency at most 2 percent of the
  // time.
  if (!rng().chance(0.05)) return;
  try {
    RivalState& s = state();
    std::vector<ResidentClub> open;
    for (const ResidentClub& club : get_all_resident_clubs()) {
      if (club.min_rep > p.reputation || club.min_stage > p.stage) continue;
      if (s.resident_applied.count(club.key())) continue;
      open.push_back(club);
    }
    if (open.empty()) return;
    const ResidentClub& club = rng().choice(open);
    // Noted before the club answers, so a refusal is final: the rival does not ask the same club
    // again.
    s.resident_applied.insert(club.key());
    if (!rng().chance(0.4)) return;
    ResidentContract contract;
    contract.club_id = club.key();
    contract.club_name = !club.club_name.empty() ? club.club_name : club.key();
    // A club without a base fee counts as 80, which puts the contract between 64 and 88.
    const double base = club.base_fee > 0 ? club.base_fee : 80.0;
    contract.fee = static_cast<double>(whole(base * rng().uniform(0.8, 1.1)));
    contract.since_week = gs.current_week;
    p.resident_contracts.push_back(contract);
    record("new_resident", contract.club_name);
    _news(gs, p, "news_ai_resident", {{"club", contract.club_name}});
  } catch (const std::exception&) {
    // The club list could not be read: no application this week.
  }
}

// A rival takes and finishes a remix within one turn, so the offer goes from "open" straight to
// "completed" without becoming the active remix.
void AIPlayer::do_remix(GameState& gs) {
  Player& p = *player;
  if (p.active_remix) return;
  std::vector<size_t> open;
  for (size_t i = 0; i < p.remix_offers.size(); ++i)
    if (p.remix_offers[i].status == "open") open.push_back(i);
  if (open.empty() || !rng().chance(0.3)) return;
  RemixOffer& offer = p.remix_offers[rng().choice(open)];
  int64_t quality = 40;
  if (has_skill(p, "daw_basics")) quality += 10;
  if (has_skill(p, "drum_programming")) quality += 10;
  if (has_skill(p, "sound_design")) quality += 15;
  if (has_skill(p, "signature_sound")) quality += 10;
  // The skills add up to 45 to the base of 40. The draw then gives 35 to 55 without skills, and 80
  // to 95 with all four, where the cap holds the top.
  quality = std::min<int64_t>(95, quality + rng().randint(-5, 15));
  const int64_t base_fee = offer.fee > 0 ? offer.fee : 300;
  // The fee is scaled by quality: 300 euros at quality 60 pay 180 and earn grade B.
  const int64_t fee = whole(static_cast<double>(base_fee) * static_cast<double>(quality) / 100.0);
  p.money += static_cast<double>(fee);
  p.total_earned += static_cast<double>(fee);
  if (fee != 0) log_transaction(p, static_cast<double>(fee), TxCategory::Remix, offer.track_name);
  offer.status = "completed";

  // The copy is made after the status change, so both the offer and the filed remix read
  // "completed". The "?" placeholders go only into the copy, which is why the news line below
  // needs its own.
  RemixOffer done = offer;
  if (done.artist.empty()) done.artist = "?";
  if (done.track_name.empty()) done.track_name = "?";
  done.quality = static_cast<double>(quality);
  done.grade = quality >= 80 ? "A" : quality >= 60 ? "B" : "C";
  done.streams_earned = 0;
  done.week_completed = gs.current_week;
  done.extra["fee_earned"] = fee;
  p.completed_remixes.push_back(std::move(done));
  _news(gs, p, "news_ai_remix_for", {{"artist", offer.artist.empty() ? std::string("?") : offer.artist}});
}

void AIPlayer::social_post(GameState& gs) {
  Player& p = *player;
  // Too few social hours end the step before a random number is used.
  if (p.week_plan.social < SOCIAL_HOURS_NEEDED || !rng().chance(ai_profile(profile).social_chance)) return;
  int64_t lo = 30, hi = 150;
  if (profile == "grinder") lo = 20, hi = 150;
  if (profile == "networker") lo = 80, hi = 400;
  if (profile == "producer") lo = 50, hi = 250;
  if (profile == "allrounder") lo = 40, hi = 200;
  int64_t gain = rng().randint(lo, hi);
  if (rng().chance(0.08)) {
    // A viral post multiplies the gain already drawn, so 100 fans become 250 to 500. The news line
    // appears only in this case.
    gain = whole(static_cast<double>(gain) * rng().uniform(2.5, 5.0));
    _news(gs, p, "news_ai_viral", {{"fans", static_cast<long long>(gain)}});
  }
  p.fans_social = sat_add(p.fans_social, gain);
}

void AIPlayer::spend_skill_points() {
  Player& p = *player;
  // Missing counters count as zero, so a rival that never earned points stops here.
  const int available = p.skill_points_earned.value_or(0) - p.skill_points_spent.value_or(0);
  if (available < 1 || !rng().chance(0.4)) return;
  auto unlocked = [&p](const std::string& id) { return has_skill(p, id); };
  const AIProfile& prof = ai_profile(profile);
  std::vector<const SkillRow*> all, preferred;
  for (const SkillRow& row : SKILLS()) {
    if (unlocked(row.id) || row.cost > available) continue;
    // A skill is open only when all its prerequisites are unlocked and none of its conflicting
    // skills is.
    if (!std::all_of(row.requires_ids.begin(), row.requires_ids.end(), unlocked)) continue;
    if (std::any_of(row.conflicts.begin(), row.conflicts.end(), unlocked)) continue;
    all.push_back(&row);
    const std::string branch = skill_branch_id(row.ast);
    // A skill is preferred when its branch id contains one of the profile's focus words. If none
    // qualifies, the pick comes from all affordable skills, so the points do not lie idle.
    if (std::any_of(prof.skill_focus.begin(), prof.skill_focus.end(),
                    [&](const std::string& w) { return branch.find(w) != std::string::npos; }))
      preferred.push_back(&row);
  }
  if (all.empty()) return;
  const SkillRow* pick = rng().choice(preferred.empty() ? all : preferred);
  p.skill_tree_unlocked.push_back(pick->id);
  // A skill costs at least one point even when its row says 0. At least one point is available
  // here and dearer rows were filtered out, so spending never passes what was earned.
  p.skill_points_spent = p.skill_points_spent.value_or(0) + std::max(1, pick->cost);
}

void AIPlayer::unlock_merch() {
  Player& p = *player;
  // Runs once per rival: the weekly income is set from the fans at the moment of unlocking, 20
  // euros for 10,000 fans, and later turns leave it alone.
  if (p.merch_unlocked || p.total_fans() < 100) return;
  p.merch_unlocked = true;
  p.merch_income_weekly = static_cast<double>(whole(0.002 * static_cast<double>(p.total_fans())));
}

// Defined here, where AIPlayer is a complete type, so code that holds a controller through this
// deleter can do with a forward declaration.
void AIPlayerFree::operator()(AIPlayer* controller) const { delete controller; }

}  // namespace mv
