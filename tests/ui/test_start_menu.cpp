// The start menu: background frames (decoded once, scaled once per size), the saves
// line, the language buttons, the catalog hint and the manual.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <atomic>
#include <cstdlib>
#include <functional>

#include "app/shell/catalog_hint.h"
#include "app/shell/menu_screen.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "base/paths.h"
#include "services/menu_frames.h"
#include "shell_support.h"
#include "systems/music/catalog.h"
#include "systems/music/catalog_read.h"

namespace {

using mvtest::ShellTest;

// A program folder of its own whose assets hold only what a test puts there.
class MenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    program_ = home() + "/prog";
    QDir().mkpath(QString::fromStdString(program_ + "/assets"));
    mv::set_program_dir_override(program_);
    mv::reset_menu_pictures();
    mv::forget_catalog_cache();
  }
  void TearDown() override {
    mv::reset_menu_pictures();
    mv::load_language("de");
    ShellTest::TearDown();
  }
  std::string assets() const { return program_ + "/assets"; }
  static std::string read_text(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }
  void write_frames(int n) {
    QDir().mkpath(QString::fromStdString(assets() + "/bg_frames"));
    for (int i = 0; i < n; ++i) {
      QImage img(64, 36, QImage::Format_RGB32);
      img.fill(QColor(40 * i, 200, 90));
      img.save(QString::fromStdString(assets() + "/bg_frames/frame_" + std::to_string(i + 1) + ".jpg"), "JPG");
    }
  }
  std::string program_;
};

TEST_F(MenuTest, WithoutPicturesThePageIsPlainAndNoTimerRuns) {
  mv::MenuScreen menu;
  menu.resize(400, 300);
  menu._load_frames();
  ASSERT_TRUE(run_until([&] { return menu._scaled.empty() && !menu._bg_frames; }));
  run_for(20);
  EXPECT_EQ(menu._anim_timer, nullptr);
  EXPECT_TRUE(menu._bg_pixmap.isNull());
  const QImage shot = menu.grab().toImage();
  EXPECT_EQ(shot.pixelColor(200, 5), QColor(mv::colors().BG));
}

TEST_F(MenuTest, FramesAreScaledOncePerSizeNotPerTick) {
  write_frames(3);
  mv::MenuScreen menu;
  menu.resize(400, 300);
  ASSERT_TRUE(run_until([&] { return menu._anim_timer != nullptr; }));
  EXPECT_EQ(menu._anim_timer->interval(), mv::MenuScreen::kFrameMs);
  ASSERT_EQ(menu._bg_frames->size(), 3u);
  QImage canvas(400, 300, QImage::Format_RGB32);
  for (int tick = 0; tick < 12; ++tick) {
    QPainter p(&canvas);
    menu._scaled.draw(p, tick % 3, QSize(400, 300));
  }
  EXPECT_EQ(menu._scaled.scale_count(), 3);
  {
    QPainter p(&canvas);
    menu._scaled.draw(p, 0, QSize(500, 300));
  }
  EXPECT_EQ(menu._scaled.scale_count(), 4);
  // A second menu page shares the frames decoded for the first one.
  mv::FrameList seen;
  mv::request_menu_frames(&menu, [&](mv::FrameList f) { seen = f; });
  EXPECT_EQ(seen.get(), menu._bg_frames.get());

  menu.stop_bg_video();
  EXPECT_EQ(menu._anim_timer, nullptr);
  EXPECT_TRUE(menu._scaled.empty());
}

// The animation ticks only while the menu is shown in the active window.
TEST_F(MenuTest, AnimationRestsWhileTheWindowIsInactiveOrHidden) {
  write_frames(3);
  mv::MenuScreen menu;
  menu.resize(400, 300);
  menu.show();
  QApplication::setActiveWindow(&menu);
  ASSERT_TRUE(run_until([&] { return menu._anim_timer != nullptr && menu.isActiveWindow(); }));
  menu.sync_animation();
  EXPECT_TRUE(menu._anim_timer->isActive());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(run_until([&] { return !menu.isActiveWindow(); }));
  EXPECT_FALSE(menu._anim_timer->isActive());
  QApplication::setActiveWindow(&menu);
  ASSERT_TRUE(run_until([&] { return menu.isActiveWindow(); }));
  EXPECT_TRUE(menu._anim_timer->isActive());
  menu.hide();
  EXPECT_FALSE(menu._anim_timer->isActive());
}

// The pixels of two pictures of one size that differ by more than a rounding step.
int differing_pixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 2 || std::abs(p.green() - q.green()) > 2 || std::abs(p.blue() - q.blue()) > 2)
        ++n;
    }
  return n;
}

