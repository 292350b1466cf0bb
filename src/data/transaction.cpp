#include "data/transaction.h"

#include <array>

namespace mv {

namespace {

// Marks a translation key stored in a table and looked up later.
constexpr const char* KEY(const char* key) { return key; }

struct CategoryRow {
  TxCategory category;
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

constexpr bool rows_in_enum_order() {
  for (size_t i = 0; i < CATEGORIES.size(); ++i)
    if (static_cast<size_t>(CATEGORIES[i].category) != i) return false;
  return true;
}
static_assert(rows_in_enum_order(), "one row per category, in the order of the enum");

const CategoryRow* row_of(TxCategory c) {
  const auto i = static_cast<size_t>(c);
  return i < CATEGORIES.size() ? &CATEGORIES[i] : nullptr;
}

TArgs args_of(const std::vector<std::pair<std::string, std::string>>& values) {
  TArgs out;
  out.reserve(values.size());
  for (const auto& [name, value] : values) out.emplace_back(name, TVal(value));
  return out;
}
}  // namespace

const std::string& tx_category_text(TxCategory c) {
  static const std::array<std::string, CATEGORIES.size() + 1> texts = [] {
    std::array<std::string, CATEGORIES.size() + 1> out;
    for (size_t i = 0; i < CATEGORIES.size(); ++i) out[i] = CATEGORIES[i].text;
    return out;
  }();
  const auto i = static_cast<size_t>(c);
  return texts[i < CATEGORIES.size() ? i : CATEGORIES.size()];
}

TxCategory tx_category_of(const std::string& text) {
  for (const CategoryRow& row : CATEGORIES)
    if (text == row.text) return row.category;
  return TxCategory::Other;
}

std::string tx_category_label(TxCategory c) {
  const CategoryRow* row = row_of(c);
  return row ? t(row->label_key) : std::string();
}

std::string transaction_category_label(const TransactionEntry& e) {
  if (e.category != TxCategory::Other) return tx_category_label(e.category);
  return e.other_category.empty() ? std::string("?") : e.other_category;
}

TxText tx_key(const std::string& key, const TArgs& values) {
  TxText text;
  text.key = key;
  for (const auto& [name, value] : values) text.values.emplace_back(name, value.s);
  return text;
}

std::string transaction_text(const TransactionEntry& e) {
  if (e.text_key.empty()) return e.description;
  return t(e.text_key, args_of(e.text_values));
}

Json transaction_to_json(const TransactionEntry& e) {
  Json j{{"amount", e.amount},
         {"category", e.category == TxCategory::Other ? e.other_category : tx_category_text(e.category)},
         {"description", e.description}};
  if (!e.text_key.empty()) {
    j["text_key"] = e.text_key;
    Json values = Json::object();
    for (const auto& [name, value] : e.text_values) values[name] = value;
    j["text_values"] = values;
  }
  return j;
}

TransactionEntry transaction_from_json(const Json& j) {
  const std::string category = jstr(j, "category");
  TransactionEntry e{
      jdouble(j, "amount", 0.0), tx_category_of(category), jstr(j, "description"), jstr(j, "text_key"), {}, {}};
  if (e.category == TxCategory::Other) e.other_category = category;
  for (const auto& [name, value] : jobj(j, "text_values").items())
    if (value.is_string()) e.text_values.emplace_back(name, value.get<std::string>());
  return e;
}

}  // namespace mv
