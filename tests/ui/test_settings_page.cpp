// The settings and credits pages, built from a page context with a stand-in window and
// a stand-in for the background music.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <memory>

#include "base/lang.h"
#include "fake_music.h"
#include "page_support.h"
#include "pages/credits/credits_tab.h"
#include "pages/page_factory.h"
#include "pages/settings/settings_tab.h"
#include "systems/music/catalog.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace {

class SettingsPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    shell.music = &music;
  }
  std::unique_ptr<mv::SettingsTab> page() {
    auto p = std::make_unique<mv::SettingsTab>(ctx());
    p->build();
    return p;
  }
  // What labels and painted texts show.
  static QStringList texts(QWidget* w) {
    QStringList out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      // A painted widget holds its texts itself, without a QLabel, hence the cast to TextSource.
      // The search covers descendants at any depth but not w itself.
      if (const auto* painted = dynamic_cast<const mv::kit::TextSource*>(c)) out << painted->texts();
      if (const auto* l = qobject_cast<QLabel*>(c)) out << l->text();
    }
    return out;
  }
  mvtest::FakeMusic music;
};

TEST_F(SettingsPageTest, MutedMusicOpensAtZeroInTheMutedLook) {
  music.muted = true;
  music.volume = 0.6;
  auto p = page();
  EXPECT_EQ(p->volume_slider->value(), 0);
  EXPECT_EQ(p->volume_value->text(), "0%");
  EXPECT_EQ(p->mute_btn->text(), mv::tq("settings_mute_on"));
  EXPECT_TRUE(p->mute_btn->property("muted").toBool());

  // The button unmutes to the volume kept at the mute and moves the slider there,
  // without the move counting as the player's own.
  music.before_mute = 0.6;
  p->mute_btn->click();
  EXPECT_FALSE(music.muted);
  EXPECT_EQ(p->volume_slider->value(), 60);
  EXPECT_EQ(p->volume_value->text(), "60%");
  EXPECT_FALSE(p->mute_btn->property("muted").toBool());
  EXPECT_DOUBLE_EQ(music.volume, 0.6);
}

TEST_F(SettingsPageTest, SliderToZeroMutesAndUpUnmutes) {
  // 0.29 * 100 is 28.999999999999996 in a double, so plain truncation to int would put the slider
  // at 28.
  music.volume = 0.29;
  auto p = page();
  EXPECT_EQ(p->volume_slider->value(), 29);  // rounded, not cut
  p->volume_slider->setValue(0);
  EXPECT_TRUE(music.muted);
  EXPECT_EQ(p->mute_btn->text(), mv::tq("settings_mute_on"));
  p->volume_slider->setValue(70);
  EXPECT_FALSE(music.muted);
  EXPECT_DOUBLE_EQ(music.volume, 0.7);
  EXPECT_EQ(p->volume_value->text(), "70%");
  EXPECT_EQ(p->mute_btn->text(), mv::tq("settings_mute_off"));
}

TEST_F(SettingsPageTest, LibraryMusicOnAnEmptyFolderStaysOffAndSaysSo) {
  auto p = page();
  EXPECT_EQ(p->library_btn->text(), mv::tq("settings_library_music_off"));
  EXPECT_EQ(p->library_hint->text(), mv::tq("settings_library_music_hint_off"));
  // The folder holds no files yet: the click loads once, finds 0 and leaves the button on its off
  // label, so the hint alone tells of the attempt.
  p->library_btn->click();
  EXPECT_EQ(music.loads, 1);
  EXPECT_EQ(p->library_btn->text(), mv::tq("settings_library_music_off"));
  EXPECT_EQ(p->library_hint->text(), mv::tq("settings_library_music_hint_on", {{"n", 0}}));

  music.folder_files = 7;
  // The first try left the switch off, so this click tries to turn it on again and now finds 7
  // files. The click after it turns the music off and empties the library.
  p->library_btn->click();
  EXPECT_EQ(p->library_btn->text(), mv::tq("settings_library_music_on", {{"n", 7}}));
  EXPECT_TRUE(p->library_btn->property("on").toBool());
  p->library_btn->click();
  EXPECT_EQ(music.library, 0u);
  EXPECT_EQ(p->library_hint->text(), mv::tq("settings_library_music_hint_off"));
}

