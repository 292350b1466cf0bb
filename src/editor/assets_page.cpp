/*
 * Builds the editor page with one card per asset slot, pictures on the left and videos on the
 * right, where files are imported, previewed, converted and deleted. The cards are made at the
 * first polish, so methods called from outside run ensurePolished before they touch cards_.
 * Decoding pictures, making thumbnails and converting videos run as background jobs; their reports
 * come back to the page and update the card. After a file changes, the card is read again from
 * disk through shown_path, and its mark, preview and status follow from that. stop_work ends the
 * jobs before the cards go.
 */
#include "editor/assets_page.h"

#include <QAudioOutput>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "base/console.h"
#include "base/paths.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "services/audio_backend.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv::editor {

namespace {

constexpr int THUMB_W = 120, THUMB_H = 68;
// The picture is 4 px lower than its area, which leaves 2 px above and below it, enough for the 1
// px border.
constexpr int PICTURE_AREA_H = 80, PICTURE_H = 76;

QString picture_filter() { return tq("ed_asset_filter_pictures") + " (*.png *.jpg *.jpeg *.webp *.bmp)"; }
QString video_filter() { return tq("ed_asset_filter_videos") + " (*.mp4 *.mov *.MP4 *.MOV *.avi *.mkv *.m4v)"; }

// The rules of the cards and their texts, set once on the frame that holds them: a
// style sheet of its own per widget made the first build slow.
QString cards_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  const QString f = editor_font_family();
  // The first arg call takes nine values for %1 to %9, and the second fills %10. Qt reads the two
  // digits together, so %10 is not taken for %1 followed by a zero.
  QString sheet = QString(
                      "QSplitter::handle { background-color: %1; }"
                      "QFrame#asset_card { background-color: %2; border: 1px solid %3; border-radius: 4px; }"
                      "QFrame#asset_card[present=\"true\"] { border-color: %4; }"
                      "QLabel#asset_studio, QLabel#asset_venue { font-size: 14px; font-weight: bold; font-family: '%5';"
                      " background: transparent; }"
                      "QLabel#asset_studio { color: %6; } QLabel#asset_venue { color: %7; }"
                      "QLabel#asset_header, QLabel#asset_desc { color: %8; font-size: 10px; font-family: '%5';"
                      " background: transparent; }"
                      "QWidget#asset_title { background: transparent; }"
                      "QLabel#asset_preview { background-color: %10; border: 1px solid %1; color: %9; }"
                      "QLabel#asset_info { color: %9; font-size: 10px; font-family: '%5'; background-color: %10;"
                      " padding: 2px 6px; }")
                      .arg(c.BORDER, pal.PANEL, c.GRAY2, pal.GREEN, f, pal.ORANGE, pal.CYAN, c.GRAY2, c.GRAY3)
                      .arg(pal.BG);
  return sheet;
}

// Sets a property the page's rules select on; a widget already styled is styled again.
void set_look(QWidget* w, const char* property, const QVariant& value) {
  // Styling a widget again is costly, so an unchanged value ends here. A property that was never
  // set differs from false, so the first call goes through.
  if (w->property(property) == value) return;
  w->setProperty(property, value);
  // A widget that has not been polished yet meets the new value at its first polish and needs
  // nothing more.
  if (!w->testAttribute(Qt::WA_WState_Polished)) return;
  // Rules that select on a property are matched when the widget is polished; without this round
  // the old border would stay after the property has changed.
  w->style()->unpolish(w);
  w->style()->polish(w);
  w->update();
}

}  // namespace

// A card's title line: the slot's name behind its mark (green while a file is there) at
// the left, the file's name at the right; painted as one widget instead of two labels.
class CardTitle : public QWidget {
 public:
  CardTitle(const QString& file, QWidget* parent) : QWidget(parent), file_(file) {
    setObjectName("asset_title");
    title_font_.setFamily(editor_font_family());
    title_font_.setPixelSize(11);
    title_font_.setBold(true);
    file_font_.setFamily(editor_font_family());
    file_font_.setPixelSize(10);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  void set_title(const QString& text, bool present) {
    text_ = text;
    present_ = present;
    // The text is part of the size hint, so the layout has to ask for it again; the repaint is
    // needed as well because the mark's colour can change while the size stays the same.
    updateGeometry();
    update();
  }
  QSize sizeHint() const override {
    const QFontMetrics tm(title_font_), fm(file_font_);
    return QSize(tm.horizontalAdvance(text_) + kGap + fm.horizontalAdvance(file_), std::max(tm.height(), fm.height()));
  }
  // With the minimum equal to the hint, the layout keeps room for both texts and the gap instead
  // of pressing them into each other.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const EditorShades& c = editor_shades();
    const Palette& pal = editor_palette();
    QPainter p(this);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    // The file's name gets its full width at the right and the title takes what is left: at a
    // width of 300 with a name of 90, the title has 300 - 90 - 12 = 198 px.
    const int file_w = QFontMetrics(file_font_).horizontalAdvance(file_);
    p.setFont(file_font_);
    p.setPen(QColor(c.BORDER));
    p.drawText(QRect(width() - file_w, 0, file_w, height()), flags | Qt::AlignRight, file_);
    p.setFont(title_font_);
    p.setPen(QColor(present_ ? pal.GREEN : c.GRAY3));
    p.drawText(QRect(0, 0, width() - file_w - kGap, height()), flags | Qt::AlignLeft, text_);
  }

