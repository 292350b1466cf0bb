#pragma once
// The skill tree's tables: the 48 skills in six branches, the branches' colours
// and names, and the endgame goals (the late-game investments of the endgame page).
// Built on first use, after the language is loaded; every name and description is
// looked up when shown, so the tree follows a change of language.
#include <cstdint>
#include <string>
#include <vector>

#include "data/table_text_type.h"

namespace mv {

enum class SkillBranch { Mixing, Produktion, Business, Netzwerk, Social, Special };

// The branch's id as pages and saves know it ("mixing", "produktion", ...).
const char* skill_branch_id(SkillBranch b);

// One entry of a skill's (or an endgame goal's) effect map. The kind says how the
// skill-tree page shows it: a fraction as a signed percentage, a flag by its key,
// a whole number not at all.
struct SkillEffect {
  enum class Kind { Fraction, Whole, Flag };
  std::string key;
  Kind kind = Kind::Whole;
  double value = 0.0;  // a flag is 1.0
};

struct SkillRow {
  std::string id;
  SkillBranch ast = SkillBranch::Mixing;
  int cost = 1;  // skill points
  int row = 0;   // grid position on the skill-tree page
  int col = 0;
  TableText name_text;  // display texts, looked up when shown
  TableText desc_text;
  std::string name() const { return name_text.get(); }
  std::string desc() const { return desc_text.get(); }
  // Skills that must all be unlocked first. (`requires` is a keyword of the language.)
  std::vector<std::string> requires_ids;
  std::vector<std::string> requires_also;  // further ones from another branch
  std::vector<std::string> conflicts;      // none of these may be unlocked
  std::vector<SkillEffect> effect;
  std::string special;  // a condition that must hold first; empty for none
  bool legendary = false;
};

// SKILLS, in table order.
const std::vector<SkillRow>& SKILLS();
// SKILL_BY_ID: the row of an id, nullptr for an unknown one.
const SkillRow* skill_by_id(const std::string& id);

struct SkillBranchRow {
  SkillBranch id;
  std::string color;    // hex of the fixed palette (AST_COLORS)
  TableText name_text;  // display name (AST_NAMES), looked up when shown
  std::string name() const { return name_text.get(); }
};
// The six branches in table order.
const std::vector<SkillBranchRow>& SKILL_BRANCHES();
const SkillBranchRow& skill_branch(SkillBranch b);

struct EndgameGoalRow {
  std::string id;
  TableText name;  // looked up when shown, so it follows a change of language
  TableText desc;
  int min_stage = 0;
  int64_t min_fans = 0;  // total fans
  double cost = 0.0;     // euros
  std::vector<SkillEffect> reward;
};
// ENDGAME_GOALS, in table order.
const std::vector<EndgameGoalRow>& ENDGAME_GOALS();

}  // namespace mv
