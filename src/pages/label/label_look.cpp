/*
 * Writes the label page's style rules as one text, from the current palette and two shades of its
 * own. Rules find their widgets by object name, and several also by a property such as open, tier,
 * match or running, so the code that makes those widgets must set the same names and values.
 * Colours go in as plain text when the function runs, so a sheet already made doesn't follow a
 * later palette change.
 */
#include "pages/label/label_look.h"

#include "base/tone.h"
#include "ui/palette.h"

namespace mv {

const LabelShades& label_shades() {
  // Made on the first call and kept for the whole run, so the returned reference stays valid.
  static const LabelShades s{"#1A1A3A", "#2A6A2A"};
  return s;
}

QString label_sheet() {
  const Palette& c = colors();
  const LabelShades& w = label_shades();
  const int px = sc(13);
  QString q;
  // The first arg call fills %1 with the scaled size; the second fills the lowest places left, %2
  // to %4, with the colours in their order.
  q += QString(
           "QPushButton#label_section { font-family: \"Courier New\"; font-size: %1px; border-radius: 4px; "
           "padding: 6px 16px; background-color: %2; color: %3; border: 1px solid %4; font-weight: normal; }\n")
           .arg(px)
           .arg(c.PANEL, c.GRAY3, c.BORDER);
  q += QString("QPushButton#label_section:hover { background-color: %1; color: %2; }\n").arg(w.SECTION_OPEN_BG, c.CYAN);
  // LabelTab sets the property as a bool, which the selector compares as the text "true". %2
  // stands twice, so the letters and the border share one colour.
  q += QString(
           "QPushButton#label_section[open=\"true\"] { background-color: %1; color: %2; border: 1px solid %2; "
           "font-weight: bold; }\n")
           .arg(w.SECTION_OPEN_BG, c.CYAN);
  q += QString("QFrame#label_content { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL, c.BORDER);
  // An offer's card framed in its label tier's colour.
  for (const Tone tone : {Tone::Green, Tone::Cyan, Tone::Yellow, Tone::Orange, Tone::Red})
    q +=
        QString("QFrame#label_offer[tier=\"%1\"] { background-color: %2; border: 2px solid %3; border-radius: 4px; }\n")
            .arg(tone_name(tone), c.PANEL2, c.tone(tone));
  q += QString("QFrame#dist_card { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL2, c.BORDER);
  q += QString("QComboBox[label=\"1\"] { background-color: %1; color: %2; border: 1px solid %3; padding: 3px 8px; }\n")
           .arg(c.PANEL2, c.WHITE, c.BORDER);
  // The own label's inner tabs: the chosen one ORANGE with a line under it.
  q += QString(
           "QTabWidget#own_label_tabs::pane { border: none; background: transparent; }\n"
           "QTabWidget#own_label_tabs > QTabBar::tab { background-color: %1; color: %2; padding: 5px 12px; "
           "border: none; margin-right: 2px; }\n"
           "QTabWidget#own_label_tabs > QTabBar::tab:selected { color: %3; font-weight: bold; "
           "border-bottom: 2px solid %3; }\n")
           .arg(c.PANEL2, c.GRAY3, c.ORANGE);
  // A demo tape framed GREEN when its genre fits the label; a running campaign's card.
  q += QString("QFrame#tape_card[match=\"true\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL2, c.GREEN);
  // The value must be set to false: a tape card without the property matches neither rule and gets
  // no frame from this sheet.
  q +=
      QString("QFrame#tape_card[match=\"false\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
          .arg(c.PANEL2, c.GRAY3);
  q += QString(
           "QFrame#campaign_card[running=\"true\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; "
           "}\n")
           .arg(c.PANEL2, w.CAMPAIGN_RUNNING);
  q += QString(
           "QFrame#campaign_card[running=\"false\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; "
           "}\n")
           .arg(c.PANEL2, c.BORDER);
  q += QString("QDialog#signing_dialog { background-color: %1; }\n").arg(c.BG2);
  q +=
      QString("QLineEdit#own_label_name { background-color: %1; color: %2; border: 1px solid %3; padding: 4px 8px; }\n")
          .arg(c.PANEL2, c.WHITE, c.BORDER);
  // Each rule ends with a line break, so the text can be joined with other rules as it is.
  return q;
}

}  // namespace mv
