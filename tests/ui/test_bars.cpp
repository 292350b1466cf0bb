// The top bar's number formats, the footer's status line and full-screen key, the
// navigation bar with its drop-down lists and badges, and the letter shortcuts.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/shell/menu_screen.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "data/player.h"
#include "pages/common/bg_widget.h"
#include "pages/page_table.h"
#include "shell_support.h"
#include "ui/fitted_label.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"

namespace {

using mvtest::ShellTest;

TEST(TopBarFormats, MoneyFansAndReputation) {
  const std::pair<double, const char*> money[] = {
      {-1234.5, "−1.234,50€"}, {0.0, "0,00€"},     {999999.999, "1.000.000,00€"},
      {1234.5, "1.234,50€"},   {12.345, "12,35€"}, {-0.001, "0,00€"},  // rounded to nothing: no minus
      {std::nan(""), "0,00€"},
  };
  for (const auto& [value, text] : money) EXPECT_EQ(mv::topbar_money_text(value), text) << value;
  const std::pair<int64_t, const char*> fans[] = {
      {999, "FANS: 999"},     {1000, "FANS: 1K"},      {1999, "FANS: 1K"},
      {999999, "FANS: 999K"}, {1250000, "FANS: 1,2M"},  // the German decimal comma
  };
  for (const auto& [value, text] : fans) EXPECT_EQ(mv::topbar_fans_text(value), text) << value;
  const std::pair<double, const char*> rep[] = {{47.5, "REP: 48"}, {46.5, "REP: 46"}, {47.49, "REP: 47"}};
  for (const auto& [value, text] : rep) EXPECT_EQ(mv::topbar_rep_text(value), text) << value;
}

using BarsTest = ShellTest;

// What a label paints: a fitted label its lines, any other its text on one line.
QStringList painted_lines(QLabel* l) {
  auto* fitted = qobject_cast<mv::FittedLabel*>(l);
  return fitted ? fitted->shown_lines() : QStringList{l->text()};
}
bool shows_whole(QLabel* l) {
  auto* fitted = qobject_cast<mv::FittedLabel*>(l);
  return fitted ? fitted->shows_whole() : true;
}
QString hover_text(QLabel* l) {
  auto* fitted = qobject_cast<mv::FittedLabel*>(l);
  return fitted ? fitted->hover_text() : l->toolTip();
}

TEST_F(BarsTest, TopBarShowsThePlayerAndRedForDebt) {
  mv::TopBar bar;
  EXPECT_EQ(bar.money_lbl->text(), "600€");
  bar.update_player(nullptr, nullptr);  // nothing without a player
  EXPECT_EQ(bar.name_lbl->text(), "–");

  mv::GameState gs;
  gs.current_week = 55;  // year 2, week 3
  mv::Player p("Mira", "#00DCC8");
  p.money = -1234.5;
  bar.update_player(&p, &gs);
  EXPECT_EQ(bar.name_lbl->text(), "Mira");
  EXPECT_EQ(text_color(bar.name_lbl), QColor("#00DCC8"));
  EXPECT_EQ(bar.money_lbl->text(), "−1.234,50€");
  EXPECT_EQ(text_color(bar.money_lbl), QColor("#DC3C3C"));
  EXPECT_EQ(bar.week_lbl->text(), QString::fromStdString(mv::t("topbar_week", {{"year", 2}, {"week", 3}})));
  p.money = 0;
  bar.update_player(&p, &gs);
  EXPECT_EQ(text_color(bar.money_lbl), QColor(mv::colors().YELLOW));
}

TEST_F(BarsTest, AnOlderMessageEmptiesANewerOneWhenItsTimeIsUp) {
  mv::FooterBar footer;
  footer.set_msg("first");
  QString at_check = "unchecked";
  bool second_shown = false;
  // Second message 4 s after the first; the check 5.5 s after the first, 1.5 s after
  // the second (the delays run at a hundredth; the timers keep their order).
  QTimer::singleShot(mv::ui_ms(4000), Qt::PreciseTimer, &footer, [&] {
    footer.set_msg("second");
    second_shown = true;
  });
  QTimer::singleShot(mv::ui_ms(5500), Qt::PreciseTimer, &footer, [&] { at_check = footer.msg_lbl->text(); });
  ASSERT_TRUE(run_until([&] { return at_check != "unchecked"; }));
  EXPECT_TRUE(second_shown);
  EXPECT_EQ(at_check, "");
}

TEST_F(BarsTest, F11TwiceEndsNormalAndKeepsOtherSettings) {
  write_text(mv::display_settings_path(), R"({"volume": 0.4, "fullscreen": false})");
  mv::MorvaneApp w;
  w.show();
  auto press = [&](int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w.footer(), &e);
  };
  press(Qt::Key_F11);
  EXPECT_TRUE(w.isFullScreen());
  EXPECT_TRUE(mv::read_fullscreen_setting());
  press(Qt::Key_F11);
  EXPECT_FALSE(w.isFullScreen());
  const mv::Json s = mv::read_json_file(mv::display_settings_path());
  EXPECT_EQ(s, mv::parse_json(R"({"volume": 0.4, "fullscreen": false})"));

