#pragma once
// One money movement as the player's transaction lists keep it. Logged by
// `log_transaction` (systems/common/finance.h); read by the finance views and the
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
// A name the game itself translates (a kind of loan) is kept by its language key too.
struct TxText {
  std::string key;                                              // empty: `plain` is the text
  std::vector<std::pair<std::string, std::string>> values;      // placeholder name, value
  std::vector<std::pair<std::string, std::string>> value_keys;  // placeholder name, key of its value
  std::string plain;
  TxText() = default;
  TxText(const std::string& text) : plain(text) {}
  TxText(const char* text) : plain(text ? text : "") {}
};
// The text of a key with its values, shown in the language in force when it is read.
TxText tx_key(const std::string& key, const TArgs& values = {});
// The same with the value of one placeholder given by its language key; `as_logged` is
// that value as it reads now, kept for a reader that knows no keyed values.
TxText tx_key_named(const std::string& key, const std::string& placeholder, const std::string& value_key,
                    const std::string& as_logged);

// What a money movement was for. The saved text of each value is the short word the
// game has always logged ("Gig", "Miete", ...); it is used only where an entry is
// written or read as JSON, and the label only where a category is shown.
// `Subscription` and `LoanRate` name lines of the week's preview, never a logged entry.
enum class TxCategory {
  Gig,
  Rent,
  Software,
  Music,
  Gear,
  Release,
  Promo,
  Label,
  Loan,        // an instalment or a loan repaid
  LoanPayout,  // the money of a loan taken
  Network,
  Social,
  Library,
  Vinyl,
  Marketing,
  Business,
  Travel,
  Track,
  Bonus,
  Remix,
  Streaming,
  Resident,
  Merch,
  Event,
  RandomEvent,
  Subscription,
  LoanRate,
  Other,  // a text this build does not know; the entry keeps it
};
// The category's saved text; "" for Other.
const std::string& tx_category_text(TxCategory c);
// The category of a saved text; Other for a text of no category.
TxCategory tx_category_of(const std::string& text);
// The category's name in the current language.
std::string tx_category_label(TxCategory c);

struct TransactionEntry {
  double amount = 0.0;  // signed euros; negative for an expense
  TxCategory category = TxCategory::Other;
  // The text as it read when it was logged; all an entry of an older save has.
  std::string description;
  std::string text_key;  // when set, the text is this key with `text_values`
  std::vector<std::pair<std::string, std::string>> text_values;
  // The saved text of a category this build does not know, written back as it was read.
  std::string other_category;
  // Placeholders whose value is a language key, looked up when the text is shown; they
  // stand before `text_values` of the same name, which keep the value as logged.
  std::vector<std::pair<std::string, std::string>> text_value_keys{};
};
// The entry's category as shown: its label, an unknown saved text as it stands, or
// "?" when the entry has none.
std::string transaction_category_label(const TransactionEntry& e);
// The entry's text in the current language (the logged text without a key).
std::string transaction_text(const TransactionEntry& e);
Json transaction_to_json(const TransactionEntry& e);
TransactionEntry transaction_from_json(const Json& j);

}  // namespace mv
