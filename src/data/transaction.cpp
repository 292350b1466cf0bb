#include "data/transaction.h"

namespace mv {

Json transaction_to_json(const TransactionEntry& e) {
  return Json{{"amount", e.amount}, {"category", e.category}, {"description", e.description}};
}

TransactionEntry transaction_from_json(const Json& j) {
  return TransactionEntry{jdouble(j, "amount", 0.0), jstr(j, "category"), jstr(j, "description")};
}

}  // namespace mv
