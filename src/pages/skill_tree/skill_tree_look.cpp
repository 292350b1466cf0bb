/*
 * Supplies the skill tree's colours and the style rules for its scroll area, detail panel and
 * unlock button. The shades are built once and shared by the painting code and the sheet, while
 * the sheet's text is put together on each call from them and the current palette.
 */
#include "pages/skill_tree/skill_tree_look.h"

#include "ui/palette.h"

namespace mv {

const SkillTreeShades& skill_tree_shades() {
  // The values are matched to the struct's fields by position alone, 14 for 14, so a field added
  // or moved in the header needs the same change here. Being static, the three built-in palette
  // colours are read only on the first call.
  static const SkillTreeShades s{builtin_palette().BG,
                                 "#1A1A2A",
                                 "#0C0C1E",
                                 "#1E1E32",
                                 "#5555AA",
                                 "#444466",
                                 "#554433",
                                 builtin_palette().GOLD,
                                 "#7070A0",
                                 builtin_palette().GRAY3,
                                 "#CCCCDD",
                                 "#555577",
                                 "#666688",
                                 "#1A3A1A"};
  return s;
}

QString skill_tree_sheet() {
  const Palette& c = colors();
  const SkillTreeShades& s = skill_tree_shades();
  // One arg() call fills %1 to %8 in the order of its arguments, and a number may appear more than
  // once, as %6 does. The # selectors match the object names set in SkillTreeTab, so a rename
  // there silently drops the rule.
  return QString(
             "QScrollArea#skilltree_view { background-color: %1; border: 1px solid %2; }\n"
             "QScrollArea#skilltree_view QScrollBar:horizontal { background: %1; height: 10px; border: none; }\n"
             "QScrollArea#skilltree_view QScrollBar:vertical { background: %1; width: 10px; border: none; }\n"
             "QScrollArea#skilltree_view QScrollBar::handle { background: %2; border-radius: 4px; min-width: 20px; "
             "min-height: 20px; }\n"
             "QScrollArea#skilltree_view QScrollBar::add-line, QScrollArea#skilltree_view QScrollBar::sub-line "
             "{ width: 0px; height: 0px; }\n"
             "QScrollArea#skilltree_view QScrollBar::add-page, QScrollArea#skilltree_view QScrollBar::sub-page "
             "{ background: none; }\n"
             "QFrame#skilltree_detail { background-color: %3; border: 1px solid %4; border-radius: 4px; }\n"
             "QWidget#skilltree_detail_body { background: transparent; }\n"
             "QPushButton#skilltree_unlock { background-color: %5; color: %6; border: 1px solid %6; "
             "border-radius: 4px; padding: 8px; font-family: \"%7\"; font-size: %8px; font-weight: bold; }\n"
             "QPushButton#skilltree_unlock:hover { background-color: %6; color: black; }\n")
      .arg(s.CANVAS_BG, s.CANVAS_FRAME, c.PANEL, c.BORDER, s.BUTTON_BG, c.GREEN, font_family(),
           QString::number(sc(12)));
}

}  // namespace mv
