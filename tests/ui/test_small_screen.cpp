// The window and its dialogs on small and scaled screens, and late in a long career:
// what stays in view, what scrolls, and what is never cut.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flows/game_flow.h"
#include "app/shell/catalog_hint.h"
#include "app/shell/topbar.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "data/booking_offer.h"
#include "data/finance_records.h"
#include "data/gig_records.h"
#include "data/player.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/modal_runner.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/save_dialogs.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/week_rows.h"
#include "dialogs/week_summary_dialog.h"
#include "every_dialog.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/production/production_tab.h"
#include "pages/production/studio_dialog.h"
#include "shell_support.h"
#include "systems/career/highscores.h"
#include "systems/common/week_records.h"
#include "systems/music/remix.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/stats.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "ui/painted_card.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"
#include "ui_shell/startup.h"

namespace {

// Lays the window and the dialogs out as on a screen whose available area is `area`.
class SmallScreenTest : public mvtest::SmallAreaTest {
 protected:
  // Whether `w` lies wholly inside `outer`'s rectangle.
  static bool inside(QWidget* w, QWidget* outer) {
    return outer->rect().contains(QRect(w->mapTo(outer, QPoint(0, 0)), w->size()));
  }
  // Whether no part of `w` is clipped away by a scrolling frame around it.
  static bool wholly_seen(QWidget* w) { return w->visibleRegion().boundingRect() == w->rect(); }
};

// ---------------------------------------------------------------- the window

TEST_F(SmallScreenTest, WindowFitsTheScreenWithBarsInViewAndThePagesScroll) {
  struct Case {
    QRect area;
  };
  // 1024x600; 1920x1080 at 175 % as logical pixels; a 1080p laptop at 150 % with a task bar.
  const Case cases[] = {{{0, 0, 1024, 600}}, {{0, 0, 1097, 617}}, {{0, 0, 1280, 680}}};
  for (const Case& c : cases) {
    use_area(c.area);
    mv::MorvaneApp w;
    give_game(w);
    w.set_bars_visible(true);
    w.switch_tab("dashboard", true);
    // A long footer line is cut, never a reason for a wider window.
    w.set_msg(QString("Gespeichert: ") + QString(160, 'x'), mv::Tone::Green);
    w.setGeometry(mv::main_window_geometry(mv::screen_available_area(&w)));
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.area.contains(w.geometry())) << c.area.height();
    for (QWidget* bar : {static_cast<QWidget*>(w.topbar()), static_cast<QWidget*>(w.footer())})
      EXPECT_TRUE(bar->isVisible() && inside(bar, &w)) << c.area.height();
    for (QPushButton* b : {w.footer()->week_btn, w.footer()->save_btn, w.footer()->exit_btn})
      EXPECT_TRUE(b->isVisible() && inside(b, &w)) << b->text().toStdString();
    // The pages keep the room of the smallest window and scroll in what is left.
    if (c.area.height() < mv::kWindowMinimum.height()) {
      EXPECT_GT(w.page_scroll()->verticalScrollBar()->maximum(), 0) << c.area.height();
    }
    // Across they take what the screen leaves: no side scroll for a frame's few pixels.
    EXPECT_EQ(w.page_scroll()->horizontalScrollBar()->maximum(), 0) << c.area.height();
    w.hide();
  }
}

// ---------------------------------------------------------------- every dialog

TEST_F(SmallScreenTest, EveryDialogFitsA1024x600ScreenAndScrollsWhatItCannotShow) {
  const QRect area(0, 0, 1024, 600);
  use_area(area);
  mv::MorvaneApp w;
  give_game(w);
  w.set_bars_visible(true);
  mvtest::EveryDialog every(w);
  const auto dialogs = every.builds();
  for (const auto& [name, build] : dialogs) {
    std::unique_ptr<QDialog> dlg = build();
    QSize shown;
    bool buttons_reachable = true;
    mv::set_modal_runner([&](QDialog& d) {
      d.show();
      QCoreApplication::processEvents();
      shown = d.frameGeometry().size();
      // Every button lies inside the dialog, or inside the frame that scrolls to it.
      auto* scroll = d.findChild<QScrollArea*>("dialog_scroll", Qt::FindDirectChildrenOnly);
      for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&d) && !(scroll && scroll->isAncestorOf(b)) && !inside(b, &d)) buttons_reachable = false;
      d.reject();
      return d.result();
    });
    mv::run_modal(*dlg);
    EXPECT_LE(shown.width(), area.width()) << name;
    EXPECT_LE(shown.height(), area.height()) << name;
    EXPECT_TRUE(buttons_reachable) << name;
  }
}

