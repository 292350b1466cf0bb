// The gig mini-game, the weekly decision and the residency negotiation as dialogs:
// what they show, what their buttons and keys do, and what they hand back to the
// turn flow or change in the game. Every dialog is answered by a scripted modal
// runner, and every delay runs at zero length.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/gig_minigame_dialog.h"
#include "dialogs/modal_runner.h"
#include "dialogs/week_dialogs.h"
#include "dialogs/week_rows.h"
#include "services/audio_backend.h"
#include "services/music_player.h"
#include "shell_support.h"
#include "systems/career/residency/residency.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/turn_services.h"
#include "ui_support.h"

namespace {

using mv::Json;

// The window's services as the week's dialogs use them: footer lines are kept.
class Services : public mvtest::NullTurnServices {
 public:
  // Keeps each footer line with its tone in the order given, so a test can check both the wording
  // and that nothing was said.
  void set_msg(const QString& text, mv::Tone tone) override { lines.push_back({text, tone}); }
  void update_topbar() override { ++topbar; }
  struct Line {
    QString text;
    mv::Tone tone;
  };
  std::vector<Line> lines;
  int topbar = 0;
};

// An output that records pause and resume.
class HoldingBackend : public mv::AudioBackend {
 public:
  // Counts as a usable output, yet play_file does nothing. The tests read the volume and the pause
  // flag directly, without any sound being decoded.
  bool available() const override { return true; }
  void play_file(const QString&) override {}
  void stop() override {}
  void set_volume(double v) override { vol = std::clamp(v, 0.0, 1.0); }
  double volume() const override { return vol; }
  void pause() override { paused = true; }
  void resume() override { paused = false; }
  double vol = 0.5;
  bool paused = false;
};

// A game with one player and one booking offer, plus the scripted runner that stands in for the
// user. A test installs its answers with answer_with(), calls the function that opens the dialogs,
// and then checks the return value, the player and the names in seen.
class DecisionDialogsTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The scale is a global setting, so TearDown has to put it back to 1.0 for later tests.
    mv::set_ui_time_scale(0);
    // No shipped music: the excerpts run silent.
    program_dir_ = home() + "/program";
    QDir().mkpath(QString::fromStdString(program_dir_ + "/assets/music"));
    mv::set_program_dir_override(program_dir_);
    gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    // The game owns the player. The pointer stays valid if the list grows, because the list holds
    // unique_ptrs and the object itself does not move.
    p = gs.players.back().get();
    gs.current_week = 20;
    // give_set() stores its set under the same id; that match is what makes the offer count as
    // prepared.
    offer.id = "g1";
    offer.venue_id = "tresor";
    offer.venue_name = "Tresor";
    offer.capacity = 800;
    offer.fee = 400;
  }
  void TearDown() override {
    // The runner captures this fixture and must be removed before the fixture goes, or a later
    // dialog would call into a destroyed object.
    mv::set_modal_runner({});
    mv::set_ui_time_scale(1.0);
    UiTest::TearDown();
  }
  // One track is enough for the mini-game to skip the missing-set notice and go on to the tapping.
  void give_set() {
    mv::LibraryEntry e;
    e.id = "r1";
    e.title = "One";
    mv::save_set_for_booking(*p, "g1", {e});
  }
  // Installs a runner that hands each dialog to `answer` and then lets it run until
  // it closes by itself (the tapping dialog closes after its verdict).
  void answer_with(std::function<void(QDialog&)> answer) {
    // The dialog is shown before it is answered, since a hidden one would be taken as already
    // closed. If the answer closed it, its result is returned at once; calling exec() then would
    // open it again with nobody left to answer.
    mv::set_modal_runner([this, answer](QDialog& dlg) {
      seen.push_back(dlg.objectName());
      dlg.show();
      answer(dlg);
      if (!dlg.isVisible()) return dlg.result();
      return dlg.exec();
    });
  }
  // Taps at 1.0, 1.5, 2.0 and so on, which is a steady 120 BPM. The times are passed in, so the
  // speed of the machine has no influence.
  static void even_taps(mv::TapDialog& d, int n) {
    for (int i = 0; i < n; ++i) d.tap_at(1.0 + 0.5 * i);
  }

  std::string program_dir_;
  mv::GameState gs;
  mv::Player* p = nullptr;
  mv::BookingOffer offer;
  Services services;
  QStringList seen;
};

