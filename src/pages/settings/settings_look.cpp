#include "pages/settings/settings_look.h"

#include "ui/palette.h"

namespace mv {

namespace {
// Fixed shades of the page's buttons and frame; they keep their values under every theme.
constexpr const char* kHover = "#2A1A2A";        // the mute button under the mouse
constexpr const char* kOffHover = "#1A1A30";     // the library-music button, off, under the mouse
constexpr const char* kOnGround = "#0A2A1A";     // the library-music button, on
constexpr const char* kOnHover = "#0F3A22";      // ... on, under the mouse
constexpr const char* kCatalogEdge = "#1A3A1A";  // the catalog's frame when a catalog exists
}  // namespace

QString settings_sheet() {
  const Palette& c = colors();
  const Palette& b = builtin_palette();
  const QString toggle =
      QString("padding: 6px 10px; border-radius: 4px; font-family: \"Courier New\"; font-size: %1px;").arg(sc(12));
  return QString(
             "QSlider#settings_volume::groove:horizontal { background: %1; height: 8px; border-radius: 3px; }\n"
             "QSlider#settings_volume::handle:horizontal { background: %2; width: 18px; height: 18px;"
             " margin: -5px 0; border-radius: 9px; }\n"
             "QSlider#settings_volume::sub-page:horizontal { background: %2; border-radius: 3px; }\n"
             "QPushButton#settings_mute, QPushButton#settings_library_btn { background-color: %3; color: %4;"
             " border: 1px solid %5; %6 }\n"
             "QPushButton#settings_mute:hover { background-color: %7; }\n"
             "QPushButton#settings_mute[muted=\"true\"] { background-color: %8; color: %9; border: 1px solid %9; }\n"
             "QPushButton#settings_mute[muted=\"true\"]:hover { background-color: %7; }\n"
             "QPushButton#settings_library_btn:hover { background-color: %10; }\n")
             .arg(c.PANEL2, c.PURPLE, c.PANEL, c.WHITE, c.BORDER, toggle, kHover, b.DANGER_BG, c.RED)
             .arg(kOffHover) +
         QString(
             "QPushButton#settings_library_btn[on=\"true\"] { background-color: %1; color: %2; border: 1px solid %2;"
             " font-weight: bold; }\n"
             "QPushButton#settings_library_btn[on=\"true\"]:hover { background-color: %3; }\n"
             "QComboBox#settings_language { background-color: %4; color: %5; border: 1px solid %6; border-radius: 4px;"
             " padding: 5px 10px; font-family: \"%7\"; font-size: %8px; }\n"
             "QComboBox#settings_language::drop-down { border: none; }\n"
             "QComboBox#settings_language QAbstractItemView { background-color: %9; color: %5; border: 1px solid %6; "
             "padding: 2px; outline: none; }\n"
             // The entries padded as those of the game's other drop-downs (the choosers'
             // menus). An entry with a ground of its own is drawn by the sheet's rules, so
             // its text keeps the padding too.
             "QComboBox#settings_language QAbstractItemView::item { padding: 4px 16px 4px 22px;"
             " background-color: %9; color: %5; }\n"
             "QComboBox#settings_language QAbstractItemView::item:selected { background-color: %10; }\n")
             .arg(kOnGround, b.GREEN, kOnHover, c.PANEL2, c.WHITE, c.BORDER, font_family())
             .arg(sc(12))
             .arg(c.PANEL, c.ORANGE2) +
         QString(
             "QFrame#settings_catalog { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n"
             "QFrame#settings_catalog[missing=\"true\"] { border: 1px solid %3; }\n")
             .arg(c.PANEL2, kCatalogEdge, c.ORANGE);
}

}  // namespace mv