// ---------------------------------------------------------------- the statement

TEST_F(SmallScreenTest, StatementListsEveryLineAndKeepsItsTotalsInView) {
  use_area(QRect(0, 0, 1280, 800));
  mv::FinancePreview p;
  for (int i = 0; i < 22; ++i)
    p.booked.push_back({"Remix " + std::to_string(i + 1), 150.0, mv::TxCategory::Music, true});
  p.booked_total = 22 * 150.0;
  p.income = {{"Gig KIEZ", 400.0, mv::TxCategory::Gig, false}, {"Gig PULS", 250.0, mv::TxCategory::Gig, false}};
  p.total_income = 650.0;
  p.costs = {{"Miete", -300.0, mv::TxCategory::Rent, false}};
  p.total_costs = 300.0;
  p.balance = 350.0;
  p.money = 5000.0;
  p.expected_money = 5350.0;
  mv::FinancePreviewDialog dlg(p);
  dlg.show();
  QCoreApplication::processEvents();
  EXPECT_LE(dlg.height(), 800);
  QStringList lines;
  for (const mv::WeekRows* rows : dlg.findChildren<mv::WeekRows*>()) lines << rows->texts_named("preview_desc");
  EXPECT_EQ(lines.size(), 25) << lines.join("|").toStdString();  // every line, none dropped
  int totals = 0;
  for (mv::WeekRows* rows : dlg.findChildren<mv::WeekRows*>()) {
    const QStringList texts = rows->texts();
    if (!texts.contains(mv::tq("total_income_label")) && !texts.contains(mv::tq("total_expenses_label")) &&
        rows->texts_named("preview_expected").isEmpty())
      continue;
    ++totals;
    EXPECT_TRUE(wholly_seen(rows)) << rows->objectName().toStdString();
  }
  EXPECT_GE(totals, 2);
}

// ---------------------------------------------------------------- late in a career

TEST_F(SmallScreenTest, NewWeekOfALateCareerScrollsItsOffersInBothLanguages) {
  use_area(QRect(0, 0, 1280, 800));
  std::unique_ptr<mv::GameState> gs = mvtest::late_career_game();
  mv::Player* p = nullptr;
  for (const auto& pl : gs->players)
    if (pl->is_human) p = pl.get();
  ASSERT_NE(p, nullptr);
  mv::NewWeekView view;
  for (size_t i = 0; i < p->booking_offers.size(); ++i) view.offers.push_back(i);
  ASSERT_GE(view.offers.size(), 30u);
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::NewWeekDialog dlg(*p, mv::new_week_content(*p, view, gs->current_week_in_year(), gs->current_year()));
    dlg.show();
    QCoreApplication::processEvents();
    EXPECT_LE(dlg.height(), 800) << lang;
    EXPECT_TRUE(dlg.go_btn->isVisible() && inside(dlg.go_btn, &dlg)) << lang;
    EXPECT_GT(dlg.list->verticalScrollBar()->maximum(), 0) << lang;
    for (QPushButton* b : dlg.accept_btns) {
      QWidget* card = b->parentWidget();
      const int needed = card->hasHeightForWidth() ? card->heightForWidth(card->width()) : card->sizeHint().height();
      EXPECT_GE(card->height(), needed) << lang;  // a card keeps its rows
      EXPECT_GE(b->width(), b->sizeHint().width()) << lang << " " << b->text().toStdString();
    }
  }
}

