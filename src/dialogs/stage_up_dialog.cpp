#include "dialogs/stage_up_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "data/tables.h"
#include "dialogs/week_look.h"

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
  auto* star = centred(new QLabel("⭐"));
  star->setStyleSheet(QString("font-size: %1px; background: transparent;").arg(sc(52)));
  lay->addWidget(star);
  lay->addWidget(centred(make_label(tq("stage_up"), color, 26, true)));
  lay->addWidget(make_sep(color));
  auto* name = centred(make_label(qs(s.name), c.WHITE, 20, true));
  name->setObjectName("stage_up_name");
  lay->addWidget(name);
  if (!s.desc.empty()) {
    auto* desc = centred(make_label(qs(s.desc), c.GRAY3, 13));
    desc->setObjectName("stage_up_desc");
    lay->addWidget(desc);
  }
  auto* step = centred(make_label(stage_step_text(s), color, 13, true));
  step->setObjectName("stage_up_step");
  lay->addWidget(step);
  lay->addWidget(centred(make_label(tq("stage_up_perks"), c.GRAY2, 12)));
  lay->addStretch();
  close_btn = new QPushButton("🎉  " + tq("btn_main_stage"));
  close_btn->setObjectName("stage_up_close");
  close_btn->setCursor(Qt::PointingHandCursor);
  close_btn->setStyleSheet(QString("QPushButton { background: transparent; "
                                   "color: %1; border: 2px solid %1; "
                                   "border-radius: 6px; padding: 12px 32px; "
                                   "font-size: %2px; font-weight: bold; "
                                   "font-family: \"%3\"; }"
                                   "QPushButton:hover { background: %4; }")
                               .arg(color)
                               .arg(sc(15))
                               .arg(font_family(), with_alpha(c.ORANGE, 40)));
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(close_btn, 0, Qt::AlignHCenter);
}

}  // namespace mv
