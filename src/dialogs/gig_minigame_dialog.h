#pragma once
// The dialogs of the gig mini-game (rules in systems/gigs/gig_minigame.h): the crowd
// approach, the notice for a gig without a set, and one beat-tapping dialog per
// music excerpt. run_gig_minigame (dialogs/week_dialogs.h) chains them through
// run_modal; the background music is faded out around the tapping by one fader.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <optional>
#include <vector>

#include "systems/gigs/gig_minigame.h"

class QLabel;
class QPushButton;
class QTimer;
class QMediaPlayer;
class QAudioOutput;

namespace mv {

class MusicPlayer;
struct BookingOffer;

// "GIG – " and the venue in capitals ("Club" when it has no name).
QString gig_dialog_title(const BookingOffer& offer);

// Phase 1: how to approach the crowd. Escape leaves the bonus at 0.
class GigApproachDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GigApproachDialog(const BookingOffer& offer, QWidget* parent = nullptr);
  // The chosen approach's bonus; 0.0 without a choice.
  double bonus() const { return bonus_; }
  std::optional<CrowdApproach> choice() const { return choice_; }
  void choose(CrowdApproach approach);
  QPushButton* button(CrowdApproach approach) const { return buttons_[static_cast<int>(approach)]; }

 private:
  double bonus_ = 0.0;
  std::optional<CrowdApproach> choice_;
  QPushButton* buttons_[3] = {nullptr, nullptr, nullptr};
};

// The notice that the gig has no prepared set.
class NoSetDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NoSetDialog(const BookingOffer& offer, QWidget* parent = nullptr);
  QPushButton* ok_btn = nullptr;
};

// One excerpt's tapping: taps with the button, Space or Return; ends by hand from the
// 4th tap or by itself at the 16th; closes itself 900 ms after the verdict. Escape
// closes it at once (an unfinished excerpt is not scored).
class TapDialog : public QDialog {
  Q_OBJECT
 public:
  // `index` counts from 0; `name` is the excerpt's name ("?" without a file); `file`
  // is played at the excerpt volume when given.
  TapDialog(const BookingOffer& offer, int index, const QString& name, const QString& file, QWidget* parent = nullptr);
  ~TapDialog() override;

  // One tap now (the button, Space and Return call it).
  void tap();
  // One tap at that time in seconds since the dialog opened.
  void tap_at(double seconds);
  // Ends the tapping (the done button, the 16th tap, Escape).
  void finish_round();
  // Whether the excerpt was scored, and its consistency.
  bool scored() const { return scored_; }
  double consistency() const { return round_.consistency(); }
  // Whether the tapping was left with Escape.
  bool escaped() const { return escaped_; }
  const TapRound& round() const { return round_; }

  QPushButton* tap_btn = nullptr;
  QPushButton* done_btn = nullptr;
  QLabel* dot = nullptr;
  QLabel* timing = nullptr;
  QLabel* counter = nullptr;

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void start_audio(const QString& file);
  void stop_audio();

  TapRound round_;
  QElapsedTimer clock_;
  bool scored_ = false;
  bool escaped_ = false;
  QTimer* flash_ = nullptr;
  QTimer* close_ = nullptr;
  QTimer* seek_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* output_ = nullptr;
};

// Fades the background music out before the tapping and back in after it: ten steps
// 40 ms apart (interface delays), the output paused at the end of the fade-out. A
// fade-in cancels the steps of a fade-out still running; the volume of the first
// fade-out is the one restored. One fader per music player.
class MusicFader : public QObject {
  Q_OBJECT
 public:
  static MusicFader* of(MusicPlayer* music);
  void fade_out();
  void fade_in();
  bool fading() const;

 private:
  explicit MusicFader(MusicPlayer* music);
  void step();

  MusicPlayer* music_;
  QTimer* timer_;
  double volume_ = 0.0;
  bool out_ = false;   // the direction of the running fade
  bool held_ = false;  // the music is faded out (or fading out)
  int step_ = 0;
};

}  // namespace mv
