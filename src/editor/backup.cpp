// The header's backup buttons: all of the player's own content out into one ZIP
// archive and back. Reading and writing run on a background job with progress and a
// cancel button; the archive rules live in systems/backup_archive.h.
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "base/background_job.h"
#include "base/console.h"
#include "base/format.h"
#include "base/paths.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "services/catalog_loader.h"
#include "systems/save/backup_archive.h"
#include "ui/qstr.h"

namespace mv::editor {

namespace {

// Runs `work` on a background job while a small window shows its progress and offers
// to cancel; returns when the work has ended.
template <class R>
JobOutcome<R> run_with_progress(QWidget* parent, const QString& text, std::function<R(JobControl&)> work) {
  // Blocks the caller without freezing the interface: a local event loop runs until the job's done
  // callback quits it. The window, bar, loop and result all live on this stack frame, which the
  // callbacks refer to, so the function must not return before that callback has run.
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  QDialog dlg(parent);
  dlg.setObjectName("ed_backup_progress");
  dlg.setWindowTitle(text);
  dlg.setModal(true);
  dlg.setFixedSize(420, 140);
  dlg.setStyleSheet(editor_kit_rules());
  auto* col = new QVBoxLayout(&dlg);
  col->setContentsMargins(24, 18, 24, 18);
  col->addWidget(editor_text(text, kit::TextStyle::Label, Tone::White));
  auto* bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setTextVisible(false);
  bar->setFixedHeight(14);
  bar->setStyleSheet(QString("QProgressBar { background: %1; border: 1px solid %2; border-radius: 6px; }"
                             "QProgressBar::chunk { background: %3; border-radius: 5px; }")
                         .arg(pal.PANEL, c.BORDER, pal.ORANGE));
  col->addWidget(bar);
  QPushButton* cancel = editor_button(Tone::Gray3, tq("ed_backup_cancel"));
  cancel->setFixedWidth(140);
  col->addWidget(cancel, 0, Qt::AlignRight);

  // Declared before the job, as its callbacks refer to both; being destroyed in reverse order, the
  // job goes first.
  QEventLoop loop;
  JobOutcome<R> out;
  // The percentage multiplies before it divides, so whole-number division keeps the steps: 512 of
  // 2048 gives 25, where dividing first would give 0 until the end. A total of zero, not known yet
  // or nothing to do, shows 0.
  BackgroundJob<R> job(
      &dlg, std::move(work),
      [bar](const JobProgress& p) { bar->setValue(p.total > 0 ? int(p.done * 100 / p.total) : 0); },
      [&](JobOutcome<R> o) {
        // The result is stored before the loop is told to quit, because the function returns it as
        // soon as exec() comes back.
        out = std::move(o);
        loop.quit();
      });
  // Cancelling only asks the job to stop. The loop goes on until the job reports its end, so the
  // caller still gets an outcome.
  QObject::connect(cancel, &QPushButton::clicked, &dlg, [&job] { job.cancel(); });
  // Escape or the window's close button hides the dialog but does not end the loop, so it has to
  // cancel the job as well.
  QObject::connect(&dlg, &QDialog::rejected, &dlg, [&job] { job.cancel(); });
  // Shown rather than executed, so that the end of the job and not the closing of the window
  // decides when this returns.
  dlg.show();
  loop.exec();
  return out;
}

// Each item brings its own leading line break, so the result can be appended straight to a heading
// and an empty list adds nothing.
QString item_lines(const std::vector<std::string>& items) {
  QString s;
  for (const std::string& i : items) s += "\n  · " + qs(i);
  return s;
}

std::string mb_text(int64_t bytes) { return fmt_decimal(size_in_mb(bytes), 1); }

}  // namespace

// Asks everything first and writes last: the path, then whether to replace an existing file, then
// whether the size is acceptable. A no at any point returns before the archive is touched.
void export_backup(QWidget* dialog) {
  const QString chosen = ask_file(dialog, FileAsk::save, tq("ed_export_title"),
                                  qs(home_dir() + "/" + backup_file_name(QDate::currentDate())), tq("ed_zip_filter"));
  if (chosen.isEmpty()) return;
  const std::string path = ss(chosen);
  // The plan is made once and also handed to the job, so the size the player agrees to is that of
  // the same entries that get written.
  const std::vector<BackupEntry> plan = backup_plan(backup_paths());
  if (plan.empty()) {
    // Nothing is written, so a file already at the path stays as it was.
    tell(dialog, QMessageBox::Warning, tq("ed_dlg_backup_none"),
         tq("ed_assets_no_data") + "\n" + tq("ed_dlg_backup_hint"));
    return;
  }
  if (QFileInfo::exists(chosen) &&
      !ask_yes_no(dialog, tq("ed_theme_overwrite_title"),
                  tq("ed_theme_overwrite_text", {{"name", ss(QFileInfo(chosen).fileName())}})))
    return;
  const int64_t bytes = backup_bytes(plan);
  // Both verdicts other than fine only ask, each with its own text; a yes goes on to the export
  // even for too_large.
  if (const SizeVerdict v = size_verdict(bytes); v != SizeVerdict::fine) {
    const char* key = v == SizeVerdict::too_large ? "ed_backup_size_too_large" : "ed_backup_size_large";
    if (!ask_yes_no(dialog, tq("ed_backup_size_title"), tq(key, {{"mb", mb_text(bytes)}}))) return;
  }
  const JobOutcome<BackupResult> out = run_with_progress<BackupResult>(
      dialog, tq("ed_backup_progress_export"), [path, plan](JobControl& c) { return write_backup(path, plan, &c); });
  // A job that ended without a value gives a default result here, so the checks below can read r
  // in every case.
  const BackupResult r = out.value.value_or(BackupResult{});
  // The cancel may be recorded by the job or by the archive writer. It is tested before the
  // failure check so that a cancelled export is not reported as an error.
  if (out.cancelled || r.cancelled) {
    tell(dialog, QMessageBox::Information, tq("ed_export_title"), tq("ed_backup_cancelled"));
    return;
  }
  if (!out.ok() || !r.ok) {
    // The writer's own reason comes first; the job's error fills in when the writer left none.
    const std::string why = r.error.empty() ? out.error : r.error;
    console_line(log_editor(), "[Editor] backup export failed: " + why);
    tell(dialog, QMessageBox::Critical, tq("ed_dlg_error"), tq("ed_export_failed") + ":\n" + qs(why));
    return;
  }
  console_line(log_editor(), "[Editor] backup exported: " + std::to_string(r.items.size()) + " entries to " + path);
  tell(dialog, QMessageBox::Information, tq("ed_dlg_backup_ok"),
       tq("ed_export_done", {{"n", int64_t(r.items.size())}}) + ":" + item_lines(r.items) + "\n\n" + chosen + "\n\n" +
           tq("ed_backup_contents"));
}

// Works in two jobs with the confirmation between them: the first reads the archive into memory,
// the second writes from that memory to disk. Until the player says yes, nothing on disk has
// changed.
void import_backup(QWidget* dialog, PageStackHandle& pages) {
  const QString chosen = ask_file(dialog, FileAsk::open, tq("ed_import_title"), qs(home_dir()), tq("ed_zip_filter"));
  if (chosen.isEmpty()) return;
  const std::string path = ss(chosen);
  auto fail = [dialog](const std::string& why) {
    console_line(log_editor(), "[Editor] backup import failed: " + why);
    tell(dialog, QMessageBox::Critical, tq("ed_dlg_error"), tq("ed_import_failed") + "\n" + qs(why));
  };

  // Every entry is read and checked before anything is written.
  const BackupPaths where = backup_paths();
  JobOutcome<BackupContents> read =
      run_with_progress<BackupContents>(dialog, tq("ed_backup_progress_import"),
                                        [path, where](JobControl& c) { return read_backup(path, where, {}, &c); });
  if (read.cancelled || (read.value && read.value->cancelled)) {
    tell(dialog, QMessageBox::Information, tq("ed_import_title"), tq("ed_backup_cancelled"));
    return;
  }
  // The move below dereferences read.value, so nothing without a value may pass this check.
  if (!read.ok() || !read.value->ok) return fail(read.value ? read.value->error : read.error);
  // Shared because std::function needs a copyable callable; copies of the lambda then share one
  // set of contents instead of duplicating it.
  auto contents = std::make_shared<BackupContents>(std::move(*read.value));
  if (!contents->has_known()) {
    tell(dialog, QMessageBox::Warning, tq("ed_dlg_import_none"), tq("ed_import_none_text"));
    return;
  }

  std::vector<std::string> names;
  for (const RestoreFile& f : contents->files) names.push_back(f.item);
  QString question = tq("ed_import_confirm_text") + item_lines(names);
  bool unsaved = false;
  // One page with unsaved edits is enough to add the warning, since the reload after the restore
  // discards the pages. Without a dialog there are no pages to ask.
  if (dialog)
    for (const EditorPage* p : dialog->findChildren<EditorPage*>()) unsaved = unsaved || p->has_unsaved_edits();
  if (unsaved) question += "\n\n" + tq("ed_import_unsaved");
  if (!ask_yes_no(dialog, tq("ed_import_confirm_title"), question)) return;

  JobOutcome<BackupResult> written = run_with_progress<BackupResult>(
      dialog, tq("ed_backup_progress_restore"), [contents](JobControl& c) { return restore_backup(*contents, &c); });
  const BackupResult r = written.value.value_or(BackupResult{});
  // A restored catalog is read in the background at once, for the pages and the game.
  CatalogLoader::instance().start();
  // The pages show what is on disk now, whatever part of the archive got there.
  const int shown = pages.currentIndex();
  // Done before the result is checked, because a restore that failed halfway may already have
  // replaced files. The index was read before the clear so the same page can be selected again.
  pages.clear();
  pages.setCurrentIndex(shown);
  if (!written.ok() || !r.ok) return fail(r.error.empty() ? written.error : r.error);
  console_line(log_editor(), "[Editor] backup restored: " + std::to_string(r.items.size()) + " files from " + path);
  tell(dialog, QMessageBox::Information, tq("ed_dlg_import_ok"),
       tq("ed_import_done", {{"n", int64_t(r.items.size())}}) + ":" + item_lines(r.items) + "\n\n" +
           tq("ed_import_reloaded"));
}

}  // namespace mv::editor
