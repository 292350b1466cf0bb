// Pictures of the editor's studio pictures and venue videos page in German and
// English, with some of the player's own files in place.
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <memory>

#include "base/lang.h"
#include "base/paths.h"
#include "editor/assets_page.h"
#include "editor/editor_kit.h"
#include "editor/editor_pages.h"
#include "shot_support.h"
#include "systems/editor/asset_slots.h"
#include "ui_support.h"

namespace {

class EditorAssetsShots : public mvtest::UiTest {};

TEST_F(EditorAssetsShots, BothLanguages) {
  const QString dir = mvtest::shot_folder();
  QDir().mkpath(dir);
  const std::string own = mv::user_assets_dir();
  QDir().mkpath(QString::fromStdString(own));
  QImage img(700, 230, QImage::Format_RGB32);
  img.fill(QColor("#203050"));
  img.save(QString::fromStdString(own + "/studio_1.png"));
  write_text(own + "/venue_3.mp4", std::string(16 * 1048576, 'x'));  // not a video: no thumbnail
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    std::unique_ptr<mv::editor::EditorPage> page(mv::editor::assets_page());
    page->setStyleSheet(mv::editor::editor_style_sheet());
    page->resize(1180, 760);
    page->show();
    // Let the thumbnails come in before the picture is taken.
    for (int i = 0; i < 200; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto* assets = dynamic_cast<mv::editor::AssetsPage*>(page.get());
    ASSERT_NE(assets, nullptr);
    // The scaled pictures come from a background job: wait for it, not a count of turns.
    const QDeadlineTimer deadline(60000);
    while (assets->pictures_pending() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(assets->pictures_pending()) << lang;
    page->grab().save(dir + "/" + lang + "_editor_assets.png");
  }
  mv::load_language("de");
}

}  // namespace
