// The tutorial dialog's back, next and skip with the tutorial state, and the toasts
// stacked at the lower right.
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/shell/toasts.h"
#include "app/shell/topbar.h"
#include "dialogs/stats_dialog.h"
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

// Over toasts stacked from the bottom a new one goes above them all; where one below
// has gone, a new one takes the lowest place it fits in without covering one.
TEST(ToastPosition, TheLowestPlaceThatCoversNoStandingToast) {
  const QSize window(1000, 800);
  struct Case {
    const char* name;
    std::vector<int> standing_tops;  // toasts of 40 px at the right edge
    int height;                      // of the new toast
    int top;                         // where it goes
  };
  const Case cases[] = {
      {"none", {}, 40, 690},
      {"one", {690}, 40, 642},
      {"two", {690, 642}, 40, 594},
      {"the lowest gone", {642, 594}, 40, 690},
      {"the middle gone", {690, 594}, 40, 642},
      {"a gap too low for a higher toast", {690, 594}, 50, 536},
      {"stacked in another order", {594, 690, 642}, 40, 546},
  };
  for (const Case& c : cases) {
    std::vector<QRect> standing;
    for (int top : c.standing_tops) standing.emplace_back(780, top, 200, 40);
    const QPoint at = mv::toast_position(window, QSize(200, c.height), standing);
    EXPECT_EQ(at, QPoint(780, c.top)) << c.name;
  }
}