  // Escape in a normal window leaves the file alone; in full screen it leaves full screen.
  write_text(mv::display_settings_path(), "{}");
  press(Qt::Key_Escape);
  std::string text;
  mv::read_file(mv::display_settings_path(), text);
  EXPECT_EQ(text, "{}");
  press(Qt::Key_F11);
  press(Qt::Key_Escape);
  EXPECT_FALSE(w.isFullScreen());
  EXPECT_FALSE(mv::read_fullscreen_setting());
}

TEST(NavGroups, FourGroupsHoldTheTwentyEightPages) {
  const auto groups = mv::get_nav_groups();
  ASSERT_EQ(groups.size(), 4u);
  const char* colors[] = {"ORANGE", "CYAN", "PURPLE", "YELLOW"};
  const size_t sizes[] = {5, 8, 5, 10};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(groups[i].color_name, colors[i]);
    EXPECT_EQ(groups[i].pages.size(), sizes[i]);
  }
  EXPECT_EQ(groups[0].pages[2].id, "booking");
  EXPECT_EQ(groups[3].pages.back().id, "credits");
}

TEST_F(BarsTest, UnseenOffersAreBadgedUntilTheBookingPageOpens) {
  mv::MorvaneApp w;
  give_game(w);
  mv::Player* p = w.current_player();
  ASSERT_NE(p, nullptr);
  p->booking_offers.clear();
  for (int i = 0; i < 3; ++i) {
    mv::BookingOffer o;
    o.venue_id = "v";
    p->booking_offers.push_back(o);
  }
  w.update_topbar();
  EXPECT_EQ(w.active_badges(), (std::map<std::string, std::string>{{"booking", "● 3"}}));
  const QString play = QString::fromStdString(mv::t("nav_group_spielen"));
  EXPECT_EQ(w.navbar()->_nav_btns[0]->text(), play + "  ●");
  EXPECT_EQ(w.navbar()->_nav_btns[1]->text(), QString::fromStdString(mv::t("nav_group_karriere")));

  w.switch_tab("booking");
  for (const mv::BookingOffer& o : p->booking_offers) EXPECT_TRUE(o.seen);
  EXPECT_TRUE(w.active_badges().empty());
  w.update_topbar();
  EXPECT_EQ(w.navbar()->_nav_btns[0]->text(), play);
}

TEST_F(BarsTest, StudioBadgeComparesUnreleasedTracksWithTheLastVisit) {
  mv::MorvaneApp w;
  give_game(w);
  mv::Player* p = w.current_player();
  p->tracks.clear();
  auto add_track = [&] { p->tracks.push_back(std::make_unique<mv::Track>("T", "Techno", 0.5, p->name, 1)); };
  add_track();
  add_track();
  w.update_topbar();
  EXPECT_EQ(w.active_badges().count("produktion"), 1u);  // never seen: 2 > 0
  w.switch_tab("produktion");
  EXPECT_EQ(w.badge_seen(p->name, "produktion"), 2);
  w.update_topbar();
  EXPECT_EQ(w.active_badges().count("produktion"), 0u);
  add_track();
  w.update_topbar();
  EXPECT_EQ(w.active_badges().at("produktion"), "●");
  p->tracks[0]->released = true;  // 2 of 3 unreleased: not more than seen
  w.update_topbar();
  EXPECT_EQ(w.active_badges().count("produktion"), 0u);
}

