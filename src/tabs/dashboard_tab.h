#pragma once
// The dashboard: the home page of a running game. A scene at the top (the club of
// the player's stage while a gig is booked, the studio otherwise), the key figures,
// the way to the next stage, skills and burnout, and a column of statistics. It only
// reads; the scene's video is the one thing with a life of its own and ends with it.
#include <QPointer>

#include "systems/dashboard.h"
#include "tabs/page_base.h"

class QLabel;
class QMediaPlayer;
class QVideoWidget;
class QAudioOutput;
class QVBoxLayout;
class QHBoxLayout;
class QGridLayout;

namespace mv {

class DashboardTab : public PageBase {
  Q_OBJECT
 public:
  explicit DashboardTab(const PageContext& ctx);
  // Stops the video before the page and its player go, so no frame reaches a
  // deleted output.
  ~DashboardTab() override;
  void build() override;

  // What stands in the scene frame now (for checks): a picture, a painted
  // placeholder, or the video area.
  const DashboardScene& scene() const { return scene_; }
  bool showing_video() const;
  bool showing_placeholder() const { return showing_placeholder_; }
  // The scene's player; made by the delayed start of a video, none before.
  QMediaPlayer* media_player() const { return player_; }

 private:
  QWidget* build_scene();
  QWidget* build_figures();
  QWidget* build_progress();
  QWidget* build_skills();
  QWidget* build_stats();

  void show_picture(const QPixmap& pixmap, bool placeholder);
  void show_venue_placeholder();
  void play_video(const QString& path);
  void start_video();

  DashboardScene scene_;
  bool showing_placeholder_ = false;
  QString video_path_;
  QLabel* picture_ = nullptr;
  QGridLayout* scene_grid_ = nullptr;
  QVideoWidget* video_ = nullptr;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
};

}  // namespace mv
