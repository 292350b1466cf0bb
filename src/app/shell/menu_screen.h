#pragma once
// The start menu: the page the window shows whenever no game runs. A looping
// background animation, the logo and tagline, two language buttons, the eight menu
// buttons, the full-screen check box, the maker's line and the version; shortly after
// it shows, a hint for players without a music catalog. New game, load, highscores and
// quit go to the window as signals; the other buttons open their dialogs themselves.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/menu_frames.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mv {

// What the menu buttons of other parts of the program open, each with the page as the
// parent. Until a part is in the program its entry tells the player so in a message box.
struct MenuTargets {
  std::function<void(QWidget*)> open_music_scanner;
  std::function<void(QWidget*)> show_credits;
  std::function<void(QWidget*)> open_catalog_editor;
};
MenuTargets& menu_targets();

// The manual for a language: "en" prefers Game_Manual_EN.pdf, any other
// Spielanleitung.pdf; the other one when that is missing; "" when neither exists.
std::string manual_path_for(const std::string& lang);
// The flag pictures of the language buttons (48 x 32, drawn by the program).
QPixmap flag_pixmap(const std::string& code);
// The "s" of the saves line: the plural ending of the current language for more than
// one save ("e" in German), else empty.
std::string saves_plural_suffix(size_t count);

class MenuScreen : public QWidget {
  Q_OBJECT
 public:
  // `save_count`: the number of saves listed when the window built the page.
  explicit MenuScreen(size_t save_count = 0, QWidget* parent = nullptr);
  ~MenuScreen() override;

  static constexpr int kFrameMs = 67;
  static constexpr int kHintDelayMs = 1200;
  static constexpr int kResizeRepaintMs = 30;

  // The saves line: "menu_saves_count" for one save or more, hidden without saves
  // (the load dialog sets it again after deleting).
  void set_save_count(size_t count);
  // Stops the animation and drops the frames; the page then paints its still
  // background or plain BG.
  void stop_bg_video();
  // Relabels after a language change: the language buttons, the eight menu buttons and
  // the tagline. The logo text, the saves line and the check box keep their text.
  void _rebuild_menu();
  // Opens the manual of the current language with the desktop's opener, without waiting
  // for it; says where the manual lies when the opener cannot start or fails.
  void _open_manual();
  // Shows the catalog hint unless it was switched off or a catalog with entries exists.
  void _maybe_show_catalog_hint();
  // Loads the frames (or the still background) and starts the animation.
  void _load_frames();
  // Runs the animation's timer while the page is shown in the active window, else stops it.
  void sync_animation();
  // A click on a language button.
  void _switch_language(const std::string& code);

  size_t _save_count = 0;
  FrameList _bg_frames;
  int _frame_idx = 0;
  QImage _bg_pixmap;  // the still background when there are no frames
  QTimer* _anim_timer = nullptr;
  QPushButton* _flag_de = nullptr;
  QPushButton* _flag_en = nullptr;
  std::vector<std::pair<QPushButton*, const char*>> _menu_btns;
  QLabel* _tagline_lbl = nullptr;
  QLabel* _saves_lbl = nullptr;
  QCheckBox* _fs_cb = nullptr;
  ScaledFrames _scaled;
  StillWidgetPictures* _still_pictures = nullptr;

 signals:
  void sig_new_game();
  void sig_load_game();
  void sig_highscores();
  void sig_quit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The animation runs only while the page is shown in the active window: a menu left
  // open behind another program costs no processor time.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The parts of the page, top to bottom.
  void add_title_block(QVBoxLayout* lay);
  void add_language_buttons(QVBoxLayout* lay);
  void add_menu_column(QVBoxLayout* lay);
  void add_maker_and_version(QVBoxLayout* lay);
  void style_flags(bool rebuilt);
  void on_fullscreen_toggled(bool checked);
  // After the background changed: paints it, without the plain ground under a picture.
  void cover_with_pictures();
  bool hint_open_ = false;
  bool hint_waits_ = false;  // asked the catalog's background read for the hint
};

}  // namespace mv