// ---------------------------------------------------------------- gig mini-game

TEST_F(DecisionDialogsTest, WithoutASetTheApproachOnlySoftensThePenalty) {
  struct Case {
    std::optional<mv::CrowdApproach> approach;  // none: Escape
    double expected;
  };
  // The missing set costs 0.15 and the approach gives part of it back: -0.15 + 0.12 = -0.03 for
  // Hype, -0.15 + 0.08 = -0.07 for Slow. Escape chooses no approach and leaves the full -0.15.
  for (const Case& c :
       {Case{mv::CrowdApproach::Hype, -0.03}, Case{mv::CrowdApproach::Slow, -0.07}, Case{std::nullopt, -0.15}}) {
    // The list of dialogs is compared as a whole for each case, so it has to start empty.
    seen.clear();
    answer_with([&](QDialog& dlg) {
      // The same runner receives each dialog of the night; the cast tells which one it is and
      // gives null for the others.
      if (auto* a = qobject_cast<mv::GigApproachDialog*>(&dlg)) {
        if (c.approach)
          QTest::mouseClick(a->button(*c.approach), Qt::LeftButton);
        else
          QTest::keyClick(a, Qt::Key_Escape);
      } else if (auto* n = qobject_cast<mv::NoSetDialog*>(&dlg)) {
        QTest::mouseClick(n->ok_btn, Qt::LeftButton);
      }
    });
    EXPECT_NEAR(mv::run_gig_minigame(nullptr, gs, *p, offer), c.expected, 1e-9);
    // The missing set is said before the night starts, and no tapping follows.
    EXPECT_EQ(seen, (QStringList{"gig_no_set", "gig_approach"}));
  }
}

TEST_F(DecisionDialogsTest, EvenTapsOnAllThreeExcerptsGiveTheTopBonus) {
  give_set();
  std::vector<QString> titles, progress;
  answer_with([&](QDialog& dlg) {
    if (auto* a = qobject_cast<mv::GigApproachDialog*>(&dlg))
      QTest::mouseClick(a->button(mv::CrowdApproach::Hype), Qt::LeftButton);
    if (auto* t = qobject_cast<mv::TapDialog*>(&dlg)) {
      titles.push_back(t->windowTitle());
      const auto* texts = t->findChild<mv::WeekRows*>("gig_texts");
      // value(0) gives an empty string when no such text exists, so a missing line shows up as a
      // failed comparison and not as an access out of range.
      progress.push_back(texts->texts_named("gig_progress").value(0));
      EXPECT_EQ(texts->texts_named("gig_excerpt").value(0), "♫  ?");  // no music anywhere
      even_taps(*t, 16);                                              // the 16th ends the tapping by itself
      EXPECT_TRUE(t->scored());
      EXPECT_EQ(t->timing->text(), mv::tq("gig_mini_perfect"));
      EXPECT_EQ(t->counter->text(), mv::tq("gig_mini_taps", {{"n", 16}}));
    }
  });
  // 0.12 for the Hype approach plus 0.10, the tapping bonus for even taps.
  EXPECT_NEAR(mv::run_gig_minigame(nullptr, gs, *p, offer), 0.22, 1e-9);
  EXPECT_EQ(seen, (QStringList{"gig_approach", "gig_tap", "gig_tap", "gig_tap"}));
  EXPECT_EQ(titles.front(), "GIG – TRESOR – Phase 3 von 3: Im Takt – Stück 1 von 3");
  // One entry for each excerpt: the running one is marked by the arrow, finished ones before it
  // are ticked and later ones stay open.
  EXPECT_EQ(progress, (std::vector<QString>{"▶  ○  ○", "✓  ▶  ○", "✓  ✓  ▶"}));
}

