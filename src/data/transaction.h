#pragma once
// One money movement as the player's transaction lists keep it. Logged by
// `log_transaction` (systems/finance.h); read by the finance views and the
// week's finance record.
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"

namespace mv {

// What a transaction says. A text of the game is kept as its language key with the
// values filled in, so it reads in the language of the moment it is shown, not of the
// week it was logged; a name (a venue, a track) is kept as plain text and shown as is.
struct TxText {
  std::string key;                                          // empty: `plain` is the text
  std::vector<std::pair<std::string, std::string>> values;  // placeholder name, value
  std::string plain;
  TxText() = default;
  TxText(const std::string& text) : plain(text) {}
  TxText(const char* text) : plain(text ? text : "") {}
};
// The text of a key with its values, shown in the language in force when it is read.
TxText tx_key(const std::string& key, const TArgs& values = {});

// `category` is a short fixed word ("Gig", "Miete", "Software", "Musik", "Ausrüstung",
// "Release", "Promo", "Label", "Kredit", "Netzwerk", "Social", "Library", "Vinyl",
// "Marketing", "Business", or the translated merch/loan column).
struct TransactionEntry {
  double amount = 0.0;  // signed euros; negative for an expense
  std::string category;
  // The text as it read when it was logged; all an entry of an older save has.
  std::string description;
  std::string text_key;  // when set, the text is this key with `text_values`
  std::vector<std::pair<std::string, std::string>> text_values;
};
// The entry's text in the current language (the logged text without a key).
std::string transaction_text(const TransactionEntry& e);
Json transaction_to_json(const TransactionEntry& e);
TransactionEntry transaction_from_json(const Json& j);

}  // namespace mv
