// The music-scan dialog: catalog written after a scan, cancel keeps what was
// read, closing during a scan, the progress line, and the start menu's scan
// button.
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <fstream>

#include "app/shell/menu_screen.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "dialogs/scan_dialog.h"
#include "systems/music/catalog.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui_support.h"

namespace {

using mvtest::UiTest;

// A short silent mono WAV file; untagged, so its name gives artist and title.
void write_wav(const std::string &path) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
  const uint32_t data_bytes = 400;
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(8000);  // rate
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  out.write(std::string(data_bytes, '\0').data(), data_bytes);
}

// Runs the event loop until `cond` holds; fails instead of hanging when it
// never does.
bool run_until(const std::function<bool()> &cond) {
  QDeadlineTimer guard(20000);
  while (!cond()) {
    if (guard.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// All label texts inside a widget, joined by line breaks.
QString texts_of(QWidget *w) {
  QStringList out;
  for (QLabel *l : w->findChildren<QLabel *>()) out << l->text();
  return out.join('\n');
}

class ScanDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mv::forget_catalog_cache();
    music_ = home() + "/Music";
    QDir().mkpath(QString::fromStdString(music_));
  }
  // Files "Artist 1 - Track 1.wav" ... in the music folder.
  void add_tracks(int n) {
    for (int i = 1; i <= n; ++i)
      write_wav(music_ + "/Artist " + std::to_string(i) + " - Track " + std::to_string(i) + ".wav");
  }
  mv::Json catalog_file() const { return mv::read_json_file(mv::CATALOG_PATH(), mv::Json()); }
  // Holds the worker before reading file `at` until the cancel flag is set.
  static void hold_at(mv::ScanDialog &dlg, int at, std::atomic<int> &reached) {
    dlg._before_file_hook = [at, &reached](int current, const std::atomic<bool> &cancel) {
      reached.store(current);
      if (current == at) cancel.wait(false);
    };
  }

  std::string music_;
};

TEST_F(ScanDialogTest, EmptyFolderWritesAnEmptyCatalogAndReportsNoTracks) {
  mv::ScanDialog dlg;
  EXPECT_TRUE(texts_of(dlg._info_frame).contains(QStringLiteral("Kein Katalog vorhanden")));
  dlg.start_scan(QString::fromStdString(music_));
  EXPECT_FALSE(dlg._scan_btn->isEnabled());
  EXPECT_TRUE(dlg._cancel_btn->isEnabled());
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));

  const mv::Json cat = catalog_file();
  ASSERT_TRUE(cat.is_object());
  EXPECT_EQ(cat["entries"], mv::Json::array());
  EXPECT_EQ(cat["total_found"], 0);
  EXPECT_EQ(cat["source"], "local_scan");
  EXPECT_TRUE(texts_of(dlg._info_frame).contains(QStringLiteral("✓  0 Tracks gefunden und gespeichert!")));
  EXPECT_TRUE(dlg._scan_btn->isEnabled());
  EXPECT_FALSE(dlg._cancel_btn->isEnabled());
  EXPECT_TRUE(dlg._progress_frame->isHidden());

  // A new dialog shows the catalog that now exists.
  mv::ScanDialog again;
  EXPECT_TRUE(texts_of(again._info_frame).contains(QStringLiteral("✓  Katalog vorhanden: 0 Tracks")));
}

