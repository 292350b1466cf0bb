#pragma once
// The tutorial dialog: one tutorial step at a time, with back, next and skip and
// arrow-key control. The dialog only reports the player's choice; the window keeps
// the tutorial state and decides which step comes next.
#include <QDialog>
#include <optional>
#include <vector>

#include "systems/week/tutorial.h"

class QPushButton;
class QProgressBar;

namespace mv {

class TutorialDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { None, Back, Next, Skip };

  // `position` is the step's index in the list of `total` steps.
  TutorialDialog(const TutorialStep& step, int position, int total, QWidget* parent = nullptr);

  Choice choice() const { return _choice; }
  void choose(Choice c);

  QProgressBar* progress = nullptr;
  QPushButton* back_btn = nullptr;
  QPushButton* next_btn = nullptr;
  QPushButton* skip_btn = nullptr;

 protected:
  // Right arrow: next; Left arrow: back (not on the first step); Escape: skip.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool handle_key(int key);
  Choice _choice = Choice::None;
  int position_ = 0;
};

// What the window does with the tutorial state after a step's dialog closed. Returns
// the step to show next (150 ms later), or none.
//  Back: removes this step and the one before from `completed`, gives the one before.
//  Next: completes this step and gives the tutorial's next step (check with week and tab).
//  Skip: switches the tutorial off.  None (closed by the window button): changes nothing.
std::optional<TutorialStep> apply_tutorial_choice(TutorialSystem& tutorial, const TutorialStep& step,
                                                  TutorialDialog::Choice choice, int current_week,
                                                  const std::string& active_tab);
// Index of the first step with the step's id in the list; 0 when none has it.
int tutorial_position(const std::vector<TutorialStep>& steps, const TutorialStep& step);

}  // namespace mv
