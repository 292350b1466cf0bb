#pragma once
// The eight tutorial steps and the small state that remembers which of them the
// player has seen. The main window holds one TutorialSystem; it is not saved.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

struct TutorialStep {
  std::string id;
  std::string title;  // translated
  std::string text;   // translated
  std::string tab;    // the page the step is meant for
  int week = 0;
};

// The eight steps in order, translated in the current language.
std::vector<TutorialStep> get_tutorial_steps();

class TutorialSystem {
 public:
  std::set<std::string> completed;  // ids of the steps done
  bool active = true;

  // While active: the first step in order not yet completed; nothing when inactive
  // or when every step is done. Week and page do not filter the steps.
  std::optional<TutorialStep> check(int current_week = 0, const std::string& current_tab = "") const;
  // The first step, once: while active and not completed, the first call gives it
  // and remembers that; every later call (and any call in another case) gives nothing.
  std::optional<TutorialStep> check_at_start();
  void complete(const std::string& step_id);
  void disable();

  // {completed: [ids], active}
  Json to_dict() const;
  // completed from the list (empty when missing), active (true when missing).
  void from_dict(const Json& d);

  bool shown_at_start() const { return shown_at_start_; }

 private:
  bool shown_at_start_ = false;
};

}  // namespace mv