// At 1024x600 the studio's mixtape page has three narrow columns. The collection's
// cards (the German key badges are the widest) end beside the list's scroll bar, their
// add button whole, in both languages.
TEST_F(SmallScreenTest, TheMixtapeCollectionShowsEachCardsButtonBesideItsScrollBar) {
  use_area(QRect(0, 0, 1024, 600));
  mv::MorvaneApp w;
  w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
  w.set_bars_visible(true);
  w.tutorial().active = false;
  w.setGeometry(mv::main_window_geometry(mv::screen_available_area(&w), mv::window_frame_margins(&w)));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    mv::load_language(lang);
    w.switch_tab("produktion", true);
    auto* studio = qobject_cast<mv::ProductionTab*>(w.stack()->currentWidget());
    ASSERT_NE(studio, nullptr);
    studio->tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* list = studio->findChild<mv::ScrollWidget*>("mixtape_collection");
    ASSERT_NE(list, nullptr);
    const QList<mv::PaintedCard*> cards = list->findChildren<mv::PaintedCard*>("mixtape_lib_card");
    ASSERT_FALSE(cards.isEmpty());
    QWidget* view = list->viewport();  // the list beside its scroll bar
    for (mv::PaintedCard* card : cards) EXPECT_LE(card->mapTo(view, QPoint(card->width(), 0)).x(), view->width());
  }
  mv::load_language("de");
}

// ---------------------------------------------------------------- an action's rebuild

// An action that rebuilds its page (an offer accepted, a loan taken, a remix taken on)
// leaves the page area where the player had it: at its top the title stays in view,
// scrolled part way the page stays there. The player clicks with the mouse, which
// puts the focus in the page that the rebuild drops.
TEST_F(SmallScreenTest, AnActionRebuildsItsPageWhereThePlayerHadIt) {
  use_area(QRect(0, 0, 1024, 600));
  mv::MorvaneApp w;
  w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  w.set_bars_visible(true);
  w.tutorial().active = false;
  w.setGeometry(mv::main_window_geometry(mv::screen_available_area(&w), mv::window_frame_margins(&w)));
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QScrollBar* bar = w.page_scroll()->verticalScrollBar();
  auto settle = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  };
  // Each page with room for its action: the week's gig slots free, no loan open, no
  // remix in work.
  std::erase_if(p.booking_offers, [](const mv::BookingOffer& o) { return o.accepted; });
  p.loans.clear();
  p.active_remix.reset();
  if (mv::open_remix_offers(p).empty()) p.remix_offers.push_back(mv::generate_remix_offer(p, gs.current_week));
  struct Case {
    const char* page;
    const char* card;  // the painted card whose first button the player clicks
    const char* list;  // the page's own list the card stands in
  };
  const Case cases[] = {
      {"booking", "offer_card", "booking_list"},
      {"finanzen", "finanzen_offer", "finanzen_overview_list"},
      {"remix", "remix_offer", "remix_offers"},
  };
  for (const Case& c : cases) {
    for (const int from : {0, 40}) {
      SCOPED_TRACE(std::string(c.page) + " from " + std::to_string(from));
      w.switch_tab(c.page, true);
      settle();
      ASSERT_GE(bar->maximum(), 100) << "the page area scrolls";
      bar->setValue(from);
      QWidget* page = w.stack()->currentWidget();
      auto* list = page->findChild<QScrollArea*>(c.list);
      ASSERT_NE(list, nullptr);
      mv::PaintedCard* card = nullptr;
      for (auto* k : page->findChildren<mv::PaintedCard*>(c.card))
        if (k->button_count() > 0 && !k->button_refused(0) && !card) card = k;
      ASSERT_NE(card, nullptr) << "an offer the player can take";
      // The card at the top of its list, where the page area shows it.
      list->verticalScrollBar()->setValue(card->mapTo(list->widget(), QPoint(0, 0)).y());
      settle();
      const QPoint at = card->button_rect(0).center();
      ASSERT_TRUE(w.page_scroll()->viewport()->rect().contains(card->mapTo(w.page_scroll()->viewport(), at)));
      const QPointer<QWidget> before(page);
      QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, at);
      settle();
      ASSERT_TRUE(before.isNull()) << "the action went through and the page was rebuilt";
      EXPECT_EQ(bar->value(), from);
      QWidget* title = w.stack()->currentWidget()->findChild<QWidget*>("page_title");
      ASSERT_NE(title, nullptr);
      if (from == 0) {
        EXPECT_TRUE(wholly_seen(title)) << "the title in view";
      }
      // Room for the next round: the remix is given up, the loan paid off.
      p.active_remix.reset();
      if (mv::open_remix_offers(p).empty()) p.remix_offers.push_back(mv::generate_remix_offer(p, gs.current_week));
      p.loans.clear();
    }
  }
}

// ---------------------------------------------------------------- highscores

