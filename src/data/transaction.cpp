/*
 * Turns money movements into display text and into JSON and back, with one constant table tying
 * every category but Other to its saved word and its label key. A logged text is a language key
 * plus values, which transaction_text looks up anew on each call; an entry without a key shows its
 * description as it stands. Saving writes the category's word and loading searches the table for
 * it. A word the table lacks becomes Other and is kept in other_category, so the next save writes
 * it back unchanged.
 */
#include "data/transaction.h"

#include <algorithm>
#include <array>

namespace mv {

namespace {

// Marks a translation key stored in a table and looked up later.
constexpr const char* KEY(const char* key) { return key; }

struct CategoryRow {
  TxCategory category;
  // This word is the file format: if it changes, entries saved with the old word load as Other and
  // show that word in place of a translated label.
  const char* text;       // as saved
  const char* label_key;  // as shown
};
// Every category but Other, in the order of the enum.
constexpr std::array<CategoryRow, static_cast<size_t>(TxCategory::Other)> CATEGORIES = {{
    {TxCategory::Gig, "Gig", KEY("fincat_gig")},
    {TxCategory::Rent, "Miete", KEY("fincat_rent")},
    {TxCategory::Software, "Software", KEY("fincat_software")},
    {TxCategory::Music, "Musik", KEY("fincat_music")},
    {TxCategory::Gear, "Ausrüstung", KEY("fincat_gear")},
    {TxCategory::Release, "Release", KEY("fincat_release")},
    {TxCategory::Promo, "Promo", KEY("fincat_promo")},
    {TxCategory::Label, "Label", KEY("fincat_label")},
    {TxCategory::Loan, "Kredit", KEY("fincat_loan")},
    {TxCategory::LoanPayout, "Kredite", KEY("fin_col_kredite")},
    {TxCategory::Network, "Netzwerk", KEY("fincat_network")},
    {TxCategory::Social, "Social", KEY("fincat_social")},
    {TxCategory::Library, "Library", KEY("fincat_library")},
    {TxCategory::Vinyl, "Vinyl", KEY("fincat_vinyl")},
    {TxCategory::Marketing, "Marketing", KEY("fincat_marketing")},
    {TxCategory::Business, "Business", KEY("fincat_business")},
    {TxCategory::Travel, "Reise", KEY("fincat_travel")},
    {TxCategory::Track, "Track", KEY("fincat_track")},
    {TxCategory::Bonus, "Bonus", KEY("fincat_bonus")},
    {TxCategory::Remix, "Remix", KEY("fincat_remix")},
    {TxCategory::Streaming, "Streaming", KEY("fincat_streaming")},
    {TxCategory::Resident, "Resident", KEY("fincat_resident")},
    {TxCategory::Merch, "Merch", KEY("fincat_merch")},
    {TxCategory::Event, "Event", KEY("fincat_event")},
    {TxCategory::RandomEvent, "Ereignis", KEY("fincat_random_event")},
    {TxCategory::Subscription, "Abo", KEY("fincat_subscription")},
    {TxCategory::LoanRate, "Kredit-Rate", KEY("fincat_loan_rate")},
}};

// Lets row_of index the table directly. A forgotten row shifts those after it or leaves a zeroed
// last element, whose category is Gig (0), so some index no longer matches and the build stops. A
// new category belongs before Other, whose value is the table's size.
constexpr bool rows_in_enum_order() {
  for (size_t i = 0; i < CATEGORIES.size(); ++i)
    if (static_cast<size_t>(CATEGORIES[i].category) != i) return false;
  return true;
}
static_assert(rows_in_enum_order(), "one row per category, in the order of the enum");

// Other has the index one past the last row, so it gives nullptr, and callers must test for that.
const CategoryRow* row_of(TxCategory c) {
  const auto i = static_cast<size_t>(c);
  return i < CATEGORIES.size() ? &CATEGORIES[i] : nullptr;
}

// Keyed values come first and are translated now. A plain value of the same name is then skipped,
// as it is only the wording from the time of logging: with x in both lists and n only in
// text_values, the result is x translated and n as stored.
TArgs args_of(const TransactionEntry& e) {
  TArgs out;
  out.reserve(e.text_values.size() + e.text_value_keys.size());
  for (const auto& [name, key] : e.text_value_keys) out.emplace_back(name, TVal(t(key)));
  for (const auto& entry : e.text_values) {
    const auto keyed = [&entry](const auto& v) { return v.first == entry.first; };
    if (std::none_of(e.text_value_keys.begin(), e.text_value_keys.end(), keyed))
      out.emplace_back(entry.first, TVal(entry.second));
  }
  return out;
}

// A JSON object of texts as pairs; values that are not texts are left out.
std::vector<std::pair<std::string, std::string>> text_pairs(const Json& j, const char* key) {
  std::vector<std::pair<std::string, std::string>> out;
  // The type test comes first because get<std::string> throws on a number or an object.
  for (const auto& [name, value] : jobj(j, key).items())
    if (value.is_string()) out.emplace_back(name, value.get<std::string>());
  return out;
}
}  // namespace

const std::string& tx_category_text(TxCategory c) {
  // One element more than there are rows: the last stays empty and serves Other and any value out
  // of range. Being static, the texts outlive the call, so the returned reference stays valid.
  static const std::array<std::string, CATEGORIES.size() + 1> texts = [] {
    std::array<std::string, CATEGORIES.size() + 1> out;
    for (size_t i = 0; i < CATEGORIES.size(); ++i) out[i] = CATEGORIES[i].text;
    return out;
  }();
  const auto i = static_cast<size_t>(c);
  return texts[i < CATEGORIES.size() ? i : CATEGORIES.size()];
}

TxCategory tx_category_of(const std::string& text) {
  // The whole word must match, case included: "Kredit" is Loan, but "Kredite" is LoanPayout.
  for (const CategoryRow& row : CATEGORIES)
    if (text == row.text) return row.category;
  return TxCategory::Other;
}

std::string tx_category_label(TxCategory c) {
  const CategoryRow* row = row_of(c);
  return row ? t(row->label_key) : std::string();
}

std::string transaction_category_label(const TransactionEntry& e) {
  // Other has no row and so no label of its own; it has to be handled before tx_category_label,
  // which would return an empty text.
  if (e.category != TxCategory::Other) return tx_category_label(e.category);
  return e.other_category.empty() ? std::string("?") : e.other_category;
}

TxText tx_key(const std::string& key, const TArgs& values) {
  TxText text;
  text.key = key;
  // Nothing is translated here; only the text member of each value is copied.
  for (const auto& [name, value] : values) text.values.emplace_back(name, value.s);
  return text;
}

TxText tx_key_named(const std::string& key, const std::string& placeholder, const std::string& value_key,
                    const std::string& as_logged) {
  // The placeholder is stored twice, as logged text and as a key; args_of prefers the key.
  TxText text = tx_key(key, {{placeholder, as_logged}});
  text.value_keys.emplace_back(placeholder, value_key);
  return text;
}

std::string transaction_text(const TransactionEntry& e) {
  if (e.text_key.empty()) return e.description;
  return t(e.text_key, args_of(e));
}

Json transaction_to_json(const TransactionEntry& e) {
  Json j{{"amount", e.amount},
         {"category", e.category == TxCategory::Other ? e.other_category : tx_category_text(e.category)},
         {"description", e.description}};
  // Without a text_key no values are written, since the description alone is then the text.
  if (!e.text_key.empty()) {
    j["text_key"] = e.text_key;
    Json values = Json::object();
    for (const auto& [name, value] : e.text_values) values[name] = value;
    j["text_values"] = values;
    if (!e.text_value_keys.empty()) {
      Json keys = Json::object();
      for (const auto& [name, key] : e.text_value_keys) keys[name] = key;
      j["text_value_keys"] = keys;
    }
  }
  return j;
}

TransactionEntry transaction_from_json(const Json& j) {
  const std::string category = jstr(j, "category");
  // The braces fill the members in the order the struct declares them. Description and text_key
  // are both strings, so swapping them in the struct would still compile and mix up the two.
  TransactionEntry e{
      jdouble(j, "amount", 0.0), tx_category_of(category), jstr(j, "description"), jstr(j, "text_key"), {}, {}};
  if (e.category == TxCategory::Other) e.other_category = category;
  e.text_values = text_pairs(j, "text_values");
  if (!e.text_key.empty()) e.text_value_keys = text_pairs(j, "text_value_keys");
  return e;
}

}  // namespace mv
