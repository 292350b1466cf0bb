/*
 * Holds the interface's colours, font family and scale in one shared state and hands them to the
 * rest of the program. Theme values are written to the current palette; freeze_screen_palette
 * copies that to the screen palette, which colors() returns from then on. A theme therefore has to
 * be loaded before the freeze to reach the screens in the same run. Lookups by name go through one
 * table of member pointers, which also decides what a theme may change.
 */
#include "ui/palette.h"

#include <QColor>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace mv {

namespace {

using Member = QString Palette::*;
// A name tied to a Palette member, not to a value, so one table serves the built-in, current and
// screen palettes alike.
struct NamedColor {
  const char* name;
  Member member;
};
// Palette order; the themable flag marks the sixteen colours of the theme file.
const std::vector<std::pair<NamedColor, bool>>& named_colors() {
  // A colour marked true here must also stand in themable_names(), which is a separate list kept
  // by hand.
  static const std::vector<std::pair<NamedColor, bool>> v = {
      {{"BG", &Palette::BG}, true},
      {{"BG2", &Palette::BG2}, true},
      {{"PANEL", &Palette::PANEL}, true},
      {{"PANEL2", &Palette::PANEL2}, true},
      {{"BORDER", &Palette::BORDER}, true},
      {{"ORANGE", &Palette::ORANGE}, true},
      {{"ORANGE2", &Palette::ORANGE2}, false},
      {{"CYAN", &Palette::CYAN}, true},
      {{"YELLOW", &Palette::YELLOW}, true},
      {{"GREEN", &Palette::GREEN}, true},
      {{"RED", &Palette::RED}, true},
      {{"RED_DIM", &Palette::RED_DIM}, false},
      {{"PURPLE", &Palette::PURPLE}, true},
      {{"PINK", &Palette::PINK}, true},
      {{"GRAY", &Palette::GRAY}, true},
      {{"GRAY2", &Palette::GRAY2}, true},
      {{"GRAY3", &Palette::GRAY3}, true},
      {{"WHITE", &Palette::WHITE}, true},
      {{"BLACK", &Palette::BLACK}, false},
  };
  return v;
}

// Some shades are copied from others (CREDITS_BAR, CREDITS_SCROLL, INCIDENT_BG), so SAVE_BG and
// SAVE_FIELD must be set before them. The copy is made once and does not follow later changes.
Palette make_builtin() {
  Palette p;
  p.BG = "#06060E";
  p.BG2 = "#0C0C18";
  p.PANEL = "#10101E";
  p.PANEL2 = "#18182A";
  p.BORDER = "#2A2A3C";
  p.ORANGE = "#FA4C29";
  p.ORANGE2 = "#96321A";
  p.CYAN = "#00DCC8";
  p.YELLOW = "#FFDC3C";
  p.GREEN = "#3CDC64";
  p.RED = "#DC3C3C";
  p.RED_DIM = "#3C1010";
  p.PURPLE = "#A050DC";
  p.PINK = "#DC50A0";
  p.GRAY = "#404055";
  p.GRAY2 = "#606080";
  p.GRAY3 = "#9090B0";
  p.WHITE = "#F0F0FF";
  p.BLACK = "#000000";
  p.BORDER_SOFT = "#2A2A3A";
  p.NAV_BG = "#0A0A16";
  p.NAV_SEP = "#1C1C2C";
  p.NAV_TEXT = "#707090";
  p.NAV_ACTIVE = "#14142A";
  p.DROP_BG = "#0E0E1C";
  p.DROP_SEP = "#1A1A2C";
  p.DROP_ACTIVE = "#1A1A2E";
  p.HOVER_BG = "#1E1E32";
  p.TOAST_BG = "#0A0A14";
  p.DANGER_BG = "#2A0808";
  p.DANGER_HOVER = "#1A0808";
  p.PROGRESS_BG = "#0A0A0F";
  p.PROGRESS_TRACK = "#1A1A1A";
  p.PROGRESS_EDGE = "#333333";
  p.SAVE_BG = "#0A0A18";
  p.SAVE_FIELD = "#0C0C1E";
  p.OK_BG = "#0A1A0A";
  p.ERROR_BG = "#1A0A0A";
  p.GO_BG = "#0A1400";
  p.GOLD = "#FFD700";
  p.SILVER = "#C0C0C0";
  p.BRONZE = "#CD7F32";
  p.PODIUM_BG = "#1A1500";
  p.UPLOAD_BG = "#001A14";
  p.CONSENT_BG = "#0A1A00";
  p.CREDITS_BAR = p.SAVE_BG;
  p.CREDITS_LINE = "#1A1A2A";
  p.CREDITS_TEXT = "#CCCCDD";
  p.CREDITS_SCROLL = p.SAVE_FIELD;
  p.PAGE_BG = "#08080F";
  p.PAGE_TAB = "#8080A0";
  p.PAGE_HEADING = "#00E8D8";
  p.PAGE_TEXT = "#E8E8F0";
  p.PAGE_SEP = "#2A2A40";
  p.PAGE_LINK = "#60D0FF";
  p.PAGE_DIM = "#B0B0C8";
  p.PAGE_YELLOW = "#FFE040";
  p.PAGE_GREEN = "#40E080";
  p.PAGE_VIOLET = "#C080FF";
  p.DEEP_BG = "#0D0D1A";
  p.TEXT_SOFT = "#C0C0D8";
  p.TEXT_DIM = "#808098";
  p.GRID = "#1E1E30";
  p.AMBER = "#FFCC44";
  p.ACCEPT_BG = "#0A2A0A";
  p.STAGE_UP_BG = "#070714";
  p.CRISIS_BG = "#0A0808";
  p.CRISIS_HOVER = "#1A1508";
  p.BURNOUT_BG = "#0A0408";
  p.BURNOUT_BTN = "#3A0808";
  p.BURNOUT_HOVER = "#5A0A0A";
  p.INCIDENT_BG = p.SAVE_BG;
  p.BUTTON_HOVER = "#222236";
  return p;
}

// screen stays empty until the freeze; frozen tells colors() which of the two palettes to return.
struct PaletteState {
  Palette current = make_builtin();
  Palette screen;
  bool frozen = false;
  QString family = "Courier New";
  double scale = 1.0;
};
// Built on the first call, so it is ready even for code that runs while other files' globals are
// being set up.
PaletteState& st() {
  static PaletteState s;
  return s;
}

}  // namespace

