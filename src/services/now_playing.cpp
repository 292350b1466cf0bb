/*
 * Turns a song file into the facts to display and shows them in a frame that runs its own life.
 * read_track_meta fills a NowPlayingInfo from the tags and the cover; the picture travels as
 * Base64 text, which the popup's constructor decodes again. The constructor builds the widgets,
 * places the frame and starts a timer; the timer leads to start_fade, and the end of the fade to
 * dismiss, where both buttons lead as well.
 */
#include "services/now_playing.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "base/console.h"
#include "base/text.h"
#include "systems/music/scanner.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"

namespace mv {

namespace {

// The first n characters (code points) of a text.
QString first_chars(const QString& text, size_t n) { return qs(utf8_left(ss(text), n)); }

// The picture is forced into the square, not cropped: a 160 x 80 cover is squeezed to half its
// width. When decoding or writing the PNG fails, the original bytes are encoded instead, so the
// result may have another size. Empty input ends as an empty string, which the popup takes as no
// cover.
QString cover_to_80px_png_b64(const std::string& thumb_png) {
  QImage img;
  if (img.loadFromData(reinterpret_cast<const uchar*>(thumb_png.data()), static_cast<int>(thumb_png.size()))) {
    QImage rgb =
        img.convertToFormat(QImage::Format_RGB888).scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (rgb.save(&buf, "PNG")) return QString::fromLatin1(png.toBase64());
  }
  // The picture work failed: keep the thumbnail as it came.
  return QString::fromLatin1(QByteArray(thumb_png.data(), static_cast<qsizetype>(thumb_png.size())).toBase64());
}

}  // namespace

// Fields are filled one after the other, so an exception keeps what was read before it: if the
// cover fails, title, artist and genre from the tags are still returned.
NowPlayingInfo read_track_meta(const QString& path) {
  NowPlayingInfo info;
  // Set before the tags are tried, so a title remains when they are missing or reading throws.
  // Only the last extension goes: "song.live.mp3" gives "song.live".
  info.title = QFileInfo(path).completeBaseName();
  try {
    const std::string p = ss(path);
    if (auto tags = read_file_tags(p)) {
      const LibraryEntry& e = tags->entry;
      if (!e.title.empty()) info.title = qs(e.title);
      info.artist = qs(e.artist);
      info.genre = qs(!e.style.empty() ? e.style : e.genre);
    }
    if (auto thumb = extract_cover_thumb(p)) info.cover_b64 = cover_to_80px_png_b64(*thumb);
  } catch (const std::exception& e) {
    console_line(log_music(),
                 "[Musik] Tag-Lesen fehlgeschlagen für " + QFileInfo(path).fileName().toStdString() + ": " + e.what());
  }
  return info;
}

NowPlayingPopup::NowPlayingPopup(const NowPlayingInfo& info, QWidget* window, int footer_height) : QFrame(window) {
  setObjectName("now_playing");
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedWidth(kWidth);
  const QString family = font_family();
  const Palette& c = colors();
  // Each single arg() fills the lowest marker left, so the family takes %1 and the two sizes %2
  // and %3; the last call spreads the five colours over %4 to %8. Reordering the calls would mix
  // them up.
  setStyleSheet(QString("QFrame#now_playing { background-color: %4; border: 1px solid %5; border-radius: 8px; }"
                        "QFrame#now_playing QLabel { background: transparent; border: none; font-family: \"%1\"; }"
                        "QPushButton#np_skip { background: transparent; border: none; color: %5; font-size: %2px; }"
                        "QPushButton#np_skip:hover { color: %6; }"
                        "QPushButton#np_close { background: transparent; border: none; color: %7; font-size: %3px; }"
                        "QPushButton#np_close:hover { color: %8; }")
                    .arg(family)
                    .arg(sc(13))
                    .arg(sc(11))
                    .arg(c.DEEP_BG, c.CYAN, c.WHITE, c.GRAY2, c.RED));
  // Window opacity works only for top-level windows; this frame is a child widget, so the fade
  // animates an effect instead.
  opacity = new QGraphicsOpacityEffect(this);
  opacity->setOpacity(1.0);
  setGraphicsEffect(opacity);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(10, 6, 8, 0);
  top->setSpacing(4);
  auto* head = new QLabel(tq("now_playing_label"));
  head->setTextFormat(Qt::PlainText);
  head->setStyleSheet(QString("color: %1; font-weight: bold; font-size: %2px;").arg(c.CYAN).arg(sc(11)));
  top->addWidget(head);
  top->addStretch();
  skip_btn = new QPushButton(QString::fromUtf8("⏭"));
  skip_btn->setObjectName("np_skip");
  skip_btn->setFixedSize(24, 20);
  skip_btn->setToolTip(tq("now_playing_next"));
  skip_btn->setCursor(Qt::PointingHandCursor);
  top->addWidget(skip_btn);
  close_btn = new QPushButton(QString::fromUtf8("✕"));
  close_btn->setObjectName("np_close");
  close_btn->setFixedSize(20, 20);
  close_btn->setToolTip(tq("now_playing_close"));
  close_btn->setCursor(Qt::PointingHandCursor);
  top->addWidget(close_btn);
  lay->addLayout(top);

  auto* content = new QHBoxLayout;
  content->setContentsMargins(10, 6, 10, 10);
  content->setSpacing(12);
  const bool has_cover = !info.cover_b64.isEmpty();
  const int side = has_cover ? 80 : 40;
  cover_lbl = new QLabel;
  cover_lbl->setFixedSize(side, side);
  cover_lbl->setAlignment(Qt::AlignCenter);
  if (has_cover) {
    QPixmap pm;
    if (pm.loadFromData(QByteArray::fromBase64(info.cover_b64.toLatin1()))) {
      cover_lbl->setPixmap(pm.scaled(80, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
      cover_lbl->setStyleSheet(QString("background-color: %1; border-radius: 4px;").arg(c.DROP_ACTIVE));
    } else {
      // Cover data that cannot be decoded falls back to a symbol, but the label keeps its 80 px
      // side, chosen above from the text being present.
      cover_lbl->setText(QString::fromUtf8("🎵"));
      cover_lbl->setStyleSheet(QString("color: %1; background-color: %2; border-radius: 4px; font-size: %3px;")
                                   .arg(c.GRAY2, c.DROP_ACTIVE)
                                   .arg(sc(22)));
    }
  } else {
    cover_lbl->setText(info.source == "asset" ? QString::fromUtf8("🔊") : QString::fromUtf8("🎵"));
    cover_lbl->setStyleSheet(
        QString("color: %1; background-color: %2; font-size: %3px;").arg(c.GRAY2, c.DEEP_BG).arg(sc(20)));
  }
  content->addWidget(cover_lbl, 0, Qt::AlignTop);

  auto* col = new QVBoxLayout;
  col->setSpacing(3);
  title_lbl = new QLabel(info.title.isEmpty() ? QString::fromUtf8("—") : first_chars(info.title, 34));
  // Tag text comes from the file; without this, a title containing markup would be rendered as
  // rich text.
  title_lbl->setTextFormat(Qt::PlainText);
  title_lbl->setWordWrap(true);
  title_lbl->setStyleSheet(QString("color: %1; font-weight: bold; font-size: %2px;").arg(c.WHITE).arg(sc(17)));
  col->addWidget(title_lbl);
  // Without an artist no label is made and artist_lbl stays null; genre_lbl below follows the same
  // rule.
  if (!info.artist.isEmpty()) {
    artist_lbl = new QLabel(first_chars(info.artist, 32));
    artist_lbl->setTextFormat(Qt::PlainText);
    artist_lbl->setStyleSheet(QString("color: %1; font-size: %2px;").arg(c.TEXT_SOFT).arg(sc(14)));
    col->addWidget(artist_lbl);
  }
  if (!info.genre.isEmpty()) {
    genre_lbl = new QLabel(first_chars(info.genre, 24));
    genre_lbl->setTextFormat(Qt::PlainText);
    genre_lbl->setStyleSheet(QString("color: %1; font-size: %2px;").arg(c.TEXT_DIM).arg(sc(12)));
    col->addWidget(genre_lbl);
  }
  col->addStretch();
  content->addLayout(col, 1);
  lay->addLayout(content);

  connect(close_btn, &QPushButton::clicked, this, &NowPlayingPopup::dismiss);
  connect(skip_btn, &QPushButton::clicked, this, [this] {
    // The popup is only scheduled for deletion here, so it still exists to emit the signal. The
    // receiver may dismiss it again while starting the next song; that repeat changes nothing.
    dismiss();
    emit skip_requested();
  });

  adjustSize();
  reposition(footer_height);
  // While a dialog holds the window the popup stays hidden: on a small screen the
  // dialog sits low over the window, where the popup would cover its buttons.
  QWidget* modal = QApplication::activeModalWidget();
  // A window that is itself the active modal does not hide its own popup. The timer below starts
  // in either case, so a hidden popup is deleted too.
  if (!modal || modal == window) {
    show();
    raise();
  }

  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  connect(delay_, &QTimer::timeout, this, &NowPlayingPopup::start_fade);
  delay_->start(ui_ms(kShowMs));
}

void NowPlayingPopup::start_fade() {
  anim_ = new QPropertyAnimation(opacity, "opacity", this);
  anim_->setDuration(ui_ms(kFadeMs));
  anim_->setStartValue(1.0);
  anim_->setEndValue(0.0);
  // The fade starts slowly: halfway through, opacity is 1 - 0.5 * 0.5 = 0.75.
  anim_->setEasingCurve(QEasingCurve::InQuad);
  connect(anim_, &QPropertyAnimation::finished, this, &NowPlayingPopup::dismiss);
  anim_->start();
}

// Can run during a signal of a button or the animation, both children of this frame, so deletion
// waits for the event loop and hide() removes the frame from view meanwhile. anim_ is null until
// the fade has begun.
void NowPlayingPopup::dismiss() {
  if (delay_) delay_->stop();
  if (anim_) anim_->stop();
  hide();
  deleteLater();
}

void NowPlayingPopup::reposition(int footer_height) {
  QWidget* w = parentWidget();
  if (!w) return;
  const int x = w->width() - width() - 16;
  // With a window height of 720, a footer of 60 and a height hint of 120, y is 528; at a window
  // height of 200 the sum gives 8 and the limit of 40 applies.
  const int y = std::max(40, w->height() - footer_height - sizeHint().height() - 12);
  move(x, y);
}

}  // namespace mv
