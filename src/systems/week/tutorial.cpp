/*
 * Serves the tutorial steps in a fixed order and remembers by id which are done. The list is
 * rebuilt on each request, so its texts follow the current language while progress rests on the
 * ids alone. A step keeps coming back from check until complete receives its id.
 */
#include "systems/week/tutorial.h"

#include "base/lang.h"

namespace mv {

std::vector<TutorialStep> get_tutorial_steps() {
  auto step = [](const char* id, std::string title, std::string text) {
    return TutorialStep{id, std::move(title), std::move(text), "dashboard", 0};
  };
  return {
      step("welcome", t("tut_welcome_title"), t("tut_welcome_text")),
      step("wochenplan", t("tut_weekplan_title"), t("tut_weekplan_text")),
      step("shop", t("tut_shop_title"), t("tut_shop_text")),
      step("booking", t("tut_booking_title"), t("tut_booking_text")),
      step("studio", t("tut_studio_title"), t("tut_studio_text")),
      step("kalender", t("tut_calendar_title"), t("tut_calendar_text")),
      step("fanbase", t("tut_fanbase_title"), t("tut_fanbase_text")),
      step("charts", t("tut_charts_title"), t("tut_charts_text")),
  };
}

std::optional<TutorialStep> TutorialSystem::check(int /*current_week*/, const std::string& /*current_tab*/) const {
  if (!active) return std::nullopt;
  for (auto& s : get_tutorial_steps())
    if (!completed.count(s.id)) return s;
  return std::nullopt;
}

// The id tested here has to stay that of the list's first step, since front() is what gets
// returned.
std::optional<TutorialStep> TutorialSystem::check_at_start() {
  if (!active || shown_at_start_ || completed.count("welcome")) return std::nullopt;
  shown_at_start_ = true;
  return get_tutorial_steps().front();
}

void TutorialSystem::complete(const std::string& step_id) { completed.insert(step_id); }

void TutorialSystem::disable() { active = false; }

Json TutorialSystem::to_dict() const {
  Json ids = Json::array();
  for (const auto& id : completed) ids.push_back(id);
  return Json{{"completed", ids}, {"active", active}};
}

// Replaces the progress instead of merging it and skips entries that aren't strings. The start
// flag stays as it was, so loading doesn't bring the first step back.
void TutorialSystem::from_dict(const Json& d) {
  completed.clear();
  for (const auto& id : jarr(d, "completed"))
    if (id.is_string()) completed.insert(id.get<std::string>());
  active = jbool(d, "active", true);
}

}  // namespace mv