// Over the animation the page's buttons and texts are copied from pictures of
// themselves: a frame shows what painting them would show, draws no picture again
// while nothing changed, and a change of text or state is drawn anew.
TEST_F(MenuTest, StillWidgetsAreCopiedFromPicturesThatFollowTheirLook) {
  write_frames(3);
  mv::MenuScreen menu;
  menu.resize(900, 700);
  menu.show();
  ASSERT_TRUE(run_until([&] { return menu._anim_timer != nullptr; }));
  menu._anim_timer->stop();  // the test turns the frames itself
  EXPECT_TRUE(menu.testAttribute(Qt::WA_OpaquePaintEvent));
  // The first painting draws as usual; the pictures follow it.
  menu._frame_idx = 0;
  const QImage painted = menu.grab().toImage();
  QCoreApplication::processEvents();
  const int drawn = menu._still_pictures->draw_count();
  EXPECT_GE(drawn, 10);  // the menu buttons, the flags and the texts
  menu._frame_idx = 0;
  EXPECT_EQ(differing_pixels(painted, menu.grab().toImage()), 0);
  // Frame ticks copy the pictures without drawing any again.
  for (int tick = 0; tick < 3; ++tick) {
    menu._frame_idx = tick;
    menu.grab();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(menu._still_pictures->draw_count(), drawn);

  // A new text and a disabled button are painted in their new look.
  auto* load = menu.findChild<QPushButton*>("menu_btn_load");
  ASSERT_NE(load, nullptr);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { load->setText("WEITER SPIELEN"); }},
      {"disabled", [&] { load->setEnabled(false); }},
      {"language", [&] { menu._switch_language("en"); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const QImage direct = load->grab().toImage();
    QCoreApplication::processEvents();
    EXPECT_GT(menu._still_pictures->draw_count(), drawn);
    EXPECT_EQ(differing_pixels(direct, load->grab().toImage()), 0);
  }
}

// The frames load on a job of their own that outlives the page asking for them: a page
// closed while they load never hears of them, and the next page gets them. A reset
// while the job runs (the job's owner going first) cancels it and waits for it.
TEST_F(MenuTest, FramesLoadingOutliveTheMenuAndAResetCancelsThem) {
  write_frames(12);
  {
    auto* page = new QObject;
    bool answered = false;
    mv::request_menu_frames(page, [&answered](mv::FrameList) { answered = true; });
    delete page;  // the menu goes first
    mv::FrameList later;
    QObject next;
    mv::request_menu_frames(&next, [&later](mv::FrameList f) { later = f; });
    ASSERT_TRUE(run_until([&] { return later != nullptr; }));
    EXPECT_FALSE(answered);
    EXPECT_EQ(later->size(), 12u);
  }
  mv::reset_menu_pictures();
  {
    QObject page;
    bool answered = false;
    mv::request_menu_frames(&page, [&answered](mv::FrameList) { answered = true; });
    mv::reset_menu_pictures();  // the decode's owner goes while it runs
    run_for(20);
    EXPECT_FALSE(answered);
    // A fresh request after the reset decodes again.
    mv::FrameList again;
    mv::request_menu_frames(&page, [&again](mv::FrameList f) { again = f; });
    ASSERT_TRUE(run_until([&] { return again != nullptr; }));
    EXPECT_EQ(again->size(), 12u);
  }
}

// The decode stops at the cancel flag with what it has so far.
TEST_F(MenuTest, FrameDecodeStopsWhenCancelled) {
  write_frames(4);
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(mv::decode_frame_folder(assets() + "/bg_frames", &cancel).empty());
  cancel = false;
  EXPECT_EQ(mv::decode_frame_folder(assets() + "/bg_frames", &cancel).size(), 4u);
}

TEST_F(MenuTest, SavesLineNamesThePluralOnlyForMoreThanOne) {
  EXPECT_EQ(mv::saves_plural_suffix(1), "");
  EXPECT_EQ(mv::saves_plural_suffix(2), "e");
  mv::MenuScreen none(0);
  EXPECT_TRUE(none._saves_lbl->isHidden());
  mv::MenuScreen one(1);
  EXPECT_EQ(one._saves_lbl->text(), QString::fromStdString(mv::t("menu_saves_count", {{"n", 1}, {"s", ""}})));
  mv::MenuScreen three(3);
  EXPECT_EQ(three._saves_lbl->text(), QString::fromStdString(mv::t("menu_saves_count", {{"n", 3}, {"s", "e"}})));
}

TEST_F(MenuTest, EnglishFlagRelabelsButtonsTaglineFlagsAndTheWindowBars) {
  mv::set_program_dir_override("");  // the shipped language files
  mv::MorvaneApp w;
  auto* menu = w.menu();
  ASSERT_NE(menu, nullptr);
  const QString fs_label = menu->_fs_cb->text();
  EXPECT_EQ(menu->_flag_de->property("flag").toString(), "active");
  menu->_flag_en->click();
  EXPECT_EQ(mv::get_current_language(), "en");
  const auto en = mv::_load_file("en");
  for (auto& [btn, key] : menu->_menu_btns) EXPECT_EQ(btn->text(), QString::fromStdString(en.at(key))) << key;
  EXPECT_EQ(menu->_tagline_lbl->text(), QString::fromStdString(en.at("menu_tagline")));
  EXPECT_EQ(menu->_flag_en->property("flag").toString(), "active");
  EXPECT_EQ(menu->_flag_de->property("flag").toString(), "inactive");
  EXPECT_NE(menu->_fs_cb->text(), fs_label);  // the full-screen box follows at once
  EXPECT_EQ(menu->_fs_cb->text(), QString::fromStdString(en.at("menu_fullscreen")));
  EXPECT_EQ(w.footer()->save_btn->text(), QString::fromStdString(en.at("footer_save_btn")));
  EXPECT_EQ(w.navbar()->_nav_btns[0]->text(), QString::fromStdString(en.at("nav_group_spielen")));
}

// A catalog on disk past a bound of the whole is read in the background, not parsed,
// and named to the player once, in place of the hint; the file stays as it is.
TEST_F(MenuTest, ACatalogRefusedForItsSizeIsNamedInPlaceOfTheHint) {
  const std::string path = mv::CATALOG_PATH();
  {
    // Titles of about a megabyte each, past the bytes a catalog holds besides its covers.
    const std::string title(static_cast<size_t>(mv::kCatalogMaxTextBytes) - 64, 't');
    std::string text = "{\"entries\": [";
    const int64_t n = mv::kCatalogMaxValueBytes / static_cast<int64_t>(title.size()) + 2;
    for (int64_t i = 0; i < n; ++i) text += std::string(i ? ", " : "") + "{\"title\": \"" + title + "\"}";
    write_text(path, text + "]}");
  }
  const qint64 size = QFileInfo(QString::fromStdString(path)).size();
  mv::forget_catalog_cache();
  QString told;
  int boxes = 0;
  mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
    told = box->text();
    ++boxes;
    box->accept();
  });
  mv::MenuScreen menu;
  menu._maybe_show_catalog_hint();
  ASSERT_TRUE(run_until([&] { return boxes > 0; }, 20000));
  EXPECT_TRUE(told.contains(QString::fromStdString(path))) << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromStdString(mv::t("catalog_refused_kept")))) << told.toStdString();
  EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), size);
  // Once a run: the menu shown again says nothing more.
  menu._maybe_show_catalog_hint();
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes, 1);
}