TEST_F(SettingsPageTest, ChoosingEnglishRelabelsTheBarsAndRebuildsThePage) {
  auto p = page();
  EXPECT_TRUE(texts(p.get()).contains("EINSTELLUNGEN"));
  ASSERT_EQ(p->language_box->count(), 2);
  EXPECT_EQ(p->language_box->currentData().toString(), "de");
  p->language_box->setCurrentIndex(p->language_box->findData("en"));
  EXPECT_EQ(mv::get_current_language(), "en");
  EXPECT_EQ(mv::_load_pref(), "en");
  EXPECT_EQ(shell.retranslations, 1);
  ASSERT_EQ(shell.lines.size(), 1u);
  // The line is already in English, so the new language has to be loaded before the message is put
  // together.
  EXPECT_EQ(shell.lines[0].text, "Language changed: English");
  EXPECT_EQ(shell.lines[0].tone, mv::Tone::Cyan);
  EXPECT_EQ(shell.refreshes, 1);

  auto again = page();
  const QStringList en = texts(again.get());
  EXPECT_TRUE(en.contains("SETTINGS"));
  EXPECT_TRUE(en.contains("Player:"));
  EXPECT_EQ(again->language_box->currentData().toString(), "en");
  mv::load_language("de");
}

TEST_F(SettingsPageTest, WithoutMusicTheControlsAreOffAndTheCatalogIsMissing) {
  shell.music = nullptr;
  auto p = page();
  EXPECT_FALSE(p->volume_slider->isEnabled());
  EXPECT_FALSE(p->mute_btn->isEnabled());
  EXPECT_TRUE(p->catalog_frame->property("missing").toBool());
  EXPECT_TRUE(texts(p->catalog_frame).contains(mv::tq("settings_catalog_missing")));
  EXPECT_TRUE(texts(p.get()).contains("Testa"));

  // The catalog is looked up when a page is built, so a second page is needed to see this file.
  // The music is still null there: the box depends on the file alone.
  write_text(mv::CATALOG_PATH(), R"({"source": "local_scan", "scan_dir": "/music", "scanned_at": "2026-01-02",
    "total_found": 12345, "bpm_from_tag": 2, "bpm_estimated": 1, "entries": []})");
  auto with = page();
  EXPECT_FALSE(with->catalog_frame->property("missing").toBool());
  // The count comes from total_found, not from the empty entries list, and 12345 is grouped the
  // German way as 12.345.
  EXPECT_TRUE(texts(with->catalog_frame)
                  .contains(mv::tq("settings_catalog_tracks", {{"n", "12.345"}, {"date", "2026-01-02"}})));
}

// The language drop-down's open list pads its entries as the game's other drop-downs
// pad theirs, so no name sits on the list's edge.
TEST_F(SettingsPageTest, TheLanguageListPadsItsEntries) {
  auto tab = page();
  tab->resize(1280, 800);
  tab->show();
  QComboBox* box = tab->findChild<QComboBox*>("settings_language");
  ASSERT_NE(box, nullptr);
  ASSERT_GE(box->count(), 2);
  // The current entry may be painted on another ground, so the first is made current and the
  // second is measured.
  box->setCurrentIndex(0);
  box->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* list = box->view();
  // The entries' text is the drop-down's own size.
  const QRect second = list->visualRect(list->model()->index(1, 0));
  EXPECT_GE(second.height(), box->fontMetrics().height() + 8);
  // The first painted point of the second (not chosen) entry's name stands well off the
  // list's left edge.
  const QImage picture = list->viewport()->grab().toImage();
  // Sampled 2 pixels in from the right edge, beyond the end of a short language name, to learn the
  // plain background colour.
  const QColor ground = picture.pixelColor(second.right() - 2, second.center().y());
  int first_ink = second.right();
  // Rows are scanned up to the leftmost ink found so far: with ink at x = 30 in one row, the next
  // stops at 29, so first_ink can only shrink.
  for (int y = second.top(); y <= second.bottom(); ++y)
    for (int x = second.left(); x < first_ink; ++x)
      if (picture.pixelColor(x, y) != ground) first_ink = x;
  EXPECT_GE(first_ink - second.left(), 16);
  box->hidePopup();
}

TEST_F(SettingsPageTest, FactoryBuildsTheSettingsAndCreditsPages) {
  // make_tab returns a raw pointer that the caller takes over. No build() is called here, so the
  // credits page's four tabs must be in place when it returns.
  std::unique_ptr<mv::BgWidget> settings(mv::make_tab("settings", ctx()));
  EXPECT_NE(dynamic_cast<mv::SettingsTab*>(settings.get()), nullptr);
  std::unique_ptr<mv::BgWidget> credits(mv::make_tab("credits", ctx()));
  auto* c = dynamic_cast<mv::CreditsTab*>(credits.get());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->tabs->count(), 4);
  EXPECT_EQ(c->tabs->tabText(0), mv::tq("credits_tab_credits"));
  EXPECT_EQ(c->tabs->tabText(3), mv::tq("credits_tab_thanks"));
}

}  // namespace
