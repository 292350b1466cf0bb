#pragma once
// The screenshot driver's fixture: pictures of screens for looking at them, in German
// and English, written into the folder the driver was given. The shots are built like
// the widget tests (tests/ui), on their fixtures, so a picture shows what a test sees.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QString>
#include <functional>

#include "app/shell/morvane_app.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/booking_offer.h"
#include "late_career.h"
#include "shell_support.h"
#include "systems/gigs/calendar.h"

namespace mvtest {

// The folder the pictures go into (the driver's first argument), made.
QString shot_folder();
void set_shot_folder(const QString& dir);

class ShotTest : public ShellTest {
 protected:
  // Gives the window the late-career game (tests/late_career.h) and a fresh calendar.
  static void give_late_career(mv::MorvaneApp& w) {
    w.set_game(late_career_game(), std::make_unique<mv::GameCalendar>(1));
  }
  static QString shots_dir() { return shot_folder(); }
  // The window in `lang` with a new game (the generator seeded alike each time), its
  // bars shown, no tutorial, 1280 x 800.
  static void open_window(mv::MorvaneApp& w, const char* lang) {
    mv::load_language(lang);
    w.retranslate_shell();  // the window was made in the language before
    mv::rng().seed(11);
    give_game(w);
    w.set_bars_visible(true);
    w.tutorial().active = false;
    w.resize(1280, 800);
    w.show();
  }
  // Runs `shoot` once per language with a window opened in it (see open_window), the
  // folder and the language's prefix of the picture names ("de_"), then goes back to
  // German.
  static void in_both_languages(
      const std::function<void(mv::MorvaneApp& w, const char* lang, const QString& dir, const QString& tag)>& shoot) {
    const QString dir = shots_dir();
    for (const char* lang : {"de", "en"}) {
      mv::MorvaneApp w;
      open_window(w, lang);
      shoot(w, lang, dir, QString(lang) + "_");
    }
    mv::load_language("de");
  }
  // in_both_languages with the late-career game given to each window as it opens.
  static void late_career_in_both_languages(
      const std::function<void(mv::MorvaneApp& w, const char* lang, const QString& dir, const QString& tag)>& shoot) {
    in_both_languages([&](mv::MorvaneApp& w, const char* lang, const QString& dir, const QString& tag) {
      give_late_career(w);
      shoot(w, lang, dir, tag);
    });
  }
  // The window opened in German (see open_window) with the late-career game, for
  // pictures that switch the language of one window (each_language).
  static void open_late_career(mv::MorvaneApp& w) {
    open_window(w, "de");
    give_late_career(w);
  }
  // Runs `shoot` once per language in the one window: the language loaded, the bars
  // translated and the top bar brought up to date; `shoot` gets the prefix of the
  // picture names ("de_"). Then goes back to German.
  static void each_language(mv::MorvaneApp& w, const std::function<void(const QString& tag)>& shoot) {
    for (const char* lang : {"de", "en"}) {
      mv::load_language(lang);
      w.retranslate_shell();
      w.update_topbar();
      shoot(QString(lang) + "_");
    }
    mv::load_language("de");
  }
  // Shows the widget, lets its events run and saves it as `name`.png in `dir`.
  static void save_shot(QWidget* w, const QString& dir, const QString& name) {
    w->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(dir + "/" + name + ".png")) << name.toStdString();
  }
  // Clicks the first enabled button of that object name under `root`; false when none is.
  static bool click_first_enabled(QWidget* root, const char* name) {
    for (QPushButton* b : root->findChildren<QPushButton*>(name)) {
      if (!b->isEnabled()) continue;
      b->click();
      return true;
    }
    return false;
  }
  // A gig offer of a club in Berlin, Hamburg or London for the pictures, with a
  // travel cost when `travel` is not 0.
  static mv::BookingOffer shot_offer(const std::string& id, const std::string& venue, const std::string& city, int week,
                                     bool accepted, int64_t fee, int64_t travel) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = id;
    o.venue_name = venue;
    o.city_id = city;
    o.city_name = city == "hamburg" ? "Hamburg" : city == "london" ? "London" : "Berlin";
    o.week = week;
    o.accepted = accepted;
    o.fee = fee;
    o.ttl = 3;
    o.capacity = 400;
    o.needs_travel = city != "berlin";
    if (travel) o.travel_cost = travel;
    return o;
  }
};

}  // namespace mvtest
