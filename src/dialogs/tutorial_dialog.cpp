/*
 * Shows one tutorial step and turns buttons and keys into a single Choice, which the caller reads
 * after the dialog has closed. Buttons and handle_key both end in choose(), which stores the
 * choice and accepts the dialog. apply_tutorial_choice is then called with that choice and changes
 * the tutorial state, so the dialog itself never touches it.
 */
#include "dialogs/tutorial_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

TutorialDialog::TutorialDialog(const TutorialStep& step, int position, int total, QWidget* parent)
    : QDialog(parent), position_(position) {
  const Palette& c = colors();
  setWindowTitle(tq("tutorial_window_title"));
  setModal(true);
  style_dialog(this, "tutorial_dialog", c.BG2, c.WHITE,
               QString("QProgressBar#tutorial_progress { background-color: %1; border: none; border-radius: 2px; }"
                       "QProgressBar#tutorial_progress::chunk { background-color: %2; border-radius: 2px; }"
                       "QPushButton#tutorial_skip { padding: 5px 10px; }")
                   .arg(c.PANEL2, c.ORANGE));

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(8);

  progress = new QProgressBar;
  progress->setObjectName("tutorial_progress");
  progress->setRange(0, total);
  // Counts the step being shown as reached: position 0 of 5 fills 1 of 5, and position 4 fills the
  // bar.
  progress->setValue(position + 1);
  progress->setTextVisible(false);
  progress->setFixedHeight(4);
  lay->addWidget(progress);

  auto* top = new QHBoxLayout;
  auto* counter =
      dialog_text(tq("tip_counter", {{"current", position + 1}, {"total", total}}), kit::TextStyle::Fine, Tone::Gray3);
  counter->setObjectName("tutorial_counter");
  top->addWidget(counter);
  top->addStretch();
  top->addWidget(dialog_text(tq("tutorial_keys_hint"), kit::TextStyle::Fine, Tone::Gray3));
  lay->addLayout(top);

  auto* title = dialog_text(QString::fromUtf8("💡  ") + qs(step.title), kit::TextStyle::Section, Tone::Cyan);
  title->setObjectName("tutorial_title");
  lay->addWidget(title);
  lay->addWidget(kit::separator());
  auto* text = dialog_text(qs(step.text), kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes);
  text->setObjectName("tutorial_text");
  lay->addWidget(text);
  lay->addStretch();
  lay->addWidget(kit::separator());

  auto* row = new QHBoxLayout;
  back_btn = dialog_button(DialogButton::Standard, tq("btn_back_arrow"), [this] { choose(Choice::Back); });
  back_btn->setEnabled(position > 0);
  // The last step changes the label but still reports Next, so finishing takes the same path as
  // going on.
  const bool last = position + 1 >= total;
  next_btn = dialog_button(DialogButton::Proceed, last ? tq("done_check") : tq("btn_continue"),
                           [this] { choose(Choice::Next); });
  skip_btn = dialog_button(DialogButton::Standard, tq("btn_skip_short"), [this] { choose(Choice::Skip); });
  skip_btn->setObjectName("tutorial_skip");
  row->addWidget(back_btn);
  row->addWidget(next_btn);
  row->addStretch();
  row->addWidget(skip_btn);
  lay->addLayout(row);
  next_btn->setDefault(true);
  next_btn->setFocus();
  // The buttons would take the arrow keys to move the focus; the dialog wants them.
  for (QPushButton* b : {back_btn, next_btn, skip_btn}) b->installEventFilter(this);
  fit_to_content(this, 560);
}

// Accepts the dialog even for Skip, so the result code tells nothing and callers must read
// choice(). Back on the first step leaves the dialog open.
void TutorialDialog::choose(Choice c) {
  if (c == Choice::Back && position_ <= 0) return;
  _choice = c;
  accept();
}

// Returns true when the key is used up. Left on the first step counts as used although it does
// nothing, so it does not move the focus between the buttons.
bool TutorialDialog::handle_key(int key) {
  switch (key) {
    case Qt::Key_Right:
      choose(Choice::Next);
      return true;
    case Qt::Key_Left:
      if (position_ > 0) choose(Choice::Back);
      return true;
    // Taken before QDialog sees it: there Escape would reject the dialog, leave the choice at None
    // and keep the tutorial switched on.
    case Qt::Key_Escape:
      choose(Choice::Skip);
      return true;
    default:
      return false;
  }
}

void TutorialDialog::keyPressEvent(QKeyEvent* event) {
  if (handle_key(event->key())) return;
  QDialog::keyPressEvent(event);
}

bool TutorialDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the key from the button. Other keys pass through, so Space still presses
  // the focused one.
  if (event->type() == QEvent::KeyPress && handle_key(static_cast<QKeyEvent*>(event)->key())) return true;
  return QDialog::eventFilter(watched, event);
}

// An unknown id looks like the first step, so apply_tutorial_choice answers Back on it with none.
int tutorial_position(const std::vector<TutorialStep>& steps, const TutorialStep& step) {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].id == step.id) return static_cast<int>(i);
  return 0;
}

std::optional<TutorialStep> apply_tutorial_choice(TutorialSystem& tutorial, const TutorialStep& step,
                                                  TutorialDialog::Choice choice, int current_week,
                                                  const std::string& active_tab) {
  switch (choice) {
    case TutorialDialog::Choice::Back: {
      const std::vector<TutorialStep> steps = get_tutorial_steps();
      const int pos = tutorial_position(steps, step);
      if (pos <= 0) return std::nullopt;
      // Both steps have to count as open again. Back from index 3 erases the ids at 3 and 2 and
      // returns the step at 2.
      tutorial.completed.erase(step.id);
      tutorial.completed.erase(steps[pos - 1].id);
      return steps[pos - 1];
    }
    case TutorialDialog::Choice::Next:
      // Comes before check, so that the search for the next step already sees this one as
      // completed.
      tutorial.complete(step.id);
      return tutorial.check(current_week, active_tab);
    case TutorialDialog::Choice::Skip:
      tutorial.disable();
      return std::nullopt;
    case TutorialDialog::Choice::None:
      break;
  }
  return std::nullopt;
}

}  // namespace mv
