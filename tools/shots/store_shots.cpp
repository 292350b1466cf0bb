// Pictures of the record store in German and English: the scan hint without a
// catalog, and a catalog's first page with covers, records without one and a record
// too dear.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "base/json_io.h"
#include "base/lang.h"
#include "data/player.h"
#include "shot_support.h"
#include "systems/music/catalog.h"
#include "ui/qstr.h"

namespace {

// Photographs the store twice per language in the same window, first without a catalog and then
// with a generated one. The catalog lives both in a file and in a cache in memory, and the test
// keeps the two in step: it clears both before the window opens, then writes the file and loads it
// before opening the page again. The records are computed from their index, so both languages show
// the same stock.
class StoreShots : public mvtest::ShotTest {
 protected:
  // Covers in a few colours with a ring, as Base64 PNG.
  static std::string cover(int i) {
    QImage img(240, 240, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 47) % 360, 160, 120));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 20, 20));
    // The ring takes the hue opposite the background: cover 5 has 235 behind and 415, wrapped to
    // 55, on the ring.
    p.setPen(QPen(QColor::fromHsv((i * 47 + 180) % 360, 200, 230), 10));
    p.drawEllipse(QPoint(120, 120), 90, 90);
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png.toBase64().toStdString();
  }
  static void write_catalog() {
    const char* styles[] = {"Techno", "Deep House", "Minimal Techno", "Acid Techno", "Dub Techno"};
    mv::Json list = mv::Json::array();
    for (int i = 0; i < 80; ++i) {
      // Values follow from the index: record 13 gets the key 2A, 133 bpm and a hype of 0.69.
      mv::Json e{{"title", "Nachtschicht " + std::to_string(i)},
                 {"artist", "Kollektiv " + std::to_string(i % 17)},
                 {"label", "Tiefgarage Records"},
                 {"catno", "TG" + std::to_string(100 + i)},
                 {"year", std::to_string(1995 + i % 30)},
                 {"style", styles[i % 5]},
                 {"want", i * 137},
                 {"hype", (i * 13 % 100) / 100.0},
                 {"key", std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B")},
                 {"bpm", 120 + i % 14}};
      // Records 4, 13, 22 and so on cost 5000, far above the 800 the test gives the player. The
      // others cost 1.99, 2.99 or 3.99.
      e["price"] = i % 9 == 4 ? 5000.0 : 1.99 + i % 3;
      // Records 3, 7, 11 and so on stay without a cover.
      if (i % 4 != 3) e["cover_b64"] = cover(i);
      list.push_back(e);
    }
    // A failed ASSERT returns from this function only, so the test itself would carry on.
    ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(),
                                    mv::Json{{"scanned_at", "2026-03-01"}, {"total_found", 80}, {"entries", list}}));
  }
};

TEST_F(StoreShots, HintAndFirstPageInBothLanguages) {
  const QString dir = shots_dir();
  for (const char* lang : {"de", "en"}) {
    // Both are needed: without them the second language would start with the catalog left by the
    // first.
    mv::forget_catalog_cache();
    std::remove(mv::CATALOG_PATH().c_str());
    mv::MorvaneApp w;
    open_window(w, lang);
    w.current_player()->money = 800;
    w.update_topbar();
    const QString tag = QString(lang) + "_";
    w.switch_tab("store", true);
    run_for(30);
    save_shot(&w, dir, tag + "store_no_catalog");

    write_catalog();
    mv::load_catalog();
    w.switch_tab("store", true);
    run_for(60);
    save_shot(&w, dir, tag + "store");
  }
  mv::load_language("de");
}

}  // namespace
