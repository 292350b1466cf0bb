/*
 * Records a money movement in the player's week list, which is not trimmed here, and in the capped
 * all-time list.
 */
#include "systems/common/finance.h"

#include "data/player.h"

namespace mv {

void log_transaction(Player& player, double amount, TxCategory category, const TxText& text) {
  TransactionEntry e{amount, category, text.plain, text.key, text.values, {}, text.value_keys};
  // For a keyed text this replaces the plain words set above.
  if (!e.text_key.empty()) e.description = transaction_text(e);
  player.rt.week_transactions.push_back(e);
  auto& all = player.rt.all_transactions;
  all.push_back(std::move(e));
  // At 201 entries this drops the one at the front, the oldest.
  if (all.size() > ALL_TRANSACTIONS_MAX)
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() - ALL_TRANSACTIONS_MAX));
}

}  // namespace mv
