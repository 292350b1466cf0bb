// The mixtape page with the stand-in shell: the empty collection, the twenty-record
// limit, a short tracklist's grade and chance, the club chooser without clubs, the
// style filter, a change of club, saving with a default name, deleting with the
// warning, and sending a mixtape with an open application from either list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/common/track_card.h"
#include "pages/mixtape/mixtape_tab.h"
#include "pages/page_factory.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "ui/chooser.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class MixtapePageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    p().reputation = 0;
    p().stage = 0;
    p().music_library.clear();
    for (int i = 0; i < 24; ++i) add_record(i, i % 4 == 0 ? "House" : i % 4 == 1 ? "" : "Techno", 120 + i);
  }
  // Record number `i` of the collection.
  void add_record(int i, const std::string& style, double bpm) {
    mv::LibraryEntry e;
    e.id = "rec" + std::to_string(i);
    e.title = "Record " + std::to_string(i);
    e.artist = "Artist";
    e.style = style;
    e.bpm = bpm;
    e.energy = 0.6;
    p().music_library.push_back(e);
  }
  void TearDown() override {
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::MixtapeTab> page() {
    auto tab = std::make_unique<mv::MixtapeTab>(ctx());
    tab->build();
    for (auto* list : tab->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  static void build_rows(mv::MixtapeTab& tab) {
    // Rows of a refilled list go with deleteLater: let them go before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* list : tab.findChildren<mv::ScrollWidget*>()) list->build_all_rows();
  }
  void add_tracks(mv::MixtapeTab& tab, size_t n) {
    for (size_t i = 0; i < n; ++i) tab.add_track(i);
  }
};

TEST_F(MixtapePageTest, AnEmptyCollectionShowsOnlyTheHint) {
  p().music_library.clear();
  auto tab = page();
  EXPECT_NE(tab->findChild<QLabel*>("mixtape_empty"), nullptr);
  EXPECT_EQ(tab->findChild<mv::Chooser*>(), nullptr);
  EXPECT_EQ(tab->save_btn, nullptr);
}

TEST_F(MixtapePageTest, TheTwentiethTrackGoesInTheTwentyFirstIsRefused) {
  auto tab = page();
  add_tracks(*tab, 20);
  EXPECT_EQ(tab->tracklist().size(), 20u);
  EXPECT_TRUE(shell.lines.empty());
  tab->add_track(20);
  EXPECT_EQ(tab->tracklist().size(), 20u);
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.lines[0].text, mv::tq("mixtape_max_tracks", {{"n", 20}}));
  EXPECT_EQ(shell.lines[0].tone, mv::Tone::Yellow);
  EXPECT_EQ(tab->tracklist_head->text(), mv::tq("mixtape_tracklist", {{"n", 20}}));
}

TEST_F(MixtapePageTest, ThreeTracksGradeFButShowAChance) {
  auto tab = page();
  ASSERT_NE(tab->selected_club(), nullptr);
  add_tracks(*tab, 3);
  EXPECT_EQ(tab->score_lbl->text(), mv::tq("mixtape_score_line", {{"score", 0}}));
  EXPECT_EQ(tab->grade_lbl->text(), mv::tq("mixtape_grade_var", {{"grade", "F"}}));
  EXPECT_FALSE(tab->chance_lbl->text().isEmpty());
  EXPECT_FALSE(tab->save_btn->toolTip().isEmpty());
  EXPECT_TRUE(mvtest::click_says_refusal(tab->save_btn, shell, tab->save_btn->toolTip()));
  EXPECT_TRUE(p().mixtapes.empty());
  tab->add_track(3);
  EXPECT_FALSE(mv::kit::is_refused(tab->save_btn));
  EXPECT_TRUE(tab->save_btn->toolTip().isEmpty());
}

TEST_F(MixtapePageTest, WithoutAClubTheChanceStaysEmpty) {
  p().rt.resident_club_cycle = p().weeks_played / 4;  // a cycle that offers no club
  p().rt.resident_club_cache.clear();
  auto tab = page();
  EXPECT_EQ(tab->club_box->count(), 1);
  EXPECT_EQ(tab->club_box->currentText(), mv::tq("mixtape_no_club"));
  EXPECT_EQ(tab->selected_club(), nullptr);
  add_tracks(*tab, 5);
  EXPECT_TRUE(tab->chance_lbl->text().isEmpty());
  EXPECT_EQ(tab->score_lbl->text(),
            mv::tq("mixtape_score_line", {{"score", mv::calc_mixtape_quality(tab->tracklist()).score}}));
}

TEST_F(MixtapePageTest, AStyleShowsOnlyItsOwnRecords) {
  auto tab = page();
  auto cards = [&] { return tab->collection->findChildren<mv::TrackCard*>("mixtape_lib_card"); };
  EXPECT_EQ(cards().size(), 24);
  tab->style_box->setCurrentIndex(tab->style_box->findText("House"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  build_rows(*tab);
  ASSERT_EQ(cards().size(), 6);
  for (auto* c : cards()) EXPECT_EQ(c->content().hype, "House");
}

// Records of short and long styles, slow and fast tempos, with and without a key, and
// key badges from the bare code up to the long description a skilled DJ reads: the
// column of tempo, style and key starts at one place on every card of a list.
TEST_F(MixtapePageTest, TheTempoStyleKeyColumnLinesUpFromCardToCard) {
  for (const bool skilled : {false, true}) {
    SCOPED_TRACE(skilled ? "key descriptions" : "key codes");
    const char* styles[] = {"Techno", "", "Drum & Bass Jungle", "Acid", "Melodic House & Techno", "Dub"};
    const double tempos[] = {95, 128.5, 174, 120, 100.5, 140};
    const char* keys[] = {"8A", "", "11B", "1A", "", "12B"};
    p().skill_djing = skilled ? 70 : 35;
    p().skill_tree_unlocked =
        skilled ? std::vector<std::string>{"beat_matching", "harmonic_mix"} : std::vector<std::string>{};
    p().music_library.clear();
    for (int i = 0; i < 6; ++i) {
      mv::LibraryEntry e;
      e.id = "col" + std::to_string(i);
      e.title = "Record " + std::to_string(i);
      e.artist = "Artist";
      e.style = styles[i];
      e.bpm = tempos[i];
      e.key = keys[i];
      e.energy = 0.3 + 0.1 * i;
      p().music_library.push_back(e);
    }
    auto tab = page();
    tab->resize(1280, 800);
    tab->show();
    // The collection's cards, then the tracklist's once every record is in it.
    for (const char* list : {"mixtape_lib_card", "mixtape_track_card"}) {
      SCOPED_TRACE(list);
      if (list == std::string("mixtape_track_card")) add_tracks(*tab, 6);
      build_rows(*tab);
      QCoreApplication::processEvents();
      const auto cards = tab->findChildren<mv::TrackCard*>(list);
      ASSERT_EQ(cards.size(), 6);
      for (auto* card : cards) {
        EXPECT_EQ(card->width(), cards[0]->width());
        EXPECT_EQ(card->values_left(), cards[0]->values_left()) << card->content().hype.toStdString();
        EXPECT_GT(card->values_left(), 0);
      }
    }
  }
}

// A style longer than the cards' column is cut with "…", so it shows that it goes on;
// a short one stays whole.
TEST_F(MixtapePageTest, ALongStyleIsCutWithAnEllipsis) {
  p().music_library[0].style = "Minimal Techno";
  p().music_library[2].style = "Melodic Techno Deluxe";
  auto tab = page();
  const auto cards = tab->collection->findChildren<mv::TrackCard*>("mixtape_lib_card");
  ASSERT_EQ(cards.size(), 24);
  for (auto* card : cards) {
    const QString style = card->content().hype;
    const auto it = std::find_if(p().music_library.begin(), p().music_library.end(), [&](const mv::LibraryEntry& e) {
      return QString::fromStdString(e.title) == card->content().title;
    });
    ASSERT_NE(it, p().music_library.end());
    const QString full = QString::fromStdString(it->style);
    if (style == full) continue;
    EXPECT_TRUE(style.endsWith(QString::fromUtf8("…"))) << style.toStdString();
    EXPECT_TRUE(full.startsWith(style.chopped(1))) << style.toStdString();
  }
  auto style_of = [&](const char* title) {
    for (auto* card : cards)
      if (card->content().title == title) return card->content().hype;
    return QString();
  };
  EXPECT_EQ(style_of("Record 0"), QString::fromUtf8("Minimal Tec…"));
  EXPECT_EQ(style_of("Record 4"), "House");
}

// The caption of the saved list without an open application is a whole sentence: in a
// narrow column it breaks into lines rather than losing its end.
TEST_F(MixtapePageTest, TheCaptionWithoutAnOpenApplicationIsWhole) {
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "One", {p().music_library.begin(), p().music_library.begin() + 4}).ok);
  p().resident_applications.clear();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    mv::load_language(lang);
    for (int width : {1248, 1000}) {
      SCOPED_TRACE(width);
      auto tab = page();
      tab->resize(width, 700);
      tab->show();
      QCoreApplication::processEvents();
      QLabel* caption = nullptr;
      for (auto* l : tab->saved->findChildren<QLabel*>())
        if (l->text() == mv::tq("mix_no_open_applications")) caption = l;
      ASSERT_NE(caption, nullptr);
      // Its box lies within the list's view, and its lines within its box.
      QWidget* view = tab->saved->viewport();
      const QRect box(caption->mapTo(view, QPoint(0, 0)), caption->size());
      EXPECT_LE(box.right(), view->width() - 1);
      const QRect room = caption->contentsRect();
      const QRect need = caption->fontMetrics().boundingRect(
          QRect(0, 0, room.width(), 10000), (caption->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft,
          caption->text());
      EXPECT_LE(need.width(), room.width());
      EXPECT_LE(need.height(), room.height());
    }
  }
  mv::load_language("de");
}

TEST_F(MixtapePageTest, AnotherClubChangesTheClubLineNotTheScore) {
  auto tab = page();
  ASSERT_GE(tab->club_box->count(), 2);
  add_tracks(*tab, 6);
  const QString score = tab->score_lbl->text(), club = tab->club_lbl->text();
  tab->club_box->setCurrentIndex(tab->club_box->currentIndex() == 0 ? 1 : 0);
  EXPECT_NE(tab->club_lbl->text(), club);
  EXPECT_EQ(tab->score_lbl->text(), score);
}

TEST_F(MixtapePageTest, SavingKeepsTheTracklistAndNamesTheThirdMixtape) {
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "One", {p().music_library.begin(), p().music_library.begin() + 4}).ok);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "Two", {p().music_library.begin(), p().music_library.begin() + 4}).ok);
  const int burnout = p().burnout_risk;
  auto tab = page();
  add_tracks(*tab, 5);
  tab->save_btn->click();
  ASSERT_EQ(p().mixtapes.size(), 3u);
  EXPECT_EQ(p().mixtapes[2].name, mv::t("mixtape_default_name", {{"n", 3}}));
  EXPECT_EQ(p().burnout_risk, burnout + 2);
  EXPECT_EQ(tab->tracklist().size(), 5u);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  build_rows(*tab);
  EXPECT_EQ(tab->saved->findChildren<mv::LineCard*>("mixtape_saved_card").size(), 3);
}

