#include "dialogs/game_over_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "systems/economy/finance.h"
#include "systems/game_state.h"

namespace mv {

GameOverDialog::Content GameOverDialog::content_for(const GameState& gs) {
  if (gs._bankrupt_player) return Content::Bankrupt;
  if (gs.winner) return Content::Won;
  return Content::Plain;
}

GameOverDialog::GameOverDialog(const GameState& gs, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("gameover_window_title"));
  setModal(true);
  setFixedSize(440, 400);
  style_dialog(this, "game_over", c.BG2, c.WHITE);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(8);

  switch (content_for(gs)) {
    case Content::Bankrupt:
      lay->addWidget(make_label(tq("gameover_bankrupt"), c.RED, 24, true));
      lay->addWidget(make_label(tq("bankrupt_player", {{"name", *gs._bankrupt_player}}), c.GRAY2, 13));
      lay->addWidget(make_label(tq("bankrupt_text"), c.GRAY3, 13));
      break;
    case Content::Won: {
      const Player& w = *gs.winner;
      const StageRow& stage = w.get_stage_data();
      auto hex_or = [](const std::string& color, const QString& fallback) {
        return is_hex_color(qs(color)) ? qs(color) : fallback;
      };
      lay->addWidget(make_label(tq("gameover_won"), c.ORANGE, 20, true));
      lay->addWidget(make_sep(c.ORANGE));
      auto* name = make_label(qs(w.name), hex_or(w.color, c.WHITE), 13, true);
      name->setObjectName("gameover_name");
      lay->addWidget(name);
      lay->addWidget(make_label(qs(stage.name), hex_or(stage.color, c.WHITE), 13, true));
      lay->addWidget(make_label(tq("gameover_fans", {{"fans", fmt_count(w.total_fans())}}), c.ORANGE, 13, true));
      lay->addWidget(make_label(tq("gameover_rep", {{"rep", fmt_reputation(w.reputation)}}), c.CYAN, 13, true));
      lay->addWidget(make_label(tq("fin_col_netto") + ": " + qs(fmt_money(w.money)), c.YELLOW, 13, true));
      break;
    }
    case Content::Plain:
      lay->addWidget(make_label(tq("game_over"), c.GRAY2, 20, true));
      break;
  }
  lay->addStretch();

  new_game_btn = new QPushButton(tq("menu_new_game"));
  new_game_btn->setObjectName("gameover_new");
  new_game_btn->setStyleSheet(primary_btn_style());
  new_game_btn->setCursor(Qt::PointingHandCursor);
  quit_btn = new QPushButton(tq("btn_quit"));
  quit_btn->setObjectName("gameover_quit");
  quit_btn->setStyleSheet(btn_style());
  quit_btn->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout;
  row->addWidget(new_game_btn);
  row->addStretch();
  row->addWidget(quit_btn);
  lay->addLayout(row);
  connect(new_game_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::NewGame;
    accept();
  });
  connect(quit_btn, &QPushButton::clicked, this, [this] {
    choice_ = Choice::Quit;
    accept();
  });
}

}  // namespace mv
