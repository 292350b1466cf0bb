#include "pages/world_map/world_map_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <memory>
#include <utility>

#include "base/background_job.h"
#include "base/console.h"
#include "base/paths.h"
#include "systems/world/world_map.h"
#include "ui/qstr.h"

namespace mv {

namespace {

// The shipped picture weighs about half a megabyte; a file far beyond that is not ours.
constexpr qint64 kMapFileMaxBytes = 64LL * 1024 * 1024;

// The picture's bytes as the image reader asks for them, refused once the decode is
// cancelled: the reader asks piece by piece while it decodes, so a cancel ends it soon.
class CancellableBuffer : public QBuffer {
 public:
  CancellableBuffer(QByteArray* bytes, const std::atomic<bool>* cancel) : QBuffer(bytes), cancel_(cancel) {}

 protected:
  qint64 readData(char* data, qint64 max) override {
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) return -1;
    return QBuffer::readData(data, max);
  }

 private:
  const std::atomic<bool>* cancel_;
};

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// The decode of one run. It belongs to the application object, not to a page: a page
// closed while the picture loads only drops its wish for it, and the picture stays for
// the next visit. When the application ends first, the job is cancelled and waited for.
class MapDecode : public QObject {
 public:
  MapDecode(const QString& path, std::function<void(MapPictures)> done) : QObject(QCoreApplication::instance()) {
    job_ = std::make_unique<BackgroundJob<MapPictures>>(
        this, [path](JobControl& c) { return decode_map_pictures(path, &c.cancel_flag()); }, nullptr,
        [this, done = std::move(done)](JobOutcome<MapPictures> out) {
          // The job is let go once this report of its own has returned.
          std::shared_ptr<BackgroundJob<MapPictures>> finished(std::move(job_));
          QTimer::singleShot(0, this, [this, finished] { deleteLater(); });
          MapPictures pictures = out.value ? std::move(*out.value) : MapPictures{};
          if (!out.error.empty()) pictures.error = qs(out.error);
          done(std::move(pictures));
        });
  }

 private:
  std::unique_ptr<BackgroundJob<MapPictures>> job_;
};

}  // namespace

MapPictures decode_map_pictures(const QString& path, const std::atomic<bool>* cancel) {
  MapPictures out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    out.error = file.errorString();
    return out;
  }
  if (file.size() > kMapFileMaxBytes) {
    out.error = QStringLiteral("file too large");
    return out;
  }
  QByteArray bytes = file.read(kMapFileMaxBytes);
  CancellableBuffer buffer(&bytes, cancel);
  buffer.open(QIODevice::ReadOnly);
  // Read within the image reader's allocation limit: the picture needs 46 MB.
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (cancelled(cancel)) {
    out.error = QStringLiteral("cancelled");
    return out;
  }
  if (image.isNull()) {
    out.error = reader.errorString();
    return out;
  }
  out.source = image.convertToFormat(QImage::Format_RGB32);
  // The small zooms paint from a copy of half the size, averaged once, rather than
  // sampling every fourth pixel of the whole picture.
  out.half = out.source.scaled(out.source.width() / 2, out.source.height() / 2, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
  return out;
}

WorldMapPicture& WorldMapPicture::instance() {
  static WorldMapPicture picture;
  return picture;
}

void WorldMapPicture::prepare() {
  if (state_ != State::NotStarted) return;
  state_ = State::Loading;
  decode_ = new MapDecode(qs(asset_path("world_map.png")),
                          [](MapPictures pictures) { WorldMapPicture::instance().take(std::move(pictures)); });
}

void WorldMapPicture::take(MapPictures pictures) {
  decode_ = nullptr;
  if (pictures.source.isNull()) {
    console_line(log_pages(), "[WorldMap] map not readable: " + pictures.error.toStdString());
    state_ = State::Missing;
  } else {
    source_ = std::move(pictures.source);
    half_ = std::move(pictures.half);
    state_ = State::Ready;
  }
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  for (Waiting& w : waiting)
    if (w.context) w.done();
}

void WorldMapPicture::when_known(QObject* context, std::function<void()> done) {
  if (state_ == State::Ready || state_ == State::Missing) {
    done();
    return;
  }
  waiting_.push_back({context, std::move(done)});
  prepare();
}

void WorldMapPicture::draw(QPainter& p, const QRect& target, const Zoom& zoom) const {
  if (!ready()) return;
  const MapPos size = map_size(zoom);
  const QImage& base = zoom.hundredths() <= 50 ? half_ : source_;
  if (base.width() == size.x && base.height() == size.y) {
    p.drawImage(target.topLeft(), base, target);
    return;
  }
  const double fx = static_cast<double>(base.width()) / size.x;
  const double fy = static_cast<double>(base.height()) / size.y;
  const QRectF from(target.x() * fx, target.y() * fy, target.width() * fx, target.height() * fy);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(QRectF(target), base, from);
  p.restore();
}

qint64 WorldMapPicture::bytes_held() const { return source_.sizeInBytes() + half_.sizeInBytes(); }

void WorldMapPicture::forget() {
  // Deleting the decode cancels its job and waits for it; its report never arrives.
  delete decode_.data();
  decode_ = nullptr;
  waiting_.clear();
  source_ = QImage();
  half_ = QImage();
  state_ = State::NotStarted;
}

}  // namespace mv