TEST_F(ScanDialogTest, CancelKeepsTheFilesReadSoFarAndReplacesTheCatalog) {
  write_text(mv::CATALOG_PATH(), R"({"source": "local_scan", "entries": [{"title": "Old", "artist": "Gone"}]})");
  add_tracks(8);
  mv::ScanDialog dlg;
  std::atomic<int> reached{0};
  hold_at(dlg, 3, reached);
  dlg.start_scan(QString::fromStdString(music_));
  // The worker waits before its third file; its progress report has arrived.
  ASSERT_TRUE(run_until([&] { return dlg._status_lbl->text() == QStringLiteral("Scanne 3 / 8 Dateien..."); }));
  dlg._cancel_btn->click();
  EXPECT_FALSE(dlg._cancel_btn->isEnabled());
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));

  const mv::Json cat = catalog_file();
  ASSERT_EQ(cat["entries"].size(), 3u);
  EXPECT_EQ(cat["total_files"], 8);
  EXPECT_EQ(cat["total_found"], 3);
  EXPECT_EQ(cat["entries"][2]["title"], "Track 3");
  EXPECT_FALSE(cat["entries"][0].contains("_file_path"));
  EXPECT_TRUE(texts_of(dlg._info_frame).contains(QStringLiteral("✓  3 Tracks gefunden und gespeichert!")));

  // Another scan can follow in the same dialog and reads everything.
  dlg._before_file_hook = {};
  dlg.start_scan(QString::fromStdString(music_));
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  EXPECT_EQ(catalog_file()["entries"].size(), 8u);
}