TEST_F(MixtapePageTest, DeletingASentMixtapeWarnsAndTheApplicationKeepsIt) {
  const std::vector<mv::LibraryEntry> four(p().music_library.begin(), p().music_library.begin() + 4);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "Sent", four).ok);
  ASSERT_TRUE(mv::apply_for_residency(*gs, p(), "kiezkeller").ok);
  ASSERT_TRUE(mv::send_mixtape(*gs, p(), "kiezkeller", 0).ok);
  QString question;
  mv::set_modal_runner([&](QDialog& d) {
    for (auto* l : d.findChildren<QLabel*>()) question += l->text();
    d.findChild<QPushButton*>("confirm_yes")->click();
    return d.result();
  });
  auto tab = page();
  emit tab->saved->findChild<mv::LineCard*>("mixtape_saved_card")->button_clicked(0);
  EXPECT_TRUE(question.contains(mv::tq("mixtape_delete_warning")));
  EXPECT_TRUE(p().mixtapes.empty());
  ASSERT_TRUE(p().resident_applications[0].mixtape);
  EXPECT_EQ(p().resident_applications[0].mixtape->name, "Sent");
}

TEST_F(MixtapePageTest, SendingFillsTheOpenApplicationOnce) {
  const std::vector<mv::LibraryEntry> four(p().music_library.begin(), p().music_library.begin() + 4);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "First", four).ok);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "Second", four).ok);
  ASSERT_TRUE(mv::apply_for_residency(*gs, p(), "kiezkeller").ok);
  auto tab = page();
  // One chooser of the open applications serves every saved card's send button.
  ASSERT_NE(tab->send_choice, nullptr);
  EXPECT_EQ(tab->send_choice->count(), 1);
  EXPECT_EQ(tab->send_choice->currentText(), mv::tq("mixtape_open_app_item", {{"club", "Kiezkeller Berlin"}}));
  const auto cards = tab->saved->findChildren<mv::LineCard*>("mixtape_saved_card");
  ASSERT_EQ(cards.size(), 2);
  for (auto* card : cards) EXPECT_EQ(card->button_count(), 2);  // delete and send
  EXPECT_TRUE(cards[0]->texts().contains(mv::tq("mixtape_btn_send")));
  emit cards[0]->button_clicked(1);
  EXPECT_EQ(p().resident_applications[0].status, "pending");
  EXPECT_EQ(p().resident_applications[0].mixtape->name, "First");
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  // The lists are built again: no card offers the application any more.
  build_rows(*tab);
  EXPECT_EQ(tab->send_choice, nullptr);
  EXPECT_NE(tab->saved->findChild<QWidget*>("mixtape_send_row"), nullptr);
  for (auto* card : tab->saved->findChildren<mv::LineCard*>("mixtape_saved_card")) EXPECT_EQ(card->button_count(), 1);
  EXPECT_EQ(tab->apps->findChildren<mv::LineCard*>("mixtape_app_row").size(), 1);
  // A stale card's send is refused by the core.
  tab->send("kiezkeller", 1);
  EXPECT_EQ(p().resident_applications[0].mixtape->name, "First");
  EXPECT_EQ(shell.lines.back().text, mv::tq("resident_msg_already_applied"));
}

