#pragma once
// The music-scan dialog: shows the current catalog, lets the player pick a
// music folder, scans it on a worker thread while the progress is shown file by
// file, and writes the result as the new catalog file. A cancelled scan keeps
// what it read.
#include <QDialog>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "systems/catalog.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace mv {

// The worker: runs scan_directory over one folder and reports back by signals.
// Its signals are emitted on the worker thread; the dialog receives them
// queued.
class ScanThread : public QThread {
  Q_OBJECT
 public:
  // `cancel` is the dialog's flag; it must outlive the thread (the dialog waits
  // for the thread before the flag goes away).
  ScanThread(const QString &folder, const std::atomic<bool> *cancel, QObject *parent = nullptr);

  // Called on the worker thread before each file, after the progress report.
  // Lets a test hold the scan at a known file; empty in the game.
  std::function<void(int current, const std::atomic<bool> &cancel)> before_file;

 signals:
  void sig_progress(int current, int total, const QString &name);
  // The scan ended, complete or cancelled. The result still carries
  // `_file_path`.
  void sig_done(std::shared_ptr<mv::MusicCatalog> result);
  // The scan failed: the error text, a line break, and the error's type with
  // its text.
  void sig_error(const QString &error);

 protected:
  void run() override;

 private:
  QString _folder;
  const std::atomic<bool> *_cancel;
};

class ScanDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ScanDialog(QWidget *parent = nullptr);
  // Cancels a running scan and waits for the worker.
  ~ScanDialog() override;

  // Scans `folder` (what the folder chooser of the scan button hands on).
  // Ignored while a scan runs.
  void start_scan(const QString &folder);
  // Whether a worker exists (from the start of a scan until its report
  // arrives).
  bool scanning() const { return _thread != nullptr; }

  // Closing while a scan runs cancels it, waits for the worker and then handles
  // its last reports, so the entries read so far are saved as with the cancel
  // button.
  void done(int result) override;

  // Report handlers (interface thread).
  void _on_progress(int current, int total, const QString &name);
  void _on_done(std::shared_ptr<mv::MusicCatalog> result);
  void _on_error(const QString &error);
  void _on_cancel();

  // The question before an empty scan replaces a catalog that holds `held` tracks;
  // true: replace. The game asks with a message box; tests answer for the player.
  std::function<bool(int64_t held)> confirm_empty_catalog;

  ScanThread *_thread = nullptr;
  std::atomic<bool> _cancel{false};
  // Handed to every worker this dialog starts (tests only).
  std::function<void(int current, const std::atomic<bool> &cancel)> _before_file_hook;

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
  // Stops the worker (cancel, wait) and delivers its pending reports.
  void finish_worker();
  // Builds the information frame for the catalog as it stands.
  QFrame *build_catalog_info();
  // Puts `frame` in place of the information frame.
  void replace_info(QFrame *frame);
  // Back to idle: progress hidden, scan enabled, cancel disabled, no worker.
  void reset_to_idle();
};

// Builds the music-scan dialog over `parent` and runs it modally; returns when
// it is closed. The effect is the catalog file; the background music's library mix,
// when off, then takes the scanned folder's tracks.
void open_scan_dialog(QWidget *parent);

}  // namespace mv
