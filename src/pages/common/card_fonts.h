#pragma once
// The fonts a painted card draws with, made once for the scale and theme font in use
// and made again when either changes (the settings page changes both while the game
// runs).
#include <QFont>
#include <QString>

#include "ui/kit.h"
#include "ui/palette.h"

namespace mv {

// The typewriter face of the record cards' names and figures.
inline constexpr const char* kCardMono = "Courier New";

// The fonts `make(fonts, family)` fills for the theme's family, kept until the scale
// or the family changes. One set per `make` (each lambda has a type of its own), so a
// card file calls it from one function of its own.
template <class Fonts, class Make>
const Fonts& card_fonts(Make make) {
  static Fonts fonts;
  static double scale = 0;
  static QString family;
  if (scale != scale_factor() || family != font_family()) {
    scale = scale_factor();
    family = font_family();
    make(fonts, family);
  }
  return fonts;
}

// A text's width in a card font; 0 for no text.
inline int card_text_w(const QFont& font, const QString& text) {
  return text.isEmpty() ? 0 : cached_advance(font, text);
}

}  // namespace mv