TEST_F(SmallScreenTest, HighscoreColumnsHoldAnEightDigitScoreAtEveryScale) {
  mv::Json e = mv::Json::object();
  e["name"] = "Testa";
  e["score"] = 37310442;
  e["fans"] = 72200000;
  e["money"] = 1000000.0;
  e["rep"] = 100.0;
  e["gigs"] = 1234;
  e["years"] = 10;
  e["condition"] = "time";
  e["date"] = "31.12.2035";
  mv::Json file = mv::Json::object();
  file["entries"] = mv::Json::array({e});
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), file));
  for (double scale : {1.0, 1.2, 1.4}) {
    for (const char* lang : {"de", "en"}) {
      mv::load_language(lang);
      mv::set_scale(scale);
      qApp->setStyleSheet(mv::app_style_sheet());
      mv::HighscoreContext ctx;
      ctx.top_list_wait_ms = 0;
      mv::HighscoreDialog dlg(ctx);
      dlg.show();
      QCoreApplication::processEvents();
      ASSERT_EQ(dlg.local_cards.size(), 1u);
      QList<QLabel*> cells = dlg.findChildren<QLabel*>("hs_col_head");
      cells += dlg.local_cards[0]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      for (QLabel* l : cells) {
        if (l->text() == "Testa") continue;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
            << scale << " " << lang << " " << l->text().toStdString();
      }
    }
  }
  mv::set_scale(1.0);
  qApp->setStyleSheet(mv::app_style_sheet());
}

// ---------------------------------------------------------------- statistics

TEST_F(SmallScreenTest, IncomeChartOfTenYearsHasReadableWeeksAndGroupedFigures) {
  mv::MorvaneApp w;
  give_game(w);
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  gs.stat_history.clear();
  p.finance_history.clear();
  for (int week = 1; week <= 260; ++week) {
    mv::StatSnapshot s;
    s.week = week;
    gs.stat_history.push_back(s);
    mv::FinanceHistoryEntry f;
    f.week = week;
    f.gig_income = 70'000'000.0 + week * 1000.0;
    f.streaming = 5'000'000.0;
    p.finance_history.push_back(f);
  }
  struct Case {
    const char* lang;
    QString group;
  };
  for (const Case& c : {Case{"de", "."}, Case{"en", ","}}) {
    mv::load_language(c.lang);
    QChart* chart = mv::build_stats_chart(gs, p, mv::StatsChart::Income, 100000);
    ASSERT_NE(chart, nullptr);
    QChartView view(chart);  // takes the chart
    view.resize(700, 320);
    view.show();
    QCoreApplication::processEvents();
    // The weeks stand on a numeric axis, named at a few whole steps.
    auto* x = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr) << c.lang;
    const QStringList weeks = x->categoriesLabels();
    EXPECT_GE(weeks.size(), 4) << c.lang;
    EXPECT_LE(weeks.size(), 12) << c.lang;
    for (const QString& label : weeks) {
      bool number = false;
      const int week = label.toInt(&number);
      EXPECT_TRUE(number && week >= 1 && week <= 260) << label.toStdString();
    }
    // The income axis groups its digits as the language does; no long run of digits.
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items()) {
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) texts << t->toPlainText();
      if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << t->text();
    }
    const QRegularExpression grouped("^\\d{1,3}(" + QRegularExpression::escape(c.group) + "\\d{3})+$");
    const QRegularExpression ungrouped("^\\d{5,}$");
    bool any_grouped = false;
    for (const QString& t : texts) {
      any_grouped = any_grouped || grouped.match(t).hasMatch();
      EXPECT_FALSE(ungrouped.match(t).hasMatch()) << c.lang << " " << t.toStdString();
    }
    EXPECT_TRUE(any_grouped) << c.lang << ": " << texts.join("|").toStdString();
  }
}

// ---------------------------------------------------------------- sizes that follow the content

TEST_F(SmallScreenTest, DilemmaAndCrisisAreAsTallAsTheirContent) {
  mv::Player p("ANNA", "#FA4C29", true);
  p.money = -700;
  mv::WeeklyDecision decision;
  decision.text = "Kurze Frage.";
  decision.options = {{"Ja", mv::Json::object()}, {"Nein", mv::Json::object()}};
  mv::DilemmaDialog dilemma(decision);
  mv::CrisisDialog crisis(p);
  for (QDialog* d : std::initializer_list<QDialog*>{&dilemma, &crisis}) {
    d->show();
    QCoreApplication::processEvents();
    QLayout* lay = d->layout();
    const int needed = lay->hasHeightForWidth() ? lay->totalHeightForWidth(d->width()) : lay->totalSizeHint().height();
    EXPECT_LE(d->height(), needed + 2) << d->objectName().toStdString();
    d->hide();
  }
}

