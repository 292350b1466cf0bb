#pragma once
// Money and fan formatters and the log of money movements that the finance
// views and the weekly finance record read.
#include <cstdint>
#include <string>

#include "base/json_io.h"
#include "data/transaction.h"

namespace mv {

class Player;

// How many entries the all-time list keeps (the newest ones).
inline constexpr size_t ALL_TRANSACTIONS_MAX = 200;

// Money in the display language with two decimals and thousands grouping:
// English "€1,234.50" / "€-1,500.00"; otherwise (German) "1.234,50€" / "-1.500,00€".
std::string fmt_money(double amount);
// Short fan count: "2.5M" from a million on, whole thousands with "K" from 1,000 on
// (999,999 gives "999K"), the count itself below (negative counts in full).
std::string fmt_fans(int64_t count);
// A whole count with thousands grouping in the display language: English "12,345",
// German "12.345".
std::string fmt_count(int64_t count);

// Appends one entry to the player's week list and all-time list; the all-time list keeps
// its newest ALL_TRANSACTIONS_MAX entries. Does not touch the money: the caller moves it.
void log_transaction(Player& player, double amount, const std::string& category,
                     const std::string& description = "");

}  // namespace mv
