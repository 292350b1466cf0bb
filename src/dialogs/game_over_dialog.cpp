/*
 * Shows how a game ended in one of three layouts and asks whether to start a new game or quit. The
 * texts arrive finished in the GameOverView, so the constructor only picks, colours and stacks
 * them. Both buttons close the dialog with accept and differ in choice_, which the caller reads
 * through choice() afterwards. Closing it with Escape sets no choice and leaves None.
 */
#include "dialogs/game_over_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_kit.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

GameOverDialog::GameOverDialog(const GameOverView& v, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("gameover_window_title"));
  setModal(true);
  setFixedSize(440, 400);
  // The new game's button stands a little larger than the window's other ways on.
  style_dialog(this, "game_over", c.BG2, c.WHITE, "QPushButton#gameover_new { padding: 8px 20px; }");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(8);

  // Each case adds only its own labels; the stretch and the button row after the switch serve all
  // of them, so a new ending needs no buttons of its own.
  switch (v.content) {
    case GameOverContent::Bankrupt:
      lay->addWidget(display_text(tq("gameover_bankrupt"), DialogStyle::Banner, Tone::Red, kit::Wrap::Yes));
      lay->addWidget(kit::text(qs(v.bankrupt_line), kit::TextStyle::Text, Tone::Gray2, kit::Wrap::Yes));
      lay->addWidget(kit::text(tq("bankrupt_text"), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes));
      break;
    case GameOverContent::Won: {
      // A colour of the record that is none falls back to white.
      auto hex_or = [](const std::string& color, const QString& fallback) {
        // QColor built from a string it can't parse is an invalid colour, so the check comes
        // before the conversion.
        return is_hex_color(qs(color)) ? qs(color) : fallback;
      };
      lay->addWidget(display_text(tq("gameover_won"), DialogStyle::Headline, Tone::Orange, kit::Wrap::Yes));
      lay->addWidget(kit::separator(Tone::Orange));
      auto* name =
          kit::text(qs(v.winner), kit::TextStyle::Section, QColor(hex_or(v.winner_color, c.WHITE)), kit::Wrap::Yes);
      name->setObjectName("gameover_name");
      lay->addWidget(name);
      lay->addWidget(
          kit::text(qs(v.stage), kit::TextStyle::Section, QColor(hex_or(v.stage_color, c.WHITE)), kit::Wrap::Yes));
      lay->addWidget(kit::text(qs(v.fans), kit::TextStyle::Section, Tone::Orange, kit::Wrap::Yes));
      lay->addWidget(kit::text(qs(v.reputation), kit::TextStyle::Section, Tone::Cyan, kit::Wrap::Yes));
      lay->addWidget(kit::text(qs(v.money), kit::TextStyle::Section, Tone::Yellow, kit::Wrap::Yes));
      break;
    }
    case GameOverContent::Plain:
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
  // choice_ is set before accept, because accept ends the dialog and the caller may read choice()
  // right after.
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
