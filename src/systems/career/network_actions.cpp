/*
 * Lets the player meet locked contacts and care for known ones, and prepares the contact lists for
 * the network page. A contact is addressed by its position in the network's npcs, which the page
 * receives in each view and hands back to the action. Both actions ask their `can_…` rule first,
 * then take the money, log it, improve the contact and mark the week as one with networking. A met
 * contact becomes unlocked and so moves from the meetable list to the known one.
 */
#include "systems/career/network_actions.h"

#include "base/figures.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/network.h"
#include "systems/common/finance.h"

namespace mv {

namespace {

constexpr size_t BENEFIT_CHARS = 50;
constexpr size_t BACKSTORY_CHARS = 60;

// Gives null without a network or for an index past the end, which callers turn into
// "nw_unknown_contact".
const NPC* contact_at(const Player& player, size_t index) {
  const NetworkSystem* net = get_network(player);
  return net && index < net->npcs.size() ? &net->npcs[index] : nullptr;
}

// The pointer leads into the npcs vector, so it must not be kept across anything that appends
// contacts, such as generate_npcs.
NPC* contact_at(Player& player, size_t index) {
  NetworkSystem* net = get_network(player);
  return net && index < net->npcs.size() ? &net->npcs[index] : nullptr;
}

// Repeats the conditions of can_meet_contact_at except the price, so a contact stays listed while
// the player is short of money. A change to either belongs in both.
bool meetable(const NPC& n, double reputation) {
  return !n.unlocked && n.active && n.can_unlock(reputation_points(reputation));
}

ContactView contact_view(const GameState& gs, const Player& player, const NPC& n, size_t index) {
  ContactView v;
  v.index = index;
  v.name = n.name;
  v.title = n.title();
  v.city = n.city;
  v.benefit = utf8_left(n.role_data().benefit.get(), BENEFIT_CHARS);
  v.backstory = utf8_left(n.backstory, BACKSTORY_CHARS);
  v.relationship = n.relationship;
  // The contact's state picks the rule: caring for an unlocked contact, meeting for a locked one.
  v.can_act = n.unlocked ? can_care_for_contact_at(gs, player, index) : can_meet_contact_at(gs, player, index);
  return v;
}

}  // namespace

ActionResult can_meet_contact_at(const GameState&, const Player& player, size_t pool_index) {
  const NPC* n = contact_at(player, pool_index);
  // There is no contact to name here, so the message gets "?" instead.
  if (!n) return ActionResult::failure("nw_unknown_contact", {{"name", "?"}});
  if (n->unlocked) return ActionResult::failure("nw_already_known", {{"name", n->name}});
  if (!n->active || !n->can_unlock(reputation_points(player.reputation)))
    return ActionResult::failure("nw_not_available", {{"name", n->name}, {"rep", n->role_data().unlock_rep}});
  // Money is tested last, so a shortage is reported just for a contact that could otherwise be
  // met; exactly the price is enough.
  if (player.money < MEET_CONTACT_COST) return ActionResult::failure("shop_no_money_short");
  return ActionResult::success("");
}

ActionResult meet_contact_at(GameState& gs, Player& player, size_t pool_index) {
  if (ActionResult r = can_meet_contact_at(gs, player, pool_index); !r.ok) return r;
  // The check above has proved the index, so the pointer cannot be null here.
  NPC& n = *contact_at(player, pool_index);
  player.money -= MEET_CONTACT_COST;
  log_transaction(player, -MEET_CONTACT_COST, TxCategory::Network, tx_key("tx_met", {{"name", n.name}}));
  // From now on the contact shares in the weekly gain of network_tick_week, which raises unlocked
  // contacts.
  n.unlocked = true;
  n.interact("positive");
  player.rt.network_done_this_week = true;
  return ActionResult::success("nw_met_msg", {{"name", n.name}, {"title", n.title()}},
                               Changed::Money | Changed::Career);
}

// Neither reputation nor the active flag is asked, so a known contact can be cared for even when
// inactive.
ActionResult can_care_for_contact_at(const GameState&, const Player& player, size_t pool_index) {
  const NPC* n = contact_at(player, pool_index);
  if (!n) return ActionResult::failure("nw_unknown_contact", {{"name", "?"}});
  if (!n->unlocked) return ActionResult::failure("nw_not_known", {{"name", n->name}});
  if (player.money < CARE_CONTACT_COST) return ActionResult::failure("shop_no_money_short");
  return ActionResult::success("");
}

ActionResult care_for_contact_at(GameState& gs, Player& player, size_t pool_index) {
  if (ActionResult r = can_care_for_contact_at(gs, player, pool_index); !r.ok) return r;
  NPC& n = *contact_at(player, pool_index);
  player.money -= CARE_CONTACT_COST;
  log_transaction(player, -CARE_CONTACT_COST, TxCategory::Network, tx_key("tx_cared", {{"name", n.name}}));
  n.interact("positive");
  // Time spent on a contact is networking, whether it is a first meeting or not.
  player.rt.network_done_this_week = true;
  return ActionResult::success("nw_cared_msg", {{"name", n.name}}, Changed::Money | Changed::Career);
}

// The borders belong to the lower step: 40 gives 1 and 41 gives 2, 0 gives 0 and 1 gives 1.
int relationship_step(int relationship) { return relationship > 40 ? 2 : relationship > 0 ? 1 : 0; }

Tone relationship_tone(int relationship) {
  switch (relationship_step(relationship)) {
    case 2:
      return Tone::Green;
    case 1:
      return Tone::Yellow;
    default:
      return Tone::Red;
  }
}

// Leaves out the price that can_care_for_contact_at checks: with too little money this still
// succeeds, and the action itself then refuses with "shop_no_money_short".
ActionResult care_for_contact_button_enabled(const GameState&, const Player& player, size_t pool_index) {
  const NPC* n = contact_at(player, pool_index);
  if (!n) return ActionResult::failure("nw_unknown_contact", {{"name", "?"}});
  if (!n->unlocked) return ActionResult::failure("nw_not_known", {{"name", n->name}});
  return ActionResult::success("");
}

NetworkView network_view(const GameState& gs, const Player& player) {
  NetworkView v;
  const NetworkSystem* net = get_network(player);
  if (!net) return v;
  for (size_t i = 0; i < net->npcs.size(); ++i) {
    const NPC& n = net->npcs[i];
    if (n.unlocked) {
      v.known.push_back(contact_view(gs, player, n, i));
    } else if (meetable(n, player.reputation)) {
      // Counts every meetable contact, while the list stops at MEETABLE_SHOWN, so the count can
      // exceed what is listed.
      ++v.available;
      if (v.meetable.size() < MEETABLE_SHOWN) v.meetable.push_back(contact_view(gs, player, n, i));
    }
  }
  return v;
}

}  // namespace mv
