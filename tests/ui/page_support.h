#pragma once
// Pages built without a window: a stand-in for the window's services that records what
// a page asks of it, and a fixture with a game of one human player to build pages from.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_context.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "ui/painted_card.h"
#include "ui/refused_button.h"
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

// A left click on a painted card's button as the mouse gives it: pressed and released
// on the button's centre. A card not yet placed is given its size first.
inline void click_painted(mv::PaintedCard& card, int index) {
  if (card.button_rect(index).isEmpty()) {
    const QSize size(std::max(card.sizeHint().width(), 600), std::max(card.sizeHint().height(), 40));
    card.resize(size);
    QResizeEvent placed(size, QSize());
    QCoreApplication::sendEvent(&card, &placed);
  }
  const QPointF at(card.button_rect(index).center());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, card.mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&card, &e);
  }
}

// How a refused click must answer: the click adds exactly one footer line, `refusal` in
// the refusal's tone (RED unless the action gives it another), and rebuilds nothing.
inline ::testing::AssertionResult answers_refusal(const RecordingShell& shell, size_t lines_before,
                                                  int refreshes_before, const QString& refusal, mv::Tone tone) {
  if (shell.lines.size() != lines_before + 1)
    return ::testing::AssertionFailure() << "the click added " << shell.lines.size() - lines_before
                                         << " footer lines instead of one";
  const RecordingShell::Line& line = shell.lines.back();
  if (line.text != refusal)
    return ::testing::AssertionFailure() << "the footer says \"" << line.text.toStdString() << "\", not \""
                                         << refusal.toStdString() << "\"";
  if (line.tone != tone) return ::testing::AssertionFailure() << "the footer line is not in the refusal's tone";
  if (shell.refreshes != refreshes_before) return ::testing::AssertionFailure() << "the page was rebuilt";
  return ::testing::AssertionSuccess();
}

// A push button the page refused: it reads refused (looks disabled, shows the refusal
// under the mouse) yet still takes the click, which says `refusal` in the footer.
inline ::testing::AssertionResult click_says_refusal(QPushButton* button, RecordingShell& shell, const QString& refusal,
                                                     mv::Tone tone = mv::Tone::Red) {
  if (!button) return ::testing::AssertionFailure() << "no button";
  if (!mv::kit::is_refused(button)) return ::testing::AssertionFailure() << "the button does not read refused";
  if (!button->isEnabled()) return ::testing::AssertionFailure() << "the button is disabled: its click is lost";
  const size_t lines = shell.lines.size();
  const int refreshes = shell.refreshes;
  button->click();
  return answers_refusal(shell, lines, refreshes, refusal, tone);
}

// The same for a painted card's refused button, clicked with the mouse.
inline ::testing::AssertionResult click_says_refusal(mv::PaintedCard* card, int index, RecordingShell& shell,
                                                     const QString& refusal, mv::Tone tone = mv::Tone::Red) {
  if (!card) return ::testing::AssertionFailure() << "no card";
  if (!card->button_refused(index)) return ::testing::AssertionFailure() << "the button does not read refused";
  const size_t lines = shell.lines.size();
  const int refreshes = shell.refreshes;
  click_painted(*card, index);
  return answers_refusal(shell, lines, refreshes, refusal, tone);
}

}  // namespace mvtest
