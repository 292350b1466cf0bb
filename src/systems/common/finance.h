#pragma once
// The log of money movements that the finance views and the weekly finance record
// read. The money and fan formatters (base/format.h) come with it.
#include <cstdint>
#include <string>

#include "base/format.h"
#include "base/json_io.h"
#include "data/transaction.h"

namespace mv {

class Player;

// How many entries the all-time list keeps (the newest ones).
inline constexpr size_t ALL_TRANSACTIONS_MAX = 200;

// Appends one entry to the player's week list and all-time list; the all-time list keeps
// its newest ALL_TRANSACTIONS_MAX entries. Does not touch the money: the caller moves it.
// A keyed text is also kept as it reads now, for readers of the logged words.
void log_transaction(Player& player, double amount, TxCategory category, const TxText& text = {});

}  // namespace mv