// The longest messages of each language in the footer of a 1024 x 600 window (the
// tour's refusal among them): each is read whole, on two lines where one is too short,
// or ends in "…" and shows whole under the pointer; no line is cut inside a word.
TEST_F(BarsTest, FooterMessagesAreReadWholeOnASmallScreen) {
  mv::available_area_override() = QRect(0, 0, 1024, 600);
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::MorvaneApp w;
    give_game(w);
    w.set_bars_visible(true);
    w.setGeometry(mv::main_window_geometry(mv::screen_available_area(&w)));
    w.show();
    QCoreApplication::processEvents();
    ASSERT_LE(w.width(), 1024);
    // The texts as a player meets them: placeholders filled with words of their length.
    std::vector<QString> messages = {mv::tq("tour_gig_conflict", {{"venue", "Tresor Berlin"}, {"week", 12}})};
    std::vector<QString> longest;
    for (const auto& [key, text] : mv::_load_file(lang)) {
      QString filled = QString::fromStdString(text);
      filled.replace(QRegularExpression("\\{[^}]*\\}"), "Kellerclub");
      if (!filled.contains('\n')) longest.push_back(filled);
    }
    std::sort(longest.begin(), longest.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    longest.resize(std::min<size_t>(longest.size(), 20));
    messages.insert(messages.end(), longest.begin(), longest.end());
    QLabel* line = w.footer()->msg_lbl;
    const int room = line->contentsRect().width();
    ASSERT_GT(room, 200);
    int wrapped = 0;
    for (const QString& msg : messages) {
      w.set_msg(msg, mv::Tone::Red);  // read before the time of any message is up
      const QStringList lines = painted_lines(line);
      ASSERT_FALSE(lines.isEmpty()) << msg.toStdString();
      for (const QString& l : lines) EXPECT_LE(line->fontMetrics().horizontalAdvance(l), room) << l.toStdString();
      EXPECT_LE(line->fontMetrics().lineSpacing() * lines.size(), line->contentsRect().height()) << lang;
      wrapped += lines.size() > 1;
      if (shows_whole(line)) {
        EXPECT_EQ(lines.join(' ').simplified(), msg.simplified()) << lang;
      } else {
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("…"))) << lines.back().toStdString();
        EXPECT_EQ(hover_text(line), msg) << lang;
        // Whole words up to the mark.
        const QString shown = lines.join(' ').chopped(1).simplified();
        EXPECT_TRUE(msg.simplified().startsWith(shown)) << shown.toStdString();
      }
    }
    EXPECT_GT(wrapped, 0) << lang;  // the longest do need their second line
    // The tour's refusal fits whole on this screen.
    w.set_msg(messages.front(), mv::Tone::Red);
    EXPECT_TRUE(shows_whole(line)) << lang;
  }
  mv::available_area_override().reset();
  mv::load_language("de");
}

// A page that no group lists (remix, the mixtape, the record store) names itself at
// the right end instead of leaving the name of the page before.
TEST_F(BarsTest, ActivePageMarksItsGroupAndAPageOfNoGroupNamesItself) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::NavBar bar;
    bar.set_active("finanzen");
    EXPECT_EQ(bar._nav_btns[2]->property("navstate").toString(), "active");
    EXPECT_EQ(bar._nav_btns[0]->property("navstate").toString(), "inactive");
    EXPECT_EQ(bar._active_lbl->text(), "  " + QString::fromStdString(mv::t("tab_lbl_finanzen")) + "  ");
    for (const char* hidden : {"remix", "mixtape", "store"}) {
      bar.set_active("label");
      bar.set_active(hidden);
      for (auto* b : bar._nav_btns) EXPECT_EQ(b->property("navstate").toString(), "inactive") << hidden;
      const QString name = QString::fromStdString(mv::t(mv::find_page(hidden)->label_key)).toUpper();
      EXPECT_EQ(bar._active_lbl->text(), "  " + name + "  ") << hidden << " " << lang;
    }
  }
  mv::load_language("de");
}

// After a language switch the active page's name and the badge marks follow at once.
TEST_F(BarsTest, LanguageSwitchRelabelsTheActivePageAndKeepsBadges) {
  mv::load_language("de");
  mv::NavBar bar;
  bar.set_active("finanzen");
  bar.update_badges({{"finanzen", "●"}});
  mv::load_language("en");
  bar.rebuild();
  EXPECT_EQ(bar._active_lbl->text(), "  FINANCES  ");
  EXPECT_TRUE(bar._nav_btns[2]->text().endsWith("●")) << bar._nav_btns[2]->text().toStdString();
  mv::load_language("de");
}

