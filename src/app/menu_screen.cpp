/*
 * Builds the start page as one centred column: title, tagline, line, eight buttons, message line
 * and version. A table of entries drives the buttons, tying a text key and a look to an action.
 * Four actions emit a signal for the window to handle, one opens the scan dialog directly, and
 * three write to the message line through show_notice. The page keeps pointers to the tagline, the
 * message line and the buttons with their keys.
 */
#include "app/menu_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/scan_dialog.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/version.h"

namespace mv {

MenuScreen::MenuScreen(QWidget* parent) : QWidget(parent) {
  setObjectName("menu_screen");
  // A QWidget subclass does not paint a style sheet background by itself; without this attribute
  // the BG colour would not show.
  setAttribute(Qt::WA_StyledBackground, true);
  const Palette& c = colors();
  // The sheet's seven values go in through one arg call, in the order %1 to %7. That call replaces
  // them in a single pass, so a percent sign inside the font name is not taken for another
  // placeholder.
  const QString fam = font_family();
  // One sheet for the whole page: its looks appear nowhere else.
  setStyleSheet(
      QString("QWidget#menu_screen { background-color: %1; }"
              "QPushButton[menu=\"primary\"] { background-color: %2; color: %3; border: 2px solid %4;"
              " border-radius: 4px; padding: 14px 24px; font-size: 16px; font-weight: bold; font-family: \"%5\"; }"
              "QPushButton[menu=\"primary\"]:hover { background-color: %4; }"
              "QPushButton[menu=\"item\"] { background-color: rgba(16,16,30,200); color: %6; border: 1px solid %7;"
              " border-radius: 4px; padding: 10px 24px; font-size: 14px; font-family: \"%5\"; }"
              "QPushButton[menu=\"item\"]:hover { background-color: rgba(30,30,50,220); color: %3;"
              " border-color: %4; }"
              "QFrame#menu_line { background-color: %4; border: none; }")
          .arg(c.BG, c.ORANGE2, c.WHITE, c.ORANGE, fam, c.GRAY2, c.BORDER));

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // This stretch of 2 and the 3 below the message line share the spare height: of 100 spare pixels
  // 40 go above the title and 60 below, so the menu sits a little above the middle.
  lay->addStretch(2);

  auto* title = new QLabel(tq("app_name"));
  title->setTextFormat(Qt::PlainText);
  set_label_look(title, c.ORANGE, 42, true, false);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
  lay->addSpacing(6);
  _tagline_lbl = new QLabel(tq("menu_tagline"));
  _tagline_lbl->setTextFormat(Qt::PlainText);
  set_label_look(_tagline_lbl, c.GRAY3, 12, false, false);
  _tagline_lbl->setAlignment(Qt::AlignCenter);
  lay->addWidget(_tagline_lbl);
  lay->addSpacing(12);

  auto* line = new QFrame;
  line->setObjectName("menu_line");
  line->setFixedSize(400, 2);
  lay->addWidget(line, 0, Qt::AlignHCenter);
  lay->addSpacing(14);

  auto* column = new QWidget;
  column->setObjectName("menu_column");
  column->setAttribute(Qt::WA_TranslucentBackground, true);
  column->setStyleSheet("QWidget#menu_column { background: transparent; }");
  column->setFixedWidth(380);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  const QString not_available = tq("msg_not_available");
  struct Entry {
    const char* key;
    bool primary;
    std::function<void()> action;
  };
  // The lambdas outlive this constructor, so they hold their own copy of the notice text instead
  // of a reference to the local.
  const std::vector<Entry> entries = {
      {"menu_btn_new_game", true, [this] { emit sig_new_game(); }},
      {"menu_btn_load", false, [this] { emit sig_load_game(); }},
      {"menu_btn_manual", false, [this, not_available] { show_notice(not_available); }},
      {"menu_btn_highscores", false, [this] { emit sig_highscores(); }},
      {"menu_btn_scan_music", false, [this] { open_scan_dialog(this); }},
      {"menu_btn_editor", false, [this, not_available] { show_notice(not_available); }},
      {"menu_btn_credits", false, [this, not_available] { show_notice(not_available); }},
      {"menu_quit", false, [this] { emit sig_quit(); }},
  };
  for (const Entry& e : entries) {
    auto* b = new QPushButton(tq(e.key));
    b->setObjectName(e.key);
    // The sheet's selectors match on this property. It is set before the button is first shown,
    // because a later change would need a repolish to take effect.
    b->setProperty("menu", e.primary ? "primary" : "item");
    b->setCursor(Qt::PointingHandCursor);
    // With the page as context object the connection ends when the page is destroyed, so an action
    // cannot run on a dead page.
    connect(b, &QPushButton::clicked, this, e.action);
    col->addWidget(b);
    // The stored key points to a string literal, so it stays valid after the entries table is
    // gone.
    _menu_btns.emplace_back(b, e.key);
  }
  lay->addWidget(column, 0, Qt::AlignHCenter);
  lay->addSpacing(10);

  _notice_lbl = new QLabel;
  _notice_lbl->setObjectName("menu_notice");
  _notice_lbl->setTextFormat(Qt::PlainText);
  set_label_look(_notice_lbl, c.YELLOW, 12, false, false);
  _notice_lbl->setAlignment(Qt::AlignCenter);
  lay->addWidget(_notice_lbl);

  lay->addStretch(3);
  auto* version = new QLabel(qs(get_version_full()));
  version->setTextFormat(Qt::PlainText);
  set_label_look(version, c.GRAY3, 11, false, false);
  version->setAlignment(Qt::AlignCenter);
  version->setContentsMargins(0, 0, 0, 8);
  lay->addWidget(version);
}

// Replaces the previous notice; no timer clears it, so the text stays until the next call or the
// end of the page.
void MenuScreen::show_notice(const QString& text) { _notice_lbl->setText(text); }

}  // namespace mv
