#pragma once
// The highscore dialog with the local top 20 and the global top 10, the privacy
// consent dialog for the global highscore service, and the consent stored in the home
// configuration file.
//
// Network work runs on background jobs (values copied for them before they start).
// The dialog opens at once and fills in the global list when it arrives, or says the
// service is offline once a few seconds have passed. Uploads belong to the main
// window's HighscoreUploads, so closing a dialog never cancels one and its result
// still reaches the footer.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/background_job.h"
#include "base/tone.h"
#include "services/highscore_client.h"

class QCheckBox;
class QFrame;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

class GameState;
class HighscoreUploads;
class Player;
class ScrollWidget;

// What the dialogs need of the main window.
struct HighscoreContext {
  QWidget* window = nullptr;  // parent of the dialogs; receives late results
  GameState* gs = nullptr;    // none while no game state exists
  // A footer line (text, tone); may be empty.
  std::function<void(const QString&, Tone)> message;
  HighscoreServer server = default_highscore_server();
  // Where uploads run; none: those of `window` (HighscoreUploads::of).
  HighscoreUploads* uploads = nullptr;
  // How long the dialog waits for the global list before it counts as offline.
  int top_list_wait_ms = 3000;
  // Delay before the consent dialog follows the highscore dialog.
  int consent_delay_ms = 100;
};

// ---- consent (home configuration file)
// True when "highscore_consent" is true there.
bool has_consent();
// Sets "highscore_consent" and "highscore_consent_date" (today, "YYYY-MM-DD"), keeping
// the other keys. A file that exists but cannot be read stays untouched; false then.
bool save_highscore_consent(bool consented);

// A running game: a game state in phase "playing" with a human player.
bool game_running(const GameState* gs);

// Fans as shown in the lists: whole thousands and "k" from 1000 on (1999: "1k").
QString short_fans(double fans);

class HighscoreDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HighscoreDialog(const HighscoreContext& ctx);
  // A fetch of the global list still running is cancelled.
  ~HighscoreDialog() override;

  QLabel* local_empty = nullptr;     // the "no entries yet" text
  std::vector<QFrame*> local_cards;  // one per shown local entry
  std::vector<QFrame*> global_rows;  // one per shown global row
  QLabel* global_caption = nullptr;
  QLabel* global_offline = nullptr;
  QLabel* global_loading = nullptr;   // while the global list is on its way
  QPushButton* upload_btn = nullptr;  // with consent
  QLabel* upload_status = nullptr;
  QPushButton* withdraw_btn = nullptr;  // with consent: stores the consent as false
  QPushButton* consent_btn = nullptr;   // without consent
  QPushButton* close_btn = nullptr;

  // The upload button's work (also for tests).
  void upload();

 private:
  void build_local(QVBoxLayout* lay);
  void build_global(QVBoxLayout* lay);
  // The global part once the list is known (empty: offline); a failure in it ends the
  // part with the console line.
  void show_global(const std::vector<GlobalScoreRow>& rows);
  void build_actions(QVBoxLayout* lay);
  void set_status(const QString& text, Tone tone);
  HighscoreUploads* uploads() const;
  HighscoreContext ctx_;
  QVBoxLayout* global_lay_ = nullptr;
  // The global list's fetch; kept until the dialog goes (never deleted from within its
  // own report).
  std::unique_ptr<BackgroundJob<std::vector<GlobalScoreRow>>> top_job_;
};

// Builds and runs the highscore dialog. When a game runs, its human's current score
// is entered in the local table first ("laufend").
void show_highscore_dialog(const HighscoreContext& ctx);

class ConsentDialog : public QDialog {
  Q_OBJECT
 public:
  ConsentDialog(const HighscoreContext& ctx, QWidget* parent);

  QLabel* server_lbl = nullptr;  // the server's address, or that none is set
  QLineEdit* name_edit = nullptr;
  QCheckBox* agree_box = nullptr;
  QLabel* error_lbl = nullptr;  // refusals of the accept button show here
  QPushButton* accept_btn = nullptr;
  QPushButton* decline_btn = nullptr;

  // The two buttons' work (also for tests).
  void try_accept();
  void decline();

 private:
  void show_error(const QString& text);
  HighscoreUploads* uploads() const;
  HighscoreContext ctx_;
};

// Builds and runs the consent dialog on `parent_dlg`, else on the main window.
void show_consent_dialog(const HighscoreContext& ctx, QWidget* parent_dlg = nullptr);

}  // namespace mv
