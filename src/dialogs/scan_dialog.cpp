#include "dialogs/scan_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "base/text.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "services/catalog_loader.h"
#include "services/crash_hook.h"
#include "services/music_player.h"
#include "systems/common/finance.h"
#include "systems/music/scanner.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// A whole number with a comma between thousands ("12,345"), in every language.
QString with_commas(int64_t n) { return qs(fmt_count(n)); }

// The first n characters of a text, never cutting inside one.
QString cut(const QString &text, size_t n) { return qs(utf8_left(ss(text), n)); }

// An information frame in one of its looks (see the dialog's sheet).
QFrame *make_info_frame(const char *state) {
  auto *f = new QFrame;
  f->setObjectName("scan_info");
  f->setProperty("state", state);
  auto *lay = new QVBoxLayout(f);
  lay->setContentsMargins(14, 10, 14, 10);
  lay->setSpacing(4);
  return f;
}

void add_line(QFrame *frame, QLabel *label) { static_cast<QVBoxLayout *>(frame->layout())->addWidget(label); }

}  // namespace

// ---------------------------------------------------------------- the scan

namespace {

// The job's reports in three phases, told apart by their total: the folder search
// (total 0, `done` the audio files found so far), the files read (`done` of `total`,
// the note the file's name), and the catalog's writing (total below 0).
constexpr int64_t kSavingTotal = -1;

struct ScanHooks {
  std::function<void(int, const std::atomic<bool> &)> before_file;
  std::function<void(int64_t)> walk;
  std::function<void()> before_save;
};

// The scan and the catalog's writing on the job's thread (the catalog of a big
// folder is many megabytes: the window must not wait for it). Nothing leaves it: a
// failure becomes the error text.
ScanRun run_scan(const std::string &folder, JobControl &control, const ScanHooks &hooks) {
  ScanRun run;
  try {
    const ScanProgress progress = [&](int current, int total, const std::string &name) {
      control.report(current, total, name);
      if (hooks.before_file) hooks.before_file(current, control.cancel_flag());
    };
    const WalkProgress walk = [&](int64_t, int64_t found) {
      control.report(found, 0);
      if (hooks.walk) hooks.walk(found);
    };
    run.catalog = std::make_shared<MusicCatalog>(scan_directory(folder, progress, &control.cancel_flag(), walk));
    // A scan that found nothing does not wipe out a catalog with tracks unasked: the
    // dialog asks, and writes the empty catalog itself.
    run.would_drop = tracks_an_empty_scan_would_drop(*run.catalog);
    if (run.would_drop == 0) {
      control.report(run.catalog->total_files.value_or(0), kSavingTotal);
      if (hooks.before_save) hooks.before_save();
      run.saved = save_catalog(*run.catalog, &run.save_error);
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    QString text;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception &e) {
      text = QString::fromUtf8(e.what());
    } catch (...) {
      text = QStringLiteral("unknown error");
    }
    run.error = text + "\n" + qs(describe_error(error));
  }
  return run;
}

}  // namespace

// ---------------------------------------------------------------- dialog