TEST_F(SmallScreenTest, SettingsCatalogBoxKeepsItsLinesIn1280x800) {
  mv::MorvaneApp w;
  give_game(w);
  w.set_bars_visible(true);
  w.resize(1280, 800);
  w.show();
  w.switch_tab("settings", true);
  QCoreApplication::processEvents();
  QWidget* box = w.stack()->currentWidget()->findChild<QWidget*>("settings_catalog");
  ASSERT_NE(box, nullptr);
  const QList<QLabel*> labels = box->findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  for (QLabel* l : labels) {
    const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
    EXPECT_GE(l->height(), needed) << l->text().toStdString();
  }
}

// ---------------------------------------------------------------- names and saves

TEST_F(SmallScreenTest, ALongNameIsBoundWhereItIsTypedAndEverySaveStillWorks) {
  const QString long_name(130, QChar(0x00FC));  // 130 "ü": 260 bytes
  mv::SetupDialog setup;
  setup.name_input->setText(long_name);
  setup.start_btn->click();
  ASSERT_TRUE(setup.result_data.has_value());
  EXPECT_EQ(mv::qs(setup.result_data->name), QString(40, QChar(0x00FC)));

  mv::MorvaneApp w;
  give_game(w);
  w.current_player()->name = mv::ss(long_name);  // a name from an older game, unbound
  const std::string name = mv::default_save_name_for(w.services());
  EXPECT_LE(mv::qs(name).size(), 40);
  EXPECT_EQ(mv::qs(mv::qs(name).toStdString()), mv::qs(name));  // whole characters only
  EXPECT_NO_THROW(mv::save_game(*w.gs(), w.calendar(), name));

  // A save that fails says why in full, in the open dialog.
  const QString reason = QString("Fehler: ") + QString(40, 'x') + " " + QString(60, 'y') + " " + QString(80, 'z');
  mv::SaveDialog* shown = nullptr;
  mv::SaveDialog dlg("Testa_W1", {}, [&](const std::string&, bool) {
    shown->show_failure(reason);
    return false;
  });
  shown = &dlg;
  dlg.show();
  dlg.save_btn->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.warn_lbl->text(), reason);
  EXPECT_GE(dlg.warn_lbl->height(), dlg.warn_lbl->heightForWidth(dlg.warn_lbl->width()));
  EXPECT_TRUE(inside(dlg.warn_lbl, &dlg));
}

TEST_F(SmallScreenTest, ASaveDeletedMeanwhileIsSaidToBeGoneAndLeavesTheList) {
  mv::MorvaneApp w;
  give_game(w);
  const std::string kept = mv::save_game(*w.gs(), w.calendar(), "Behalten");
  const std::string gone = mv::save_game(*w.gs(), w.calendar(), "Weg");
  std::vector<QString> reports;
  mv::LoadDialog dlg(mv::list_saves(), [&](const QString& text, mv::Tone) { reports.push_back(text); });
  ASSERT_EQ(dlg.shown.size(), 2u);
  ASSERT_TRUE(QFile::remove(mv::qs(gone)));  // another copy of the game, a file manager
  for (size_t i = 0; i < dlg.shown.size(); ++i)
    if (dlg.shown[i].path == gone) dlg.load_btns[i]->click();
  EXPECT_FALSE(dlg.chosen.has_value());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], mv::qs(mv::load_failure_text(gone, mv::SaveFault::Missing)));
  ASSERT_EQ(dlg.shown.size(), 1u);
  EXPECT_EQ(dlg.shown[0].path, kept);

  // Loading it from elsewhere says the same, never "damaged" or "could not be read".
  QString said;
  mv::set_modal_runner([&](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) said = box->text();
    d.reject();
    return d.result();
  });
  EXPECT_FALSE(mv::load_save_file(w.services(), gone));
  EXPECT_EQ(said, mv::qs(mv::load_failure_text(gone, mv::SaveFault::Missing)));
  EXPECT_NE(said, mv::qs(mv::load_failure_text(gone, mv::SaveFault::Unreadable)));
}

}  // namespace