TEST_F(ScanDialogTest, ClosingDuringAScanStopsTheWorkerAndSavesWhatWasRead) {
  add_tracks(5);
  std::atomic<int> reached{0};
  {
    mv::ScanDialog dlg;
    hold_at(dlg, 2, reached);
    dlg.show();
    dlg.start_scan(QString::fromStdString(music_));
    ASSERT_TRUE(run_until([&] { return reached.load() == 2; }));
    ASSERT_TRUE(dlg.scanning());
    dlg._close_btn->click();  // cancels, waits for the worker, handles its reports
    EXPECT_FALSE(dlg.scanning());
    EXPECT_FALSE(dlg.isVisible());
  }
  EXPECT_EQ(catalog_file()["entries"].size(), 2u);

  // Destroyed without being closed: the worker still ends before the dialog.
  {
    mv::ScanDialog dlg;
    hold_at(dlg, 4, reached);
    dlg.start_scan(QString::fromStdString(music_));
    ASSERT_TRUE(run_until([&] { return reached.load() == 4; }));
  }
  EXPECT_EQ(catalog_file()["entries"].size(), 4u);

  // Its window deleted once the scan has ended but before its result was handled:
  // the result queued for the dialog is handled as it goes, and nothing arrives later.
  auto *window = new QWidget;
  auto *dlg = new mv::ScanDialog(window);
  dlg->start_scan(QString::fromStdString(music_));
  while (dlg->_job->running()) QThread::yieldCurrentThread();
  EXPECT_TRUE(dlg->scanning());
  delete window;
  EXPECT_EQ(catalog_file()["entries"].size(), 5u);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// A big folder: while the folders are searched, the audio files found so far are
// counted; the catalog is then written on the scan's thread while the dialog says so,
// with nothing left to cancel, and the window goes on handling its events meanwhile.
TEST_F(ScanDialogTest, TheSearchCountsFilesAndTheCatalogIsWrittenWhileTheWindowRuns) {
  add_tracks(5);
  write_text(music_ + "/notes.txt", "not music");
  mv::ScanDialog dlg;
  std::atomic<bool> go_on{false}, all_free{false};
  std::atomic<int64_t> held_at{-1};
  // A failed check never leaves the scan held: it is let go before the dialog ends.
  struct FreeAtEnd {
    std::atomic<bool> &flag;
    ~FreeAtEnd() { flag.store(true); }
  } free_at_end{all_free};
  auto hold = [&](int64_t where) {
    held_at.store(where);
    while (!go_on.exchange(false) && !all_free.load()) QThread::msleep(1);
    held_at.store(-1);
  };
  std::atomic<bool> walk_held{false};
  dlg._walk_hook = [&](int64_t found) {
    if (found == 3 && !walk_held.exchange(true)) hold(found);
  };
  dlg._before_save_hook = [&] { hold(1000); };
  auto release = [&] { go_on.store(true); };
  dlg.start_scan(QString::fromStdString(music_));

  ASSERT_TRUE(run_until([&] { return held_at.load() == 3; }));
  ASSERT_TRUE(run_until([&] { return dlg._status_lbl->text() == QStringLiteral("Suche Audiodateien... 3 gefunden"); }));
  EXPECT_TRUE(dlg._cancel_btn->isEnabled());
  release();

  ASSERT_TRUE(run_until([&] { return held_at.load() == 1000; }));
  ASSERT_TRUE(run_until([&] { return dlg._status_lbl->text() == mv::tq("scan_saving"); }));
  EXPECT_FALSE(dlg._cancel_btn->isEnabled());
  EXPECT_FALSE(dlg._scan_btn->isEnabled());
  EXPECT_TRUE(dlg.scanning());
  EXPECT_FALSE(mv::catalog_exists());  // written on the scan's thread, not yet
  release();

  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  EXPECT_EQ(catalog_file()["entries"].size(), 5u);
  EXPECT_TRUE(texts_of(dlg._info_frame).contains(QStringLiteral("✓  5 Tracks gefunden und gespeichert!")));
  EXPECT_FALSE(dlg._cancel_btn->isEnabled());
  EXPECT_TRUE(dlg._scan_btn->isEnabled());
}

TEST_F(ScanDialogTest, ProgressLineCutsNamesAndGroupsThousandsInTheLanguage) {
  mv::ScanDialog dlg;
  const QString long_name = QString(79, QChar('a')) + QStringLiteral("äöü") + QString(20, QChar('b'));
  struct Case {
    int current, total;
    QString name;
    int bar;
    QString status, file;
  };
  const Case cases[] = {
      {1234, 5000, long_name, 246, QStringLiteral("Scanne 1.234 / 5.000 Dateien..."),
       QString(79, QChar('a')) + QStringLiteral("ä")},
      {1, 3, QStringLiteral("<b>x</b>.mp3"), 333, QStringLiteral("Scanne 1 / 3 Dateien..."),
       QStringLiteral("<b>x</b>.mp3")},
      // No files: the bar keeps its value, the status line still changes.
      {0, 0, QString(), 333, QStringLiteral("Scanne 0 / 0 Dateien..."), QString()},
  };
  for (const Case &c : cases) {
    dlg._on_progress(c.current, c.total, c.name);
    EXPECT_EQ(dlg._bar->value(), c.bar) << c.current;
    EXPECT_EQ(dlg._status_lbl->text(), c.status);
    EXPECT_EQ(dlg._file_lbl->text(), c.file);
  }
  EXPECT_EQ(dlg._file_lbl->textFormat(), Qt::PlainText);

  mv::load_language("en");
  dlg._on_progress(1234, 5000, QString());
  EXPECT_EQ(dlg._status_lbl->text(), QStringLiteral("Scanning 1,234 / 5,000 files..."));
  mv::load_language("de");
}

TEST_F(ScanDialogTest, AnEmptyScanAsksBeforeItReplacesACatalogWithTracks) {
  const std::string old_catalog =
      R"({"source": "local_scan", "total_found": 2, "entries": [{"title": "Old"}, {"title": "Older"}]})";
  write_text(mv::CATALOG_PATH(), old_catalog);
  mv::ScanDialog dlg;
  std::vector<int64_t> asked;
  bool answer = false;
  dlg.confirm_empty_catalog = [&](int64_t held) {
    asked.push_back(held);
    return answer;
  };
  // The folder holds no music: the player keeps the catalog.
  dlg.start_scan(QString::fromStdString(music_));
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  EXPECT_EQ(asked, std::vector<int64_t>{2});
  EXPECT_EQ(catalog_file()["entries"].size(), 2u);
  EXPECT_TRUE(texts_of(dlg._info_frame).contains(mv::tq("scan_kept")));

  // Asked again, the player replaces it.
  answer = true;
  dlg.start_scan(QString::fromStdString(music_));
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(catalog_file()["entries"].empty());

  // An empty catalog, or a scan that found tracks, replaces without a question.
  dlg.start_scan(QString::fromStdString(music_));
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  add_tracks(2);
  dlg.start_scan(QString::fromStdString(music_));
  ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(catalog_file()["entries"].size(), 2u);
}

TEST_F(ScanDialogTest, ErrorReportLeavesTheCatalogAlone) {
  write_text(mv::CATALOG_PATH(), R"({"entries": [{"title": "Kept"}]})");
  mv::ScanDialog dlg;
  dlg._on_error(QString(300, QChar('e')) + "\ntrace");
  const QString shown = texts_of(dlg._info_frame);
  EXPECT_TRUE(shown.contains(QStringLiteral("Scan-Fehler:")));
  EXPECT_TRUE(shown.contains(QString(200, QChar('e'))));
  EXPECT_FALSE(shown.contains(QString(201, QChar('e'))));
  EXPECT_EQ(catalog_file()["entries"][0]["title"], "Kept");
}

// The dialog in each of its states is as tall as what it shows at its width: the
// buttons close it off one margin above its bottom edge, and every text gets the
// height it needs.
TEST_F(ScanDialogTest, DialogIsAsTallAsItsContentInEveryState) {
  add_tracks(3);
  const auto check = [](mv::ScanDialog &dlg, const char *state) {
    dlg.show();
    QCoreApplication::processEvents();
    SCOPED_TRACE(state);
    EXPECT_EQ(dlg.width(), mv::sc(mv::ScanDialog::kWidth));
    const int buttons_bottom = dlg._close_btn->geometry().bottom() + 1;
    EXPECT_EQ(dlg.height() - buttons_bottom, dlg.layout()->contentsMargins().bottom());
    // No empty band between what the dialog shows and its buttons.
    const QWidget *last = dlg._progress_frame->isVisible() ? dlg._progress_frame : dlg._info_frame;
    EXPECT_EQ(dlg._close_btn->y() - (last->geometry().bottom() + 1), dlg.layout()->spacing());
    for (QLabel *l : dlg.findChildren<QLabel *>()) {
      if (!l->isVisibleTo(&dlg) || l->text().isEmpty()) continue;
      const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
      EXPECT_GE(l->height(), needed) << l->text().toStdString();
      EXPECT_TRUE(dlg.rect().contains(QRect(l->mapTo(&dlg, QPoint(0, 0)), l->size()))) << l->text().toStdString();
    }
  };
  for (const char *lang : {"de", "en"}) {
    mv::load_language(lang);
    std::remove(mv::CATALOG_PATH().c_str());
    mv::forget_catalog_cache();
    mv::ScanDialog dlg;
    check(dlg, "no catalog");
    const int idle_height = dlg.height();
    std::atomic<int> reached{0};
    hold_at(dlg, 2, reached);
    dlg.start_scan(QString::fromStdString(music_));
    ASSERT_TRUE(run_until([&] { return reached.load() == 2; }));
    dlg._on_progress(2, 3, QString(70, QChar('n')) + " - " + QString(40, QChar('t')) + ".flac");
    check(dlg, "scanning");
    EXPECT_GT(dlg.height(), idle_height);
    dlg._on_cancel();
    ASSERT_TRUE(run_until([&] { return !dlg.scanning(); }));
    check(dlg, "scan done");
    dlg._on_error(QString(12, QChar('x')) + QString(" word").repeated(36) + "\ntrace");
    check(dlg, "error");
    mv::ScanDialog again;
    check(again, "catalog present");
  }
  mv::load_language("de");
}

TEST_F(ScanDialogTest, StartMenuScanButtonOpensTheDialog) {
  mv::MenuScreen menu;
  bool opened = false;
  mvtest::when_shown<mv::ScanDialog>([&](mv::ScanDialog *d) {
    opened = true;
    d->_close_btn->click();
  });
  menu.findChild<QPushButton *>("menu_btn_scan_music")->click();  // returns once the dialog is closed
  EXPECT_TRUE(opened);
}

}  // namespace
