// The record labels of the game.
#include "systems/label_contract.h"

namespace mv {

const std::vector<LabelRosterRow>& LABEL_ROSTER() {
  // The two shares of each row add up to 1, such as 0.65 and 0.35.
  static const std::vector<LabelRosterRow> rows = {
      {"indie_small", "SCHATTEN RECORDS", 1, 2000, 6000, 0.6, 0.4, 0, 0, 0},
      {"indie_mid", "DUNKELHEIT MUSIK", 2, 5000, 15000, 0.7, 0.3, 52, 0, 10},
      {"indie_big", "MORVANE TAPES", 2, 8000, 25000, 0.65, 0.35, 40, 1, 10},
      {"major_small", "SUBKLANG MAJOR", 3, 20000, 60000, 0.8, 0.2, 30, 2, 25},
      {"major_big", "GLOBALBEAT RECORDS", 4, 50000, 150000, 0.85, 0.15, 24, 3, 50},
  };
  return rows;
}

// The pointer leads into the static table, so it stays valid between calls; an unknown id gives
// null, which callers must check.
const LabelRosterRow* label_roster_row(const std::string& id) {
  for (const auto& row : LABEL_ROSTER())
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace mv