ScanDialog::ScanDialog(QWidget *parent) : QDialog(parent) {
  confirm_empty_catalog = [this](int64_t held) {
    return confirm_action(this, tq("scan_empty_title"), tq("scan_empty_question", {{"n", fmt_count(held)}}),
                          tq("scan_replace"), tq("scan_keep"));
  };
  setObjectName("scan_dialog");
  setWindowTitle(tq("scan_window_title"));
  setModal(true);

  const Palette &c = colors();
  // One sheet for the dialog: its looks appear nowhere else.
  setStyleSheet(QString("QDialog#scan_dialog { background-color: %1; }"
                        "QFrame#scan_info { border-radius: 4px; }"
                        "QFrame#scan_info[state=\"catalog\"] { background-color: "
                        "%11; border: 1px solid %3; }"
                        "QFrame#scan_info[state=\"empty\"] { background-color: %4; "
                        "border: 1px solid %2; }"
                        "QFrame#scan_info[state=\"done\"] { background-color: %11; "
                        "border: 2px solid %3; }"
                        "QFrame#scan_info[state=\"error\"] { background-color: %12; "
                        "border: 2px solid %5; }"
                        "QFrame#scan_progress { background-color: %6; border: 1px solid "
                        "%7; border-radius: 4px; }"
                        "QProgressBar#scan_bar { background-color: %4; border: 1px solid "
                        "%7; color: %8;"
                        " font-size: %9px; text-align: center; }"
                        "QProgressBar#scan_bar::chunk { background-color: %10; }")
                    .arg(c.BG, c.ORANGE, c.GREEN, c.PANEL2, c.RED, c.PANEL, c.BORDER, c.WHITE)
                    .arg(sc(9))
                    .arg(c.CYAN, c.OK_BG, c.ERROR_BG) +
                QString("QPushButton#scan_btn { background-color: %6; color: %1; "
                        "border: 2px solid %1;"
                        " font-weight: bold; font-size: %2px; font-family: \"%3\"; }"
                        "QPushButton#scan_btn:hover { background-color: %1; color: %7; }"
                        "QPushButton#scan_btn:disabled { background-color: %4; color: %5; "
                        "border-color: %5; }")
                    .arg(c.GREEN)
                    .arg(sc(11))
                    .arg(font_family(), c.PANEL, c.GRAY3, c.GO_BG, c.BLACK));

  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(24, 24, 24, 24);
  _layout->setSpacing(12);

  // On the game's scale, as every other text of the dialog.
  auto *heading = display_text(tq("scan_heading"), DialogStyle::Title, Tone::Orange);
  heading->setObjectName("scan_heading");
  _layout->addWidget(heading);
  _layout->addWidget(make_sep(c.ORANGE2));

  _info_frame = build_catalog_info();
  _layout->addWidget(_info_frame);

  _progress_frame = new QFrame;
  _progress_frame->setObjectName("scan_progress");
  auto *pl = new QVBoxLayout(_progress_frame);
  pl->setContentsMargins(12, 10, 12, 10);
  pl->setSpacing(6);
  _status_lbl = kit::text(tq("scan_scanning"), kit::TextStyle::Caption, Tone::Cyan, kit::Wrap::Yes);
  _status_lbl->setObjectName("scan_status");
  pl->addWidget(_status_lbl);
  _bar = new QProgressBar;
  _bar->setObjectName("scan_bar");
  _bar->setRange(0, 1000);
  _bar->setValue(0);
  _bar->setTextVisible(true);
  _bar->setFormat("%p%");
  pl->addWidget(_bar);
  _file_lbl = kit::text(QString(), kit::TextStyle::Fine, Tone::Gray3, kit::Wrap::Yes);
  _file_lbl->setObjectName("scan_file");
  pl->addWidget(_file_lbl);
  _progress_frame->hide();
  _layout->addWidget(_progress_frame);

  auto *row = new QHBoxLayout;
  row->setSpacing(8);
  // "&&" shows one "&" (a single one would mark a shortcut letter).
  _scan_btn = kit::button(kit::ButtonKind::Plain, tq("scan_choose_btn").replace("&", "&&"));
  _scan_btn->setObjectName("scan_btn");
  connect(_scan_btn, &QPushButton::clicked, this, &ScanDialog::choose_and_scan);
  _cancel_btn = dialog_button(DialogButton::Standard, tq("btn_cancel"), [this] { _on_cancel(); });
  _cancel_btn->setObjectName("scan_cancel");
  _cancel_btn->setEnabled(false);
  _close_btn = dialog_button(DialogButton::Standard, tq("btn_close"), [this] { close(); });
  _close_btn->setObjectName("scan_close");
  for (QPushButton *b : {_scan_btn, _cancel_btn, _close_btn}) {
    b->setFixedHeight(44);
    b->setMinimumWidth(0);
    b->setAutoDefault(false);
  }
  // The scan button is twice as wide as each of the others.
  row->addWidget(_scan_btn, 2);
  row->addWidget(_cancel_btn, 1);
  row->addWidget(_close_btn, 1);
  _layout->addLayout(row);
  fit_size();
}

void ScanDialog::fit_size() { fit_to_content(this, sc(kWidth)); }

ScanDialog::~ScanDialog() {
  if (!scanning()) return;
  // Deleted without being closed (its parent went first): the scan still ends
  // before the dialog, and the entries read so far are kept as on a cancel.
  try {
    finish_worker();
  } catch (...) {
    report_uncaught("ScanDialog", std::current_exception());
  }
}