class ToastTest : public ShellTest {
 protected:
  // Lets events run until a timer of `ms` has fired: every timer due before it has
  // fired too, however late the event loop turns on a busy machine.
  static bool run_past(int ms) {
    bool past = false;
    QObject context;
    QTimer::singleShot(ms, Qt::PreciseTimer, &context, [&past] { past = true; });
    return run_until([&past] { return past; }, ms + 20000);
  }
  // The toasts of `window` on the screen.
  static std::vector<QLabel*> on_screen(QWidget& window) {
    std::vector<QLabel*> out;
    for (QLabel* l : window.findChildren<QLabel*>("toast"))
      if (l->isVisible()) out.push_back(l);
    return out;
  }
};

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
  // The lower one goes: the upper one stays where it is, the next takes the free place
  // below it.
  a->hide();
  const QPoint b_pos = b->pos();
  QLabel* c = mv::show_toast(&window, active, "!", "third", mv::Tone::Yellow);
  EXPECT_EQ(b->pos(), b_pos);
  EXPECT_EQ(c->y(), 800 - c->height() - 70);
  EXPECT_EQ(active.standing(), (std::vector<QLabel*>{b, c}));
  window.resize(700, 500);
  EXPECT_EQ(b->pos(), b_pos);
  QPointer<QLabel> gone(c);
  ASSERT_TRUE(run_until([&] { return active.empty(); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
}

// At most three toasts stand, the newest: a fourth puts the oldest away, whether they
// come one by one or together once a dialog has closed. Of more than three asked for
// under a dialog only the last three ever show. Each keeps its place; none covers another.
TEST_F(ToastTest, AtMostThreeStandAndTheNewestAreSeen) {
  mv::set_ui_time_scale(1.0);  // no toast's own time runs out in a case
  struct Case {
    const char* name;
    int on_screen;     // asked for one by one with no dialog open
    int under_dialog;  // then asked for while a modal dialog is open, which then closes
    int after;         // then asked for one by one again
    QStringList standing;
  };
  const Case cases[] = {
      {"four in a row", 4, 0, 0, {"2", "3", "4"}},
      {"five under a dialog", 0, 5, 0, {"3", "4", "5"}},
      {"two on screen, two under a dialog", 2, 2, 0, {"2", "3", "4"}},
      {"three under a dialog, one after it", 0, 3, 1, {"2", "3", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(900, 800);
    window.show();
    mv::ToastList active;
    std::vector<QPointer<QLabel>> asked;
    std::vector<std::pair<QPointer<QLabel>, QPoint>> places;  // where each first showed
    auto ask = [&] {
      asked.emplace_back(mv::show_toast(&window, active, "#", QString::number(asked.size() + 1), mv::Tone::Cyan));
    };
    // Texts of the toasts on the screen, oldest first; each where it first showed.
    auto standing = [&] {
      QStringList texts;
      for (const QPointer<QLabel>& l : asked) {
        if (!l || !l->isVisible()) continue;
        texts << l->text().mid(3);
        auto seen = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.first == l; });
        if (seen == places.end())
          places.emplace_back(l, l->pos());
        else
          EXPECT_EQ(l->pos(), seen->second) << l->text().toStdString();
      }
      return texts;
    };
    for (int i = 0; i < c.on_screen; ++i) {
      ask();
      EXPECT_LE(standing().size(), 3);
    }
    if (c.under_dialog > 0) {
      QDialog dialog(&window);
      dialog.setModal(true);
      dialog.show();
      for (int i = 0; i < c.under_dialog; ++i) ask();
      EXPECT_TRUE(std::none_of(asked.end() - c.under_dialog, asked.end(),
                               [](const QPointer<QLabel>& l) { return l && l->isVisible(); }));
      dialog.accept();
      QPointer<QLabel> last = asked.back();
      ASSERT_TRUE(run_until([&] { return last && last->isVisible(); }));
      EXPECT_LE(standing().size(), 3);
    }
    for (int i = 0; i < c.after; ++i) {
      ask();
      EXPECT_LE(standing().size(), 3);
    }
    EXPECT_EQ(standing(), c.standing);
    const std::vector<QLabel*> shown = on_screen(window);
    EXPECT_EQ(shown.size(), static_cast<size_t>(c.standing.size()));
    for (QLabel* x : shown) {
      for (QLabel* y : shown) {
        if (x != y) {
          EXPECT_FALSE(x->geometry().adjusted(0, -8, 0, 8).intersects(y->geometry()));
        }
      }
    }
  }
}

// A toast on the screen when a modal dialog opens is not drawn half under it: it hides
// at once and waits, however long the dialog stays; once the dialog has closed it
// comes back at its place. Covered by a dialog a second time, it goes: a run of
// dialogs never keeps bringing it back.
TEST_F(ToastTest, AToastADialogCoversHidesComesBackOnceThenGoes) {
  QWidget window;
  window.resize(900, 800);
  window.show();
  mv::ToastList active;
  QPointer<QLabel> toast = mv::show_toast(&window, active, "🎧", "once", mv::Tone::Orange);
  ASSERT_TRUE(toast && toast->isVisible());
  const QPoint place = toast->pos();
  QDialog first(&window), second(&window);
  first.setModal(true);
  second.setModal(true);
  first.show();
  EXPECT_FALSE(toast->isVisible()) << "hidden as the dialog opens";
  ASSERT_TRUE(run_past(mv::ui_ms(mv::kToastMs) * 2));  // its time would have run out meanwhile
  ASSERT_FALSE(toast.isNull());
  EXPECT_FALSE(toast->isVisible());
  EXPECT_EQ(active.waiting(), std::vector<QLabel*>{toast.data()});

  first.accept();
  ASSERT_TRUE(run_until([&] { return toast && toast->isVisible(); }));
  EXPECT_EQ(toast->pos(), place);
  second.show();
  EXPECT_TRUE(!toast || toast->isHidden()) << "covered again, it goes";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(toast.isNull());
  EXPECT_TRUE(active.empty());
  second.accept();
}

// A toast is a child of the window: a modal dialog would cover it. One asked for
// while a dialog is open waits for it to close; one on the screen when the dialog
// opens hides and waits with it, and comes back at its place before the one that
// waited to show.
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
  // The older toast's time would run out while the dialog is open: it waits hidden.
  ASSERT_TRUE(run_past(mv::ui_ms(mv::kToastMs) * 2));
  ASSERT_FALSE(kept.isNull());
  EXPECT_FALSE(kept->isVisible());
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

// A rival's toast stands as the player opens the statistics: it is not drawn while
// the dialog is open, and once it has closed the toast shows at its place for its
// whole time.
TEST_F(ToastTest, AToastOnShowAsTheStatisticsOpenWaitsHiddenThenHasItsTime) {
  mv::MorvaneApp w;
  give_game(w);
  w.set_bars_visible(true);
  w.resize(1280, 800);
  w.show();
  // The toast's first time outlasts any build of the dialog on a busy machine.
  mv::set_ui_time_scale(100.0);
  w.show_toast("⚡", "RIVAL", mv::Tone::Cyan);
  const QList<QLabel*> toasts = w.findChildren<QLabel*>("toast");
  ASSERT_EQ(toasts.size(), 1);
  QPointer<QLabel> toast = toasts.front();
  ASSERT_TRUE(toast->isVisible());
  const QPoint place = toast->pos();
  bool drawn_under_dialog = true;
  mvtest::when_shown<mv::StatsDialog>([&](mv::StatsDialog* d) {
    drawn_under_dialog = toast && toast->isVisible();
    mv::set_ui_time_scale(0.01);  // its time from here on is short
    d->reject();
  });
  w.footer()->stats_btn->click();
  QElapsedTimer since_close;
  since_close.start();
  EXPECT_FALSE(drawn_under_dialog);
  ASSERT_TRUE(run_until([&] { return toast && toast->isVisible(); }));
  EXPECT_EQ(toast->pos(), place);
  ASSERT_TRUE(run_until([&] { return !toast || toast->isHidden(); }, 20000));
  EXPECT_GE(since_close.elapsed(), mv::ui_ms(mv::kToastMs) - 1);  // its whole time once more
}

}  // namespace