TEST_F(MixtapePageTest, AnOpenApplicationTakesTheMixtapeItsChooserNames) {
  ASSERT_TRUE(mv::apply_for_residency(*gs, p(), "kiezkeller").ok);
  {
    // Without a saved mixtape there is nothing to submit.
    auto tab = page();
    EXPECT_EQ(tab->submit_choice, nullptr);
    auto* card = tab->apps->findChild<mv::LineCard*>("mixtape_open_app");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->button_count(), 0);
    bool hint = false;
    for (auto* l : tab->apps->findChildren<QLabel*>()) hint |= l->text() == mv::tq("mix_create_first");
    EXPECT_TRUE(hint);
  }
  const std::vector<mv::LibraryEntry> four(p().music_library.begin(), p().music_library.begin() + 4);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "First", four).ok);
  ASSERT_TRUE(mv::save_mixtape(*gs, p(), "Second", four).ok);
  auto tab = page();
  ASSERT_NE(tab->submit_choice, nullptr);
  ASSERT_EQ(tab->submit_choice->count(), 2);
  const mv::SavedMixtape& second = p().mixtapes[1];
  EXPECT_EQ(tab->submit_choice->itemText(1),
            mv::tq("mixtape_choice_item",
                   {{"name", "Second"}, {"grade", second.quality.grade}, {"score", second.quality.score}}));
  tab->submit_choice->setCurrentIndex(1);
  auto* card = tab->apps->findChild<mv::LineCard*>("mixtape_open_app");
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->button_count(), 1);
  emit card->button_clicked(0);
  ASSERT_TRUE(p().resident_applications[0].mixtape);
  EXPECT_EQ(p().resident_applications[0].mixtape->name, "Second");
  EXPECT_EQ(p().resident_applications[0].status, "pending");
  build_rows(*tab);
  EXPECT_EQ(tab->submit_choice, nullptr);
  EXPECT_EQ(tab->apps->findChild<mv::LineCard*>("mixtape_open_app"), nullptr);
}

// In a window the collection's rows that fill its view are built with the page, not
// in batches once it shows: each batch laid the page out again, and inside the
// studio's tab widget every layout repaints the whole studio page.
TEST_F(MixtapePageTest, TheCollectionFillsItsViewAsThePageIsBuilt) {
  for (int i = 24; i < 120; ++i) add_record(i, "Techno", 125);
  QWidget window;
  window.resize(1280, 800);
  auto* lay = new QVBoxLayout(&window);
  mv::BgWidget* page = mv::make_tab("mixtape", ctx(), &window);
  lay->addWidget(page);
  page->show();
  window.show();  // lays the page out; no event has run yet
  auto* tab = qobject_cast<mv::MixtapeTab*>(page);
  ASSERT_NE(tab, nullptr);
  EXPECT_GT(tab->collection->pending_rows(), 0);  // the rest still waits for a scroll
  EXPECT_GT(tab->collection->_inner->sizeHint().height(), tab->collection->viewport()->height());
}

}  // namespace
