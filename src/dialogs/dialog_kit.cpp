#include "dialogs/dialog_kit.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "dialogs/modal_runner.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

void style_dialog(QDialog* dlg, const QString& object_name, const QString& bg, const QString& fg,
                  const QString& extra_rules) {
  dlg->setObjectName(object_name);
  dlg->setAttribute(Qt::WA_StyledBackground, true);
  dlg->setStyleSheet(QString("QDialog#%1 { background-color: %2; color: %3; font-family: \"%4\"; }")
                         .arg(object_name, bg, fg, font_family()) +
                     extra_rules);
}

int dialog_px(DialogStyle style) {
  switch (style) {
    case DialogStyle::Title:
      return 18;
    case DialogStyle::ProgressTitle:
      return 17;
    case DialogStyle::FormHeading:
      return 15;
    case DialogStyle::Headline:
    case DialogStyle::Emblem:
      return 20;
    case DialogStyle::Banner:
      return 24;
    case DialogStyle::StageBanner:
      return 26;
    case DialogStyle::Beat:
      return 36;
  }
  return 18;
}

bool dialog_bold(DialogStyle style) { return style != DialogStyle::Emblem; }

namespace {

// A label at `px` (before the scale) in the colour, in the kit's fixed family or the theme's.
QLabel* label_at(const QString& text, int px, bool bold, const QString& color, bool fixed_family, kit::Wrap wrap) {
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  set_label_look(l, color, sc(px), bold, fixed_family);
  l->setWordWrap(wrap == kit::Wrap::Yes);
  return l;
}

QString data_color(const QColor& color) { return color.isValid() ? color.name().toUpper() : colors().WHITE; }

}  // namespace

QLabel* display_text(const QString& text, DialogStyle style, Tone tone, kit::Wrap wrap) {
  return label_at(text, dialog_px(style), dialog_bold(style), colors().tone(tone), true, wrap);
}

QLabel* display_text(const QString& text, DialogStyle style, const QColor& color, kit::Wrap wrap) {
  return label_at(text, dialog_px(style), dialog_bold(style), data_color(color), true, wrap);
}

QLabel* dialog_text(const QString& text, kit::TextStyle style, Tone tone, kit::Wrap wrap) {
  return label_at(text, kit::text_px(style), kit::text_bold(style), colors().tone(tone), false, wrap);
}

QLabel* dialog_text(const QString& text, kit::TextStyle style, const QColor& color, kit::Wrap wrap) {
  return label_at(text, kit::text_px(style), kit::text_bold(style), data_color(color), false, wrap);
}

QLabel* dialog_text(const QString& text, DialogStyle style, Tone tone, kit::Wrap wrap) {
  return label_at(text, dialog_px(style), dialog_bold(style), colors().tone(tone), false, wrap);
}

QLabel* dialog_text(const QString& text, DialogStyle style, const QColor& color, kit::Wrap wrap) {
  return label_at(text, dialog_px(style), dialog_bold(style), data_color(color), false, wrap);
}

QPushButton* dialog_button(DialogButton kind, const QString& text, std::function<void()> on_click) {
  QPushButton* b = kit::button(kit::ButtonKind::Plain, text, std::move(on_click));
  b->setProperty("kit", kind == DialogButton::Proceed ? "primary" : "btn");
  return b;
}

namespace {
// A label that ticks its check box when clicked, as the box's own text would.
class CheckLabel : public QLabel {
 public:
  explicit CheckLabel(QCheckBox* box) : box_(box) { setCursor(Qt::PointingHandCursor); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (box_ && box_->isEnabled() && rect().contains(event->position().toPoint())) box_->toggle();
  }

 private:
  QCheckBox* box_;
};
}  // namespace

QLabel* add_wrapping_check(QBoxLayout* layout, QCheckBox* box, const QString& text, kit::TextStyle style, Tone tone) {
  auto* label = new CheckLabel(box);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  set_label_look(label, colors().tone(tone), sc(kit::text_px(style)), kit::text_bold(style), false);
  label->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(box, 0, Qt::AlignTop);
  row->addWidget(label, 1);
  layout->addLayout(row);
  return label;
}

