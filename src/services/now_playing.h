#pragma once
// What the background music shows about the song it plays: the song's facts read
// from its tags, and the small popup in the lower right corner of the main window
// that announces a new song and fades out by itself.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTimer;

namespace mv {

struct NowPlayingInfo {
  QString title;
  QString artist;              // may be empty
  QString genre;               // style or genre, may be empty
  QString cover_b64;           // Base64 of an 80 x 80 PNG, empty for none
  QString source = "library";  // "asset" or "library"
  bool empty() const { return title.isEmpty() && artist.isEmpty() && genre.isEmpty() && cover_b64.isEmpty(); }
};

// A song's facts: title (file name without extension when the tags give none),
// artist, style (else genre) and the embedded cover scaled to 80 x 80. Never fails:
// what cannot be read stays at its default, with one console line.
NowPlayingInfo read_track_meta(const QString& path);

// The popup. Built on the window, it places itself above the footer, shows for 4 s
// and fades out over 1 s (interface delays), then deletes itself.
class NowPlayingPopup : public QFrame {
  Q_OBJECT
 public:
  inline static constexpr int kWidth = 360;
  inline static constexpr int kShowMs = 4000;
  inline static constexpr int kFadeMs = 1000;

  // Shown at once, unless a modal dialog is open: then it stays hidden and goes.
  NowPlayingPopup(const NowPlayingInfo& info, QWidget* window, int footer_height);
  // Stops the timer and the fade, hides the popup and deletes it later.
  void dismiss();
  // Places the popup at the window's lower right, above the footer, never higher than
  // 40 px from the top.
  void reposition(int footer_height);

  QPushButton* skip_btn = nullptr;
  QPushButton* close_btn = nullptr;
  QLabel* title_lbl = nullptr;
  QLabel* artist_lbl = nullptr;
  QLabel* genre_lbl = nullptr;
  QLabel* cover_lbl = nullptr;
  QGraphicsOpacityEffect* opacity = nullptr;

 signals:
  void skip_requested();

 private:
  void start_fade();
  QTimer* delay_ = nullptr;
  QPropertyAnimation* anim_ = nullptr;
};

}  // namespace mv