QString Palette::value(const QString& name) const {
  for (const auto& [nc, themable] : named_colors())
    if (name == nc.name) return this->*(nc.member);
  return {};
}

// Table order decides between names of equal value. "#fa4c29" gives "ORANGE" with the built-in
// values, since case is ignored here, unlike for names in value().
QString Palette::name_of(const QString& v) const {
  for (const auto& [nc, themable] : named_colors())
    if ((this->*(nc.member)).compare(v, Qt::CaseInsensitive) == 0) return nc.name;
  return {};
}

// Returns a reference into this palette, so it is valid only as long as the palette is and shows
// later changes to it.
const QString& Palette::tone(Tone tone) const {
  switch (tone) {
    case Tone::Green:
      return GREEN;
    case Tone::Cyan:
      return CYAN;
    case Tone::Yellow:
      return YELLOW;
    case Tone::Red:
      return RED;
    case Tone::Orange:
      return ORANGE;
    case Tone::White:
      return WHITE;
    case Tone::Gray:
      return GRAY;
    case Tone::Gray2:
      return GRAY2;
    case Tone::Gray3:
      return GRAY3;
    case Tone::Purple:
      return PURPLE;
    case Tone::Pink:
      return PINK;
  }
  // Reached only by a number outside the listed tones. With no default case above, compilers can
  // warn when a new tone is left out.
  return WHITE;
}

const std::vector<QString>& palette_names() {
  static const std::vector<QString> v = [] {
    std::vector<QString> out;
    for (const auto& [nc, themable] : named_colors()) out.push_back(nc.name);
    return out;
  }();
  return v;
}

// WHITE stands before the grays here but after them in palette_names(), so positions in the two
// lists do not match.
const std::vector<QString>& themable_names() {
  // The theme file's order: the editor lists the colours this way.
  static const std::vector<QString> v = {"BG",    "BG2", "PANEL",  "PANEL2", "BORDER", "ORANGE", "CYAN",  "YELLOW",
                                         "GREEN", "RED", "PURPLE", "PINK",   "WHITE",  "GRAY",   "GRAY2", "GRAY3"};
  return v;
}

const Palette& builtin_palette() {
  static const Palette p = make_builtin();
  return p;
}

const Palette& theme_colors() { return st().current; }

// A reference taken before the freeze points to the current palette and keeps following theme
// loads, so call this again instead of holding on to it.
const Palette& colors() { return st().frozen ? st().screen : st().current; }

// A second call would copy the current palette again and let later theme changes through to the
// screens.
void freeze_screen_palette() {
  st().screen = st().current;
  st().frozen = true;
}

// Colours not marked themable, such as "ORANGE2", are passed over like unknown names. The value is
// stored as given.
void set_theme_color(const QString& name, const QString& value) {
  for (const auto& [nc, themable] : named_colors())
    if (themable && name == nc.name) st().current.*(nc.member) = value;
}

QString tone_value(Tone tone) { return colors().tone(tone); }

QString font_family() { return st().family; }

void set_font_family(const QString& family) { st().family = family; }

// ---------------------------------------------------------------- scale

void set_scale(double factor) {
  // NaN would get through a clamp and spoil every size; infinity also becomes 1.0 here, not 2.0.
  if (!std::isfinite(factor)) factor = 1.0;
  st().scale = clamp(factor, 0.8, 2.0);
}

double scale_factor() { return st().scale; }

// At a scale of 1.25, sc(13) is 16.25 cut to 16. The lower bound keeps thin lines visible, but it
// also turns 0 into 1, so a gap of zero cannot go through here.
int sc(double value) {
  const int64_t v = whole(value * st().scale);
  return static_cast<int>(std::max<int64_t>(1, v));
}

// Has no lower bound, unlike sc(): 0 stays 0.
double scf(double value) { return value * st().scale; }

// "#FA4C29" with 128 gives "rgba(250,76,41,128)"; an alpha of 300 is cut to 255.
QString with_alpha(const QString& color, int alpha) {
  const QColor c(color);
  return QString("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(std::clamp(alpha, 0, 255));
}

// Short forms such as "#FFF" and colour names such as "red" do not match.
bool is_hex_color(const QString& text) {
  static const QRegularExpression re("^#[0-9A-Fa-f]{6}$");
  return re.match(text).hasMatch();
}

// Blanks at either end fail the check instead of being trimmed off, because the caller goes on
// using its own string. Letters of any script pass; quotes, semicolons and braces, which have a
// meaning in style sheets, do not.
bool is_plain_font_family(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 64 || t != text) return false;
  for (QChar ch : t) {
    if (ch.isLetterOrNumber() || ch == ' ' || ch == '-' || ch == '_' || ch == '.' || ch == '&') continue;
    return false;
  }
  return true;
}

}  // namespace mv
