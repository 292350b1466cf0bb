#include "services/menu_frames.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "base/background_job.h"
#include "base/paths.h"
#include "ui/pictures.h"

namespace mv {

namespace {

struct Pending {
  std::string folder;
  QPointer<QObject> context;
  std::function<void(FrameList)> done;
};

// The decode of one folder. It belongs to the application object, not to a menu page:
// a page that closes while the frames load only drops its own wish for them, and the
// frames stay for the next page. When the application ends first, the job is
// cancelled and waited for; nothing it reports then reaches anyone.
class FrameDecode : public QObject {
 public:
  FrameDecode(const std::string& folder, std::function<void(const std::string&, std::vector<QImage>)> done)
      : QObject(QCoreApplication::instance()) {
    job_ = std::make_unique<BackgroundJob<std::vector<QImage>>>(
        this, [folder](JobControl& c) { return decode_frame_folder(folder, &c.cancel_flag()); }, nullptr,
        [this, folder, done = std::move(done)](JobOutcome<std::vector<QImage>> out) {
          // The job is let go once this report of its own has returned.
          std::shared_ptr<BackgroundJob<std::vector<QImage>>> finished(std::move(job_));
          QTimer::singleShot(0, this, [this, finished] { deleteLater(); });
          done(folder, out.value ? std::move(*out.value) : std::vector<QImage>{});
        });
  }

 private:
  std::unique_ptr<BackgroundJob<std::vector<QImage>>> job_;
};

struct FrameStore {
  std::string folder;            // the folder the frames came from
  FrameList frames;              // set once decoded
  QPointer<FrameDecode> decode;  // the decode in flight, if any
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

std::vector<QImage> decode_frame_folder(const std::string& folder, const std::atomic<bool>* cancel) {
  std::vector<QImage> out;
  QDir dir(QString::fromStdString(folder));
  if (!dir.exists()) return out;
  const QStringList names = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    if (cancel && cancel->load(std::memory_order_relaxed)) break;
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
  if (s.frames && s.folder == folder) {
    done(s.frames);
    return;
  }
  s.waiting.push_back({folder, context, std::move(done)});
  if (s.decode) return;  // the decode in flight answers, or starts the next one
  s.decode = new FrameDecode(folder, [](const std::string& from, std::vector<QImage> images) {
    FrameStore& st = store();
    st.decode = nullptr;
    st.folder = from;
    st.frames = std::make_shared<const std::vector<QImage>>(std::move(images));
    std::vector<Pending> waiting;
    waiting.swap(st.waiting);
    for (Pending& p : waiting) {
      if (!p.context) continue;
      if (p.folder == from)
        p.done(st.frames);
      else
        request_menu_frames(p.context, std::move(p.done));  // the assets moved meanwhile (tests)
    }
  });
}

const QImage& menu_still_background() {
  FrameStore& s = store();
  const std::string path = asset_path("startscreen_bg.jpg");
  if (!s.still_loaded || s.still_path != path) {
    s.still_loaded = true;
    s.still_path = path;
    s.still = load_picture_checked(QString::fromStdString(path));
  }
  return s.still;
}

void reset_menu_pictures() {
  FrameStore& s = store();
  // A decode in flight is cancelled and waited for; the pages waiting for it go
  // without frames.
  delete s.decode.data();
  s.decode = nullptr;
  s.waiting.clear();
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
    if (bytes > kBudgetBytes) {
      const double k = std::sqrt(double(kBudgetBytes) / double(bytes));
      target = QSize(std::max(1, int(target.width() * k)), std::max(1, int(target.height() * k)));
    }
    QImage img =
        src.convertToFormat(QImage::Format_RGB32).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    {
      QPainter p(&img);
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
  if (pix.size() == cover.size())
    p.drawPixmap(cover.topLeft(), pix);
  else
    p.drawPixmap(cover, pix);
}

// ---------------------------------------------------------------- StillWidgetPictures

namespace {

// Everything a widget's look depends on: when this text changes, its picture is drawn again.
QString look_of(const QWidget* w) {
  QString look = QString("%1x%2@%3 h%4 f%5 e%6 a%7")
                     .arg(w->width())
                     .arg(w->height())
                     .arg(w->devicePixelRatioF())
                     .arg(w->underMouse())
                     .arg(w->hasFocus())
                     .arg(w->isEnabled())
                     .arg(w->isActiveWindow());
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    look += QString(" d%1 c%2 i%3 t").arg(b->isDown()).arg(b->isChecked()).arg(b->icon().cacheKey()) + b->text();
  else if (const auto* l = qobject_cast<const QLabel*>(w))
    look += QString(" p%1 t").arg(l->pixmap().cacheKey()) + l->text();
  for (const QByteArray& name : w->dynamicPropertyNames())
    look += ' ' + QString::fromLatin1(name) + '=' + w->property(name.constData()).toString();
  return look;
}

}  // namespace

void StillWidgetPictures::watch(QWidget* widget) {
  if (!widget || !widget->findChildren<QWidget*>().isEmpty()) return;
  widget->installEventFilter(this);
  connect(widget, &QObject::destroyed, this, [this](QObject* gone) { pictures_.erase(gone); });
}

bool StillWidgetPictures::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
      pictures_.erase(watched);
      return false;
    case QEvent::Paint:
      break;
    default:
      return false;
  }
  if (drawing_) return false;  // the widget paints itself into its picture
  auto* w = static_cast<QWidget*>(watched);
  const auto it = pictures_.find(watched);
  if (it != pictures_.end() && it->second.look == look_of(w)) {
    QPainter p(w);
    p.drawPixmap(0, 0, it->second.pixmap);
    return true;
  }
  // A new look paints as usual this time; its picture is drawn once the painting is
  // over, for the frames after it.
  if (pending_.insert(watched).second)
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(w), key = watched] {
      pending_.erase(key);
      if (target) draw_picture(target);
    });
  return false;
}

void StillWidgetPictures::draw_picture(QWidget* w) {
  const qreal ratio = w->devicePixelRatioF();
  QPixmap pixmap(w->size() * ratio);
  if (pixmap.isNull()) return;
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  drawing_ = true;
  w->render(&pixmap, QPoint(), QRegion(), QWidget::RenderFlags());
  drawing_ = false;
  pictures_[w] = {look_of(w), std::move(pixmap)};
  ++draw_count_;
}

}  // namespace mv
