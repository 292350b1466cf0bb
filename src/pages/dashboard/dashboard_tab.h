#pragma once
// The dashboard: the home page of a running game. A scene at the top (the club of
// the player's stage while a gig is booked, the studio otherwise), the key figures,
// a stay away from home with its weekly cost and the way back, the way to the next stage, skills and burnout, and a
// column of statistics. It only reads; the scene's video is the one thing with a life of its own: paused when the page
// goes, it is handed on to the next dashboard of the window.
#include <QPointer>

#include "pages/page_base.h"
#include "systems/career/dashboard.h"

class QLabel;
class QMediaPlayer;
class QVBoxLayout;
class QHBoxLayout;
class QGridLayout;

namespace mv {

class SceneVideoView;

class DashboardTab : public PageBase {
  Q_OBJECT
 public:
  explicit DashboardTab(const PageContext& ctx);
  // Pauses the video and keeps its player, with its sink, under the window for the next
  // dashboard, so no frame reaches the page that goes; a page without a window, or a
  // video that failed, stops it instead.
  ~DashboardTab() override;
  void build() override;

  // What stands in the scene frame now (for checks): a picture, a painted
  // placeholder, or the video area.
  const DashboardScene& scene() const { return scene_; }
  bool showing_video() const;
  bool showing_placeholder() const { return showing_placeholder_; }
  // The scene's player; made by the delayed start of a video (none before), or the one
  // the last dashboard of the window left, taken over at once.
  QMediaPlayer* media_player() const { return player_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* build_scene();
  QWidget* build_away(const DashboardAway& away);
  QWidget* build_figures();
  QWidget* build_progress();
  QWidget* build_skills();
  QWidget* build_stats();

  void show_picture(const QPixmap& pixmap, bool placeholder);
  void show_venue_placeholder();
  void play_video(const QString& path);
  void start_video();
  // Takes the video the last dashboard of this window left, when it shows the same
  // file; false when there is none.
  bool adopt_parked_video();
  // Pauses the video and keeps it under the window; false (nothing changed) without a
  // window other than the page, or when the video failed.
  bool park_video();
  // The video area over the scene's picture, hidden until the video has frames.
  void add_video_view();
  void watch_player();

  DashboardScene scene_;
  bool showing_placeholder_ = false;
  QString video_path_;
  QLabel* picture_ = nullptr;
  QGridLayout* scene_grid_ = nullptr;
  SceneVideoView* video_ = nullptr;
  QMediaPlayer* player_ = nullptr;
};

}  // namespace mv
