#pragma once
// The editor's page of studio pictures and venue videos: one card per slot with its
// preview, import, delete and, for videos, a preview player and the ffmpeg converter.
// The player's files go to the user's own assets folder; conversions and thumbnails
// run as child processes off the interface thread.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/background_job.h"
#include "editor/editor_kit.h"
#include "systems/editor/asset_slots.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace mv::editor {

class CardTitle;

class AssetsPage : public EditorPage {
 public:
  AssetsPage();
  ~AssetsPage() override;
  void stop_work() override;

  // What the buttons do once a file is chosen (the tests call them directly).
  void import_picture_from(int slot, const QString& path);
  void import_video_from(int slot, const QString& path);
  // Starts converting `source` into the slot; false when refused (no converter, the
  // slot already converting).
  bool start_conversion(int slot, const QString& source);
  void cancel_conversion(int slot);
  // Opens the preview of the slot's video; where Qt Multimedia has no back end to play
  // through, the card says so instead.
  void preview_video(int slot);
  // Asks first, then removes the player's file of the slot.
  void delete_own_file(int slot);

  bool converting(int slot) const;
  bool thumbnail_pending(int slot) const;
  // True while the pictures' scaled copies are still being made after the build.
  bool pictures_pending() const;
  // The picture the card's preview shows (none while it waits or has none).
  QPixmap preview_picture(int slot) const;
  QString status_text(int slot) const;
  QString info_text(int slot) const;
  bool card_marked_present(int slot) const;
  bool has_delete_button(int slot) const;
  bool has_convert_button(int slot) const;

 protected:
  // The page is filled when it is first polished, that is once it stands in the
  // editor's frame (filled before, all its widgets were styled again on the move);
  // the public calls above fill it first when it is not yet.
  bool event(QEvent* e) override;

 private:
  void build();

  struct Card {
    const AssetSlot* slot = nullptr;
    QFrame* frame = nullptr;
    CardTitle* title = nullptr;
    QLabel* preview = nullptr;  // the picture, or the video's thumbnail
    QLabel* info = nullptr;     // videos only
    QLabel* status = nullptr;
    QPushButton* preview_btn = nullptr;
    QPushButton* convert_btn = nullptr;
    QPushButton* cancel_btn = nullptr;  // made with the first conversion
    QHBoxLayout* buttons = nullptr;
    QPushButton* delete_btn = nullptr;
    QTimer* dots = nullptr;
    int dot = 0;
    int percent = -1;
    bool present = false;
    bool awaiting_picture = false;  // its scaled copy comes with the pictures' job
    std::unique_ptr<BackgroundJob<ConvertOutcome>> conversion;
    std::unique_ptr<BackgroundJob<std::optional<std::string>>> thumbnail;
  };

  QWidget* build_card(QWidget* list, int index);
  void set_present(Card& c, bool present);
  void show_picture(Card& c);
  void show_scaled(Card& c, const QImage& scaled);
  void start_pictures();
  void refresh_video(Card& c);
  void start_thumbnail(Card& c);
  void set_status(Card& c, const QString& text, Tone tone);
  void conversion_done(int index, const JobOutcome<ConvertOutcome>& out);
  std::string own_path(const Card& c) const;
  std::string shown_path(const Card& c) const;

  std::optional<Converter> converter_;
  std::vector<std::unique_ptr<Card>> cards_;
  // The pictures' previews scaled off the interface thread, one job for all cards.
  std::unique_ptr<BackgroundJob<std::vector<QImage>>> pictures_;
  bool built_ = false;
};

}  // namespace mv::editor
