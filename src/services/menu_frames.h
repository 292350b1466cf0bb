#pragma once
// The start menu's background pictures. The animation frames are decoded once per run,
// off the interface thread, and shared by every menu page; each page scales a frame at
// most once per page size (the dark overlay already drawn in), so a frame tick only
// copies a ready picture.
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mv {

// Every "*.jpg" of the folder in name order that decodes (size-checked). Runs anywhere;
// stops early, with the pictures decoded so far, once `cancel` is set.
std::vector<QImage> decode_frame_folder(const std::string& folder, const std::atomic<bool>* cancel = nullptr);

using FrameList = std::shared_ptr<const std::vector<QImage>>;

// The decoded frames of `assets/bg_frames`, once per run. Calls `done` on the interface
// thread with the frames (an empty list when none decode) unless `context` is gone by
// then; immediately when they are already decoded.
void request_menu_frames(QObject* context, std::function<void(FrameList)> done);
// The still background `assets/startscreen_bg.jpg`, decoded once per run; null when
// missing or unreadable.
const QImage& menu_still_background();
// Forgets what was decoded (tests point the assets elsewhere); a decode still running is
// cancelled, and the pages waiting for it get no answer.
void reset_menu_pictures();

// Scaled copies of a list of pictures for one page size: each picture covers the page
// (aspect kept, centred, overflow cut evenly), with black at `overlay_alpha` drawn over
// it. A picture is scaled when first asked for at a size and kept until the size
// changes. The copies share a memory budget: above it they are made smaller and drawn
// stretched to the page.
class ScaledFrames {
 public:
  static constexpr qint64 kBudgetBytes = 128LL * 1024 * 1024;

  void set_source(FrameList frames, int overlay_alpha);
  void set_still(const QImage& still, int overlay_alpha);
  void clear();
  bool empty() const { return !frames_ || frames_->empty(); }
  int count() const { return frames_ ? static_cast<int>(frames_->size()) : 0; }
  // Draws picture `index` to cover a page of `page` size.
  void draw(class QPainter& p, int index, QSize page);
  // How many scalings this object has made (for checks of the cache).
  int scale_count() const { return scale_count_; }

 private:
  const QPixmap& scaled(int index, QSize page);
  FrameList frames_;
  int alpha_ = 130;
  QSize size_;
  std::vector<QPixmap> cache_;
  int scale_count_ = 0;
};

// The widgets that sit still over an animated background, kept as pictures: every
// frame of the background paints the widgets over it again, and a widget watched here
// is then copied from its picture instead of drawing its style sheet's box and text
// anew. A widget is drawn into its picture once per look: its size, text, picture,
// hover, press, focus, check and enabled state and its style properties; a change of
// style, font or palette draws it again. A widget in a new look paints as usual once;
// its picture is drawn right after. Only widgets without children are watched.
class StillWidgetPictures : public QObject {
 public:
  explicit StillWidgetPictures(QObject* parent = nullptr) : QObject(parent) {}
  void watch(class QWidget* widget);
  // How many times a watched widget has been drawn into its picture (for checks).
  int draw_count() const { return draw_count_; }

 protected:
  bool eventFilter(QObject* watched, class QEvent* event) override;

 private:
  struct Picture {
    QString look;
    QPixmap pixmap;
  };
  void draw_picture(class QWidget* widget);
  std::unordered_map<const QObject*, Picture> pictures_;
  std::unordered_set<const QObject*> pending_;
  bool drawing_ = false;
  int draw_count_ = 0;
};

}  // namespace mv