namespace {
// The layout that holds the dialog's content: its own, or the one moved into the
// scrolling frame when the dialog had to fit a small screen.
QScrollArea* dialog_scroll(QDialog* dialog) {
  return dialog->findChild<QScrollArea*>("dialog_scroll", Qt::FindDirectChildrenOnly);
}
QLayout* content_layout(QDialog* dialog) {
  if (QScrollArea* scroll = dialog_scroll(dialog)) return scroll->widget() ? scroll->widget()->layout() : nullptr;
  return dialog->layout();
}
// Moves the dialog's content (its layout with every widget in it) into a frame that
// scrolls, which becomes the dialog's only child; once per dialog.
QScrollArea* wrap_in_scroll(QDialog* dialog) {
  if (QScrollArea* scroll = dialog_scroll(dialog)) return scroll;
  auto* inner = new QWidget;
  inner->setObjectName("dialog_scroll_inner");
  if (QLayout* lay = dialog->layout()) inner->setLayout(lay);  // takes the layout off the dialog
  auto* scroll = new QScrollArea;
  scroll->setObjectName("dialog_scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(inner);
  auto* outer = new QVBoxLayout(dialog);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  return scroll;
}
}  // namespace

void fit_to_content(QDialog* dialog, int width, int min_height) {
  QLayout* lay = content_layout(dialog);
  if (!lay) return;
  // Measured afresh: the size kept for a scrolling content may be the old content's.
  if (QScrollArea* scroll = dialog_scroll(dialog)) scroll->widget()->setMinimumSize(0, 0);
  dialog->setFixedWidth(width);
  // Style sheets set the texts' fonts when a widget is polished: a widget added since
  // the last polish would be measured in the plain font.
  dialog->ensurePolished();
  if (QWidget* inner = lay->parentWidget()) inner->ensurePolished();
  lay->activate();
  const int height = lay->hasHeightForWidth() ? lay->totalHeightForWidth(width) : lay->totalSizeHint().height();
  dialog->setFixedHeight(std::max(height, min_height));
  fit_to_screen(dialog);
}

void fit_to_screen(QDialog* dialog, const QRect& area) {
  // A message box sizes itself to its screen when it shows (its text breaks at the
  // screen's width); a scrolling frame around it would only hide its ground.
  if (qobject_cast<QMessageBox*>(dialog)) return;
  dialog->ensurePolished();
  if (QLayout* lay = content_layout(dialog)) lay->activate();
  QScrollArea* scroll = dialog_scroll(dialog);
  // The size the dialog was made for: fixed, resized, or what its layout asks.
  QSize want = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
  if (scroll && scroll->widget()) want = want.expandedTo(scroll->widget()->minimumSize());
  want = want.expandedTo(dialog->minimumSize());
  // The frame the window system draws around the dialog stands on the screen too.
  const QSize room = area.marginsRemoved(window_frame_margins(dialog)).size().expandedTo(QSize(120, 120));
  const bool too_wide = want.width() > room.width();
  bool too_high = want.height() > room.height();
  const bool fixed = dialog->minimumSize() == dialog->maximumSize();
  // Content that can give up height (a chart, a list that scrolls its own rows) is
  // made lower instead, so the buttons at its foot stay in view; only content that
  // cannot shrink enough scrolls.
  if (too_high && !scroll) {
    QLayout* lay = content_layout(dialog);
    const int width = std::min(room.width(), want.width());
    const int least = !lay                       ? room.height() + 1
                      : lay->hasHeightForWidth() ? lay->totalMinimumHeightForWidth(width)
                                                 : lay->totalMinimumSize().height();
    if (least <= room.height()) {
      const QSize lower(want.width(), room.height());
      if (fixed) {
        dialog->setFixedSize(lower);
      } else {
        dialog->setMinimumSize(dialog->minimumSize().boundedTo(lower));
        dialog->setMaximumSize(dialog->maximumSize().boundedTo(QSize(QWIDGETSIZE_MAX, room.height())));
        dialog->resize(lower);
      }
      if (!too_wide) return;
      too_high = false;
      want.setHeight(room.height());
    }
  }
  if (!too_wide && !too_high && !scroll) return;
  scroll = wrap_in_scroll(dialog);
  // The content keeps the size it was laid out for where the screen is short of it,
  // and scrolls there; in the other direction it follows the dialog.
  const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  scroll->widget()->setMinimumSize(too_wide ? want.width() : 0, too_high ? want.height() : 0);
  scroll->setHorizontalScrollBarPolicy(too_wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const QSize size(std::min(room.width(), want.width() + (too_high ? bar : 0)),
                   std::min(room.height(), want.height() + (too_wide ? bar : 0)));
  if (fixed) {
    dialog->setFixedSize(size);
  } else {
    dialog->setMinimumSize(dialog->minimumSize().boundedTo(room));
    dialog->setMaximumSize(dialog->maximumSize().boundedTo(room));
    dialog->resize(size);
  }
}

void fit_to_screen(QDialog* dialog) {
  QWidget* anchor = dialog->parentWidget() ? dialog->parentWidget() : dialog;
  fit_to_screen(dialog, screen_available_area(anchor));
}

void center_on_screen(QWidget* widget, QWidget* anchor) {
  const QRect area = screen_available_area(anchor);
  const QSize size = widget->size();
  widget->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

namespace {

// The sign of a box in the game's colours: a ring with a mark, where the toolkit
// would show the desktop's own picture.
QPixmap game_sign(QMessageBox::Icon icon) {
  const Palette& c = colors();
  QString colour, mark;
  switch (icon) {
    case QMessageBox::Critical:
      colour = c.RED, mark = "!";
      break;
    case QMessageBox::Warning:
      colour = c.ORANGE, mark = "!";
      break;
    case QMessageBox::Question:
      colour = c.CYAN, mark = "?";
      break;
    case QMessageBox::Information:
      colour = c.GREEN, mark = "i";
      break;
    case QMessageBox::NoIcon:
      return {};
  }
  const int side = sc(36);
  const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pm(QSize(side, side) * ratio);
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(colour), std::max(2, sc(2))));
  p.setBrush(QColor(c.PANEL));
  p.drawEllipse(QRectF(1.5, 1.5, side - 3.0, side - 3.0));
  QFont f(font_family());
  f.setPixelSize(sc(20));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, mark);
  return pm;
}

}  // namespace

