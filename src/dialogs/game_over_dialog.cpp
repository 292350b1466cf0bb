#include "dialogs/game_over_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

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
  // The new game's button stands a little larger than the window's other ways on.
  style_dialog(this, "game_over", c.BG2, c.WHITE, "QPushButton#gameover_new { padding: 8px 20px; }");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(8);

  switch (content_for(gs)) {
    case Content::Bankrupt:
      lay->addWidget(display_text(tq("gameover_bankrupt"), DialogStyle::Banner, Tone::Red, kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("bankrupt_player", {{"name", *gs._bankrupt_player}}), kit::TextStyle::Text,
                               Tone::Gray2, kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("bankrupt_text"), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes));
      break;
    case Content::Won: {
      const Player& w = *gs.winner;
      const StageRow& stage = w.get_stage_data();
      auto hex_or = [](const std::string& color, const QString& fallback) {
        return is_hex_color(qs(color)) ? qs(color) : fallback;
      };
      lay->addWidget(display_text(tq("gameover_won"), DialogStyle::Headline, Tone::Orange, kit::Wrap::Yes));
      lay->addWidget(kit::separator(Tone::Orange));
      auto* name = kit::text(qs(w.name), kit::TextStyle::Section, QColor(hex_or(w.color, c.WHITE)), kit::Wrap::Yes);
      name->setObjectName("gameover_name");
      lay->addWidget(name);
      lay->addWidget(
          kit::text(qs(stage.name), kit::TextStyle::Section, QColor(hex_or(stage.color, c.WHITE)), kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("gameover_fans", {{"fans", fmt_count(w.total_fans())}}), kit::TextStyle::Section,
                               Tone::Orange, kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("gameover_rep", {{"rep", fmt_reputation(w.reputation)}}), kit::TextStyle::Section,
                               Tone::Cyan, kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("fin_col_netto") + ": " + qs(fmt_money(w.money)), kit::TextStyle::Section,
                               Tone::Yellow, kit::Wrap::Yes));
      break;
    }
    case Content::Plain:
      lay->addWidget(display_text(tq("game_over"), DialogStyle::Headline, Tone::Gray2, kit::Wrap::Yes));
      break;
  }
  lay->addStretch();

  new_game_btn = dialog_button(DialogButton::Proceed, tq("menu_new_game"));
  new_game_btn->setObjectName("gameover_new");
  quit_btn = dialog_button(DialogButton::Standard, tq("btn_quit"));
  quit_btn->setObjectName("gameover_quit");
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
