// The tutorial dialog's back, next and skip with the tutorial state, and the toasts
// stacked at the lower right.
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/shell/toasts.h"
#include "dialogs/tutorial_dialog.h"
#include "shell_support.h"

namespace {

using mvtest::ShellTest;
using Choice = mv::TutorialDialog::Choice;

TEST(TutorialChoice, BackForgetsTwoStepsNextMarksOneSkipSwitchesOff) {
  const auto steps = mv::get_tutorial_steps();
  ASSERT_GE(steps.size(), 5u);
  mv::TutorialSystem tut;
  tut.completed = {steps[0].id, steps[1].id, steps[2].id};
  // Back on step 3: steps 3 and 2 are forgotten, step 2 comes next.
  auto next = mv::apply_tutorial_choice(tut, steps[2], Choice::Back, 1, "dashboard");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->id, steps[1].id);
  EXPECT_EQ(tut.completed, (std::set<std::string>{steps[0].id}));
  // Next on step 2 marks it and leads to step 3 again; step 1 stays completed.
  next = mv::apply_tutorial_choice(tut, steps[1], Choice::Next, 1, "dashboard");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->id, steps[2].id);
  EXPECT_EQ(tut.completed, (std::set<std::string>{steps[0].id, steps[1].id}));
  // Closing by the window button changes nothing; skip switches the tutorial off.
  EXPECT_FALSE(mv::apply_tutorial_choice(tut, steps[2], Choice::None, 1, "dashboard"));
  EXPECT_TRUE(tut.active);
  EXPECT_FALSE(mv::apply_tutorial_choice(tut, steps[2], Choice::Skip, 1, "dashboard"));
  EXPECT_FALSE(tut.active);
}

using TutorialTest = ShellTest;

TEST_F(TutorialTest, ArrowKeysAndTheFirstAndLastStep) {
  const auto steps = mv::get_tutorial_steps();
  const int total = static_cast<int>(steps.size());
  auto key = [](QWidget* target, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  {
    mv::TutorialDialog first(steps.front(), 0, total);
    EXPECT_FALSE(first.back_btn->isEnabled());
    EXPECT_EQ(first.progress->value(), 1);
    key(first.next_btn, Qt::Key_Left);  // the first step has no step before it
    EXPECT_EQ(first.choice(), Choice::None);
    key(first.next_btn, Qt::Key_Right);  // the buttons do not swallow the arrows
    EXPECT_EQ(first.choice(), Choice::Next);
  }
  {
    mv::TutorialDialog last(steps.back(), total - 1, total);
    EXPECT_EQ(last.next_btn->text(), QString::fromStdString(mv::t("done_check")));
    EXPECT_EQ(last.progress->value(), total);
    key(&last, Qt::Key_Left);
    EXPECT_EQ(last.choice(), Choice::Back);
  }
  {
    mv::TutorialDialog middle(steps[1], 1, total);
    EXPECT_EQ(middle.next_btn->text(), QString::fromStdString(mv::t("btn_continue")));
    key(&middle, Qt::Key_Escape);
    EXPECT_EQ(middle.choice(), Choice::Skip);
  }
}

TEST_F(TutorialTest, EscapeSwitchesOffUntilTheHelpButtonRestartsFromTheFirstStep) {
  mv::MorvaneApp w;
  const auto steps = mv::get_tutorial_steps();
  std::vector<std::string> shown;
  auto answer = [&](std::function<void(mv::TutorialDialog*)> act) {
    mvtest::when_shown<mv::TutorialDialog>([&shown, act](mv::TutorialDialog* d) {
      shown.push_back(d->findChild<QLabel*>("tutorial_title")->text().toStdString());
      act(d);
    });
  };
  answer([](mv::TutorialDialog* d) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &esc);
  });
  w._show_tutorial(steps[3]);
  EXPECT_FALSE(w.tutorial().active);
  w._show_tutorial(steps[4]);  // a later week end: nothing opens
  EXPECT_EQ(shown.size(), 1u);

  w.tutorial().completed = {steps[0].id};
  answer([](mv::TutorialDialog* d) { d->skip_btn->click(); });
  w._restart_tutorial();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find(steps[0].title), std::string::npos);
}

