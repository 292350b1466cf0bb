// The editor's studio pictures and venue videos page, built by its builder with the
// user's assets folder in a temporary user-data directory.
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "editor/assets_page.h"
#include "editor/editor_dialog.h"
#include "editor/editor_pages.h"
#include "media_child.h"
#include "systems/editor/asset_slots.h"
#include "ui/qstr.h"
#include "ui_support.h"

namespace {

namespace fs = std::filesystem;
using mv::editor::AssetsPage;

constexpr int STUDIO_3 = 3, VENUE_0 = 5, VENUE_2 = 7;

class EditorAssetsTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    own_ = mv::user_assets_dir();
    fs::create_directories(own_);
    mv::set_converter_override(std::string{});  // no converter unless a test gives one
  }
  void TearDown() override {
    page_.reset();
    mv::set_converter_override(std::nullopt);
    UiTest::TearDown();
  }
  AssetsPage& build() {
    page_.reset(static_cast<AssetsPage*>(mv::editor::assets_page()));
    return *page_;
  }
  static std::string read(const std::string& path) {
    std::string s;
    mv::read_file(path, s);
    return s;
  }
  // Runs the event loop until `done` holds (or a generous deadline passes).
  static bool wait_for(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  static std::map<std::string, std::string> tracked_assets() {
    std::map<std::string, std::string> m;
    for (const mv::AssetSlot& s : mv::asset_slots()) m[s.file] = read(mv::asset_path(s.file));
    return m;
  }
  std::string own_;
  std::unique_ptr<AssetsPage> page_;
};

TEST_F(EditorAssetsTest, CardsShowTheShippedFilesAndOnlyThePlayersOwnCanBeDeleted) {
  write_text(own_ + "/venue_2.mp4", std::string(20 * 1048576, 'v'));  // 20 MB: conversion advised
  QImage img(70, 23, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(QString::fromStdString(own_ + "/studio_3.png")));
  AssetsPage& page = build();
  for (int i = 0; i < 10; ++i) {
    const std::string file = mv::asset_slots()[static_cast<size_t>(i)].file;
    const bool own = i == STUDIO_3 || i == VENUE_2;
    EXPECT_EQ(page.card_marked_present(i), !mv::shown_asset_path(file, own_, mv::assets_dir()).empty()) << file;
    EXPECT_EQ(page.has_delete_button(i), own) << file;
    EXPECT_FALSE(page.has_convert_button(i)) << file;  // no converter here
  }
  EXPECT_TRUE(page.info_text(VENUE_2).contains(mv::qs(mv::t("ed_asset_convert_advised"))));
  EXPECT_TRUE(page.info_text(VENUE_2).contains("20,0 MB"));
  // Without a converter a thumbnail is not even tried.
  EXPECT_FALSE(page.thumbnail_pending(VENUE_2));
  EXPECT_FALSE(page.start_conversion(VENUE_2, "/nowhere.mp4"));
  EXPECT_EQ(page.status_text(VENUE_2), mv::qs(mv::t("ed_asset_no_ffmpeg")));
}

// The child side of the next test: run only in a child process started by it, where
// Qt Multimedia has no back end.
TEST_F(EditorAssetsTest, PreviewWithoutABackEndChildSide) {
  if (qgetenv("MORVANE_NO_BACKEND_CHILD").isEmpty()) GTEST_SKIP() << "runs only as a child of the next test";
  write_text(own_ + "/venue_2.mp4", "a video");
  // A preview dialog would be a preview made anyway: close it, and the test fails.
  bool dialog = false;
  mvtest::when_shown<QDialog>([&](QDialog* d) {
    dialog = true;
    d->reject();
  });
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    mv::load_language(lang);
    AssetsPage& page = build();
    page.preview_video(VENUE_2);
    EXPECT_EQ(page.status_text(VENUE_2), mv::qs(mv::t("ed_asset_preview_no_backend")));
  }
  EXPECT_FALSE(dialog);
  mv::load_language("de");
}

