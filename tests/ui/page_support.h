#pragma once
// Pages built without a window: a stand-in for the window's services that records what
// a page asks of it, and a fixture with a game of one human player to build pages from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_context.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "ui_support.h"

namespace mvtest {

class RecordingShell : public mv::ShellActions {
 public:
  struct Switch {
    std::string tab_id;
    bool force = false;
    std::optional<std::string> sub_tab;
  };
  struct Line {
    QString text;
    mv::Tone tone;
  };

  void switch_tab(const std::string& tab_id, bool force = false,
                  const std::optional<std::string>& sub_tab = std::nullopt) override {
    switches.push_back({tab_id, force, sub_tab});
    pending_sub_tab = sub_tab;
  }
  void refresh_page() override { ++refreshes; }
  void set_msg(const QString& text, mv::Tone tone) override { lines.push_back({text, tone}); }
  void update_topbar() override { ++topbar_updates; }
  void show_toast(const QString& icon, const QString& text, mv::Tone tone) override {
    toasts.push_back({icon + "  " + text, tone});
  }
  std::optional<std::string> take_pending_sub_tab() override {
    std::optional<std::string> out = pending_sub_tab;
    pending_sub_tab.reset();
    return out;
  }
  std::optional<std::string> last_section(const std::string& page_id) const override {
    const auto it = sections.find(page_id);
    if (it == sections.end()) return std::nullopt;
    return it->second;
  }
  void set_last_section(const std::string& page_id, const std::string& section) override {
    sections[page_id] = section;
  }
  const mv::WeekResults* last_week_results() const override { return week_results; }
  QWidget* dialog_parent() override { return parent; }
  mv::MusicControls* music_controls() override { return music; }
  void retranslate_shell() override { ++retranslations; }

  std::vector<Switch> switches;
  std::vector<Line> lines, toasts;
  int refreshes = 0, topbar_updates = 0, retranslations = 0;
  mv::MusicControls* music = nullptr;
  std::optional<std::string> pending_sub_tab;
  std::map<std::string, std::string> sections;
  const mv::WeekResults* week_results = nullptr;
  QWidget* parent = nullptr;
};

// A game with one human named "Testa" and no rivals, and the context of its player.
class PageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mv::SimOptions opt;
    opt.human_name = "Testa";
    opt.rivals = 0;
    gs = mv::new_sim_game(opt);
  }
  mv::PageContext ctx() { return mv::PageContext{*gs, *gs->current_player(), shell}; }

  std::unique_ptr<mv::GameState> gs;
  RecordingShell shell;
};

}  // namespace mvtest
