#include "pages/dashboard/scene_video.h"

#include <QPainter>
#include <QVideoSink>
#include <algorithm>

namespace mv {

namespace {

// One pixel from video levels (luma 16..235, chroma 16..240 around 128, BT.601).
QRgb rgb_from_yuv(int y, int u, int v) {
  const int c = (y - 16) * 298;
  const int d = u - 128, e = v - 128;
  const auto cut = [](int x) { return std::clamp((x + 128) >> 8, 0, 255); };
  return qRgb(cut(c + 409 * e), cut(c - 100 * d - 208 * e), cut(c + 516 * d));
}

// Samples a planar or semi-planar 4:2:0 frame at `size` (each pixel from its nearest
// source pixel): the work follows the size shown, not the video's.
QImage sample_yuv420(const QVideoFrame& f, QSize size) {
  const QVideoFrameFormat::PixelFormat fmt = f.pixelFormat();
  const bool semi = fmt == QVideoFrameFormat::Format_NV12 || fmt == QVideoFrameFormat::Format_NV21;
  const bool swap = fmt == QVideoFrameFormat::Format_YV12 || fmt == QVideoFrameFormat::Format_NV21;
  const uchar* luma = f.bits(0);
  const uchar* first = f.bits(1);
  const uchar* second = semi ? first + 1 : f.bits(2);
  const int luma_stride = f.bytesPerLine(0), first_stride = f.bytesPerLine(1);
  const int second_stride = semi ? first_stride : f.bytesPerLine(2);
  const int step = semi ? 2 : 1;
  const int sw = f.width(), sh = f.height();
  QImage out(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    const int sy = static_cast<int>(static_cast<qint64>(y) * sh / size.height());
    const uchar* yl = luma + static_cast<qsizetype>(sy) * luma_stride;
    const uchar* al = first + static_cast<qsizetype>(sy / 2) * first_stride;
    const uchar* bl = second + static_cast<qsizetype>(sy / 2) * second_stride;
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int sx = static_cast<int>(static_cast<qint64>(x) * sw / size.width());
      const int a = al[(sx / 2) * step], b = bl[(sx / 2) * step];
      line[x] = swap ? rgb_from_yuv(yl[sx], b, a) : rgb_from_yuv(yl[sx], a, b);
    }
  }
  return out;
}

}  // namespace

QImage scene_frame_picture(const QVideoFrame& frame, QSize size) {
  if (!frame.isValid() || size.isEmpty()) return {};
  // Larger than the video (a scaled screen): sampled at the video's size, then
  // smoothed up, since repeated pixels show as steps.
  if (size.width() > frame.width() || size.height() > frame.height()) {
    const QImage own = scene_frame_picture(frame, frame.size().boundedTo(size));
    return own.isNull() ? own : own.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QVideoFrame f = frame;
  const QVideoFrameFormat::PixelFormat fmt = f.pixelFormat();
  const bool yuv420 = fmt == QVideoFrameFormat::Format_YUV420P || fmt == QVideoFrameFormat::Format_YV12 ||
                      fmt == QVideoFrameFormat::Format_NV12 || fmt == QVideoFrameFormat::Format_NV21;
  const QImage::Format image_format = QVideoFrameFormat::imageFormatFromPixelFormat(fmt);
  if ((yuv420 || image_format != QImage::Format_Invalid) && f.map(QVideoFrame::ReadOnly)) {
    QImage out;
    if (yuv420 && f.width() >= 2 && f.height() >= 2)
      out = sample_yuv420(f, size);
    else if (image_format != QImage::Format_Invalid)
      out = QImage(f.bits(0), f.width(), f.height(), f.bytesPerLine(0), image_format).scaled(size);
    f.unmap();
    if (!out.isNull()) return out;
  }
  // Any other format goes through the media framework's own conversion.
  return frame.toImage().scaled(size);
}

SceneVideoView::SceneVideoView(const QColor& ground, QWidget* parent) : QWidget(parent), ground_(ground) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SceneVideoView::follow(QVideoSink* sink) {
  if (sink_) disconnect(sink_, nullptr, this, nullptr);
  sink_ = sink;
  if (!sink) return;
  // The media framework may deliver frames from a thread of its own: the connection
  // hands them to this widget's thread.
  connect(sink, &QVideoSink::videoFrameChanged, this, &SceneVideoView::show_frame);
  show_frame(sink->videoFrame());
}

void SceneVideoView::show_frame(const QVideoFrame& frame) {
  if (!frame.isValid()) return;
  frame_ = frame;
  image_stale_ = true;
  update();
}

void SceneVideoView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ground_);
  if (!frame_.isValid()) return;
  const QSize shown = frame_.size().scaled(size(), Qt::KeepAspectRatio);
  // Sampled at the screen's pixels, so a sharp video stays sharp on a scaled screen.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(shown) * ratio).toSize();
  if (image_stale_ || image_.size() != pixels) {
    image_ = scene_frame_picture(frame_, pixels);
    image_.setDevicePixelRatio(ratio);
    image_stale_ = false;
  }
  if (image_.isNull()) return;
  p.drawImage(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), image_);
}

}  // namespace mv