TEST_F(DecisionDialogsTest, EscapeEndsTheTappingAtOnce) {
  give_set();
  // Escape before the first excerpt was finished: nothing scored, the lowest tapping bonus.
  answer_with([&](QDialog& dlg) {
    if (auto* a = qobject_cast<mv::GigApproachDialog*>(&dlg))
      QTest::mouseClick(a->button(mv::CrowdApproach::Slow), Qt::LeftButton);
    if (auto* t = qobject_cast<mv::TapDialog*>(&dlg)) {
      // Six taps are fewer than the 16 that end an excerpt, so the dialog is still taking taps
      // when Escape arrives.
      even_taps(*t, 6);
      QTest::keyClick(t, Qt::Key_Escape);
    }
  });
  // 0.08 for the Slow approach plus 0.01 for the tapping.
  EXPECT_NEAR(mv::run_gig_minigame(nullptr, gs, *p, offer), 0.08 + 0.01, 1e-9);
  EXPECT_EQ(seen.count("gig_tap"), 1);

  // Escape in the pause after a finished excerpt: its score counts, nothing follows.
  seen.clear();
  answer_with([&](QDialog& dlg) {
    if (auto* a = qobject_cast<mv::GigApproachDialog*>(&dlg))
      QTest::mouseClick(a->button(mv::CrowdApproach::Hype), Qt::LeftButton);
    if (auto* t = qobject_cast<mv::TapDialog*>(&dlg)) {
      // The 16th tap scores the excerpt but leaves the dialog open to show its verdict; Escape
      // falls into that pause.
      even_taps(*t, 16);
      QTest::keyClick(t, Qt::Key_Escape);
    }
  });
  // The tapping part is 0.10, the same as for three even excerpts, so the two that were skipped do
  // not lower the score.
  EXPECT_NEAR(mv::run_gig_minigame(nullptr, gs, *p, offer), 0.12 + 0.10, 1e-9);
  EXPECT_EQ(seen.count("gig_tap"), 1);
}