// Where Qt Multimedia has no back end (QT_MEDIA_BACKEND=none, or no multimedia plugin
// installed), making a media player aborts the whole program: the preview says that it
// cannot play instead.
TEST_F(EditorAssetsTest, WithoutAMediaBackEndThePreviewSaysSoInsteadOfAborting) {
  mvtest::expect_child_passes_without_media_backend("EditorAssetsTest.PreviewWithoutABackEndChildSide");
}

TEST_F(EditorAssetsTest, DeletingAsksFirstThenBringsBackTheShippedFile) {
  const auto before = tracked_assets();
  write_text(own_ + "/venue_0.mp4", "own video");
  AssetsPage& page = build();
  // "No" keeps the file.
  mvtest::when_shown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
  page.delete_own_file(VENUE_0);
  EXPECT_TRUE(fs::exists(own_ + "/venue_0.mp4"));
  mvtest::when_shown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
  page.delete_own_file(VENUE_0);
  EXPECT_FALSE(fs::exists(own_ + "/venue_0.mp4"));
  EXPECT_EQ(page.status_text(VENUE_0), mv::qs(mv::t("ed_asset_deleted_shipped")));
  EXPECT_TRUE(page.card_marked_present(VENUE_0));  // the shipped video
  EXPECT_TRUE(page.has_delete_button(VENUE_0));    // the buttons stay as they were
  EXPECT_EQ(tracked_assets(), before);
}

TEST_F(EditorAssetsTest, AJpegGoesIntoTheStudioSlotUnderItsPngName) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::green);
  const std::string jpg = home() + "/photo.jpg";
  ASSERT_TRUE(img.save(QString::fromStdString(jpg), "JPG"));
  AssetsPage& page = build();
  mvtest::when_shown<QMessageBox>([](QMessageBox* box) { box->accept(); });
  page.import_picture_from(STUDIO_3, QString::fromStdString(jpg));
  EXPECT_EQ(read(own_ + "/studio_3.png"), read(jpg));
  EXPECT_TRUE(page.card_marked_present(STUDIO_3));
}

TEST_F(EditorAssetsTest, PicturesArriveScaledAfterTheBuildAndNeverOverAFresherOne) {
  QImage blue(700, 230, QImage::Format_RGB32), red(140, 46, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  red.fill(Qt::red);
  ASSERT_TRUE(blue.save(QString::fromStdString(own_ + "/studio_3.png")));
  ASSERT_TRUE(blue.save(QString::fromStdString(own_ + "/studio_4.png")));
  write_text(own_ + "/studio_2.png", "no picture at all");
  const std::string fresh = home() + "/fresh.png";
  ASSERT_TRUE(red.save(QString::fromStdString(fresh)));

  AssetsPage& page = build();
  // The page stands before any picture is decoded; one is replaced meanwhile.
  ASSERT_TRUE(page.pictures_pending());
  EXPECT_TRUE(page.preview_picture(STUDIO_3).isNull());
  mvtest::when_shown<QMessageBox>([](QMessageBox* box) { box->accept(); });
  page.import_picture_from(STUDIO_3, QString::fromStdString(fresh));
  ASSERT_TRUE(wait_for([&] { return !page.pictures_pending(); }));

  const QImage shown3 = page.preview_picture(STUDIO_3).toImage();
  const QImage shown4 = page.preview_picture(4).toImage();
  ASSERT_FALSE(shown3.isNull());
  ASSERT_FALSE(shown4.isNull());
  EXPECT_EQ(QColor(shown3.pixel(0, 0)), QColor(Qt::red));  // the late batch left the import alone
  EXPECT_EQ(QColor(shown4.pixel(0, 0)), QColor(Qt::blue));
  EXPECT_EQ(shown4.height(), 76);  // decoded at the preview's height, side ratio kept
  EXPECT_NEAR(shown4.width(), 76 * 700 / 230, 1);
  EXPECT_TRUE(page.preview_picture(2).isNull());  // unreadable: a note, no picture
  EXPECT_TRUE(page.card_marked_present(2));
}

// Whether a write's or a conversion's temporary file is in `dir`.
bool has_temp_file(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().ends_with(".morvane-tmp")) return true;
  return false;
}