TEST_F(MenuTest, CatalogHintUnlessSwitchedOffOrAnEntryExists) {
  const std::string catalog = mv::CATALOG_PATH();
  struct Case {
    const char* config;  // nullptr: no file
    const char* catalog;
    bool needed;
  };
  const Case cases[] = {
      {nullptr, nullptr, true},
      {R"({"hide_catalog_hint": true})", nullptr, false},
      {"{broken", "[]", true},
      {R"({"hide_catalog_hint": false})", R"({"entries": []})", true},
      {nullptr, R"({"entries": [{"title": "A", "artist": "B"}]})", false},
      {nullptr, R"([{"title": "A", "artist": "B"}])", false},
      {nullptr, "not json", true},
  };
  for (const Case& c : cases) {
    QFile::remove(QString::fromStdString(mv::home_config_path()));
    QFile::remove(QString::fromStdString(catalog));
    if (c.config) write_text(mv::home_config_path(), c.config);
    if (c.catalog) write_text(catalog, c.catalog);
    mv::forget_catalog_cache();
    EXPECT_EQ(mv::catalog_hint_needed(), c.needed)
        << (c.config ? c.config : "-") << " / " << (c.catalog ? c.catalog : "-");
  }
}

TEST_F(MenuTest, HintStaysAwayOnlyWhenTheBoxWasTicked) {
  write_text(mv::home_config_path(), R"({"eula_accepted": true})");
  mvtest::when_shown<mv::CatalogHintDialog>([](mv::CatalogHintDialog* d) { d->ok_btn->click(); });
  mv::run_catalog_hint(nullptr);
  EXPECT_TRUE(mv::catalog_hint_needed());
  mvtest::when_shown<mv::CatalogHintDialog>([](mv::CatalogHintDialog* d) {
    d->hide_cb->setChecked(true);
    d->ok_btn->click();
  });
  mv::run_catalog_hint(nullptr);
  EXPECT_FALSE(mv::catalog_hint_needed());
  EXPECT_TRUE(mv::home_config_flag("eula_accepted"));
}

