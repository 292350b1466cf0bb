#pragma once
// The dashboard's video area: paints the frames a media player hands to its video sink,
// scaled into the area keeping their aspect ratio, on the scene's ground. It is a plain
// widget inside the page: a video widget would need a window of its own, and with it
// every widget around it up to the main window, which costs each later page switch
// round trips to the window system.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace mv {

// A video frame as a picture of `size`: frames of the common 4:2:0 formats are sampled
// there directly (each pixel from its nearest source pixel, video levels, BT.601), frames
// in a picture format are copied and scaled, others converted by the media framework;
// a size larger than the frame's is smoothed up from the frame's own. Null for an
// invalid frame or an empty size.
QImage scene_frame_picture(const QVideoFrame& frame, QSize size);

class SceneVideoView : public QWidget {
  Q_OBJECT
 public:
  explicit SceneVideoView(const QColor& ground, QWidget* parent = nullptr);
  // Shows the frames `sink` delivers from now on, starting with the one it holds; none
  // stops following.
  void follow(QVideoSink* sink);
  void show_frame(const QVideoFrame& frame);
  bool has_frame() const { return frame_.isValid(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor ground_;
  QPointer<QVideoSink> sink_;
  QVideoFrame frame_;
  QImage image_;  // the frame as a picture of the size shown, made at its first paint
  bool image_stale_ = false;
};

}  // namespace mv
