#pragma once
// The studio mini-game: a modal dialog in which the beat, melody and mixing phases
// raise a running quality, incidents push it between them, and the four production
// decisions and the finish step turn it into a track that the player names.
//
// Every rule comes from systems/music/studio.h; the dialog only shows the phases and feeds
// the player's input in. The game changes only when the decisions are confirmed
// (finish_production) and when the track is named, so closing the dialog before that
// leaves neither a track nor a charge. Every delay runs through ui_ms with the dialog
// as its context, so it ends with the dialog.
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "pages/page_context.h"
#include "systems/music/studio.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;
class QVBoxLayout;

namespace mv {

class Track;

class StudioDialog : public QDialog {
  Q_OBJECT
 public:
  // Fixes the set-up from the context's player (genre and style as stored on it) and
  // draws whether a session under the pirated fallback fails to start.
  StudioDialog(const PageContext& ctx, QWidget* parent = nullptr);

  // 0 before the start, 1 beat, 2 melody, 3 mixing, 4 decisions, 5 finished.
  int phase() const { return phase_; }
  double running_quality() const { return quality_; }
  bool start_failed() const { return start_failed_; }
  const StudioSetup& setup() const { return setup_; }
  Track* track() const { return track_; }
  const std::vector<std::string>& sequence() const { return sequence_; }
  const std::vector<MixBand>& bands() const { return bands_; }

  // The player's actions (the action button, Space, the note buttons, the sliders).
  void press_action();
  void click_beat();
  void press_note(const std::string& note);
  void set_beat_value(int value);  // puts the bar where a click should land
  void set_band_value(size_t band, int value);
  void select_decision(size_t group, int option);  // group 3 is the key, by its offered index

  // Widgets the tests and screenshots look at.
  QPushButton* action_btn = nullptr;
  QLabel* status_lbl = nullptr;
  QLabel* result_lbl = nullptr;
  QLabel* quality_lbl = nullptr;
  QProgressBar* quality_bar = nullptr;
  QFrame* game_frame = nullptr;
  QProgressBar* beat_bar = nullptr;
  QLabel* beat_result = nullptr;
  QLabel* seq_lbl = nullptr;
  QLabel* input_lbl = nullptr;
  std::vector<QPushButton*> note_btns;
  std::vector<QSlider*> sliders;
  QLabel* preview_q = nullptr;
  QLabel* preview_h = nullptr;
  QLabel* preview_cost = nullptr;
  QLineEdit* name_edit = nullptr;

  // Delays of the mini-game in milliseconds (before the time scale).
  static constexpr int kClickLockMs = 80;
  static constexpr int kBeatEndMs = 600;
  static constexpr int kMelodyEndMs = 700;
  static constexpr int kMixEndMs = 300;
  static constexpr int kNoteShowMs = 800;
  static constexpr int kIncidentMs = 300;
  static constexpr int kNextPhaseMs = 800;

 protected:
  void done(int result) override;

 private:
  void build();
  void show_start_failure();
  void update_quality_bar();
  void clear_game_frame();
  void begin_phase(int phase);
  void later(int ms, std::function<void()> fn);

  void start_beat();
  void beat_tick();
  void start_melody();
  void show_sequence();
  void start_mixing();
  void finish_mixing();
  void between_phases(int finished);
  void show_incident(const StudioIncident& incident);
  void start_decisions();
  void update_preview();
  void confirm_decisions();
  void show_finished();
  void accept_with_name();

  PageContext ctx_;
  StudioSetup setup_;
  bool start_failed_ = false;
  bool closed_ = false;
  int phase_ = 0;
  double quality_ = 0.0;

  BeatBar beat_;
  QTimer* beat_timer_ = nullptr;
  std::vector<double> ratings_;
  int clicks_ = 0;
  bool click_lock_ = false;

  std::vector<std::string> sequence_;
  std::vector<std::string> entered_;

  std::vector<MixBand> bands_;
  std::vector<QLabel*> ticks_;

  StudioDecisions decisions_;
  std::vector<KeyChoiceEffect> key_choices_;
  std::vector<QButtonGroup*> groups_;

  Track* track_ = nullptr;
  std::string default_title_;
  QVBoxLayout* frame_lay_ = nullptr;
};

// Runs the studio mini-game for the page's player in a modal dialog over the window
// and returns once it has closed: a failed start uses up the week's production, a
// named track is reported in the footer; then the top bar and the production page
// are shown anew.
void run_production_session(const PageContext& ctx);

}  // namespace mv
