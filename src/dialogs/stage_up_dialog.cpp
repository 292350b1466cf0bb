#include "dialogs/stage_up_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/tables.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

QString stage_name_at(int index) {
  const auto& stages = STAGES();
  if (stages.empty()) return QString();
  return qs(stages[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(stages.size()) - 1))].name);
}

QString stage_step_text(const StageUp& s) {
  return stage_name_at(s.old_stage) + "   →   " + stage_name_at(s.new_stage);
}

namespace {
QString stage_color(const StageUp& s) { return is_hex_color(qs(s.color)) ? qs(s.color) : colors().ORANGE; }

QLabel* centred(QLabel* l) {
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

StageUpDialog::StageUpDialog(const StageUp& s, QWidget* parent)
    : WeekPopup("stage_up", QSize(580, 400), colors().STAGE_UP_BG, stage_color(s), 4, 12, kCloseMs, parent) {
  const Palette& c = colors();
  const QString color = stage_color(s);
  QVBoxLayout* lay = body();
  lay->setContentsMargins(36, 30, 36, 30);
  lay->setSpacing(14);
  add_rules(QString("QLabel#stage_up_star { font-size: %1px; background: transparent; }"
                    "QPushButton#stage_up_close { background: transparent; color: %2; border: 2px solid %2; "
                    "border-radius: 6px; padding: 12px 32px; font-size: %3px; font-weight: bold; "
                    "font-family: \"%4\"; }"
                    "QPushButton#stage_up_close:hover { background: %5; }")
                .arg(sc(52))
                .arg(color)
                .arg(sc(15))
                .arg(font_family(), with_alpha(c.ORANGE, 40)));
  auto* star = centred(new QLabel("⭐"));
  star->setObjectName("stage_up_star");
  lay->addWidget(star);
  lay->addWidget(centred(display_text(tq("stage_up"), DialogStyle::StageBanner, QColor(color), kit::Wrap::Yes)));
  lay->addWidget(make_sep(color));
  auto* name = centred(display_text(qs(s.name), DialogStyle::Headline, Tone::White, kit::Wrap::Yes));
  name->setObjectName("stage_up_name");
  lay->addWidget(name);
  if (!s.desc.empty()) {
    auto* desc = centred(kit::text(qs(s.desc), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes));
    desc->setObjectName("stage_up_desc");
    lay->addWidget(desc);
  }
  auto* step = centred(kit::text(stage_step_text(s), kit::TextStyle::Section, QColor(color), kit::Wrap::Yes));
  step->setObjectName("stage_up_step");
  lay->addWidget(step);
  lay->addWidget(centred(kit::text(tq("stage_up_perks"), kit::TextStyle::Body, Tone::Gray2, kit::Wrap::Yes)));
  lay->addStretch();
  close_btn = kit::button(kit::ButtonKind::Plain, "🎉  " + tq("btn_main_stage"));
  close_btn->setObjectName("stage_up_close");
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(close_btn, 0, Qt::AlignHCenter);
}

}  // namespace mv
