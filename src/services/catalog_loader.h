#pragma once
// The music catalog read on a background job, once per change of its file, before a
// reader on the interface thread needs it. A catalog of ten thousand entries takes
// seconds to parse on a slow machine: parsed where it was first needed (the first
// load of a game, the editor's first page) it held the window that long. The start
// menu begins the read; whoever needs the catalog meanwhile (the menu's hint, the
// background music, the record store, a load, the editor) joins the read still
// running instead of parsing the file again on the interface thread.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mv {

template <class>
class BackgroundJob;

class CatalogLoader : public QObject {
 public:
  // The one loader; it belongs to the application object, so a page or dialog that
  // goes while the catalog is read does not hold up the read (which cannot stop
  // halfway) and the next reader finds the catalog parsed.
  static CatalogLoader& instance();
  ~CatalogLoader() override;

  // Starts the read unless the catalog is at hand or being read.
  void start();
  // `done` runs on the interface thread once the catalog is at hand (soon after the
  // call when it already is), unless `receiver` is gone by then.
  void request(QObject* receiver, std::function<void()> done);
  // Returns once the catalog is at hand, at once when it is. Meanwhile every event
  // but the player's input runs: the window paints and its animations go on, and
  // nothing new starts. `waiting` runs first when there is a wait (a dialog says that
  // the catalog loads).
  void wait_until_ready(const std::function<void()>& waiting = {});
  // Whether a read is running.
  bool reading() const { return job_ != nullptr; }

 private:
  using QObject::QObject;
  void read_done();
  std::unique_ptr<BackgroundJob<bool>> job_;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

}  // namespace mv
