#pragma once
// The music-scan dialog: shows the current catalog, lets the player pick a
// music folder, scans it on a background job while the progress is shown (the audio
// files counted while the folders are searched, then file by file), and writes the
// result as the new catalog file on the same job, saying so, with Cancel off. A
// cancelled scan keeps what it read.
#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/background_job.h"
#include "systems/music/catalog.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace mv {

// What the scan's background job hands back: the catalog read (complete or cut
// short by a cancel) and whether it was written, or the error text, a line break and
// the error's type with its text. A scan that found nothing where the catalog holds
// tracks is not written: `would_drop` says how many, and the dialog asks first.
struct ScanRun {
  std::shared_ptr<MusicCatalog> catalog;
  QString error;
  int64_t would_drop = 0;
  bool saved = false;
  std::string save_error;  // why the write failed, when it was tried and failed
};

class ScanDialog : public QDialog {
  Q_OBJECT
 public:
  // The dialog's width before scaling; its height follows what it shows.
  static constexpr int kWidth = 560;

  explicit ScanDialog(QWidget *parent = nullptr);
  // Cancels a running scan, waits for its end and saves what it read.
  ~ScanDialog() override;

  // Scans `folder` (what the folder chooser of the scan button hands on).
  // Ignored while a scan runs.
  void start_scan(const QString &folder);
  // From the start of a scan until its result has been handled.
  bool scanning() const { return _job && !_job->delivered(); }

  // Closing while a scan runs cancels it, waits for its end and then handles
  // its last reports, so the entries read so far are saved as with the cancel
  // button.
  void done(int result) override;

  // Report handlers (interface thread).
  void _on_progress(int current, int total, const QString &name);
  // The folder search, with the audio files found so far.
  void _on_walk(int64_t found);
  // The catalog being written: nothing to cancel any more.
  void _on_saving();
  void _on_done(ScanRun run);
  void _on_error(const QString &error);
  void _on_cancel();

  // The question before an empty scan replaces a catalog that holds `held` tracks;
  // true: replace. The game asks with a message box; tests answer for the player.
  std::function<bool(int64_t held)> confirm_empty_catalog;

  // The scan running or the last one (kept until the next starts: a job is never
  // deleted from within its own report).
  std::unique_ptr<BackgroundJob<ScanRun>> _job;
  // Called on the scan's thread before each file, after its progress report, with the
  // scan's cancel flag; lets a test hold the scan at a known file. Empty in the game.
  std::function<void(int current, const std::atomic<bool> &cancel)> _before_file_hook;
  // Called on the scan's thread after each report of the folder search (with the audio
  // files found so far) and before the catalog is written. Empty in the game.
  std::function<void(int64_t found)> _walk_hook;
  std::function<void()> _before_save_hook;

  QVBoxLayout *_layout = nullptr;
  QFrame *_info_frame = nullptr;
  QFrame *_progress_frame = nullptr;
  QLabel *_status_lbl = nullptr;
  QProgressBar *_bar = nullptr;
  QLabel *_file_lbl = nullptr;
  QPushButton *_scan_btn = nullptr;
  QPushButton *_cancel_btn = nullptr;
  QPushButton *_close_btn = nullptr;

 private:
  // Asks for a folder and scans it.
  void choose_and_scan();
  // Stops a running scan (cancel, wait) and handles its pending reports.
  void finish_worker();
  // The job's end: the catalog or the error.
  void _on_finished(JobOutcome<ScanRun> out);
  // Builds the information frame for the catalog as it stands.
  QFrame *build_catalog_info();
  // Puts `frame` in place of the information frame.
  void replace_info(QFrame *frame);
  // Back to idle: progress hidden, scan enabled, cancel disabled.
  void reset_to_idle();
  // Shows what the written (or not written) catalog holds.
  void show_saved(const MusicCatalog &result, bool saved, const std::string &reason);
  // Fixes the dialog at its width and at the height of what it shows now (the
  // information frame, the progress while a scan runs), so no empty band stays.
  void fit_size();
};

// Builds the music-scan dialog over `parent` and runs it modally; returns when
// it is closed. The effect is the catalog file; the background music's library mix,
// when off, then takes the scanned folder's tracks.
void open_scan_dialog(QWidget *parent);

}  // namespace mv