QFrame *ScanDialog::build_catalog_info() {
  if (!catalog_exists()) {
    QFrame *f = make_info_frame("empty");
    add_line(f, kit::text(tq("scan_no_catalog"), kit::TextStyle::SmallValue, Tone::Yellow, kit::Wrap::Yes));
    add_line(f, kit::text(tq("scan_formats"), kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes));
    return f;
  }
  // A file that exists but cannot be read shows the summary's defaults.
  const CatalogInfo info = catalog_info().value_or(CatalogInfo{});
  QFrame *f = make_info_frame("catalog");
  add_line(f, kit::text(tq("scan_catalog_present", {{"n", ss(with_commas(info.total))}}), kit::TextStyle::SmallValue,
                        Tone::Green, kit::Wrap::Yes));
  add_line(f, kit::text(
                  tq("scan_catalog_stats",
                     {{"date", info.scanned_at}, {"tags", fmt_count(info.bpm_tags)}, {"est", fmt_count(info.bpm_est)}}),
                  kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes));
  add_line(f, kit::text(tq("scan_catalog_dir", {{"dir", utf8_left(info.scan_dir, 55)}}), kit::TextStyle::Fine,
                        Tone::Gray3, kit::Wrap::Yes));
  add_line(f, kit::text(tq("scan_rescan_overwrites"), kit::TextStyle::Caption, Tone::Yellow, kit::Wrap::Yes));
  return f;
}

void ScanDialog::replace_info(QFrame *frame) {
  _layout->replaceWidget(_info_frame, frame);
  _info_frame->hide();
  _info_frame->deleteLater();
  _info_frame = frame;
  frame->show();  // now, not after the next events: the height counts it
  fit_size();
}

void ScanDialog::choose_and_scan() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, tq("scan_choose_folder"), QDir::home().filePath(QStringLiteral("Music")), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return;
  start_scan(folder);
}

void ScanDialog::start_scan(const QString &folder) {
  if (scanning()) return;
  _bar->setValue(0);
  _status_lbl->setText(tq("scan_searching"));
  _file_lbl->clear();
  _progress_frame->show();
  fit_size();
  _scan_btn->setEnabled(false);
  _cancel_btn->setEnabled(true);

  // The job gets copies only: the folder and the test's hook.
  _job.reset();  // the last scan's job, long finished
  _job = std::make_unique<BackgroundJob<ScanRun>>(
      this,
      [dir = ss(folder), hooks = ScanHooks{_before_file_hook, _walk_hook, _before_save_hook}](JobControl &c) {
        return run_scan(dir, c, hooks);
      },
      [this](const JobProgress &p) {
        if (p.total == 0)
          _on_walk(p.done);
        else if (p.total == kSavingTotal)
          _on_saving();
        else
          _on_progress(static_cast<int>(p.done), static_cast<int>(p.total), qs(p.note));
      },
      [this](JobOutcome<ScanRun> out) { _on_finished(std::move(out)); });
}

void ScanDialog::_on_finished(JobOutcome<ScanRun> out) {
  if (!out.error.empty()) {
    _on_error(qs(out.error));
    return;
  }
  if (!out.value) {
    reset_to_idle();
    return;
  }
  // A cancelled scan ends like a complete one: what it read becomes the catalog.
  if (!out.value->error.isEmpty())
    _on_error(out.value->error);
  else
    _on_done(std::move(*out.value));
}

void ScanDialog::_on_walk(int64_t found) {
  _bar->setRange(0, 0);  // no share to show yet: the bar only moves
  _status_lbl->setText(tq("scan_searching_found", {{"n", fmt_count(found)}}));
}

void ScanDialog::_on_saving() {
  _bar->setRange(0, 1000);
  _bar->setValue(1000);
  _status_lbl->setText(tq("scan_saving"));
  _file_lbl->clear();
  _cancel_btn->setEnabled(false);
  fit_size();
}

void ScanDialog::_on_progress(int current, int total, const QString &name) {
  if (_bar->maximum() == 0) _bar->setRange(0, 1000);
  if (total > 0) _bar->setValue(static_cast<int>(whole(static_cast<double>(current) / total * 1000.0)));
  _status_lbl->setText(tq("scan_progress", {{"current", fmt_count(current)}, {"total", fmt_count(total)}}));
  _file_lbl->setText(cut(name, 80));
  fit_size();  // a long name may take a second line
}

void ScanDialog::reset_to_idle() {
  _bar->setRange(0, 1000);
  _progress_frame->hide();
  fit_size();
  _scan_btn->setEnabled(true);
  _cancel_btn->setEnabled(false);
}