TEST_F(DecisionDialogsTest, TappingByKeysAndTheDoneButton) {
  mv::TapDialog d(offer, 0, "?", QString());
  d.show();
  // A held key repeats nothing; the buttons take no focus and are never the default.
  QTest::keyClick(&d, Qt::Key_Space);
  // The last argument marks the event as an auto-repeat, as a held key sends it.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
  QCoreApplication::sendEvent(&d, &repeat);
  QTest::keyClick(&d, Qt::Key_Return);
  // Space and Return count as one tap each, and the repeat between them adds none.
  EXPECT_EQ(d.round().times().size(), 2u);
  EXPECT_EQ(d.counter->text(), mv::tq("gig_mini_taps", {{"n", 2}}));
  // A focused button would take Space for itself, and an auto-default one could take Return, so
  // neither key would reach the dialog as a tap.
  EXPECT_EQ(d.tap_btn->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(d.tap_btn->autoDefault());
  EXPECT_FALSE(d.done_btn->isEnabled());
  QTest::mouseClick(d.tap_btn, Qt::LeftButton);
  // Three taps are still too few to finish by hand; the second dialog below shows the button
  // opening at the fourth.
  EXPECT_FALSE(d.done_btn->isEnabled());
  EXPECT_EQ(d.counter->text(), mv::tq("gig_mini_taps", {{"n", 3}}));

  mv::TapDialog uneven(offer, 1, "?", QString());
  uneven.show();
  for (double s : {0.0, 0.5, 1.0}) uneven.tap_at(s);
  EXPECT_FALSE(uneven.done_btn->isEnabled());
  // Two intervals of 0.5 s give 60 / 0.5 = 120 beats a minute.
  EXPECT_TRUE(uneven.timing->text().startsWith("~120 BPM"));
  uneven.tap_at(2.0);  // intervals 0.5, 0.5, 1.0
  EXPECT_TRUE(uneven.done_btn->isEnabled());
  // The last gap is twice as long as the others, which pulls the evenness down to 34%. The label
  // shows a rounded figure, hence the tolerance of 0.005 on the raw value below.
  EXPECT_TRUE(uneven.timing->text().endsWith(" 34%")) << mv::ss(uneven.timing->text());
  // Ends the round by hand after 4 taps, without waiting for the 16th.
  QTest::mouseClick(uneven.done_btn, Qt::LeftButton);
  EXPECT_TRUE(uneven.scored());
  EXPECT_NEAR(uneven.consistency(), 0.34, 0.005);
  EXPECT_EQ(uneven.timing->text(), mv::tq("gig_mini_miss"));
  EXPECT_FALSE(uneven.tap_btn->isEnabled());
  // Calls the method directly, past the disabled button, to show that the round itself refuses
  // taps once it is scored.
  uneven.tap_at(3.0);
  EXPECT_EQ(uneven.round().times().size(), 4u);  // after the end nothing counts
}

TEST_F(DecisionDialogsTest, TheFaderHoldsTheMusicAndAFadeInCancelsAFadeOut) {
  QWidget window;
  mv::MusicPlayerConfig cfg;
  cfg.music_dir = QString::fromStdString(program_dir_ + "/assets/music");
  cfg.allow_fallback = false;
  cfg.show_popup = false;
  // Filled by the factory below when the player makes its output. The unique_ptr goes to the
  // player, so this pointer only watches and must not be deleted.
  HoldingBackend* out = nullptr;
  cfg.make_backend = [&out]() -> std::unique_ptr<mv::AudioBackend> {
    auto b = std::make_unique<HoldingBackend>();
    out = b.get();
    return b;
  };
  // A shipped song, so the music starts with its output.
  QFile song(cfg.music_dir + "/song.mp3");
  ASSERT_TRUE(song.open(QIODevice::WriteOnly));
  // One byte is enough, because the recording output never opens the file.
  song.write("x");
  song.close();
  auto* music = new mv::MusicPlayer(&window, cfg);
  music->start();
  ASSERT_NE(out, nullptr);
  // Set by hand after the start, so that the volumes below count from a known 0.5.
  out->vol = 0.5;
  mv::MusicFader* fader = mv::MusicFader::of(music);
  EXPECT_EQ(mv::MusicFader::of(music), fader);  // one per player
  fader->fade_out();
  // Checked before any event is processed: the volume is already 0.05 lower, so the first step ran
  // inside fade_out().
  EXPECT_NEAR(out->vol, 0.45, 1e-9);  // the first step at once
  // Cut short: the fade-in starts from the remembered volume and the output plays on.
  fader->fade_in();
  // The output is paused at the end of a fade-out, and this one was cut off after its first step.
  EXPECT_FALSE(out->paused);
  while (fader->fading()) QCoreApplication::processEvents();
  // Back to the 0.5 from before the fade-out, not to the 0.45 at which it was interrupted.
  EXPECT_NEAR(out->vol, 0.5, 1e-9);
  EXPECT_FALSE(out->paused);
  fader->fade_out();
  while (fader->fading()) QCoreApplication::processEvents();
  EXPECT_NEAR(out->vol, 0.0, 1e-9);
  // A fade-out that runs to its end reaches silence and then pauses the output.
  EXPECT_TRUE(out->paused);
  fader->fade_in();
  while (fader->fading()) QCoreApplication::processEvents();
  // The volume was 0 when this fade began, so the target can only come from the remembered value.
  EXPECT_NEAR(out->vol, 0.5, 1e-9);
  EXPECT_FALSE(out->paused);
}

// ---------------------------------------------------------------- weekly decision

mv::WeeklyDecision decision() {
  // Three kinds of option: one with gains in reputation and fans, one with money and a stream cut,
  // and one with neither label nor effect. A fresh copy is returned each time, so the runs do not
  // share a decision.
  mv::WeeklyDecision d;
  d.id = "test";
  d.text = "Text";
  d.options = {{"Ja", Json{{"rep_delta", 4}, {"fans_social", 200}}},
               {"Geld", Json{{"money", 800}, {"stream_cut", Json::array({0.3, 4})}}},
               {"", Json::object()}};
  return d;
}

TEST_F(DecisionDialogsTest, DecisionOptionsShowTheirEffectsAndApplyTheChosenOne) {
  mv::DilemmaDialog dlg(decision());
  ASSERT_EQ(dlg.boxes.size(), 3u);
  // Collects the effect labels of one box by their object name, joined so that their number and
  // order are checked together.
  auto effect = [](QWidget* box) {
    QStringList parts;
    for (QLabel* l : box->findChildren<QLabel*>("dilemma_effect_part")) parts << l->text();
    return parts.join(" | ");
  };
  EXPECT_EQ(effect(dlg.boxes[0]), "+4 Ruf | +200 Fans");
  // The option also carries a stream cut, but its line shows the money alone.
  EXPECT_EQ(effect(dlg.boxes[1]), "+" + mv::qs(mv::fmt_money(800)));
  EXPECT_EQ(effect(dlg.boxes[2]), "");  // an empty effect shows no line
  // The row itself is absent, not merely empty.
  EXPECT_EQ(dlg.boxes[2]->findChild<QWidget*>("dilemma_effect"), nullptr);
  EXPECT_EQ(dlg.boxes[1]->property("dilemma_box").toString(), "CYAN");
  // An option without a label is named by its position, counted from one.
  EXPECT_EQ(dlg.boxes[2]->findChild<QLabel*>("dilemma_option_label")->text(), "Option 3");

  // Two points below the top, so that the gain of 4 would pass it: 98 + 4 is held at 100.
  p->reputation = 98;
  const int64_t fans = p->fans_social;
  answer_with([](QDialog& d) {
    auto* dd = qobject_cast<mv::DilemmaDialog*>(&d);
    QTest::mouseClick(dd->boxes[0], Qt::LeftButton);
  });
  // The return value is the label of the chosen option; the effect has already been applied to the
  // player by then.
  EXPECT_EQ(mv::show_dilemma_dialog(nullptr, services, gs, *p, decision()), "Ja");
  EXPECT_DOUBLE_EQ(p->reputation, 100);
  EXPECT_EQ(p->fans_social, fans + 200);
  ASSERT_EQ(services.lines.size(), 1u);
  EXPECT_EQ(services.lines[0].text, mv::tq("decided", {{"label", "Ja"}}));

  // The label-advance option: money and a stream cut of 0.3 for 4 weeks.
  const double money = p->money;
  // Picks by index from zero, so 1 is the money option.
  answer_with([](QDialog& d) { qobject_cast<mv::DilemmaDialog*>(&d)->choose(1); });
  mv::show_dilemma_dialog(nullptr, services, gs, *p, decision());
  EXPECT_DOUBLE_EQ(p->money, money + 800);
  EXPECT_DOUBLE_EQ(p->stream_cut, 0.3);
  EXPECT_EQ(p->stream_cut_weeks, 4);

  // Escape applies nothing and says nothing.
  const double rep = p->reputation;
  answer_with([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  // An empty optional means closed without a choice, which the caller can tell apart from any
  // label, even an empty one.
  EXPECT_FALSE(mv::show_dilemma_dialog(nullptr, services, gs, *p, decision()).has_value());
  EXPECT_DOUBLE_EQ(p->reputation, rep);
  // The two lines come from the two choices above; Escape added no third.
  EXPECT_EQ(services.lines.size(), 2u);
}

// ---------------------------------------------------------------- negotiation

class NegotiationDialogTest : public DecisionDialogsTest {
 protected:
  // Adds what a negotiation starts from: an application with the status "negotiating" for the club
  // that club() describes, and the reputation and fan figures that the argument buttons quote.
  void SetUp() override {
    DecisionDialogsTest::SetUp();
    p->reputation = 40;
    p->fans_social = 12345;
    p->resident_applications =
        Json::array({Json{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"status", "negotiating"}}})
            .get<std::vector<mv::ResidentApplication>>();
  }
  // The fee runs from the start offer up to 144. The personality decides how the operator reacts
  // to a counter, so the tests vary these two and leave the rest alone.
  static Json club(const std::string& personality, int start = 80) {
    return Json{{"club_id", "ohm"}, {"club_name", "OHM Berlin"},  {"base_fee", 80},
                {"max_fee", 144},   {"personality", personality}, {"start_offer", start}};
  }
};

TEST_F(NegotiationDialogTest, AcceptingAtOnceSignsAtTheStartOffer) {
  mv::NegotiationDialog dlg(services, gs, *p, club("fair", 96));
  // The slider begins at the start offer of 96 and not at the base fee of 80, so a counter cannot
  // go below what is already offered.
  EXPECT_EQ(dlg.slider->minimum(), 96);
  EXPECT_EQ(dlg.slider->maximum(), 144);
  EXPECT_EQ(dlg.demand_line->text(), mv::tq("neg_demand_line", {{"amount", mv::fmt_money(96)}}));
  EXPECT_EQ(dlg.arg_btns[0]->text(), mv::tq("neg_arg_rep", {{"rep", 40}}));
  // 12345 fans are shortened to "12K" on the button.
  EXPECT_EQ(dlg.arg_btns[1]->text(), mv::tq("fig_neg_arg_fans", {{"fans", "12K"}}));
  QTest::mouseClick(dlg.accept_btn, Qt::LeftButton);
  EXPECT_TRUE(dlg.signed_contract());
  const auto contracts = mv::get_resident_contracts(*p);
  ASSERT_EQ(contracts.size(), 1u);
  EXPECT_DOUBLE_EQ(contracts[0].fee, 96);
  // Signing adds 2 to the reputation of 40.
  EXPECT_DOUBLE_EQ(p->reputation, 42);
  EXPECT_EQ(mv::get_resident_applications(*p)[0].status, "accepted");
  EXPECT_FALSE(dlg.counter_btn->isEnabled());
  EXPECT_FALSE(dlg.cancel_btn->isEnabled());
  // The accept button changes its role after signing and becomes the one that closes the dialog.
  EXPECT_EQ(dlg.accept_btn->text(), mv::tq("negotiation_close_accepted"));
  ASSERT_FALSE(services.lines.empty());
  EXPECT_EQ(services.lines.back().tone, mv::Tone::Green);
  dlg.show();
  QTest::mouseClick(dlg.accept_btn, Qt::LeftButton);  // now it only closes
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // Still one contract: the second click did not sign again.
  EXPECT_EQ(mv::get_resident_contracts(*p).size(), 1u);
}

TEST_F(NegotiationDialogTest, CountersAnsweredByReachFinalOfferAndBreakOff) {
  {  // within reach: the counter itself signs at the demand
    mv::NegotiationDialog dlg(services, gs, *p, club("fair"));
    // 106 is exactly what the operator is willing to pay here, so the counter is met without a
    // further round.
    dlg.slider->setValue(106);
    QTest::mouseClick(dlg.counter_btn, Qt::LeftButton);
    EXPECT_TRUE(dlg.signed_contract());
    EXPECT_DOUBLE_EQ(mv::get_resident_contracts(*p).at(0).fee, 106);
  }
  // The signing above left a contract and changed the application's status; both are put back so
  // that the next dialog finds an open negotiation.
  p->resident_contracts.clear();
  p->resident_applications =
      Json::array({Json{{"club_id", "ohm"}, {"club_name", "OHM Berlin"}, {"status", "negotiating"}}})
          .get<std::vector<mv::ResidentApplication>>();
  {  // up to 30 above: his last word, only accept or cancel remain
    mv::NegotiationDialog dlg(services, gs, *p, club("fair"));
    // 130 is 24 above the operator's 106 and so inside the band of 30.
    dlg.slider->setValue(130);
    QTest::mouseClick(dlg.counter_btn, Qt::LeftButton);
    EXPECT_FALSE(dlg.signed_contract());
    EXPECT_FALSE(dlg.counter_btn->isEnabled());
    EXPECT_TRUE(dlg.accept_btn->isEnabled());
    EXPECT_EQ(dlg.demand_line->text(), mv::tq("neg_demand_line", {{"amount", mv::fmt_money(106)}}));
    EXPECT_EQ(dlg.slider->value(), 130);  // the slider stays where it is
    EXPECT_EQ(dlg.mood_bar->value(), 55);
  }
  {  // far above: his counter becomes the slider's floor
    mv::NegotiationDialog dlg(services, gs, *p, club("fair"));
    // 144 is 38 above 106 and so outside the band. The talks go on, but the mood falls to 45,
    // lower than the 55 after the nearer counter.
    dlg.slider->setValue(144);
    QTest::mouseClick(dlg.counter_btn, Qt::LeftButton);
    EXPECT_EQ(dlg.slider->minimum(), 95);
    EXPECT_EQ(dlg.slider->value(), 95);
    EXPECT_EQ(dlg.demand_line->text(), mv::tq("neg_demand_line", {{"amount", mv::fmt_money(95)}}));
    EXPECT_EQ(dlg.mood_bar->value(), 45);
  }
  {  // a very tough operator breaks off at the second counter
    mv::NegotiationDialog dlg(services, gs, *p, club("very_tough"));
    dlg.slider->setValue(144);
    QTest::mouseClick(dlg.counter_btn, Qt::LeftButton);
    // The first counter may have moved the slider, so it is pushed to the top again to make the
    // second demand as far off as possible.
    dlg.slider->setValue(dlg.slider->maximum());
    QTest::mouseClick(dlg.counter_btn, Qt::LeftButton);
    EXPECT_TRUE(dlg.negotiation().broken_off());
    EXPECT_FALSE(dlg.accept_btn->isEnabled());
    EXPECT_FALSE(dlg.counter_btn->isEnabled());
    EXPECT_EQ(dlg.cancel_btn->text(), mv::tq("negotiation_close_rejected"));
    dlg.show();
    QTest::mouseClick(dlg.cancel_btn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(mv::get_resident_applications(*p)[0].status, "negotiating");  // stays so
    // The list was cleared after the first block, and none of the dialogs since then signed
    // anything.
    EXPECT_TRUE(mv::get_resident_contracts(*p).empty());
  }
}

TEST_F(NegotiationDialogTest, AnArgumentWorksOnce) {
  mv::NegotiationDialog dlg(services, gs, *p, club("fair"));
  QTest::mouseClick(dlg.arg_btns[2], Qt::LeftButton);
  EXPECT_EQ(dlg.mood_bar->value(), 80);
  EXPECT_FALSE(dlg.arg_btns[2]->isEnabled());
  // The answer names the argument by the text on its own button, so the two wordings cannot drift
  // apart.
  EXPECT_EQ(dlg.operator_line->text(), mv::tq("negotiation_good_point", {{"name", mv::ss(dlg.arg_btns[2]->text())}}));
  // Uses the same argument again without its button, which is disabled by now; the mood stays at
  // 80, so the rule is kept by the negotiation and not by the button alone.
  dlg.use_argument(mv::Argument::GigHistory);
  EXPECT_EQ(dlg.mood_bar->value(), 80);
}

}  // namespace