TEST_F(TutorialTest, DoneOnTheLastStepOpensNothingMore) {
  mv::MorvaneApp w;
  const auto steps = mv::get_tutorial_steps();
  for (const auto& s : steps) w.tutorial().completed.insert(s.id);
  w.tutorial().completed.erase(steps.back().id);
  int opened = 0;
  mvtest::when_shown<mv::TutorialDialog>([&](mv::TutorialDialog* d) {
    ++opened;
    d->next_btn->click();
  });
  w._show_tutorial(steps.back());
  run_for(mv::ui_ms(150) + 30);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(w.tutorial().active);
  EXPECT_EQ(w.tutorial().completed.size(), steps.size());
}

TEST(ToastPosition, StackedAboveTheVisibleOnes) {
  const QSize window(1000, 800), toast(200, 40);
  EXPECT_EQ(mv::toast_position(window, toast, {}), QPoint(780, 690));
  EXPECT_EQ(mv::toast_position(window, toast, {40}).y(), 642);
  EXPECT_EQ(mv::toast_position(window, toast, {40, 40}).y(), 594);
}

using ToastTest = ShellTest;

TEST_F(ToastTest, ToastsStackKeepTheirPlaceAndGoAway) {
  QWidget window;
  window.resize(900, 800);
  window.show();
  mv::ToastList active;
  QLabel* a = mv::show_toast(&window, active, "🎧", "first", mv::Tone::Orange);
  QLabel* b = mv::show_toast(&window, active, "⚡", "second", mv::Tone::Cyan);
  const int h = a->height();
  EXPECT_EQ(a->text(), QString::fromUtf8("🎧  first"));
  EXPECT_EQ(a->y(), 800 - h - 70);
  EXPECT_EQ(b->y(), 800 - b->height() - 70 - (h + 8));
  EXPECT_EQ(a->x(), 900 - a->width() - 20);
  // The lower one goes: the upper one stays where it is, the next goes above the visible.
  a->hide();
  const QPoint b_pos = b->pos();
  QLabel* c = mv::show_toast(&window, active, "!", "third", mv::Tone::Yellow);
  EXPECT_EQ(b->pos(), b_pos);
  EXPECT_EQ(c->y(), 800 - c->height() - 70 - (b->height() + 8));
  EXPECT_EQ(active.size(), 2u);
  window.resize(700, 500);
  EXPECT_EQ(b->pos(), b_pos);
  QPointer<QLabel> gone(c);
  ASSERT_TRUE(run_until([&] { return active.empty(); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

// A toast is a child of the window: a modal dialog would cover it. One asked for
// while a dialog is open waits for it to close; one whose time runs out under a dialog
// stays until the dialog has closed and then has its full time.
TEST_F(ToastTest, ToastsWaitForAModalDialogToClose) {
  QWidget window;
  window.resize(900, 800);
  window.show();
  mv::ToastList active;
  QLabel* before = mv::show_toast(&window, active, "🎧", "before", mv::Tone::Orange);
  ASSERT_TRUE(before->isVisible());
  // Read now: once the dialog has closed, its time may run out during any wait below.
  const int before_height = before->height();
  QPointer<QLabel> kept(before);

  QDialog dialog(&window);
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(mv::modal_dialog_open(&window));
  QLabel* under = mv::show_toast(&window, active, "⚡", "under", mv::Tone::Cyan);
  QPointer<QLabel> waiting(under);
  EXPECT_FALSE(under->isVisible());
  // The older toast's time runs out while the dialog is open: it stays.
  run_for(mv::ui_ms(mv::kToastMs) * 2);
  EXPECT_FALSE(kept.isNull());
  ASSERT_FALSE(waiting.isNull());
  EXPECT_FALSE(waiting->isVisible());

  dialog.accept();
  ASSERT_TRUE(run_until([&] { return waiting && waiting->isVisible(); }));
  EXPECT_EQ(waiting->y(), 800 - waiting->height() - 70 - (before_height + 8));
  ASSERT_TRUE(run_until([&] { return active.empty(); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(kept.isNull());
  EXPECT_TRUE(waiting.isNull());
}

}  // namespace