 private:
  static constexpr int kGap = 12;
  QString file_, text_;
  QFont title_font_, file_font_;
  bool present_ = false;
};

namespace {

QLabel* plain(QLabel* l) {
  // Left to itself a label guesses from its content whether it holds rich text; this shows any
  // markup characters as they stand.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The picture decoded straight at the preview's height; none when it cannot be read or
// is larger than a picture slot takes. Safe off the interface thread.
QImage scaled_picture(const std::string& path) {
  QImageReader reader(qs(path));
  // The size is asked for before any pixels are decoded, so an oversized picture is turned away
  // without filling memory. A file the reader cannot handle gives an invalid size and ends here
  // too.
  const QSize size = reader.size();
  if (!size.isValid() || size.height() <= 0 || size.width() > PICTURE_MAX_SIDE || size.height() > PICTURE_MAX_SIDE)
    return {};
  // The width follows the height in whole numbers: 1920 x 1080 becomes 1920 * 76 / 1080 = 135
  // wide. A very narrow picture, say 10 x 1000, would come out at 0, so at least 1 px is kept.
  reader.setScaledSize(QSize(std::max(1, size.width() * PICTURE_H / size.height()), PICTURE_H));
  return reader.read();
}

int64_t file_size(const std::string& path) { return QFileInfo(qs(path)).size(); }

// The preview dialog: the video muted and looping, play/pause and close.
void open_video_preview(QWidget* parent, const QString& path) {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  const QFileInfo info(path);
  // The dialog lives on the stack and exec() blocks until it closes, so the lambdas below may hold
  // plain pointers to its children.
  QDialog dlg(parent);
  dlg.setWindowTitle(tq("ed_video_preview_title", {{"file", ss(info.fileName())}}));
  dlg.setFixedSize(720, 340);
  dlg.setStyleSheet(QString("QDialog { background-color: %1; }").arg(pal.BG2) + editor_kit_rules());
  auto* lay = new QVBoxLayout(&dlg);
  auto* video = new QVideoWidget;
  video->setFixedSize(700, 230);
  video->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
  video->setStyleSheet(QString("background-color: %1; border: 1px solid %2;").arg(c.VIDEO_BG, c.BORDER));
  lay->addWidget(video);
  auto* player = new QMediaPlayer(&dlg);
  auto* audio = new QAudioOutput(&dlg);
  audio->setVolume(0.0);
  player->setAudioOutput(audio);
  player->setVideoOutput(video);
  player->setSource(QUrl::fromLocalFile(path));
  QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [player](QMediaPlayer::MediaStatus s) {
    // Other status changes, such as loading and buffering, pass through here too; just the end of
    // the video starts it over from the beginning.
    if (s != QMediaPlayer::EndOfMedia) return;
    player->setPosition(0);
    player->play();
  });
  auto* row = new QHBoxLayout;
  auto* toggle = editor_button(Tone::Cyan, tq("ed_pause_btn"));
  toggle->setFixedWidth(110);
  QObject::connect(toggle, &QPushButton::clicked, &dlg, [player, toggle] {
    // The button's text names what the next click does, not the present state. It starts as pause
    // because play() is called before the dialog opens.
    if (player->playbackState() == QMediaPlayer::PlayingState) {
      player->pause();
      toggle->setText(tq("ed_asset_play_btn"));
    } else {
      player->play();
      toggle->setText(tq("ed_pause_btn"));
    }
  });
  row->addWidget(toggle);
  row->addWidget(
      editor_text(tq("ed_asset_preview_line", {{"file", ss(info.fileName())}, {"size", size_mb_text(info.size())}}),
                  kit::TextStyle::Caption, Tone::Gray3),
      1);
  auto* close = editor_button(Tone::Gray3, tq("ed_close_btn"));
  close->setFixedWidth(110);
  QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
  row->addWidget(close);
  lay->addLayout(row);
  player->play();
  dlg.exec();
  // Playback ends while the player, its outputs and the video widget all still exist; they are
  // destroyed as children of the dialog when this function returns.
  player->stop();
}

}  // namespace

AssetsPage::AssetsPage() = default;

