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
#include "shell_support.h"

namespace mvtest {

// The folder the pictures go into (the driver's first argument), made.
QString shot_folder();
void set_shot_folder(const QString& dir);

class ShotTest : public ShellTest {
 protected:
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
