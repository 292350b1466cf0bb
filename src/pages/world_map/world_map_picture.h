#pragma once
// The world map's picture: decoded once per run, off the interface thread, and painted
// only where the view shows it, scaled into place from the decoded picture (or from
// its half-size copy at the small zooms), so that no zoom builds a picture of the
// whole map: at zoom 4 that would be 19200 × 9600 pixels, 740 MB.
//
// Decoding the 4800 × 2400 picture and halving it takes a quarter second on a fast
// machine and seconds on a busy one, so the program starts it on a background job as
// soon as its window shows (`prepare`); the player cannot reach the map before it is
// done. A map opened sooner shows its page at once, with the cities on the plain
// ground and a note, and paints the picture when it arrives.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

class QPainter;

namespace mv {

class Zoom;

// The pictures the map paints from: the picture as shipped and its half-size copy.
struct MapPictures {
  QImage source;
  QImage half;
  QString error;  // why the picture could not be read; empty when it was
};

// Reads the picture at `path` and makes its half-size copy. Runs on any thread; stops
// early, with an error and no picture, once `cancel` is set.
MapPictures decode_map_pictures(const QString& path, const std::atomic<bool>* cancel = nullptr);

// The decoded map picture of the run (about 58 MB with its half-size copy).
class WorldMapPicture {
 public:
  enum class State { NotStarted, Loading, Ready, Missing };

  static WorldMapPicture& instance();

  // Starts the decode on a background job unless it ran or runs already. The job
  // belongs to the application object: the application going first cancels it and
  // waits for its end.
  void prepare();
  // Runs `done` on the interface thread once the picture is ready or known to be
  // missing, unless `context` is gone by then; at once when that is known already.
  // Starts the decode when it has not started.
  void when_known(QObject* context, std::function<void()> done);

  State state() const { return state_; }
  bool ready() const { return state_ == State::Ready; }
  // Paints the part `target` of the map at `zoom` (map pixels at that zoom); only when ready.
  void draw(QPainter& p, const QRect& target, const Zoom& zoom) const;
  // Bytes the decoded pictures hold now.
  qint64 bytes_held() const;

  // Forgets the pictures, as at the start of a run (the benchmarks time a first
  // visit): a decode under way is cancelled and waited for, and whoever waited for it
  // is not told.
  void forget();

 private:
  struct Waiting {
    QPointer<QObject> context;
    std::function<void()> done;
  };
  void take(MapPictures pictures);

  State state_ = State::NotStarted;
  QImage source_;
  QImage half_;
  QPointer<QObject> decode_;  // the decode under way, a child of the application object
  std::vector<Waiting> waiting_;
};

}  // namespace mv
