#include "systems/career/network.h"

#include <algorithm>

#include "base/figures.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"

namespace mv {

void init_network_for_player(Player& player) {
  if (player.network) return;
  NetworkSystem network;
  generate_npcs(network, 8);
  player.network = std::move(network);
}

void generate_npcs(NetworkSystem& network, int count) {
  std::vector<std::string> roles = {"mentor", "mentor", "agent", "promoter",
                                    "collab", "collab", "rival", "press_contact"};
  rng().shuffle(roles);
  const int n = std::clamp(count, 0, static_cast<int>(roles.size()));
  if (n == 0) return;
  std::vector<std::string> genres = get_all_genres();
  if (genres.empty()) genres = {"Techno"};
  for (int i = 0; i < n; ++i) {
    NPC c;
    c.name = rng().choice(NPC_FIRST_NAMES()) + " " + rng().choice(NPC_SURNAMES());
    c.role = roles[static_cast<size_t>(i)];
    c.city = rng().choice(NPC_CITIES());
    c.genre = rng().choice(genres);
    c.reputation = static_cast<int>(rng().randint(20, 80));
    c.backstory = rng().choice(NPC_BACKSTORIES()).get();
    network.npcs.push_back(std::move(c));
  }
}

double network_booking_bonus(const Player& player) {
  const NetworkSystem* net = get_network(player);
  return net ? net->get_booking_bonus() : 1.0;
}

int network_relationship_gain(int networking_hours, int network_bonus) {
  const int from_bonus = static_cast<int>(network_bonus * 0.5);
  return std::min(6, from_bonus + std::max(0, networking_hours) / 4);
}

double network_meeting_chance(int network_bonus) { return std::min(0.2, 0.1 + network_bonus * 0.01); }

std::vector<EventNote> network_tick_week(Player& player, GameState&) {
  std::vector<EventNote> notes;
  NetworkSystem* net = get_network(player);
  if (!net) return notes;

  // 1-2. Relationships grow with the week's networking hours.
  int bonus = 0;
  try {
    bonus = get_skill_bonuses(player).network_weekly;
  } catch (const std::exception&) {
    bonus = 0;  // no skill bonus that week rather than no network week
  }
  const int gain = network_relationship_gain(player.active_plan().networking, bonus);
  if (gain > 0) net->raise_unlocked(gain);
  const double meeting_chance = network_meeting_chance(bonus);

  // 4. A hostile rival contact takes the first open offer of the list. A gig the
  // player has booked is the player's: no contact's gossip takes it away unseen.
  auto rival = std::find_if(net->npcs.begin(), net->npcs.end(),
                            [](const NPC& n) { return n.role == "rival" && n.active && n.relationship < 0; });
  auto open = std::find_if(player.booking_offers.begin(), player.booking_offers.end(),
                           [](const BookingOffer& o) { return !o.accepted; });
  if (rival != net->npcs.end() && open != player.booking_offers.end() && rng().chance(0.08)) {
    const BookingOffer taken = *open;
    player.booking_offers.erase(open);
    notes.emplace_back(t("net_rival_snatched", {{"name", rival->name}, {"venue", offer_venue_name(taken)}}), "bad");
  }

  // 5. Collaborators with a good standing bring something to tell.
  for (const NPC& n : net->npcs) {
    if (!n.unlocked || n.role != "collab" || n.relationship <= 40) continue;
    if (!rng().chance(0.05)) continue;
    EventNote note(t("collab_npc", {{"name", n.name}}), "good");
    note.npc = n.name;
    notes.push_back(std::move(note));
  }

  // 6. A chance meeting with a locked contact the reputation opens. With no such
  // contact the week simply brings none.
  if (rng().chance(meeting_chance) && player.reputation > 5) {
    std::vector<NPC*> locked;
    for (NPC* n : net->get_available(player.reputation))
      if (!n->unlocked) locked.push_back(n);
    if (!locked.empty()) {
      const NPC* n = rng().choice(locked);
      EventNote note(t("news_nw_contact", {{"contact", n->name}, {"role", n->title()}}), "neutral");
      note.npc_meet = n->name;
      notes.push_back(std::move(note));
    }
  }
  return notes;
}

}  // namespace mv
