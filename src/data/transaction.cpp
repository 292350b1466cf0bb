#include "data/transaction.h"

namespace mv {

namespace {
TArgs args_of(const std::vector<std::pair<std::string, std::string>>& values) {
  TArgs out;
  out.reserve(values.size());
  for (const auto& [name, value] : values) out.emplace_back(name, TVal(value));
  return out;
}
}  // namespace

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
  Json j{{"amount", e.amount}, {"category", e.category}, {"description", e.description}};
  if (!e.text_key.empty()) {
    j["text_key"] = e.text_key;
    Json values = Json::object();
    for (const auto& [name, value] : e.text_values) values[name] = value;
    j["text_values"] = values;
  }
  return j;
}

TransactionEntry transaction_from_json(const Json& j) {
  TransactionEntry e{jdouble(j, "amount", 0.0), jstr(j, "category"), jstr(j, "description"), jstr(j, "text_key"), {}};
  for (const auto& [name, value] : jobj(j, "text_values").items())
    if (value.is_string()) e.text_values.emplace_back(name, value.get<std::string>());
  return e;
}

}  // namespace mv