bool AssetsPage::event(QEvent* e) {
  // The page is built before the base class handles the event. Polish comes at the first show or
  // through ensurePolished, so a page that is never opened costs nothing, and the flag keeps a
  // later polish from building it again.
  if (e->type() == QEvent::Polish && !built_) build();
  return EditorPage::event(e);
}

void AssetsPage::build() {
  // Set before the work, so a polish event that arrives during the build cannot start a second
  // one.
  built_ = true;
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // Looked up once for the banner, the convert buttons, the thumbnails and the question at import.
  // start_conversion looks again for itself.
  converter_ = find_converter();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(8, 8, 8, 8);

  // Whether videos can be converted here.
  auto* banner = new QFrame;
  banner->setObjectName("asset_banner");
  auto* banner_lay = new QHBoxLayout(banner);
  banner_lay->setContentsMargins(10, 6, 10, 6);
  if (converter_) {
    banner->setStyleSheet(
        QString("QFrame#asset_banner { background-color: %1; border: 1px solid %2; }").arg(pal.OK_BG, c.FOUND_EDGE));
    banner_lay->addWidget(
        editor_text(tq("ed_asset_ffmpeg_found", {{"source", t(converter_->label_key)}, {"path", converter_->path}}),
                    kit::TextStyle::Small, Tone::Green));
  } else {
    banner->setStyleSheet(QString("QFrame#asset_banner { background-color: %1; border: 1px solid %2; }")
                              .arg(pal.ERROR_BG, c.MISSING_EDGE));
    banner_lay->addWidget(editor_text(tq("ed_asset_ffmpeg_missing"), kit::TextStyle::Small, Tone::Orange));
  }
  root->addWidget(banner);

  // Built from the top down: each widget is made inside the frame it stays in, so its
  // look is worked out once rather than again for every frame it moves into.
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setHandleWidth(2);
  split->setStyleSheet(cards_sheet());
  root->addWidget(split, 1);
  const auto& slots_table = asset_slots();
  // The slot table is walked twice, first for the pictures and then for the videos. A card's index
  // is its place in the table, yet it is also used to find the card in cards_, which fills in
  // build order. The two agree only while the table lists all pictures before the videos.
  for (int half = 0; half < 2; ++half) {
    auto* side = new QWidget(split);
    split->addWidget(side);
    auto* side_lay = new QVBoxLayout(side);
    side_lay->setContentsMargins(4, 0, 4, 0);
    side_lay->addWidget(half == 0 ? named_label(side, tq("ed_asset_studio_heading"), "asset_studio")
                                  : named_label(side, tq("ed_asset_venue_heading"), "asset_venue"));
    auto* header = named_label(side, tq(half == 0 ? "asset_header_studio" : "asset_header_venue"), "asset_header");
    header->setWordWrap(true);
    side_lay->addWidget(header);
    auto* scroll = new QScrollArea(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    side_lay->addWidget(scroll, 1);
    auto* list = new QWidget;
    scroll->setWidget(list);
    auto* list_lay = new QVBoxLayout(list);
    list_lay->setContentsMargins(0, 0, 6, 0);
    list_lay->setSpacing(8);
    for (int i = 0; i < static_cast<int>(slots_table.size()); ++i) {
      const bool picture = slots_table[static_cast<size_t>(i)].kind == AssetKind::Picture;
      // The first half keeps pictures and the second half keeps the rest, so each slot lands in
      // exactly one list.
      if (picture != (half == 0)) continue;
      list_lay->addWidget(build_card(list, i));
    }
    // The stretch takes the spare height, so a few cards stay at the top with their own heights.
    list_lay->addStretch(1);
  }
  split->setSizes({500, 500});

  // The pictures and the thumbnails come after the page stands; their jobs report back
  // on their own.
  start_pictures();
  for (auto& card : cards_)
    if (card->slot->kind == AssetKind::Video && card->present) start_thumbnail(*card);
}

// The jobs' callbacks hold pointers to this page and its cards, so the jobs must be gone before
// the members are destroyed.
AssetsPage::~AssetsPage() { stop_work(); }

void AssetsPage::stop_work() {
  // Each job's end cancels it, kills its child and waits for it; the conversion
  // removes its temporary file, the thumbnail never leaves one.
  pictures_.reset();
  for (auto& card : cards_) {
    // The timer belongs to the card's frame and would otherwise go on ticking until the frame is
    // destroyed.
    if (card->dots) card->dots->stop();
    card->conversion.reset();
    card->thumbnail.reset();
  }
}

// Names the place of the player's own file whether or not a file is there; conversions write to
// this path.
std::string AssetsPage::own_path(const Card& c) const { return user_asset_path(c.slot->file, user_assets_dir()); }

// Empty when there is no file to show, which callers take as a card without an asset.
std::string AssetsPage::shown_path(const Card& c) const {
  return shown_asset_path(c.slot->file, user_assets_dir(), assets_dir());
}

QWidget* AssetsPage::build_card(QWidget* list, int index) {
  // The card is held by pointer so that its address stays the same while cards_ grows and the box
  // moves. The thumbnail job, the dots timer and the conversion's progress report all keep that
  // address.
  auto card = std::make_unique<Card>();
  Card& k = *card;
  k.slot = &asset_slots()[static_cast<size_t>(index)];
  const bool video = k.slot->kind == AssetKind::Video;
  const bool own = QFileInfo(qs(own_path(k))).isFile();

  k.frame = new QFrame(list);
  k.frame->setObjectName("asset_card");
  auto* lay = new QVBoxLayout(k.frame);
  lay->setContentsMargins(10, 8, 10, 8);
  lay->setSpacing(5);

  auto* title_row = new QHBoxLayout;
  lay->addLayout(title_row);
  // The title's own text is still empty here; set_present fills it in once the card knows whether
  // a file is there.
  k.title = new CardTitle(qs(k.slot->file) + (own ? "  · " + tq("ed_asset_own_file") : QString()), k.frame);
  title_row->addWidget(k.title, 1);

  k.preview = named_label(k.frame, {}, "asset_preview");
  k.preview->setAlignment(Qt::AlignCenter);
  if (video) {
    auto* row = new QHBoxLayout;
    lay->addLayout(row);
    k.preview->setFixedSize(THUMB_W, THUMB_H);
    row->addWidget(k.preview);
    k.info = plain(named_label(k.frame, {}, "asset_info"));
    k.info->setFixedHeight(THUMB_H);
    row->addWidget(k.info, 1);
  } else {
    k.preview->setFixedHeight(PICTURE_AREA_H);
    lay->addWidget(k.preview);
  }

  // Its lines are broken in the text already; unwrapped, a layout pass does not lay
  // the text out again for every width it tries.
  auto* desc = named_label(k.frame, tq(k.slot->desc_key), "asset_desc");
  lay->addWidget(desc);

  auto* buttons = new QHBoxLayout;
  lay->addLayout(buttons);
  if (video) {
    auto* import = editor_button(Tone::Cyan, tq("ed_btn_vid_import"));
    import->setParent(k.frame);
    import->setFixedWidth(160);
    // The handler keeps the index and looks the card up when the button is clicked. A cancelled
    // file dialog returns an empty path and changes nothing.
    connect(import, &QPushButton::clicked, this, [this, index] {
      const QString path = QFileDialog::getOpenFileName(this, tq("ed_asset_pick_video"), QString(), video_filter());
      if (!path.isEmpty()) import_video_from(index, path);
    });
    buttons->addWidget(import);
    k.preview_btn = editor_button(Tone::Gray3, tq("ed_btn_preview"));
    k.preview_btn->setParent(k.frame);
    k.preview_btn->setFixedWidth(110);
    connect(k.preview_btn, &QPushButton::clicked, this, [this, index] { preview_video(index); });
    buttons->addWidget(k.preview_btn);
    // Without a converter the convert button is never made, so later code has to check the pointer
    // before using it.
    if (converter_) {
      k.convert_btn = editor_button(Tone::Orange, tq("ed_btn_convert"));
      k.convert_btn->setParent(k.frame);
      k.convert_btn->setFixedWidth(140);
      connect(k.convert_btn, &QPushButton::clicked, this, [this, index] {
        Card& card = *cards_[static_cast<size_t>(index)];
        // A card with no video to show refuses here, before the file dialog opens.
        if (shown_path(card).empty()) {
          set_status(card, tq("asset_no_video_err"), Tone::Red);
          return;
        }
        const QString src = QFileDialog::getOpenFileName(this, tq("ed_asset_pick_source"), QString(), video_filter());
        if (!src.isEmpty()) start_conversion(index, src);
      });
      // The layout is kept so that start_conversion can put the cancel button right behind this
      // one.
      buttons->addWidget(k.convert_btn);
      // The cancel button comes with the first conversion.
      k.buttons = buttons;
    }
  } else {
    auto* import = editor_button(Tone::Cyan, tq("ed_btn_img_import"));
    import->setParent(k.frame);
    import->setFixedWidth(160);
    connect(import, &QPushButton::clicked, this, [this, index] {
      const QString path = QFileDialog::getOpenFileName(this, tq("ed_asset_pick_picture"), QString(), picture_filter());
      if (!path.isEmpty()) import_picture_from(index, path);
    });
    buttons->addWidget(import);
  }
  // Only the player's own file can go; the shipped one stays.
  if (own) {
    k.delete_btn = editor_button(Tone::Red, "🗑");
    k.delete_btn->setParent(k.frame);
    k.delete_btn->setFixedWidth(36);
    k.delete_btn->setToolTip(tq("ed_asset_delete_tip"));
    connect(k.delete_btn, &QPushButton::clicked, this, [this, index] { delete_own_file(index); });
    buttons->addWidget(k.delete_btn);
  }
  buttons->addStretch(1);
  k.status = editor_text({}, kit::TextStyle::Caption, Tone::Cyan);
  k.status->setParent(k.frame);
  k.status->setObjectName("asset_status");
  k.status->setWordWrap(true);
  lay->addWidget(k.status);

  // This comes last because refresh_video writes to the info label, the preview button and the
  // title, which must all exist by then.
  if (video) {
    refresh_video(k);
  } else {
    // The picture itself comes with the pictures' job once the page stands.
    set_present(k, !shown_path(k).empty());
    // The flag marks the card for start_pictures and stays set until its picture is shown, whether
    // by that job or by an import or a deletion that came first.
    if (k.present) {
      k.awaiting_picture = true;
    } else {
      k.preview->setText(tq("asset_no_image"));
    }
  }
  QFrame* frame = k.frame;
  cards_.push_back(std::move(card));
  return frame;
}

void AssetsPage::set_present(Card& k, bool present) {
  k.present = present;
  // The sheet's rule for present="true" matches this boolean as text and turns the border green.
  set_look(k.frame, "present", present);
  k.title->set_title((present ? "✓" : "○") + QString("  ") + tq(k.slot->title_key), present);
}

// Used after an import or a deletion: it decodes on the interface thread, unlike the first filling
// of the page, so the new picture is there when the method returns.
void AssetsPage::show_picture(Card& k) {
  const std::string path = shown_path(k);
  set_present(k, !path.empty());
  // Clearing the flag makes a pictures job that is still running skip this card; otherwise it
  // would put the older picture back.
  k.awaiting_picture = false;
  k.preview->setPixmap({});
  if (path.empty()) {
    k.preview->setText(tq("asset_no_image"));
    return;
  }
  show_scaled(k, scaled_picture(path));
}

void AssetsPage::show_scaled(Card& k, const QImage& scaled) {
  // A null image stands for a file that could not be read, was too large, or was not reached
  // before the job was cancelled.
  if (scaled.isNull()) {
    k.preview->setText(tq("preview_unavailable"));
    return;
  }
  // The order matters: setting a label's text drops its picture, so the pixmap has to come second.
  k.preview->setText({});
  k.preview->setPixmap(QPixmap::fromImage(scaled));
}

void AssetsPage::start_pictures() {
  // The two lists run side by side: paths[n] is the file for the card waiting[n]. The paths are
  // worked out here and copied into the job, so the worker never touches a card.
  std::vector<int> waiting;
  std::vector<std::string> paths;
  for (size_t i = 0; i < cards_.size(); ++i) {
    Card& k = *cards_[i];
    if (!k.awaiting_picture) continue;
    waiting.push_back(static_cast<int>(i));
    paths.push_back(shown_path(k));
  }
  if (waiting.empty()) return;
  pictures_ = std::make_unique<BackgroundJob<std::vector<QImage>>>(
      this,
      [paths](JobControl& ctl) {
        // An unreadable picture still adds a null image, which keeps the results in step with the
        // waiting cards. A cancelled job returns a shorter list.
        std::vector<QImage> out;
        for (const std::string& path : paths) {
          if (ctl.cancelled()) break;
          out.push_back(scaled_picture(path));
        }
        return out;
      },
      nullptr,
      [this, waiting](JobOutcome<std::vector<QImage>> out) {
        for (size_t n = 0; n < waiting.size(); ++n) {
          Card& k = *cards_[static_cast<size_t>(waiting[n])];
          // A picture imported or deleted meanwhile has been shown already.
          if (!k.awaiting_picture) continue;
          k.awaiting_picture = false;
          // Cards beyond the end of a shortened list, or all of them after a failed job, get a
          // null image and so the text for a missing preview.
          show_scaled(k, out.ok() && n < out.value->size() ? (*out.value)[n] : QImage());
        }
        // The job cannot be destroyed inside its own report, so it is let go from the event loop
        // after the report has returned.
        QTimer::singleShot(0, this, [this] {
          if (pictures_ && pictures_->delivered()) pictures_.reset();
        });
      });
}

// Brings the mark, the info text and the preview button in line with the file on disk and empties
// the preview. It does not fetch a thumbnail; callers start one afterwards when a video is there.
void AssetsPage::refresh_video(Card& k) {
  const std::string path = shown_path(k);
  const bool present = !path.empty();
  set_present(k, present);
  k.preview->setPixmap({});
  k.preview_btn->setEnabled(present);
  set_button_tone(k.preview_btn, present ? Tone::Cyan : Tone::Gray3);
  if (!present) {
    k.info->setText(tq("asset_no_video"));
    k.preview->setText("○");
    return;
  }
  const int64_t bytes = file_size(path);
  // Three lines: that a file is there, its size, and a verdict on that size.
  k.info->setText(tq("asset_available") + "\n" + tq("ed_asset_size_with_unit", {{"size", size_text(bytes)}}) + "\n" +
                  tq(video_size_verdict_key(bytes)));
  k.preview->setText({});
}

void AssetsPage::start_thumbnail(Card& k) {
  // Thumbnails are made by the converter program, so without it the preview says what is needed
  // and no job starts.
  if (!converter_) {
    k.preview->setText(tq("ffmpeg_needed"));
    return;
  }
  // Both paths are copied for the worker, which then needs neither the page nor the card.
  const std::string ffmpeg = converter_->path, video = shown_path(k);
  Card* card = &k;
  // Assigning the new job destroys an earlier one for the same card, which ends it, so a thumbnail
  // of the replaced video cannot arrive late.
  k.thumbnail = std::make_unique<BackgroundJob<std::optional<std::string>>>(
      this, [ffmpeg, video](JobControl& ctl) { return run_thumbnail(ffmpeg, video, ctl.cancel_flag()); }, nullptr,
      [this, card](JobOutcome<std::optional<std::string>> out) {
        QImage img;
        // There are two layers to pass: the job must have succeeded, and the optional inside must
        // hold the picture's bytes. Bytes that do not decode leave the image null, so all failures
        // end in the same placeholder.
        if (out.ok() && *out.value) img = QImage::fromData(QByteArray::fromStdString(**out.value));
        if (img.isNull()) {
          card->preview->setPixmap({});
          card->preview->setText("▶");
          const EditorShades& c = editor_shades();
          const Palette& pal = editor_palette();
          card->preview->setStyleSheet(QString("QLabel { background-color: %1; border: 1px solid %2; color: %3; }")
                                           .arg(pal.BG, c.BORDER, c.NO_THUMB));
        } else {
          card->preview->setText({});
          card->preview->setPixmap(QPixmap::fromImage(img));
        }
        // The job is done; let it go once this report returns.
        QTimer::singleShot(0, this, [card] {
          // The card may have been given a newer job meanwhile; that one has not delivered yet and
          // is left alone.
          if (card->thumbnail && card->thumbnail->delivered()) card->thumbnail.reset();
        });
      });
}

void AssetsPage::set_status(Card& k, const QString& text, Tone tone) {
  k.status->setText(text);
  set_editor_text_look(k.status, kit::TextStyle::Caption, tone);
}

void AssetsPage::preview_video(int slot) {
  // Builds the cards if the page has not been shown yet; with cards_ still empty, at() would
  // throw. The same call opens the other methods that take a slot for this reason.
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  const std::string path = shown_path(k);
  if (path.empty()) return;
  // Qt ends the whole program when a media player is made without a back end.
  if (!media_backend_available()) {
    console_line(log_editor(), "[Editor] no preview of " + k.slot->file + ": no multimedia back end");
    set_status(k, tq("ed_asset_preview_no_backend"), Tone::Yellow);
    return;
  }
  open_video_preview(this, qs(path));
}

void AssetsPage::import_picture_from(int slot, const QString& path) {
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  // A failed import returns before the card is touched, so it goes on showing what it had.
  const AssetOpResult r = import_picture(ss(path), *k.slot, user_assets_dir());
  if (!r.ok) {
    console_line(log_editor(), "[Editor] picture import failed: " + r.error);
    tell(this, QMessageBox::Warning, tq("ed_dlg_error"), qs(r.error));
    return;
  }
  show_picture(k);
  tell(this, QMessageBox::Information, tq("ed_asset_imported_title"),
       tq("ed_asset_imported_text", {{"file", k.slot->file}}));
}

void AssetsPage::import_video_from(int slot, const QString& path) {
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  // The size of the chosen file, read before anything is copied; it decides on the question and
  // appears in the final status.
  const int64_t bytes = QFileInfo(path).size();
  // Saying no to the question is not a cancel: the code goes on and copies the file as it is.
  if (asks_to_convert(bytes, converter_.has_value())) {
    if (ask_yes_no(this, tq("ed_asset_convert_q_title"),
                   tq("ed_asset_convert_q_text", {{"size", size_mb_text(bytes)}}))) {
      // The result can be ignored, because start_conversion writes its own reason into the status
      // when it does not start.
      start_conversion(slot, path);
      return;
    }
  }
  const AssetOpResult r = import_video_copy(ss(path), *k.slot, user_assets_dir());
  if (!r.ok) {
    console_line(log_editor(), "[Editor] video import failed: " + r.error);
    set_status(k, tq("ed_asset_error", {{"error", r.error}}), Tone::Red);
    return;
  }
  // The refresh empties the preview, the thumbnail job fills it later, and the status is written
  // last.
  refresh_video(k);
  start_thumbnail(k);
  set_status(k,
             tq("ed_asset_video_imported", {{"file", ss(QFileInfo(path).fileName())}, {"size", size_mb_text(bytes)}}),
             Tone::Cyan);
}

// Returns true once a job is running, and false with a status text when there is no converter or
// the slot is taken. The outcome itself arrives later in conversion_done.
bool AssetsPage::start_conversion(int slot, const QString& source) {
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  const auto conv = find_converter();
  if (!conv) {
    set_status(k, tq("ed_asset_no_ffmpeg"), Tone::Red);
    return false;
  }
  const std::string file = k.slot->file;
  // The claim keeps two conversions from writing the same file, and delete_own_file respects it
  // too. From here on there is no early return, since the slot is released by the job itself.
  if (!claim_asset_slot(file)) {
    set_status(k, tq("ed_asset_busy"), Tone::Yellow);
    return false;
  }
  // A percent of -1 means that nothing has been reported yet, so no number is shown. The first
  // text is step 3 and the timer goes on with 1, 2, 3, 0, one step every half second.
  k.dot = 0;
  k.percent = -1;
  set_status(k, tq("ed_asset_converting_3"), Tone::Cyan);
  // Timer and cancel button are made once per card and used again by later conversions.
  if (!k.dots) {
    k.dots = new QTimer(k.frame);
    k.dots->setInterval(500);
    Card* card = &k;
    connect(k.dots, &QTimer::timeout, k.frame, [this, card] {
      card->dot = (card->dot + 1) % 4;
      static const char* const steps[] = {"ed_asset_converting_0", "ed_asset_converting_1", "ed_asset_converting_2",
                                          "ed_asset_converting_3"};
      QString text = tq(steps[card->dot]);
      if (card->percent >= 0) text += "  " + QString::number(card->percent) + " %";
      set_status(*card, text, Tone::Cyan);
    });
  }
  k.dots->start();
  if (k.convert_btn) k.convert_btn->setEnabled(false);
  // The cancel button is placed next to the convert button, so a page built without a converter
  // gets neither, even if one is found by now.
  if (k.convert_btn && !k.cancel_btn) {
    k.cancel_btn = editor_button(Tone::Yellow, tq("ed_asset_cancel_btn"));
    k.cancel_btn->setParent(k.frame);
    k.cancel_btn->setFixedWidth(110);
    connect(k.cancel_btn, &QPushButton::clicked, this, [this, slot] { cancel_conversion(slot); });
    k.buttons->insertWidget(k.buttons->indexOf(k.convert_btn) + 1, k.cancel_btn);
  }
  if (k.cancel_btn) k.cancel_btn->show();
  // Everything the worker needs is copied here. The target is the player's own place for the slot,
  // so the shipped file is not the one written.
  const std::string ffmpeg = conv->path, src = ss(source), target = own_path(k);
  console_line(log_editor(), "[Editor] converting " + src + " into " + file);
  Card* card = &k;
  k.conversion = std::make_unique<BackgroundJob<ConvertOutcome>>(
      this,
      [ffmpeg, src, target, file](JobControl& ctl) {
        // The slot is free again once the child has ended, whoever ends it.
        struct Release {
          std::string f;
          // A destructor runs however run_conversion ends, by returning or by throwing, so the
          // slot cannot stay claimed.
          ~Release() { release_asset_slot(f); }
        } release{file};
        // Progress is reported out of 100, so the done value is already the percentage. It is
        // stored in the card and shows at the next tick of the dots.
        return run_conversion(ffmpeg, src, target, ctl.cancel_flag(), [&ctl](int p) { ctl.report(p, 100); });
      },
      [card](const JobProgress& p) { card->percent = static_cast<int>(p.done); },
      [this, slot](JobOutcome<ConvertOutcome> out) { conversion_done(slot, out); });
  return true;
}

void AssetsPage::cancel_conversion(int slot) {
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  // This just asks the job to stop. The buttons and the status change when its report reaches
  // conversion_done.
  if (k.conversion) k.conversion->cancel();
}

void AssetsPage::conversion_done(int index, const JobOutcome<ConvertOutcome>& out) {
  Card& k = *cards_.at(static_cast<size_t>(index));
  // The card's controls are put back first, before the result is looked at, so success, failure
  // and cancelling leave them in the same state.
  if (k.dots) k.dots->stop();
  if (k.convert_btn) k.convert_btn->setEnabled(true);
  if (k.cancel_btn) k.cancel_btn->hide();
  // Let the finished job go once this report has returned.
  QTimer::singleShot(0, this, [this, index] {
    Card& card = *cards_.at(static_cast<size_t>(index));
    // A conversion started again before this runs has not delivered yet, so it is kept.
    if (card.conversion && card.conversion->delivered()) card.conversion.reset();
  });
  if (out.ok() && out.value->success) {
    console_line(log_editor(), "[Editor] conversion of " + k.slot->file + " done");
    refresh_video(k);
    start_thumbnail(k);
    set_status(k, tq("ed_asset_converted", {{"size", size_mb_text(out.value->bytes)}}), Tone::Green);
    return;
  }
  // A job that finished carries the converter's own message; one that ended without a value has
  // just the job's error.
  const std::string why = out.value ? out.value->error : out.error;
  console_line(log_editor(), "[Editor] conversion of " + k.slot->file + " failed: " + why);
  // Cancelling can show in either place: on the job, or in the outcome when the converter noticed
  // the flag and returned normally. Both count as the user's choice and not as a failure.
  if (out.cancelled || (out.value && out.value->cancelled))
    set_status(k, tq("ed_asset_convert_cancelled"), Tone::Yellow);
  else
    set_status(k, tq("ed_asset_convert_failed", {{"error", why}}), Tone::Red);
}

void AssetsPage::delete_own_file(int slot) {
  ensurePolished();
  Card& k = *cards_.at(static_cast<size_t>(slot));
  // A running conversion writes to this very file, so deleting has to wait until the slot is free.
  if (asset_slot_busy(k.slot->file)) {
    set_status(k, tq("ed_asset_busy"), Tone::Yellow);
    return;
  }
  if (!ask_yes_no(this, tq("ed_asset_delete_q_title"), tq("ed_asset_delete_q_text", {{"file", k.slot->file}}))) return;
  const AssetOpResult r = delete_user_asset(*k.slot, user_assets_dir());
  if (!r.ok) {
    set_status(k, tq("ed_asset_error", {{"error", r.error}}), Tone::Red);
    return;
  }
  console_line(log_editor(), "[Editor] " + k.slot->file + " deleted, the shipped file shows again");
  // Ends a thumbnail job for the deleted file, whose report would otherwise still land on the
  // refreshed card.
  if (k.thumbnail) k.thumbnail.reset();
  if (k.slot->kind == AssetKind::Video) {
    refresh_video(k);
    // If a video is still present after the deletion it is the shipped one, and it gets a
    // thumbnail of its own.
    if (k.present) start_thumbnail(k);
  } else {
    show_picture(k);
  }
  // k.present was set anew by the refresh above, so it tells whether a shipped file has taken over
  // or the slot is now empty.
  set_status(k, tq(k.present ? "ed_asset_deleted_shipped" : "ed_asset_deleted"), Tone::Green);
}

bool AssetsPage::converting(int slot) const {
  ensurePolished();
  const auto& job = cards_.at(static_cast<size_t>(slot))->conversion;
  // A finished job stays in the card for a moment until the event loop lets it go; checking for
  // delivery keeps it from counting as running.
  return job && !job->delivered();
}
bool AssetsPage::thumbnail_pending(int slot) const {
  ensurePolished();
  const auto& t = cards_.at(static_cast<size_t>(slot))->thumbnail;
  return t && !t->delivered();
}
bool AssetsPage::pictures_pending() const {
  ensurePolished();
  // Turns false once the pictures' report has been delivered, and is false from the start when no
  // card was waiting for a picture.
  return pictures_ && !pictures_->delivered();
}
QPixmap AssetsPage::preview_picture(int slot) const {
  ensurePolished();
  // The pixmap is null while the preview shows a text instead of a picture.
  return cards_.at(static_cast<size_t>(slot))->preview->pixmap();
}
QString AssetsPage::status_text(int slot) const {
  ensurePolished();
  return cards_.at(static_cast<size_t>(slot))->status->text();
}
QString AssetsPage::info_text(int slot) const {
  ensurePolished();
  const Card& k = *cards_.at(static_cast<size_t>(slot));
  // Picture cards have no info label, so they answer with an empty string.
  return k.info ? k.info->text() : QString();
}
bool AssetsPage::card_marked_present(int slot) const {
  ensurePolished();
  return cards_.at(static_cast<size_t>(slot))->present;
}
bool AssetsPage::has_delete_button(int slot) const {
  ensurePolished();
  return cards_.at(static_cast<size_t>(slot))->delete_btn;
}
bool AssetsPage::has_convert_button(int slot) const {
  ensurePolished();
  // False for picture cards and, when no converter was found at build time, for videos too.
  return cards_.at(static_cast<size_t>(slot))->convert_btn;
}

// The page comes back without a parent and still empty, so the caller has to place it or delete
// it; its cards appear at the first polish.
EditorPage* assets_page() { return new AssetsPage; }

}  // namespace mv::editor
