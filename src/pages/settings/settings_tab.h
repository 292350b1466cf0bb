#pragma once
// The settings page (tab id "settings"): background-music volume, mute and library mix,
// the interface language, the state of the music catalog and a few facts about the
// program and the game. The rules live in systems/settings_rules; the page lays out,
// calls them and shows what they changed.
#include "pages/page_base.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;

namespace mv {

class SettingsTab : public PageBase {
  Q_OBJECT
 public:
  explicit SettingsTab(const PageContext& ctx);
  void build() override;

  // The controls, for tests.
  QSlider* volume_slider = nullptr;
  QLabel* volume_value = nullptr;
  QPushButton* mute_btn = nullptr;
  QPushButton* library_btn = nullptr;
  QLabel* library_hint = nullptr;
  QComboBox* language_box = nullptr;
  QFrame* catalog_frame = nullptr;

 private:
  void on_slider(int value);
  void on_mute();
  void on_library();
  void on_language(int index);
  void show_muted(bool muted);
  void show_library(size_t tracks);

  // Set while the mute button moves the slider, so the move is not taken as the
  // player's own.
  bool moving_slider_ = false;
};

}  // namespace mv