// A stand-in converter: creates its output (the last argument) and then waits, as a
// long conversion does.
std::string write_slow_converter(const std::string& dir) {
  const std::string path = dir + "/slow_ffmpeg";
  std::ofstream out(path);
  out << "#!/bin/sh\nfor a; do last=\"$a\"; done\n: > \"${last#file:}\"\nexec sleep 30\n";
  out.close();
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

TEST_F(EditorAssetsTest, StoppingThePageEndsARunningConversionAndRemovesItsTemporaryFile) {
  mv::set_converter_override(write_slow_converter(home()));
  write_text(own_ + "/venue_2.mp4", "the old video");
  write_text(home() + "/source.mp4", "source");
  AssetsPage& page = build();
  ASSERT_TRUE(page.start_conversion(VENUE_2, QString::fromStdString(home() + "/source.mp4")));
  ASSERT_TRUE(wait_for([&] { return has_temp_file(own_); }));
  // A second conversion into the same slot is refused while the first runs.
  EXPECT_FALSE(page.start_conversion(VENUE_2, QString::fromStdString(home() + "/source.mp4")));
  EXPECT_EQ(page.status_text(VENUE_2), mv::qs(mv::t("ed_asset_busy")));

  page.stop_work();
  EXPECT_FALSE(has_temp_file(own_));
  EXPECT_EQ(read(own_ + "/venue_2.mp4"), "the old video");
  EXPECT_FALSE(mv::asset_slot_busy("venue_2.mp4"));
  // Closing the page afterwards (and the events still queued) touch nothing gone.
  page_.reset();
  QCoreApplication::processEvents();
}

TEST_F(EditorAssetsTest, ACancelledConversionReportsItAndKeepsTheVideo) {
  mv::set_converter_override(write_slow_converter(home()));
  write_text(own_ + "/venue_2.mp4", "the old video");
  AssetsPage& page = build();
  ASSERT_TRUE(page.start_conversion(VENUE_2, QString::fromStdString(home() + "/source.mp4")));
  ASSERT_TRUE(wait_for([&] { return has_temp_file(own_); }));
  page.cancel_conversion(VENUE_2);
  ASSERT_TRUE(wait_for([&] { return !page.converting(VENUE_2); }));
  EXPECT_EQ(page.status_text(VENUE_2), mv::qs(mv::t("ed_asset_convert_cancelled")));
  EXPECT_FALSE(has_temp_file(own_));
  EXPECT_EQ(read(own_ + "/venue_2.mp4"), "the old video");
}

TEST_F(EditorAssetsTest, ARealConversionReportsBackWithTheNewSize) {
  const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
  if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg not on the search path";
  mv::set_converter_override(ffmpeg.toStdString());
  const std::string src = home() + "/in.mp4";
  QProcess make;
  make.start(ffmpeg, {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                      "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", QString::fromStdString(src)});
  ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
  AssetsPage& page = build();
  ASSERT_TRUE(page.start_conversion(VENUE_0, QString::fromStdString(src)));
  ASSERT_TRUE(wait_for([&] { return !page.converting(VENUE_0); }));
  const std::string target = own_ + "/venue_0.mp4";
  ASSERT_TRUE(fs::exists(target));
  EXPECT_EQ(
      page.status_text(VENUE_0),
      mv::qs(mv::t("ed_asset_converted", {{"size", mv::size_mb_text(static_cast<int64_t>(fs::file_size(target)))}})));
  // The new video gets its thumbnail job.
  ASSERT_TRUE(wait_for([&] { return !page.thumbnail_pending(VENUE_0); }));
}

// A video whose frames are broken: ffmpeg turns part of it into video, prints its
// sums and gives up. The card says why, not the sums.
TEST_F(EditorAssetsTest, AFailedConversionShowsTheReasonOnTheCard) {
  const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
  if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg not on the search path";
  mv::set_converter_override(ffmpeg.toStdString());
  const std::string src = home() + "/broken.mp4";
  QProcess make;
  make.start(ffmpeg, {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4",
                      "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                      QString::fromStdString(src)});
  ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0);
  std::string bytes = read(src);
  uint32_t x = 7;
  for (size_t i = bytes.size() / 5; i < bytes.size(); ++i) {
    x = x * 1103515245u + 12345u;
    bytes[i] = static_cast<char>((x >> 16) & 0xFF);
  }
  ASSERT_TRUE(mv::write_file_atomic(src, bytes));
  write_text(own_ + "/venue_2.mp4", "the old video");

  AssetsPage& page = build();
  ASSERT_TRUE(page.start_conversion(VENUE_2, QString::fromStdString(src)));
  ASSERT_TRUE(wait_for([&] { return !page.converting(VENUE_2); }));
  const QString status = page.status_text(VENUE_2);
  EXPECT_TRUE(status.startsWith(mv::qs(mv::t("ed_asset_convert_failed", {{"error", ""}})))) << status.toStdString();
  EXPECT_TRUE(status.contains("Invalid data found when processing input")) << status.toStdString();
  EXPECT_FALSE(status.contains('%')) << status.toStdString();
  EXPECT_EQ(read(own_ + "/venue_2.mp4"), "the old video");
  EXPECT_FALSE(has_temp_file(own_));
}

// The ffmpeg processes this test program started that are still there (running or
// not yet waited for).
int ffmpeg_children() {
  int n = 0;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QString line = QString::fromUtf8(stat.readAll());
    // "pid (name) state ppid ...": the name may hold blanks, so read from its end.
    const qsizetype close = line.lastIndexOf(')');
    const qsizetype open = line.indexOf('(');
    if (open < 0 || close < open) continue;
    const QStringList rest = line.mid(close + 2).split(' ');
    if (line.mid(open + 1, close - open - 1) == "ffmpeg" && rest.size() > 1 && rest[1].toLongLong() == getpid()) ++n;
  }
  return n;
}

TEST_F(EditorAssetsTest, ClosingTheEditorWhileARealConversionRunsEndsItCleanly) {
  const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
  if (ffmpeg.isEmpty()) GTEST_SKIP() << "ffmpeg not on the search path";
  mv::set_converter_override(ffmpeg.toStdString());
  // A minute of video: converting it takes far longer than the test waits.
  const std::string src = home() + "/long.mp4";
  QProcess make;
  make.start(ffmpeg, {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=60",
                      "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", QString::fromStdString(src)});
  ASSERT_TRUE(make.waitForFinished(120000) && make.exitCode() == 0);
  const std::string target = own_ + "/venue_0.mp4";
  write_text(target, "the old video");

  int assets = -1;
  for (size_t i = 0; i < mv::editor::editor_page_table().size(); ++i)
    if (std::string(mv::editor::editor_page_table()[i].label_key) == "ed_tab_assets") assets = static_cast<int>(i);
  ASSERT_GE(assets, 0);
  bool was_converting = false;
  int children_before_close = 0;
  mvtest::when_shown<mv::editor::EditorDialog>([&](mv::editor::EditorDialog* dlg) {
    dlg->switch_to(assets);
    auto* page = dynamic_cast<AssetsPage*>(dlg->built_page(assets));
    if (page && page->start_conversion(VENUE_0, QString::fromStdString(src)) &&
        wait_for([&] { return has_temp_file(own_) && ffmpeg_children() > 0; })) {
      was_converting = page->converting(VENUE_0);
      children_before_close = ffmpeg_children();
    }
    // The footer's close button.
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
      if (b->text() == mv::qs(mv::t("ed_btn_close"))) b->click();
    if (dlg->isVisible()) dlg->reject();  // never left open, whatever happened above
  });
  mv::editor::open_ingame_editor(nullptr);
  QCoreApplication::processEvents();  // reports still on their way reach nothing gone

  EXPECT_TRUE(was_converting);
  EXPECT_GE(children_before_close, 1);
  EXPECT_EQ(ffmpeg_children(), 0);
  EXPECT_FALSE(has_temp_file(own_));
  EXPECT_EQ(read(target), "the old video");
  EXPECT_FALSE(mv::asset_slot_busy("venue_0.mp4"));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(own_)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{"venue_0.mp4"});
}

}  // namespace