TEST_F(MenuTest, HintWaitsUntilAnotherDialogHasClosed) {
  write_text(mv::home_config_path(), R"({"eula_accepted": true})");
  bool box_open = false, hint_shown = false, hint_over_box = false;
  mvtest::when_shown<mv::CatalogHintDialog>([&](mv::CatalogHintDialog* d) {
    hint_shown = true;
    hint_over_box = box_open;
    d->ok_btn->click();
  });
  mv::MenuScreen menu;
  mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
    box_open = true;
    run_for(mv::ui_ms(mv::MenuScreen::kHintDelayMs) * 3);
    box_open = false;
    box->accept();
  });
  QMessageBox::information(nullptr, "Laden", "…");
  ASSERT_TRUE(run_until([&] { return hint_shown; }));
  EXPECT_FALSE(hint_over_box);
}

TEST_F(MenuTest, ManualFallsBackToTheOtherLanguage) {
  EXPECT_EQ(mv::manual_path_for("en"), "");
  {
    // Without a manual the button says so instead of doing nothing.
    QString said;
    mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
      said = box->text();
      box->accept();
    });
    mv::MenuScreen menu;
    menu._open_manual();
    EXPECT_EQ(said, QString::fromStdString(mv::t("manual_missing")));
  }
  write_text(assets() + "/Spielanleitung.pdf", "%PDF");
  EXPECT_EQ(mv::manual_path_for("en"), assets() + "/Spielanleitung.pdf");
  write_text(assets() + "/Game_Manual_EN.pdf", "%PDF");
  EXPECT_EQ(mv::manual_path_for("en"), assets() + "/Game_Manual_EN.pdf");
  EXPECT_EQ(mv::manual_path_for("de"), assets() + "/Spielanleitung.pdf");
}

// The manual goes to the desktop's opener (a stand-in here, first on the search path),
// which may be missing, or there and still open nothing ("xdg-open: no method
// available", exit 3): then the page says where the manual lies. The page never waits
// for the opener.
TEST_F(MenuTest, AnOpenerThatFailsMakesThePageSayWhereTheManualLies) {
  write_text(assets() + "/Spielanleitung.pdf", "%PDF");
  const std::string manual = assets() + "/Spielanleitung.pdf";
  const std::string bin = home() + "/bin";
  const std::string handed = home() + "/handed";
  struct Case {
    const char* what;
    const char* opener;  // the stand-in's body; none: no opener at all
    bool says_where;
  };
  const Case cases[] = {
      {"an opener that opens it", "exit 0", false},
      {"an opener without a program for PDF files", "echo 'xdg-open: no method available' >&2\nexit 3", true},
      {"no opener", nullptr, true},
  };
  struct PathBack {
    QByteArray old = qgetenv("PATH");
    ~PathBack() { qputenv("PATH", old); }
  } path_back;
  qputenv("PATH", QByteArray::fromStdString(bin));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(QString::fromStdString(bin)).removeRecursively();
    QFile::remove(QString::fromStdString(handed));
    QDir().mkpath(QString::fromStdString(bin));
    if (c.opener) {
      const std::string script = bin + "/xdg-open";
      write_text(script, std::string("#!/bin/sh\necho \"$@\" > '") + handed + "'\n" + c.opener + "\n");
      QFile::setPermissions(QString::fromStdString(script), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString said;
    mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
      said = box->text();
      box->accept();
    });
    mv::MenuScreen menu;
    menu._open_manual();
    // The opener has ended and its end was heard.
    const auto openers_left = [] { return qApp->findChildren<QProcess*>().size(); };
    ASSERT_TRUE(run_until([&] { return openers_left() == 0 && (!c.says_where || !said.isEmpty()); }, 20000));
    if (c.opener) {
      EXPECT_EQ(read_text(handed), manual + "\n");
    }
    if (c.says_where) {
      EXPECT_EQ(said, QString::fromStdString(mv::t("manual_no_viewer", {{"path", manual}})));
    } else {
      EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    }
    mvtest::end_waiting_watchers();
  }
}

}  // namespace
