/*
 * Loads the menu's background pictures and draws them scaled to cover a page. Frames are decoded
 * once on a worker thread, kept in one process-wide store and handed to callbacks as a shared
 * list; the still picture is loaded on the calling thread. ScaledFrames takes either as its
 * source, then scales and darkens each frame the first time it is drawn at a page size.
 */
#include "app/menu_frames.h"

#include <QDir>
#include <QFutureWatcher>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "app/pictures.h"
#include "base/paths.h"

namespace mv {

namespace {

// The guarded pointer turns null when the context is destroyed, and its callback is then skipped.
struct Pending {
  std::string folder;
  QPointer<QObject> context;
  std::function<void(FrameList)> done;
};

// No lock guards this: the worker only returns a vector, and the finished handler fills the store
// on the thread that owns the watcher.
struct FrameStore {
  std::string folder;  // the folder the frames came from
  FrameList frames;    // set once decoded
  bool loading = false;
  std::vector<Pending> waiting;
  bool still_loaded = false;
  std::string still_path;
  QImage still;
};

FrameStore& store() {
  static FrameStore s;
  return s;
}

std::string frames_folder() { return asset_path("bg_frames"); }

}  // namespace

// Name order is the frame order. Unreadable pictures are skipped, so an index need not match a
// file's position; a missing folder gives an empty list.
std::vector<QImage> decode_frame_folder(const std::string& folder) {
  std::vector<QImage> out;
  QDir dir(QString::fromStdString(folder));
  if (!dir.exists()) return out;
  const QStringList names = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (!name.endsWith(".jpg")) continue;
    QImage img = load_picture_checked(dir.filePath(name));
    if (img.isNull()) continue;
    // Three bytes a pixel: the whole loop stays in memory for the run.
    out.push_back(img.convertToFormat(QImage::Format_RGB888));
  }
  return out;
}

void request_menu_frames(QObject* context, std::function<void(FrameList)> done) {
  FrameStore& s = store();
  const std::string folder = frames_folder();
  // A finished decode that found nothing still leaves a non-null list, so it is not repeated. The
  // callback runs here before the function returns.
  if (s.frames && s.folder == folder) {
    done(s.frames);
    return;
  }
  s.waiting.push_back({folder, context, std::move(done)});
  if (s.loading) return;  // the decode in flight answers, or starts the next one
  s.loading = true;
  auto* watcher = new QFutureWatcher<std::vector<QImage>>;
  QObject::connect(watcher, &QFutureWatcher<std::vector<QImage>>::finished, watcher, [watcher, folder] {
    FrameStore& st = store();
    st.folder = folder;
    st.frames = std::make_shared<const std::vector<QImage>>(watcher->result());
    st.loading = false;
    watcher->deleteLater();
    // Swapped out first, because a request made inside the loop may append to the store's list.
    // With loading already false, a waiter for another folder starts its own decode.
    std::vector<Pending> waiting;
    waiting.swap(st.waiting);
    for (Pending& p : waiting) {
      if (!p.context) continue;
      if (p.folder == folder)
        p.done(st.frames);
      else
        request_menu_frames(p.context, std::move(p.done));  // the assets moved meanwhile (tests)
    }
  });
  watcher->setFuture(QtConcurrent::run([folder] { return decode_frame_folder(folder); }));
}

const QImage& menu_still_background() {
  FrameStore& s = store();
  const std::string path = asset_path("startscreen_bg.jpg");
  // A failed load is remembered too: the null image is returned until the path changes or the
  // pictures are reset.
  if (!s.still_loaded || s.still_path != path) {
    s.still_loaded = true;
    s.still_path = path;
    s.still = load_picture_checked(QString::fromStdString(path));
  }
  return s.still;
}

void reset_menu_pictures() {
  FrameStore& s = store();
  s.folder.clear();
  s.frames.reset();
  s.still_loaded = false;
  s.still = QImage();
}

// ---------------------------------------------------------------- ScaledFrames

void ScaledFrames::set_source(FrameList frames, int overlay_alpha) {
  frames_ = std::move(frames);
  alpha_ = overlay_alpha;
  cache_.clear();
  size_ = QSize();
}

void ScaledFrames::set_still(const QImage& still, int overlay_alpha) {
  set_source(std::make_shared<const std::vector<QImage>>(std::vector<QImage>{still}), overlay_alpha);
}

void ScaledFrames::clear() { set_source(nullptr, alpha_); }

const QPixmap& ScaledFrames::scaled(int index, QSize page) {
  // A new source resets the size, so this also sizes the cache for its frame count.
  if (page != size_) {
    size_ = page;
    cache_.assign(frames_->size(), QPixmap());
  }
  QPixmap& slot = cache_[static_cast<size_t>(index)];
  if (slot.isNull()) {
    const QImage& src = (*frames_)[static_cast<size_t>(index)];
    const QRect cover = bg_cover_rect(src.size(), page);
    QSize target = cover.size();
    // Every frame of the loop ends up cached; keep the whole set within the budget.
    const qint64 bytes = qint64(target.width()) * target.height() * 4 * qint64(frames_->size());
    // Both sides shrink by the square root: at four times the budget k is 0.5, which leaves a
    // quarter of the pixels.
    if (bytes > kBudgetBytes) {
      const double k = std::sqrt(double(kBudgetBytes) / double(bytes));
      target = QSize(std::max(1, int(target.width() * k)), std::max(1, int(target.height() * k)));
    }
    QImage img =
        src.convertToFormat(QImage::Format_RGB32).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
      QPainter p(&img);
      // The darkening is baked into the cached pixmap, so a new alpha has to come through
      // set_source, which empties the cache.
      p.fillRect(img.rect(), QColor(0, 0, 0, alpha_));
    }
    slot = QPixmap::fromImage(std::move(img));
    ++scale_count_;
  }
  return slot;
}

void ScaledFrames::draw(QPainter& p, int index, QSize page) {
  if (empty() || page.isEmpty()) return;
  index = std::clamp(index, 0, count() - 1);
  const QRect cover = bg_cover_rect((*frames_)[static_cast<size_t>(index)].size(), page);
  const QPixmap& pix = scaled(index, page);
  // A pixmap reduced for the budget is stretched back over the full cover rectangle.
  if (pix.size() == cover.size())
    p.drawPixmap(cover.topLeft(), pix);
  else
    p.drawPixmap(cover, pix);
}

}  // namespace mv
