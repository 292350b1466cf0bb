#pragma once
// The contact network's records: the scene contacts (NPC) a player meets and
// keeps, the role table, the name pools contacts are drawn from, and the pool
// itself (NetworkSystem) with the rules that only look at the contacts. The
// weekly tick and the player actions live in systems/network.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

// ---------------------------------------------------------------- roles

// A text of the tables: a translation key, or a fixed text shown unchanged.
struct NpcText {
  const char* s = "";
  bool is_key = false;
  std::string get() const;
};

struct NpcRole {
  const char* id;
  NpcText title;
  NpcText desc;
  NpcText benefit;
  int unlock_rep = 0;  // reputation that opens a meeting with a contact of this role
};
// The seven roles: agent, label_ar, promoter, mentor, rival, collab, press_contact.
const std::vector<NpcRole>& NPC_ROLES();
// The row of a role id; the mentor row for a role the table does not know.
const NpcRole& npc_role(const std::string& role_id);

// ---------------------------------------------------------------- name pools

const std::vector<std::string>& NPC_FIRST_NAMES();  // 24
const std::vector<std::string>& NPC_SURNAMES();     // 14
const std::vector<std::string>& NPC_CITIES();       // 15 display names
const std::vector<NpcText>& NPC_BACKSTORIES();      // 10 translation keys

// ---------------------------------------------------------------- NPC

inline constexpr int RELATIONSHIP_MIN = -100;
inline constexpr int RELATIONSHIP_MAX = 100;
// A contact's benefit counts only above this relationship.
inline constexpr int BENEFIT_RELATIONSHIP = 30;

struct NPC {
  std::string name;  // first name, a blank and a surname
  std::string role;  // NPC_ROLES id
  std::string city;  // display name
  std::string genre;
  int reputation = 50;
  std::string backstory;  // the translated text of the day the contact was made
  int relationship = 0;   // -100..100
  int interactions = 0;
  bool unlocked = false;
  bool active = true;

  const NpcRole& role_data() const { return npc_role(role); }
  std::string title() const { return role_data().title.get(); }
  // True when the reputation reaches the role's unlock_rep.
  bool can_unlock(double player_rep) const { return player_rep >= role_data().unlock_rep; }
  // "positive" +10, "neutral" +2, "negative" -15, "collab" +20, "ignore" -5, any
  // other 0; the relationship stays within -100..100 and every call counts one
  // interaction. Returns the change of the table (not the clamped one).
  int interact(const std::string& action = "neutral");
  // Met and with a relationship above BENEFIT_RELATIONSHIP.
  bool get_benefit_active() const { return unlocked && relationship > BENEFIT_RELATIONSHIP; }

  // {name, role, city, genre, reputation, backstory, relationship, interactions, unlocked, active}.
  Json to_dict() const;
  // None when name, role, city, genre or reputation is missing or of the wrong
  // type; the rest defaults (backstory "", relationship 0, interactions 0, locked,
  // active) and numbers are held to their ranges.
  static std::optional<NPC> from_dict(const Json& d);
};
const FieldTable<NPC>& fields_of(const NPC*);

// ---------------------------------------------------------------- the pool

class NetworkSystem {
 public:
  std::vector<NPC> npcs;
  // Meetings the network page has yet to offer; nothing adds to it so far, it is
  // kept for the page.
  std::vector<std::string> pending_meetings;

  // Active contacts whose role the reputation unlocks, locked and unlocked alike, in pool order.
  std::vector<NPC*> get_available(double player_rep);
  std::vector<const NPC*> get_active_benefits() const;
  // Booking fee factor: 1.0 + 0.2 per active agent + 0.3 per active promoter, at most 2.5.
  double get_booking_bonus() const;
  // 0.4 with an active press contact, else 0.0.
  double get_press_bonus() const;
  // 0.2 with an active mentor, else 0.0.
  double get_skill_bonus() const;
  // True with an active label A&R contact.
  bool get_label_access() const;

  NPC* find(const std::string& npc_name);
  const NPC* find(const std::string& npc_name) const;
  // The first contact of that name, now unlocked and given a "positive"
  // interaction; none when no contact has the name.
  NPC* meet_npc(const std::string& npc_name);
  // The first contact of that name after interact(action); none when there is none.
  NPC* do_action(const std::string& npc_name, const std::string& action);
  // Raises every unlocked contact's relationship by `amount`, at most to 100.
  void raise_unlocked(int amount);

  Json to_list() const;
  // Replaces the contacts by those rebuilt from the records; records that cannot
  // be rebuilt are left out. Returns how many records were left out.
  size_t from_list(const Json& records);
};
// The saved form: {"npcs": the contacts' records}.
const FieldTable<NetworkSystem>& fields_of(const NetworkSystem*);

}  // namespace mv
