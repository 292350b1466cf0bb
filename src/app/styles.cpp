/*
 * Turns a set of named colours, a font family and a scale factor into Qt style-sheet text. One
 * shared state behind st() holds the live palette, the screens' palette, the family, the scale and
 * the cached global rules. Loading the theme reads the JSON file over the defaults, replaces bad
 * values, writes the result into that state and rebuilds the cache. The kit rules are assembled
 * anew at each request from the screens' palette, the live one and fixed built-in shades. Nothing
 * shows on screen until the joined text is handed to the application, so a caller loads first and
 * applies afterwards.
 */
#include "app/styles.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/qstr.h"
#include "base/paths.h"
#include "base/text.h"

namespace mv {

namespace {

using Member = QString Palette::*;
// Pairs a colour's spelling with a pointer to its Palette field, so one table serves any Palette
// object, whether live, frozen or built-in.
struct NamedColor {
  const char* name;
  Member member;
};
// Palette order; the themable flag marks the sixteen colours of the theme file.
const std::vector<std::pair<NamedColor, bool>>& named_colors() {
  // Order matters: name_of() returns the first match and palette_names() copies this sequence. The
  // names flagged true must be the same set as themable_names(), because load_theme() reads a
  // string for each flagged name while sanitized() vouches only for the names in that list.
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

// Each value is written as "#RRGGBB", the form is_hex_color() accepts. The defaults taken from
// here replace bad theme values without being checked again, so a new entry has to keep that form.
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
  // This copies the text, so SAVE_BG has to be set above. The two fields are independent
  // afterwards.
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
  p.SETTINGS_HOVER = "#2A1A2A";
  p.SETTINGS_MUTED_BG = p.DANGER_BG;
  // Takes the built-in green. load_theme() later writes only the themable fields, so a theme with
  // another GREEN leaves this shade as it is.
  p.SETTINGS_ON = p.GREEN;
  p.SETTINGS_ON_BG = "#0A2A1A";
  p.SETTINGS_ON_HOVER = "#0F3A22";
  p.SETTINGS_OFF_HOVER = "#1A1A30";
  p.SETTINGS_CATALOG_EDGE = "#1A3A1A";
  p.INCIDENT_BG = p.SAVE_BG;
  return p;
}

// Everything that changes while the program runs. The initial values give a usable look before any
// theme has been loaded.
struct StyleState {
  Palette current = make_builtin();
  // Holds empty strings until freeze_screen_palette() fills it, which is why `frozen` decides
  // whether colors() may hand it out.
  Palette screen;
  bool frozen = false;
  QString family = "Courier New";
  double scale = 1.0;
  // Cached result of build_global_qss(). Empty means not built yet.
  QString global;
};
// The state is created at the first call, so code that runs during static initialisation can use
// it too.
StyleState& st() {
  static StyleState s;
  return s;
}

constexpr const char* kDefaultFamily = "Courier New";
// Also the divisor that turns a theme's font size into the scale factor. It matches the 13 given
// to sc() for the base text: a font size of 26 gives factor 2.0, and sc(13) is then 26.
constexpr int kDefaultFontSize = 13;

// Reads the live palette, family and scale at the moment of the call. All three must be up to date
// beforehand, since the returned text doesn't follow later changes.
QString build_global_qss() {
  const Palette& c = st().current;
  const QString fam = st().family;
  const int base = sc(13);
  QString q;
  q.reserve(2600);
  // Chained arg() calls each fill the lowest marker still present, so a percent sign inside the
  // family would be taken for a marker by the next call. is_plain_font_family() refuses that
  // character, as well as the quote that would end the name early.
  q += QString("* { font-family: \"%1\", monospace; font-size: %2px; color: %3; }\n").arg(fam).arg(base).arg(c.WHITE);
  // This paints every widget with the page colour, since QWidget also matches its subclasses. The
  // transparent backgrounds in the kit rules exist to undo it where a parent should show through.
  q += QString("QMainWindow, QWidget { background-color: %1; }\n").arg(c.BG);
  q += "QScrollArea { background: transparent; border: none; }\n";
  q += QString("QScrollBar:vertical { background: %1; width: 8px; border-radius: 4px; }\n").arg(c.PANEL);
  q += QString("QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 20px; }\n").arg(c.BORDER);
  q += QString("QScrollBar::handle:vertical:hover { background: %1; }\n").arg(c.ORANGE);
  q += "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }\n";
  q += QString("QScrollBar:horizontal { background: %1; height: 8px; border-radius: 4px; }\n").arg(c.PANEL);
  q += QString("QScrollBar::handle:horizontal { background: %1; border-radius: 4px; }\n").arg(c.BORDER);
  // Shared by line edits and combo boxes so that both kinds of field look alike. Only declarations
  // are built here; the selectors are added below.
  const QString field = QString(
                            "background: %1; border: 1px solid %2; border-radius: 3px; padding: 4px 8px; color: %3; "
                            "font-family: \"%4\";")
                            .arg(c.PANEL2, c.BORDER, c.WHITE, fam);
  q += "QLineEdit { " + field + " }\n";
  q += QString("QLineEdit:focus { border-color: %1; }\n").arg(c.ORANGE);
  q += "QComboBox { " + field + " }\n";
  q += "QComboBox::drop-down { border: none; }\n";
  q += QString(
           "QComboBox QAbstractItemView { background: %1; border: 1px solid %2; color: %3; "
           "selection-background-color: %4; }\n")
           .arg(c.PANEL2, c.BORDER, c.WHITE, c.ORANGE2);
  q += QString("QSlider::groove:horizontal { background: %1; height: 6px; border-radius: 3px; }\n").arg(c.PANEL2);
  q += QString(
           "QSlider::handle:horizontal { background: %1; width: 16px; height: 16px; margin: -5px 0; "
           "border-radius: 8px; }\n")
           .arg(c.ORANGE);
  q += QString("QSlider::sub-page:horizontal { background: %1; border-radius: 3px; }\n").arg(c.ORANGE2);
  q += QString("QMessageBox { background: %1; }\n").arg(c.BG2);
  q += QString("QDialog { background: %1; }\n").arg(c.BG2);
  q += QString("QToolTip { background: %1; border: 1px solid %2; color: %3; padding: 4px; }\n")
           .arg(c.PANEL2, c.ORANGE, c.WHITE);
  return q;
}

// The four push-button rules behind `selector` (":hover" etc. are appended).
QString button_rules(const QString& selector, const QString& bg, const QString& fg, const QString& hover,
                     const QString& border, bool bold, const QString& padding, int radius, int font_px,
                     const QString& family) {
  // The disabled look comes from the live theme, whatever palette the caller took the other
  // colours from.
  const Palette& c = st().current;
  QString q;
  // The first arg() call fills %1 to %4 in one pass, then radius, padding and font size take %5,
  // %6 and %7 in turn, and the last call fills %8 and %9. Reordering the calls would put values
  // into the wrong declarations.
  q += QString(
           "%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: %5px; padding: %6; "
           "font-size: %7px; font-weight: %8; font-family: '%9'; }\n")
           .arg(selector, bg, fg, border)
           .arg(radius)
           .arg(padding)
           .arg(font_px)
           .arg(bold ? "bold" : "normal", family);
  // Under the mouse the border takes the text colour, so the `border` argument is visible only at
  // rest.
  q += QString("%1:hover { background-color: %2; border-color: %3; }\n").arg(selector, hover, fg);
  // A pressed button normally also counts as hovered. Both rules are equally specific and the
  // later one wins, so this has to follow the hover rule.
  q += QString("%1:pressed { background-color: %2; }\n").arg(selector, bg);
  q += QString("%1:disabled { background-color: %2; color: %3; border-color: %3; }\n").arg(selector, c.PANEL, c.GRAY);
  return q;
}

// Padding text such as "6px 14px": digits, "px", blanks and minus signs only.
bool is_plain_padding(const QString& p) {
  // Accepts one to four values of up to three digits, each with an optional minus sign and "px".
  // "8px 20px" passes; "6px; color: red" doesn't, because of the semicolon and the word.
  static const QRegularExpression re("^\\s*-?\\d{1,3}(px)?(\\s+-?\\d{1,3}(px)?){0,3}\\s*$");
  return re.match(p).hasMatch();
}

// Needs a document that began as theme_defaults(), because the keys are read through a const
// reference and must exist. Bad values are replaced one by one, so a single wrong colour doesn't
// cost the user the rest of the theme. Keys unknown here stay in the result.
Json sanitized(const Json& merged) {
  Json out = merged;
  const Json& d = theme_defaults();
  for (const QString& name : themable_names()) {
    const std::string key = ss(name);
    const Json& v = merged[key];
    if (!v.is_string() || !is_hex_color(qs(v.get<std::string>()))) out[key] = d[key];
  }
  const Json& fam = merged["font_family"];
  if (!fam.is_string() || !is_plain_font_family(qs(fam.get<std::string>()))) out["font_family"] = kDefaultFamily;
  const Json& size = merged["font_size"];
  double s = kDefaultFontSize;
  // Text, null or a non-finite number leaves the default of 13 in place. Other sizes are clamped:
  // 9 becomes 10 and 40 becomes 26.
  if (size.is_number() && std::isfinite(size.get<double>())) s = size.get<double>();
  s = clamp(s, kThemeFontSizeMin, kThemeFontSizeMax);
  // A whole size is stored as an integer, so 15.0 is written as 15, while 14.5 stays a fraction.
  if (s == std::floor(s))
    out["font_size"] = static_cast<int64_t>(s);
  else
    out["font_size"] = s;
  return out;
}

// The theme file laid over the defaults; false when the file exists but cannot be used.
bool read_theme_over_defaults(Json& merged) {
  merged = theme_defaults();
  const std::string path = theme_path();
  // A missing file is the normal case of an unchanged theme, so it counts as success with the
  // defaults alone.
  if (!QFile::exists(qs(path))) return true;
  std::string err;
  Json file = read_json_file(path, Json(), &err);
  if (!err.empty() || !file.is_object()) return false;
  // Values are copied as they stand, including unknown keys and wrong types. Checking them is left
  // to sanitized(), which load_theme() calls next.
  for (auto it = file.begin(); it != file.end(); ++it) merged[it.key()] = it.value();
  return true;
}

}  // namespace

// ---------------------------------------------------------------- palette

QString Palette::value(const QString& name) const {
  // The comparison is case-sensitive and covers the table only: "bg" and "NAV_BG" both give an
  // empty string.
  for (const auto& [nc, themable] : named_colors())
    if (name == nc.name) return this->*(nc.member);
  return {};
}

QString Palette::name_of(const QString& v) const {
  // When two names share a value, the earlier table entry wins. If a theme sets ORANGE and RED to
  // the same colour, the answer for it is "ORANGE".
  for (const auto& [nc, themable] : named_colors())
    if ((this->*(nc.member)).compare(v, Qt::CaseInsensitive) == 0) return nc.name;
  return {};
}

const std::vector<QString>& palette_names() {
  static const std::vector<QString> v = [] {
    std::vector<QString> out;
    for (const auto& [nc, themable] : named_colors()) out.push_back(nc.name);
    return out;
  }();
  return v;
}

// Must hold the same names as the flagged entries of named_colors(); only the order differs, with
// WHITE before the greys. theme_defaults() and sanitized() both walk this list.
const std::vector<QString>& themable_names() {
  // The theme file's order: the editor lists the colours this way.
  static const std::vector<QString> v = {"BG",    "BG2", "PANEL",  "PANEL2", "BORDER", "ORANGE", "CYAN",  "YELLOW",
                                         "GREEN", "RED", "PURPLE", "PINK",   "WHITE",  "GRAY",   "GRAY2", "GRAY3"};
  return v;
}

// A separate copy that load_theme() never touches, unlike the palette in the shared state.
const Palette& builtin_palette() {
  static const Palette p = make_builtin();
  return p;
}

// The reference points into the live state, so its values change under the holder at the next
// load_theme(). Copy the palette to keep them.
const Palette& theme_colors() { return st().current; }

const FlagColors& flag_colors() {
  static const FlagColors f{"#000000", "#DD0000", "#FFCE00", "#012169", "#C8102E"};
  return f;
}

const WeekPageShades& week_page_shades() {
  // Filled once, at the first call, and constant from then on.
  static const WeekPageShades w = [] {
    WeekPageShades s;
    // Shades shared with the interface come from a fresh built-in palette, not from colors(), so
    // the moment of the first call can't let theme colours in.
    const Palette b = make_builtin();
    s.SLOT_ON = b.GREEN;
    s.SLOT_OFF = b.BORDER;
    s.GIG_MISSING_BG = b.ERROR_BG;
    s.GIG_READY_BG = b.OK_BG;
    s.PLAN_HINT_BG = "#1A1A10";
    s.PLAN_TIP_BG = "#10101A";
    s.SCENE_BG = "#050510";
    s.BURNOUT_BOX_BG = "#2A0000";
    s.STUDIO_TOP = b.PAGE_BG;
    s.STUDIO_BOTTOM = "#0D0818";
    s.STUDIO_FLOOR = "#0A0A15";
    s.STUDIO_FLOOR_LINE = b.SETTINGS_OFF_HOVER;
    s.DESK_TOP = "#1A1020";
    s.DESK_BODY = "#120E18";
    s.MIXER = "#2A1840";
    s.MIXER_TOP = "#3A2050";
    s.SPEAKER = b.GRID;
    s.SPEAKER_EDGE = "#303060";
    s.CONE = "#0A2040";
    s.SCREEN = "#001020";
    s.SCREEN_EDGE = "#003050";
    s.WAVE = "#00A0C0";
    s.BAR = "#241428";
    s.BLOCK = "#1A1028";
    s.KEYS_FRAME = "#1A1228";
    s.KEYS_EDGE = "#502080";
    s.KEY_WHITE = "#F0F0F0";
    s.KEY_BLACK = "#101010";
    s.CAPTION = "#303050";
    s.FLOOR_TOP = "#180818";
    s.FLOOR_BOTTOM = "#080508";
    // Copies from `s` itself, here and for KEY_BADGE_BG below, work only because the source field
    // was assigned earlier in this function.
    s.PLATFORM_STRIP = s.MIXER;
    s.PLATFORM_BODY = s.BLOCK;
    s.DJ_DESK = "#241838";
    s.LIGHT_MAGENTA = "#600830";
    s.LIGHT_BLUE = "#083060";
    s.LIGHT_RED = "#800830";
    s.LIGHT_DEEP_BLUE = "#0830A0";
    s.LIGHT_GREEN = "#205010";
    s.LIGHT_CRIMSON = "#A00A30";
    s.LIGHT_ROYAL = "#0A30C0";
    s.LIGHT_LIME = "#305010";
    s.LIGHT_EMBER = "#A01005";
    s.LIGHT_SCARLET = "#C00A30";
    s.LIGHT_AZURE = "#0A30E0";
    s.LIGHT_LEAF = "#408010";
    s.LIGHT_FIRE = "#C01005";
    s.LIGHT_VIOLET = "#300A80";
    const char* crowd[5] = {"#C060C0", "#8040A0", "#A050B0", "#D070D0", "#6030A0"};
    for (int k = 0; k < 5; ++k) s.CROWD[k] = crowd[k];
    s.SET_SAVE_BG = b.OK_BG;
    s.LIB_MATCH_EDGE = b.SETTINGS_CATALOG_EDGE;
    s.LIB_MISS_EDGE = b.RED_DIM;
    s.OWN_BADGE_BG = b.UPLOAD_BG;
    s.REMIX_BADGE_BG = b.ERROR_BG;
    s.KEY_BADGE_BG = s.SCENE_BG;
    s.KEY_MINOR = "#00BFFF";
    s.KEY_MAJOR = "#00CC88";
    s.NEGOTIATION_BG = b.SAVE_BG;
    s.OPTION_HOVER = b.DROP_ACTIVE;
    s.SIGNED_HOVER = b.GREEN;
    s.BROKEN_HOVER = b.RED;
    return s;
  }();
  return w;
}

// The freeze switches which object is returned. A reference taken before it keeps pointing at the
// live palette, so fetch it anew afterwards.
const Palette& colors() { return st().frozen ? st().screen : st().current; }

// Belongs after the start-up load_theme(): frozen earlier, the screens would keep the built-in
// colours for the whole run. A second call takes a new copy of the live palette.
void freeze_screen_palette() {
  st().screen = st().current;
  st().frozen = true;
}

// The family isn't frozen as the colours are, so a newly loaded one reaches the kit rules the next
// time they are built.
QString font_family() { return st().family; }

void install_font_substitutions() {
  // The game's look is built on Courier New's metrics; Liberation Mono shares them.
  QFont::insertSubstitution("Courier New", "Liberation Mono");
}

// ---------------------------------------------------------------- scale

void set_scale(double factor) {
  // NaN has to be caught first, because comparisons with it are false and clamping can't be relied
  // on to bring it into range. Infinity also becomes 1.0, not the upper limit.
  if (!std::isfinite(factor)) factor = 1.0;
  st().scale = clamp(factor, 0.8, 2.0);
}

double scale_factor() { return st().scale; }

int sc(double value) {
  const int64_t v = whole(value * st().scale);
  // The lower bound keeps small sizes from vanishing, but it also means that sc(0) and negative
  // values give 1. Use scf() where zero must stay zero.
  return static_cast<int>(std::max<int64_t>(1, v));
}

double scf(double value) { return value * st().scale; }

// ---------------------------------------------------------------- builders

QString with_alpha(const QString& color, int alpha) {
  const QColor c(color);
  return QString("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(std::clamp(alpha, 0, 255));
}

// A padding that fails the check is replaced as a whole by "6px 14px". Font size and family are
// read now, so a style already set on a button doesn't follow a later change of scale or theme.
QString btn_style(const QString& bg, const QString& fg, const QString& hover, const QString& border, bool bold,
                  const QString& padding, int radius) {
  return button_rules("QPushButton", bg, fg, hover, border, bold, is_plain_padding(padding) ? padding : "6px 14px",
                      radius, sc(13), font_family());
}

QString primary_btn_style(const QString& padding) {
  const Palette& c = st().current;
  return btn_style(c.ORANGE2, c.WHITE, c.ORANGE, c.ORANGE, true, padding);
}

// The attribute selector keeps the frame rule away from other QFrames inside the card; QLabel is a
// QFrame too and would otherwise get a border.
QString card_style(const QString& border_color, const QString& bg) {
  return QString("QFrame[kit=\"card\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }")
      .arg(bg, border_color);
}

QString label_style(const QString& color, int size, bool bold) {
  return QString("color: %1; font-size: %2px; font-weight: %3; font-family: 'Courier New';")
      .arg(color)
      .arg(size)
      .arg(bold ? "bold" : "normal");
}

// ---------------------------------------------------------------- theme

const Json& theme_defaults() {
  static const Json d = [] {
    Json j = Json::object();
    const Palette& b = builtin_palette();
    for (const QString& name : themable_names()) j[ss(name)] = ss(b.value(name));
    j["font_family"] = kDefaultFamily;
    j["font_size"] = kDefaultFontSize;
    return j;
  }();
  return d;
}

std::string theme_path() { return userdata_path("ui_theme.json"); }

// Exactly six digits are required: "#FFF" and "red" are refused, although Qt itself could read
// them as colours.
bool is_hex_color(const QString& text) {
  static const QRegularExpression re("^#[0-9A-Fa-f]{6}$");
  return re.match(text).hasMatch();
}

bool is_plain_font_family(const QString& text) {
  const QString t = text.trimmed();
  // Blanks at either end are refused rather than trimmed, because the caller goes on to use the
  // original text and not `t`.
  if (t.isEmpty() || t.size() > 64 || t != text) return false;
  for (QChar ch : t) {
    if (ch.isLetterOrNumber() || ch == ' ' || ch == '-' || ch == '_' || ch == '.' || ch == '&') continue;
    return false;
  }
  return true;
}

// Updates colours, family, scale and the global rules, but not the running application;
// apply_theme_to_app() does that. The scale comes from the theme's font size and replaces any
// factor set earlier.
Json load_theme() {
  Json merged;
  if (!read_theme_over_defaults(merged)) merged = theme_defaults();
  Json theme = sanitized(merged);
  StyleState& s = st();
  for (const auto& [nc, themable] : named_colors()) {
    // ORANGE2, RED_DIM and BLACK keep their built-in values. Their keys may be absent from the
    // theme, and reading a missing one as a string would throw.
    if (!themable) continue;
    s.current.*(nc.member) = qs(theme[nc.name].get<std::string>());
  }
  s.family = qs(theme["font_family"].get<std::string>());
  // The factor is clamped too: a font size of 10 gives 10 / 13 = 0.769, which is raised to 0.8.
  set_scale(theme["font_size"].get<double>() / kDefaultFontSize);
  // Has to come last, since it reads the palette, the family and the scale set above.
  s.global = build_global_qss();
  return theme;
}

// Values are stored unchecked; bad ones are replaced when load_theme() reads them back.
bool save_theme(const Json& theme, std::string* error) {
  JsonWriteOptions opt;
  opt.indent = 2;
  opt.ensure_ascii = true;
  // Runs before the write. A file on disk that isn't a JSON object may hold a user's damaged
  // theme, so if it can't be kept, the save stops without overwriting it.
  if (!keep_aside_if_unreadable(theme_path(), {}, [](const Json& j) { return j.is_object(); })) {
    if (error) *error = "cannot keep the unreadable theme aside";
    return false;
  }
  // Anything but an object is saved as an empty object, which loads as the plain defaults.
  return write_json_file(theme_path(), theme.is_object() ? theme : Json::object(), opt, error);
}

bool reset_theme(std::string* error) {
  const QString path = qs(theme_path());
  // A file that is already gone counts as success. If deleting fails, the function returns before
  // the load, so the theme in use stays applied.
  if (QFile::exists(path) && !QFile::remove(path)) {
    if (error) *error = "cannot delete " + theme_path();
    return false;
  }
  // With no file left, this applies the defaults, including factor 13 / 13 = 1.0.
  load_theme();
  return true;
}

// Reads the disk, not the shared state. The values are unchecked, so they can differ from what
// load_theme() returned: a font size of 40 in the file appears here as 40, though 26 was applied.
Json get_current_theme() {
  Json merged;
  if (!read_theme_over_defaults(merged)) return theme_defaults();
  return merged;
}

// ---------------------------------------------------------------- application style sheet

const QString& global_qss() {
  // Covers a call before the first load_theme(). Later calls return the cached text, so
  // set_scale() alone doesn't change the base text size in it.
  if (st().global.isEmpty()) st().global = build_global_qss();
  return st().global;
}

// The production page: its inner tab bar, status strip, choosers, track cards and
// promotion button (in the application sheet, so a page build styles nothing itself).
QString studio_page_qss(const Palette& c) {
  QString s = QString(
                  "QTabWidget#prod_tabs::pane { border: none; background: transparent; }\n"
                  "QTabWidget#prod_tabs > QTabBar::tab { background-color: %1; color: %2; padding: 6px 16px;"
                  " border: none; margin-right: 2px; }\n"
                  "QTabWidget#prod_tabs > QTabBar::tab:selected { background-color: %3; color: %4; font-weight: bold;"
                  " border-bottom: 2px solid %5; }\n"
                  "QFrame#prod_status { background-color: %3; border: none; border-left: 4px solid %5; }\n"
                  "QComboBox[prod=\"1\"] { background-color: %1; color: %4; border: 1px solid %6; padding: 3px 8px; }\n"
                  "QPushButton#promo_btn { background-color: %7; color: %8; border: 1px solid %8; border-radius: 3px;"
                  " font-weight: bold; padding: 2px 10px; }\n"
                  "QPushButton#promo_btn:disabled { color: %9; border-color: %9; }\n")
                  .arg(c.PANEL2, c.GRAY3, c.PANEL, c.WHITE, c.PURPLE, c.BORDER, c.BG2, c.YELLOW, c.GRAY);
  // The property's value is itself a palette name, so the same word picks the rule and the edge
  // colour. A card with any other value gets no rule from here.
  for (const char* name : {"GREEN", "YELLOW", "RED"})
    s += QString("QFrame[prodcard=\"%1\"] { background-color: %2; border: none; border-left: 3px solid %3; }\n")
             .arg(name, c.PANEL, c.value(name));
  return s;
}

// The set planner's buttons.
QString set_page_qss(const Palette& c, const WeekPageShades& w, const QString& fam) {
  QString q;
  // Matches any button that has the property, whatever its value. The rules below override parts
  // of it for single values, being equally specific but later.
  q += QString(
           "QPushButton[setbtn] { background-color: %1; color: %2; border: 1px solid %3; border-radius: 3px; "
           "padding: 3px 8px; font-size: %4px; font-family: \"%5\"; }\n")
           .arg(c.PANEL2, c.WHITE, c.BORDER)
           .arg(sc(11))
           .arg(fam);
  q += QString("QPushButton[setbtn]:hover { border-color: %1; color: %1; }\n").arg(c.ORANGE);
  q += QString("QPushButton[setbtn=\"filter\"] { color: %1; }\n").arg(c.GRAY3);
  // As specific as the general hover rule and placed after it, so a checked filter stays cyan
  // under the mouse while an unchecked one turns orange.
  q += QString("QPushButton[setbtn=\"filter\"]:checked { color: %1; border-color: %1; font-weight: bold; }\n")
           .arg(c.CYAN);
  q += QString(
           "QPushButton[setbtn=\"save\"] { color: %1; background-color: %2; border-color: %1; font-weight: bold; "
           "padding: 6px 12px; }\n")
           .arg(c.GREEN, w.SET_SAVE_BG);
  q += QString(
           "QPushButton[setbtn=\"clear\"] { color: %1; background-color: %2; border-color: %1; font-weight: bold; "
           "padding: 6px 12px; }\n")
           .arg(c.RED, c.PANEL);
  return q;
}

// The gig mini-game's buttons, the weekly decision's option boxes and the residency
// negotiation.
QString decision_dialogs_qss(const Palette& c, const WeekPageShades& w, const QString& fam) {
  QString q;
  for (const char* name : {"CYAN", "ORANGE", "GREEN", "RED"}) {
    const QString v = c.value(name);
    q += QString(
             "QPushButton[gigbtn=\"%1\"] { background-color: %2; color: %3; border: 2px solid %3; border-radius: 4px; "
             "font-weight: bold; font-size: %4px; font-family: \"%5\"; padding: 4px 12px; }\n")
             .arg(name, c.PANEL, v)
             .arg(sc(13))
             .arg(fam);
    // Hovering swaps the look: the button's colour becomes the ground and the text turns black.
    q += QString("QPushButton[gigbtn=\"%1\"]:hover { background-color: %2; color: %3; }\n").arg(name, v, c.BLACK);
    q += QString("QPushButton[gigbtn=\"%1\"]:disabled { color: %2; border-color: %2; background-color: %3; }\n")
             .arg(name, c.GRAY, c.PANEL);
  }
  for (const char* name : {"ORANGE", "CYAN", "RED"})
    q += QString("QFrame[dilemma_box=\"%1\"] { background-color: %2; border: 1px solid %3; border-radius: 4px; }\n")
             .arg(name, c.PANEL, c.value(name));
  q += QString("QFrame[dilemma_box]:hover { background-color: %1; }\n").arg(w.OPTION_HOVER);
  // Without this the global QWidget rule would paint the page colour behind this widget and cover
  // the box's own ground and hover shade.
  q += "QWidget#dilemma_effect { background: transparent; }\n";
  q += QString("QDialog#negotiation_dialog { background-color: %1; border: 2px solid %2; border-radius: 8px; }\n")
           .arg(w.NEGOTIATION_BG, c.GREEN);
  q += QString("QProgressBar#neg_mood { background-color: %1; border: none; border-radius: 6px; }\n").arg(c.PANEL2);
  q += QString("QProgressBar#neg_mood::chunk { background-color: %1; border-radius: 6px; }\n").arg(c.GREEN);
  q += QString("QSlider#neg_slider::groove:horizontal { background: %1; height: 8px; border-radius: 4px; }\n")
           .arg(c.PANEL2);
  q += QString(
           "QSlider#neg_slider::handle:horizontal { background: %1; width: 18px; height: 18px; margin: -5px 0; "
           "border-radius: 9px; }\n")
           .arg(c.GREEN);
  q += QString("QSlider#neg_slider::sub-page:horizontal { background: %1; border-radius: 4px; }\n").arg(c.GREEN);
  q += QString(
           "QPushButton[negarg=\"true\"] { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
           "padding: 5px 10px; font-size: %4px; font-family: \"%5\"; }\n")
           .arg(c.PANEL, c.WHITE, c.BORDER)
           .arg(sc(11))
           .arg(fam);
  q += QString("QPushButton[negarg=\"true\"]:hover { background-color: %1; color: %2; }\n").arg(c.CYAN, c.BG);
  q += QString("QPushButton[negarg=\"true\"]:disabled { background-color: %1; color: %2; border-color: %3; }\n")
           .arg(c.PANEL, c.GRAY, c.PANEL2);
  for (const char* name : {"RED", "GREEN", "CYAN"}) {
    const QString v = c.value(name);
    q += QString(
             "QPushButton[negbtn=\"%1\"] { background-color: %2; color: %3; border: 1px solid %3; border-radius: 4px; "
             "padding: 8px 14px; font-size: %4px; font-family: \"%5\"; }\n")
             .arg(name, c.PANEL, v)
             .arg(sc(11))
             .arg(fam);
    q += QString("QPushButton[negbtn=\"%1\"]:hover { background-color: %2; color: %3; }\n").arg(name, v, c.BG);
    q += QString("QPushButton[negbtn=\"%1\"]:disabled { color: %2; border-color: %2; }\n").arg(name, c.GRAY);
  }
  // The second attribute makes this rule outrank the plain GREEN button above, so the filled look
  // appears only once `closing` is true. The RED pair below works the same way.
  q += QString(
           "QPushButton[negbtn=\"GREEN\"][closing=\"true\"] { background-color: %1; color: %2; font-weight: bold; "
           "font-size: %3px; }\n")
           .arg(c.GREEN, c.BG)
           .arg(sc(12));
  q += QString("QPushButton[negbtn=\"GREEN\"][closing=\"true\"]:hover { background-color: %1; }\n")
           .arg(w.SIGNED_HOVER);
  q += QString(
           "QPushButton[negbtn=\"RED\"][closing=\"true\"] { background-color: %1; color: %2; font-weight: bold; "
           "font-size: %3px; }\n")
           .arg(c.RED, c.WHITE)
           .arg(sc(12));
  q += QString("QPushButton[negbtn=\"RED\"][closing=\"true\"]:hover { background-color: %1; }\n")
           .arg(w.BROKEN_HOVER);
  return q;
}

// Three colour sources meet here: the screens' palette for most rules, the built-in values for the
// plain button, and the live theme for the primary button and the disabled state of both. Font
// family and scale are read live.
QString kit_qss() {
  const Palette& c = colors();
  const QString fam = font_family();
  QString q;
  q.reserve(9000);
  // Pages and rows draw their own background or none.
  q += "mv--BgWidget, mv--SkillBar, mv--StatRow { background: transparent; }\n";
  q += QString("mv--BgWidget[kit=\"stub\"] { background-color: %1; }\n").arg(c.BG);
  q += "mv--ScrollWidget, mv--ScrollWidget > QWidget, mv--ScrollWidget > QWidget > QWidget "
       "{ background: transparent; border: none; }\n";

  // Labels: colour by palette name, size by pixels, weight and the fixed family.
  q += "QLabel[kit=\"label\"] { background: transparent; }\n";
  q += "QLabel[mono=\"1\"] { font-family: \"Courier New\"; }\n";
  q += "QLabel[bold=\"1\"] { font-weight: bold; }\nQLabel[bold=\"0\"] { font-weight: normal; }\n";
  // One label rule and one separator rule for each palette name, so a widget picks its colour
  // through the `tone` property and needs no sheet of its own.
  for (const QString& name : palette_names()) {
    const QString v = c.value(name);
    q += QString("QLabel[tone=\"%1\"] { color: %2; }\n").arg(name, v);
    q += QString("QFrame[kit=\"sep\"][tone=\"%1\"] { background-color: %2; }\n").arg(name, v);
  }
  // Yields 48 - 6 + 1 = 43 rules. The property holds the final pixel size: px="12" means 12 pixels
  // at any scale factor, so scaling has to happen before it is set.
  for (int px = kKitMinPx; px <= kKitMaxPx; ++px) q += QString("QLabel[px=\"%1\"] { font-size: %1px; }\n").arg(px);

  q += "QFrame[kit=\"sep\"] { border: none; }\n";
  q += card_style(c.BORDER, c.PANEL) + "\n";

  // Camelot key badges of the record lists.
  {
    const WeekPageShades& k = week_page_shades();
    q += QString(
             "QLabel[kit=\"keybadge\"] { background-color: %1; border-radius: 2px; padding: 0px 3px; "
             "font-size: %2px; font-weight: bold; font-family: \"%3\"; }\n")
             .arg(k.KEY_BADGE_BG)
             .arg(sc(9))
             .arg(fam);
    q += QString("QLabel[kit=\"keybadge\"][mode=\"minor\"] { color: %1; border: 1px solid %1; }\n").arg(k.KEY_MINOR);
    q += QString("QLabel[kit=\"keybadge\"][mode=\"major\"] { color: %1; border: 1px solid %1; }\n").arg(k.KEY_MAJOR);
  }

  // Buttons of the kit.
  const Palette& b = builtin_palette();
  // The same colours, padding and radius as the default arguments of btn_style(), so both ways of
  // making a plain button look alike. Keep them in step.
  q +=
      button_rules("QPushButton[kit=\"btn\"]", b.PANEL2, b.WHITE, b.PANEL, b.BORDER, false, "6px 14px", 3, sc(13), fam);
  {
    // Read from the live theme, so a theme applied from the editor recolours primary buttons at
    // once while the frozen colours around them wait for the next start.
    const Palette& t = theme_colors();
    q += button_rules("QPushButton[kit=\"primary\"]", t.ORANGE2, t.WHITE, t.ORANGE, t.ORANGE, true, "6px 14px", 3,
                      sc(13), fam);
  }
  q += QString(
           "QPushButton[kit=\"orange\"] { background-color: %1; color: %2; font-weight: bold; font-family: \"%3\"; "
           "border: 1px solid %4; border-radius: 3px; padding: 6px 14px; }\n")
           .arg(c.ORANGE2, c.WHITE, fam, c.ORANGE);
  q += QString("QPushButton[kit=\"orange\"]:hover { background-color: %1; }\n").arg(c.ORANGE);
  q += QString("QPushButton[kit=\"orange\"]:disabled { background-color: %1; color: %2; border-color: %2; }\n")
           .arg(c.PANEL, c.GRAY);
  // The 12px here is fixed and doesn't grow with the scale factor, unlike the two button kinds
  // above that use sc(13).
  q += QString(
           "QPushButton[kit=\"dark\"] { background-color: %1; color: %2; font-size: 12px; font-family: \"%3\"; "
           "border: 1px solid %4; border-radius: 3px; padding: 5px 12px; }\n")
           .arg(c.PANEL2, c.WHITE, fam, c.BORDER);
  q += QString("QPushButton[kit=\"dark\"]:hover { background-color: #222236; border-color: %1; color: %1; }\n")
           .arg(c.ORANGE);
  // The booking page's accepted gigs: green when the journey is there, red when it is missing.
  const WeekPageShades& w = week_page_shades();
  // A bool property is compared as the text "true" or "false". A card on which the property was
  // never set matches neither rule.
  q += QString("QFrame#booked_card[lacks_journey=\"false\"] { background-color: %1; border-left: 4px solid %2; }\n")
           .arg(w.GIG_READY_BG, c.GREEN);
  q += QString("QFrame#booked_card[lacks_journey=\"true\"] { background-color: %1; border-left: 4px solid %2; }\n")
           .arg(w.GIG_MISSING_BG, c.RED);
  // Its one-click journey: red on the card's dark red ground.
  q += QString("QPushButton#quick_travel { background-color: %1; color: %2; border: 1px solid %2; min-height: 24px; "
               "max-height: 24px; padding: 0px 10px; }\n")
           .arg(w.GIG_MISSING_BG, c.RED);
  q += QString("QPushButton#quick_travel:disabled { color: %1; border-color: %1; }\n").arg(c.GRAY);
  q += studio_page_qss(c);
  q += set_page_qss(c, w, fam);
  q += decision_dialogs_qss(c, w, fam);
  return q;
}

// The order is needed: several kit rules are no more specific than the global ones and take effect
// only because they come later.
QString app_style_sheet() { return global_qss() + kit_qss(); }

void apply_theme_to_app() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Without an application object, or with one that isn't a QApplication, there is nothing to
  // style and the call does nothing.
  if (!app) return;
  QFont f(font_family());
  f.setPixelSize(sc(13));
  QApplication::setFont(f);
  // The global part is the text cached by the last load_theme(), while the kit part is built now.
  // Call load_theme() first to bring a changed theme file in.
  app->setStyleSheet(app_style_sheet());
}

}  // namespace mv