void ScanDialog::_on_done(ScanRun run) {
  reset_to_idle();
  if (!run.catalog) return;
  MusicCatalog &result = *run.catalog;
  // A scan that found nothing does not wipe out a catalog with tracks unasked; the
  // empty catalog is small, so it is written here once the player agrees.
  if (const int64_t held = run.would_drop; held > 0) {
    if (!confirm_empty_catalog(held)) {
      QFrame *f = make_info_frame("catalog");
      add_line(f, kit::text(tq("scan_kept"), kit::TextStyle::SmallValue, Tone::Yellow, kit::Wrap::Yes));
      add_line(f, kit::text(tq("scan_catalog_present", {{"n", fmt_count(held)}}), kit::TextStyle::Caption, Tone::Green,
                            kit::Wrap::Yes));
      replace_info(f);
      return;
    }
    run.saved = save_catalog(result, &run.save_error);
  }
  show_saved(result, run.saved, run.save_error);
}

void ScanDialog::show_saved(const MusicCatalog &result, bool saved, const std::string &reason) {
  if (!saved) {
    // The previous catalog file stays as it was (the write is atomic); say so
    // instead of reporting the tracks as saved.
    QFrame *f = make_info_frame("error");
    add_line(f, kit::text(tq("scan_save_failed"), kit::TextStyle::SmallValue, Tone::Red, kit::Wrap::Yes));
    add_line(f, kit::text(cut(qs(reason), 200), kit::TextStyle::Fine, Tone::Gray3, kit::Wrap::Yes));
    replace_info(f);
    return;
  }
  QFrame *f = make_info_frame("done");
  add_line(f, kit::text(tq("scan_done", {{"n", fmt_count(result.total_found.value_or(0))}}), kit::TextStyle::Label,
                        Tone::Green, kit::Wrap::Yes));
  add_line(f, kit::text(tq("scan_done_stats", {{"tag", fmt_count(result.bpm_from_tag.value_or(0))},
                                               {"est", fmt_count(result.bpm_estimated.value_or(0))},
                                               {"skipped", fmt_count(result.skipped.value_or(0))}}),
                        kit::TextStyle::Caption, Tone::Cyan, kit::Wrap::Yes));
  add_line(f, kit::text(tq("scan_done_hint"), kit::TextStyle::Caption, Tone::Yellow, kit::Wrap::Yes));
  replace_info(f);
}

void ScanDialog::_on_error(const QString &error) {
  reset_to_idle();
  QFrame *f = make_info_frame("error");
  add_line(f, kit::text(tq("scan_error"), kit::TextStyle::SmallValue, Tone::Red, kit::Wrap::Yes));
  add_line(f, kit::text(cut(error, 200), kit::TextStyle::Fine, Tone::Gray3, kit::Wrap::Yes));
  replace_info(f);
}

void ScanDialog::_on_cancel() {
  if (!scanning()) return;
  _job->cancel();
  _cancel_btn->setEnabled(false);
  _status_lbl->setText(tq("scan_aborting"));
}

void ScanDialog::finish_worker() {
  if (!scanning()) return;
  // Cancel, wait for the scan's end and handle its reports now, in the order
  // sent, so the last one saves what was read.
  _job->finish();
  if (scanning()) {  // no report arrived (cannot happen; never stay busy)
    _job.reset();
    reset_to_idle();
  }
}

void ScanDialog::done(int result) {
  finish_worker();
  QDialog::done(result);
}

void open_scan_dialog(QWidget *parent) {
  // The dialog shows what the catalog holds: read in the background since the start,
  // waited for (the window painting on) rather than parsed here.
  CatalogLoader::instance().wait_until_ready();
  {
    ScanDialog dialog(parent);
    run_modal(dialog);
  }
  // A new catalog is read in the background at once, for the next reader.
  CatalogLoader::instance().start();
  // The scanned music joins the mix at once, as it would after a restart; a mix that
  // is on keeps its tracks.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *music = w->findChild<MusicPlayer *>(QString(), Qt::FindDirectChildrenOnly))
      if (music->library_track_count() == 0) {
        QPointer<MusicPlayer> player(music);
        CatalogLoader::instance().request(music, [player] {
          if (player && player->library_track_count() == 0) player->load_library_tracks();
        });
      }
}

}  // namespace mv