void give_game_look(QMessageBox& box) {
  const Palette& c = colors();
  const QPixmap sign = game_sign(box.icon());
  if (!sign.isNull()) box.setIconPixmap(sign);
  // The box's own sheet: a sheet of the window it opens over (the editor's) would
  // otherwise reach its text and buttons.
  box.setStyleSheet(QString("QMessageBox { background-color: %1; font-family: \"%2\"; }"
                            "QMessageBox QLabel { color: %3; background: transparent; font-size: %4px; }")
                        .arg(c.BG2, font_family(), c.WHITE)
                        .arg(sc(13)) +
                    btn_style(c.PANEL2, c.WHITE, c.PANEL, c.BORDER, false, "6px 16px", 3, sc(13)) +
                    QString("QPushButton:default { border-color: %1; }").arg(c.ORANGE));
}

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  box.setObjectName("message_box");
  box.setTextFormat(Qt::PlainText);
  give_game_look(box);
  QPushButton* ok = box.addButton(tq("btn_ok"), QMessageBox::AcceptRole);
  ok->setObjectName("message_ok");
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  run_modal(box);
}

bool confirm_action(QWidget* parent, const QString& title, const QString& text, const QString& yes, const QString& no) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box.setObjectName("confirm_box");
  box.setTextFormat(Qt::PlainText);
  give_game_look(box);
  QPushButton* yes_btn = box.addButton(yes, QMessageBox::DestructiveRole);
  yes_btn->setObjectName("confirm_yes");
  QPushButton* no_btn = box.addButton(no, QMessageBox::RejectRole);
  no_btn->setObjectName("confirm_no");
  box.setDefaultButton(no_btn);
  box.setEscapeButton(no_btn);
  run_modal(box);
  return box.clickedButton() == yes_btn;
}

}  // namespace mv
