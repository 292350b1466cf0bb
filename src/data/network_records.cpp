/*
 * Holds a player's scene contacts, moves their relationship up and down and turns good
 * relationships into bonuses. A contact stores just its role id and finds the table row through
 * npc_role when it needs it. NetworkSystem owns its contacts by value in npcs, and its lookups
 * hand out pointers into that vector, so such a pointer must not be kept across adding contacts or
 * reloading the pool. Bonuses are worked out from the pool at the time of the call, so nothing has
 * to be refreshed after a relationship changes. One field table per type serves both writing and
 * reading a record.
 */
#include "data/network_records.h"

#include <algorithm>
#include <cmath>

#include "base/figures.h"
#include "data/saved_ranges.h"
#include "data/table_text.h"

namespace mv {

namespace {
// Meetings a contact counts; a save holds no more.
constexpr int MAX_INTERACTIONS = 1000000;
}  // namespace

// ---------------------------------------------------------------- roles

std::string NpcText::get() const { return is_key ? t(s) : std::string(s); }

namespace {
// Carries the is_key flag over from the table text, since NpcText::get decides by it whether s is
// translated or shown as it stands.
constexpr NpcText text(TableText x) { return {x.s, x.is_key}; }
}  // namespace

const std::vector<NpcRole>& NPC_ROLES() {
  // Built on the first call and kept until the program ends, so references to rows stay valid.
  // npc_role falls back to a row by its index, so a row inserted before mentor has to move that
  // index too.
  static const std::vector<NpcRole> rows = {
      {"agent", text(KEY("npc_title_booking")), text(KEY("benefit_booking")), text(KEY("benefit_booking")), 25},
      {"label_ar", text(KEY("npc_title_label")), text(KEY("benefit_label")), text(KEY("benefit_label_access")), 40},
      {"promoter", text(KEY("npc_title_promoter")), text(KEY("benefit_events")),
       text(FIXED("+30% Booking-Fees, Festival-Zugang")), 35},
      {"mentor", text(KEY("npc_title_veteran")), text(FIXED("Gibt Tipps, beschleunigt Skill-Aufbau")),
       text(FIXED("+20% Skill-Training-Speed")), 0},
      {"rival", text(KEY("npc_title_rival")), text(FIXED("Konkurriert aktiv um deine Venues")), text(KEY("npc_rival")),
       0},
      {"collab", text(KEY("npc_title_collab")), text(KEY("benefit_production")), text(KEY("benefit_collab")), 20},
      {"press_contact", text(KEY("npc_title_journalist")), text(KEY("benefit_press")),
       text(FIXED("+40% Presse-Wahrscheinlichkeit")), 15},
  };
  return rows;
}

const NpcRole& npc_role(const std::string& role_id) {
  const auto& rows = NPC_ROLES();
  for (const NpcRole& r : rows)
    if (role_id == r.id) return r;
  // The mentor row has an unlock_rep of 0, so a contact with an unknown role can be met at any
  // reputation from 0 up. It gives no mentor bonus, because the bonus methods compare the stored
  // role id and not this row.
  return rows[3];  // mentor
}

// ---------------------------------------------------------------- name pools

const std::vector<std::string>& NPC_FIRST_NAMES() {
  static const std::vector<std::string> names = {
      "Marco", "Anja",   "Stefan", "Lena", "Boris", "Katja", "Felix",  "Mia",  "Rolf", "Sandra", "Dirk", "Petra",
      "Klaus", "Monika", "Timo",   "Jana", "Ahmed", "Yuki",  "Carlos", "Zara", "Finn", "Lea",    "Emil", "Nora"};
  return names;
}

const std::vector<std::string>& NPC_SURNAMES() {
  static const std::vector<std::string> names = {"Schreiber", "Wolf",    "Baum",     "Richter",    "Kohl",
                                                 "Müller",    "Schulz",  "Hartmann", "Zimmermann", "Koch",
                                                 "Becker",    "Fischer", "Weber",    "Meyer"};
  return names;
}

const std::vector<std::string>& NPC_CITIES() {
  static const std::vector<std::string> cities = {"Berlin",  "Hamburg", "Frankfurt", "Köln",     "München",
                                                  "Leipzig", "Dresden", "Wien",      "Zürich",   "Amsterdam",
                                                  "London",  "Detroit", "Chicago",   "New York", "Tokyo"};
  return cities;
}

// Texts rather than strings, so the translation happens when get() is called and not when the
// table is built.
const std::vector<NpcText>& NPC_BACKSTORIES() {
  static const std::vector<NpcText> keys = {text(KEY("npc_booker")),       text(KEY("npc_detroit")),
                                            text(KEY("npc_viral")),        text(KEY("npc_label_side")),
                                            text(KEY("npc_veteran")),      text(KEY("npc_gatekeeper")),
                                            text(KEY("npc_newcomer")),     text(KEY("npc_journalist")),
                                            text(KEY("npc_club_builder")), text(KEY("npc_producer"))};
  return keys;
}

// ---------------------------------------------------------------- NPC

int NPC::interact(const std::string& action) {
  int change = 0;
  if (action == "positive")
    change = 10;
  else if (action == "neutral")
    change = 2;
  else if (action == "negative")
    change = -15;
  else if (action == "collab")
    change = 20;
  else if (action == "ignore")
    change = -5;
  // The sum is clamped but the table value is returned: at 95, "collab" leaves the relationship at
  // 100 and still returns 20. An unknown action changes nothing here but is counted below.
  relationship = std::clamp(relationship + change, RELATIONSHIP_MIN, RELATIONSHIP_MAX);
  // The limit is the same one the field table uses for reading, so a count reached in play also
  // fits the saved range.
  count_up(interactions, 1, MAX_INTERACTIONS);
  return change;
}

namespace {}  // namespace

// The pointer only selects the overload and is never read, so an object that is still being filled
// can be passed, as from_dict does.
const FieldTable<NPC>& fields_of(const NPC*) {
  using R = NPC;
  // A contact cannot be rebuilt without who, what and where it is.
  static const FieldTable<R> table({
      field::text("name", &R::name).need(),
      field::text("role", &R::role).need(),
      field::text("city", &R::city).need(),
      field::text("genre", &R::genre).need(),
      field::whole("reputation", &R::reputation, 0, 100).need(),
      field::text("backstory", &R::backstory),
      field::whole("relationship", &R::relationship, RELATIONSHIP_MIN, RELATIONSHIP_MAX),
      field::whole("interactions", &R::interactions, 0, MAX_INTERACTIONS),
      field::flag("unlocked", &R::unlocked),
      field::flag("active", &R::active),
  });
  return table;
}

Json NPC::to_dict() const { return fields_of(this).write(*this); }

// Starts from a default contact, so optional fields missing in the record keep the member
// defaults. A failed read drops the half-filled contact as a whole.
std::optional<NPC> NPC::from_dict(const Json& d) {
  NPC n;
  if (!d.is_object() || !fields_of(&n).read(d, n)) return std::nullopt;
  return n;
}

// ---------------------------------------------------------------- the pool

std::vector<NPC*> NetworkSystem::get_available(double player_rep) {
  // The pointers lead into npcs and allow changing the contacts; they become invalid once the
  // vector grows or is reloaded.
  std::vector<NPC*> out;
  for (NPC& n : npcs)
    // The reputation as shown decides, as everywhere a requirement names it.
    if (n.active && n.can_unlock(reputation_points(player_rep))) out.push_back(&n);
  return out;
}

// Looks at unlocked and relationship only. The active flag, which get_available checks, plays no
// part here.
std::vector<const NPC*> NetworkSystem::get_active_benefits() const {
  std::vector<const NPC*> out;
  for (const NPC& n : npcs)
    if (n.get_benefit_active()) out.push_back(&n);
  return out;
}

// Every matching contact counts, unlike the press and skill bonuses, which do not stack. Two
// agents and three promoters give 1.0 + 0.4 + 0.9 = 2.3; a fourth promoter would make 2.6 and is
// cut to 2.5.
double NetworkSystem::get_booking_bonus() const {
  double bonus = 1.0;
  for (const NPC* n : get_active_benefits()) {
    if (n->role == "agent") bonus += 0.2;
    if (n->role == "promoter") bonus += 0.3;
  }
  return std::min(bonus, 2.5);
}

namespace {
// One contact of the role is enough and further ones add nothing. The role is compared as text
// with the stored id, so the strings passed below must match the ids in NPC_ROLES.
bool has_active(const NetworkSystem& net, const char* role) {
  const auto active = net.get_active_benefits();
  return std::any_of(active.begin(), active.end(), [&](const NPC* n) { return n->role == role; });
}
}  // namespace

double NetworkSystem::get_press_bonus() const { return has_active(*this, "press_contact") ? 0.4 : 0.0; }
double NetworkSystem::get_skill_bonus() const { return has_active(*this, "mentor") ? 0.2 : 0.0; }
bool NetworkSystem::get_label_access() const { return has_active(*this, "label_ar"); }

// Names are compared exactly. With two contacts of the same name only the first in pool order can
// be reached, and so also through meet_npc and do_action.
NPC* NetworkSystem::find(const std::string& npc_name) {
  for (NPC& n : npcs)
    if (n.name == npc_name) return &n;
  return nullptr;
}

const NPC* NetworkSystem::find(const std::string& npc_name) const {
  for (const NPC& n : npcs)
    if (n.name == npc_name) return &n;
  return nullptr;
}

// Checks neither reputation nor the active flag; a caller that cares picks from get_available
// first. A new contact at 0 stands at 10 after the meeting, and since a benefit needs more than
// 30, three further "positive" interactions (20, 30, 40) are needed to switch it on.
NPC* NetworkSystem::meet_npc(const std::string& npc_name) {
  NPC* n = find(npc_name);
  if (!n) return nullptr;
  n->unlocked = true;
  n->interact("positive");
  return n;
}

// Leaves unlocked as it is, so a contact that was never met can change its relationship but still
// gives no benefit.
NPC* NetworkSystem::do_action(const std::string& npc_name, const std::string& action) {
  NPC* n = find(npc_name);
  if (n) n->interact(action);
  return n;
}

// Bypasses interact, so the interaction count stays the same. A contact at 97 raised by 5 ends at
// 100.
void NetworkSystem::raise_unlocked(int amount) {
  for (NPC& n : npcs)
    if (n.unlocked) n.relationship = std::min(RELATIONSHIP_MAX, n.relationship + amount);
}

// The meetings still to offer live only as long as the run.
const FieldTable<NetworkSystem>& fields_of(const NetworkSystem*) {
  using R = NetworkSystem;
  // Only npcs is a saved field; pending_meetings is named by its offset alone and gets no key in
  // the record.
  static const FieldTable<R> table({field::records("npcs", &R::npcs)}, nullptr, {},
                                   {member_offset(&R::pending_meetings)});
  return table;
}

// Gives the bare array that from_list reads, not the object with an "npcs" key that the field
// table describes.
Json NetworkSystem::to_list() const {
  Json out = Json::array();
  for (const NPC& n : npcs) out.push_back(n.to_dict());
  return out;
}

// The old contacts go first, so input that is not an array leaves an empty pool and returns 0, the
// same count as a full success. Five records of which one lacks its city give four contacts and a
// return value of 1. Earlier pointers into npcs are invalid afterwards.
size_t NetworkSystem::from_list(const Json& records) {
  npcs.clear();
  if (!records.is_array()) return 0;
  size_t skipped = 0;
  for (const Json& r : records) {
    if (std::optional<NPC> n = NPC::from_dict(r))
      npcs.push_back(std::move(*n));
    else
      ++skipped;
  }
  return skipped;
}

}  // namespace mv