// A badge dot never moves the tabs: each group is as wide with it as without it.
TEST_F(BarsTest, BadgeDotDoesNotShiftTheTabs) {
  mv::NavBar bar;
  bar.resize(1280, 48);
  bar.show();
  QCoreApplication::processEvents();
  auto lefts = [&] {
    std::vector<int> out;
    for (auto* b : bar._nav_btns) out.push_back(b->geometry().left());
    out.push_back(bar._nav_btns.back()->geometry().right());
    return out;
  };
  const std::vector<int> before = lefts();
  bar.update_badges({{"booking", "●"}, {"finanzen", "●"}});
  QCoreApplication::processEvents();
  EXPECT_EQ(lefts(), before);
}

TEST_F(BarsTest, DropdownStaysWhileTheMouseCrossesAndSwitchesGroupsAtOnce) {
  mv::NavBar bar;  // not shown: no window-system enter events reach its buttons
  bar.resize(1000, 48);
  bar.update_badges({{"booking", "● 2"}});
  bar.set_active("plan");
  bar._open_dropdown(bar._nav_btns[0]);
  QPointer<mv::DropdownPanel> first = bar._dropdown;
  ASSERT_TRUE(first && first->isVisible());
  // The booking row carries its badge in RED, the active row its group colour.
  QString booking_title, plan_title;
  for (QLabel* l : first->findChildren<QLabel*>("dd_title")) {
    const QString id = l->parentWidget()->property("tab_id").toString();
    if (id == "booking") booking_title = l->text();
    if (id == "plan") {
      EXPECT_EQ(text_color(l), QColor(mv::colors().ORANGE));
    }
  }
  EXPECT_TRUE(booking_title.endsWith("  ● 2"));

  // Leaving the button and entering the panel before the close timer runs out.
  bar._leave_button(bar._nav_btns[0]);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(first, &enter);
  run_for(mv::ui_ms(mv::DropdownPanel::kCloseMs) * 3);
  EXPECT_TRUE(first->isVisible());
  // Another group replaces the panel at once.
  bar._open_dropdown(bar._nav_btns[1]);
  EXPECT_FALSE(first->isVisible());
  ASSERT_TRUE(bar._dropdown);
  EXPECT_EQ(bar._dropdown->color(), mv::colors().CYAN);
  // Leaving it starts the close timer, which hides it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(bar._dropdown, &leave);
  EXPECT_TRUE(run_until([&] { return !bar._dropdown->isVisible(); }));

  // A row click emits its tab id and hides the panel.
  QSignalSpy spy(&bar, &mv::NavBar::sig_tab);
  bar._open_dropdown(bar._nav_btns[3]);
  QWidget* row = nullptr;
  for (QWidget* r : bar._dropdown->findChildren<QWidget*>("dd_row"))
    if (r->property("tab_id").toString() == "charts") row = r;
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), "charts");
  EXPECT_FALSE(bar._dropdown->isVisible());
}

class ShortcutTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    w = std::make_unique<mv::MorvaneApp>();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  void TearDown() override {
    w.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<mv::MorvaneApp> w;
};

TEST_F(ShortcutTest, LetterKeysAreInertOnTheMenu) {
  QTest::keyClick(w.get(), Qt::Key_B);
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_FALSE(w->active_tab().has_value());
  EXPECT_NE(w->menu(), nullptr);
}

TEST_F(ShortcutTest, LettersOpenTheirPagesAndRemixNamesItselfInTheNavigation) {
  give_game(*w);
  w->set_bars_visible(true);
  QTest::keyClick(w.get(), Qt::Key_L);
  EXPECT_EQ(w->active_tab(), "label");
  QTest::keyClick(w.get(), Qt::Key_R);
  EXPECT_EQ(w->active_tab(), "remix");
  for (auto* b : w->navbar()->_nav_btns) EXPECT_EQ(b->property("navstate").toString(), "inactive");
  EXPECT_EQ(w->navbar()->_active_lbl->text(), "  " + mv::tq("tab_remix_lbl").toUpper() + "  ");
  EXPECT_FALSE(w->navbar()->_active_lbl->text().contains(mv::tq("tab_lbl_label")));
  // After leaving the game (no game state) the keys do nothing.
  w->drop_game();
  w->_show_menu();
  QTest::keyClick(w.get(), Qt::Key_B);
  EXPECT_EQ(w->active_tab(), "remix");
}

}  // namespace
