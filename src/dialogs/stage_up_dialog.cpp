/*
 * Fills the body of a week popup with texts from the view: banner, stage name, an optional
 * description, step and perks, under a star and above a button that accepts the dialog. One accent
 * colour, picked by stage_color, goes to the base class and also to the banner, separator, step
 * and button. The style rules find the star and the button by object name, so a name changed in
 * the rules must change at its widget too.
 */
#include "dialogs/stage_up_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {
// The stage's own colour when it is one, else the view's tone.
QString stage_color(const StageUpView& v) { return is_hex_color(qs(v.color)) ? qs(v.color) : colors().tone(v.tone); }
}  // namespace

StageUpDialog::StageUpDialog(const StageUpView& v, QWidget* parent)
    : WeekPopup("stage_up", QSize(580, 400), colors().STAGE_UP_BG, stage_color(v), 4, 12, kCloseMs, parent) {
  const Palette& c = colors();
  const QString color = stage_color(v);
  QVBoxLayout* lay = body();
  lay->setContentsMargins(36, 30, 36, 30);
  lay->setSpacing(14);
  // The single-value arg calls fill %1 to %3 in turn, and the last call fills %4 and %5 together;
  // a new placeholder has to keep that order.
  add_rules(QString("QLabel#stage_up_star { font-size: %1px; background: transparent; }"
                    "QPushButton#stage_up_close { background: transparent; color: %2; border: 2px solid %2; "
                    "border-radius: 6px; padding: 12px 32px; font-size: %3px; font-weight: bold; "
                    "font-family: \"%4\"; }"
                    "QPushButton#stage_up_close:hover { background: %5; }")
                .arg(sc(52))
                .arg(color)
                .arg(sc(15))
                .arg(font_family(), with_alpha(c.ORANGE, 40)));
  auto* star = new QLabel("⭐");
  star->setObjectName("stage_up_star");
  lay->addWidget(star);
  lay->addWidget(display_text(qs(v.banner), DialogStyle::StageBanner, QColor(color), kit::Wrap::Yes));
  lay->addWidget(make_sep(color));
  auto* name = display_text(qs(v.name), DialogStyle::Headline, Tone::White, kit::Wrap::Yes);
  name->setObjectName("stage_up_name");
  lay->addWidget(name);
  // An empty description gets no label at all, so the layout does not spend its 14 pixel spacing
  // on a blank row.
  if (!v.description.empty()) {
    auto* desc = kit::text(qs(v.description), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes);
    desc->setObjectName("stage_up_desc");
    lay->addWidget(desc);
  }
  auto* step = kit::text(qs(v.step), kit::TextStyle::Section, QColor(color), kit::Wrap::Yes);
  step->setObjectName("stage_up_step");
  lay->addWidget(step);
  lay->addWidget(kit::text(qs(v.perks), kit::TextStyle::Body, Tone::Gray2, kit::Wrap::Yes));
  // The stretch takes the spare height, which keeps the button at the bottom however short the
  // texts are.
  lay->addStretch();
  close_btn = kit::button(kit::ButtonKind::Plain, qs(v.button));
  close_btn->setObjectName("stage_up_close");
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(close_btn, 0, Qt::AlignHCenter);
  // Every text of the popup stands centred.
  for (QLabel* text : findChildren<QLabel*>()) text->setAlignment(Qt::AlignCenter);
}

}  // namespace mv
