#pragma once
// One money movement as the player's transaction lists keep it. Logged by
// `log_transaction` (systems/finance.h); read by the finance views and the
// week's finance record.
#include <string>

#include "base/json_io.h"

namespace mv {

// `category` is a short fixed word ("Gig", "Miete", "Software", "Musik", "Ausrüstung",
// "Release", "Promo", "Label", "Kredit", "Netzwerk", "Social", "Library", "Vinyl",
// "Marketing", "Business", or the translated merch/loan column).
struct TransactionEntry {
  double amount = 0.0;  // signed euros; negative for an expense
  std::string category;
  std::string description;
};
Json transaction_to_json(const TransactionEntry& e);
TransactionEntry transaction_from_json(const Json& j);

}  // namespace mv
