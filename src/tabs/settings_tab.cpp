/*
 * Builds the settings page and carries its controls' changes to the music controls or the language
 * setting. build() reads the current volume, mute state, library count, language, catalog and game
 * data, sets the widgets from them and connects each signal afterwards, so opening the page
 * changes no setting. The music handlers ask the shell for the music controls anew each time and
 * leave the music alone without them. show_muted() and show_library() keep a button's text, state
 * property and look together; `moving_slider_` tells on_slider() that the page itself is moving
 * the slider.
 */
#include "tabs/settings_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "app/music_credits.h"
#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/lang.h"
#include "base/text.h"
#include "base/version.h"
#include "data/player.h"
#include "systems/catalog.h"
#include "systems/finance.h"
#include "systems/game_state.h"
#include "systems/settings_rules.h"

namespace mv {

namespace {

// One sheet for the whole page: the slider, the two toggle buttons in their states,
// the language box and the catalog frame.
QString settings_sheet() {
  const Palette& c = colors();
  // Shared by both buttons. Its size is filled in here, so it holds no markers of its own when it
  // is inserted as %6 below.
  const QString toggle =
      QString("padding: 6px 10px; border-radius: 4px; font-family: \"Courier New\"; font-size: %1px;").arg(sc(12));
  // A call of arg() fills the lowest markers still present: the first call takes %1 to %9 and the
  // next one %10. In the second string the first call takes %1 to %7, the pixel size gets %8 in
  // its own call and the panel colour is left for %9.
  return QString(
             "QSlider#settings_volume::groove:horizontal { background: %1; height: 8px; border-radius: 3px; }"
             "QSlider#settings_volume::handle:horizontal { background: %2; width: 18px; height: 18px;"
             " margin: -5px 0; border-radius: 9px; }"
             "QSlider#settings_volume::sub-page:horizontal { background: %2; border-radius: 3px; }"
             "QPushButton#settings_mute, QPushButton#settings_library_btn { background-color: %3; color: %4;"
             " border: 1px solid %5; %6 }"
             "QPushButton#settings_mute:hover { background-color: %7; }"
             "QPushButton#settings_mute[muted=\"true\"] { background-color: %8; color: %9; border: 1px solid %9; }"
             "QPushButton#settings_mute[muted=\"true\"]:hover { background-color: %7; }"
             "QPushButton#settings_library_btn:hover { background-color: %10; }")
             .arg(c.PANEL2, c.PURPLE, c.PANEL, c.WHITE, c.BORDER, toggle, c.SETTINGS_HOVER, c.SETTINGS_MUTED_BG, c.RED)
             .arg(c.SETTINGS_OFF_HOVER) +
         QString(
             "QPushButton#settings_library_btn[on=\"true\"] { background-color: %1; color: %2; border: 1px solid %2;"
             " font-weight: bold; }"
             "QPushButton#settings_library_btn[on=\"true\"]:hover { background-color: %3; }"
             "QComboBox#settings_language { background-color: %4; color: %5; border: 1px solid %6; border-radius: 4px;"
             " padding: 5px 10px; font-family: \"%7\"; font-size: %8px; }"
             "QComboBox#settings_language::drop-down { border: none; }"
             "QComboBox#settings_language QAbstractItemView { background-color: %9; color: %5; border: 1px solid %6; }")
             .arg(c.SETTINGS_ON_BG, c.SETTINGS_ON, c.SETTINGS_ON_HOVER, c.PANEL2, c.WHITE, c.BORDER, font_family())
             .arg(sc(12))
             .arg(c.PANEL) +
         QString(
             "QFrame#settings_catalog { background-color: %1; border: 1px solid %2; border-radius: 4px; }"
             "QFrame#settings_catalog[missing=\"true\"] { border: 1px solid %3; }")
             .arg(c.PANEL2, c.SETTINGS_CATALOG_EDGE, c.ORANGE);
}

// Qt matches property selectors such as [muted="true"] when a widget is polished; after a property
// change the old look can stay until the style is taken off and applied again.
void restyle(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

QLabel* unwrapped(const QString& text, const QString& color, int size, bool bold = false) {
  return make_label(text, color, size, bold, false);
}

}  // namespace

SettingsTab::SettingsTab(const PageContext& ctx) : PageBase(ctx) { setObjectName("settings_page"); }

void SettingsTab::build() {
  const Palette& c = colors();
  setStyleSheet(settings_sheet());
  // May be null: the page is then still built, with fallback values and the music widgets
  // disabled.
  MusicControls* music = ctx.shell.music_controls();

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(10);

  lay->addWidget(make_label(tq("settings_title"), c.GRAY2, 17, true));
  lay->addWidget(make_sep());
  lay->addWidget(make_label(tq("settings_music"), c.PURPLE, 13, true));

  // ---- volume and mute
  auto* vol_row = new QHBoxLayout;
  vol_row->setSpacing(10);
  vol_row->addWidget(unwrapped(tq("settings_volume"), c.GRAY3, 13));
  volume_slider = new QSlider(Qt::Horizontal);
  volume_slider->setObjectName("settings_volume");
  volume_slider->setRange(0, 100);
  const int start = music ? volume_slider_value(*music) : volume_percent(0.35);
  volume_slider->setValue(start);
  vol_row->addWidget(volume_slider, 1);
  volume_value = make_label(QString::number(start) + "%", c.PURPLE, 13, true, false);
  volume_value->setFixedWidth(45);
  vol_row->addWidget(volume_value);
  mute_btn = new QPushButton;
  mute_btn->setObjectName("settings_mute");
  mute_btn->setFixedWidth(80);
  mute_btn->setCursor(Qt::PointingHandCursor);
  vol_row->addWidget(mute_btn);
  lay->addLayout(vol_row);
  show_muted(music && music->music_muted());
  // Connected after setValue() above; otherwise opening the page would send the shown volume back
  // to the music through on_slider().
  connect(volume_slider, &QSlider::valueChanged, this, &SettingsTab::on_slider);
  connect(mute_btn, &QPushButton::clicked, this, &SettingsTab::on_mute);

  lay->addWidget(make_label(
      tq("settings_music_credit", {{"n", static_cast<int>(shipped_songs().size())}, {"artist", SHIPPED_MUSIC_ARTIST}}),
      c.GRAY, 10));

  // ---- library mix
  lay->addWidget(make_sep());
  auto* lib_row = new QHBoxLayout;
  lib_row->setSpacing(10);
  lib_row->addWidget(unwrapped(tq("settings_library_music_label"), c.GRAY3, 12));
  library_btn = new QPushButton;
  library_btn->setObjectName("settings_library_btn");
  library_btn->setFixedWidth(220);
  library_btn->setCursor(Qt::PointingHandCursor);
  lib_row->addWidget(library_btn);
  lib_row->addStretch(1);
  lay->addLayout(lib_row);
  library_hint = make_label(QString(), c.GRAY, 10);
  lay->addWidget(library_hint);
  const size_t tracks = music ? music->library_track_count() : 0;
  show_library(tracks);
  library_hint->setText(tq(library_hint_key(tracks > 0), {{"n", static_cast<unsigned long long>(tracks)}}));
  connect(library_btn, &QPushButton::clicked, this, &SettingsTab::on_library);
  for (QWidget* w : std::initializer_list<QWidget*>{volume_slider, mute_btn, library_btn}) w->setEnabled(music);

  // ---- language
  lay->addWidget(make_sep());
  lay->addWidget(make_label(tq("settings_language"), c.CYAN, 13, true));
  language_box = new QComboBox;
  language_box->setObjectName("settings_language");
  language_box->setFixedHeight(36);
  language_box->setMinimumWidth(200);
  const std::string current = get_current_language();
  int selected = 0;
  for (const auto& [code, name] : LANGUAGES()) {
    // Taken before addItem(), so count() is the index the new row will get: 1 for the second
    // language. If the current code is not listed, row 0 is selected.
    if (code == current) selected = language_box->count();
    language_box->addItem(qs(name), qs(code));
  }
  // Set before the signal is connected, so that showing the current language does not run
  // on_language(), which would ask for another refresh of the page.
  language_box->setCurrentIndex(selected);
  auto* lang_row = new QHBoxLayout;
  lang_row->addWidget(language_box);
  lang_row->addStretch(1);
  lay->addLayout(lang_row);
  connect(language_box, &QComboBox::currentIndexChanged, this, &SettingsTab::on_language);

  // ---- music catalog
  catalog_frame = new QFrame;
  catalog_frame->setObjectName("settings_catalog");
  auto* cat = new QVBoxLayout(catalog_frame);
  cat->setContentsMargins(12, 10, 12, 10);
  cat->setSpacing(4);
  cat->addWidget(make_label(tq("settings_library"), c.CYAN, 11, true));
  // The catalog counts as missing both when there is none and when catalog_info() gives nothing
  // for one that exists.
  const std::optional<CatalogInfo> info = catalog_exists() ? catalog_info() : std::nullopt;
  // Set before the frame joins the page, so its first styling already sees the property and no
  // restyle() is needed.
  catalog_frame->setProperty("missing", !info.has_value());
  if (info) {
    cat->addWidget(make_label(
        tq("settings_catalog_tracks", {{"n", fmt_count(info->total)}, {"date", info->scanned_at}}), c.GREEN, 10));
    cat->addWidget(make_label(tq("settings_catalog_dir", {{"dir", utf8_left(info->scan_dir, 55)}}), c.GRAY3, 9));
    cat->addWidget(make_label(
        tq("settings_catalog_bpm", {{"tagged", fmt_count(info->bpm_tags)}, {"est", fmt_count(info->bpm_est)}}), c.GRAY3,
        9));
    cat->addWidget(make_label(tq("settings_catalog_rescan"), c.GRAY3, 9));
  } else {
    cat->addWidget(make_label(tq("settings_catalog_missing"), c.ORANGE, 11, true));
    cat->addWidget(make_label(tq("settings_catalog_hint"), c.YELLOW, 10));
  }
  lay->addWidget(catalog_frame);

  // ---- program and game
  lay->addWidget(make_sep());
  lay->addWidget(make_label(tq("info_title"), c.GRAY2, 13, true));
  std::string version;
  // The version is for display alone: an exception leaves the string empty, and an empty string is
  // replaced by the translated unknown text.
  try {
    version = get_version_full();
  } catch (...) {
  }
  if (version.empty()) version = t("settings_version_unknown");
  const std::pair<const char*, QString> rows[] = {
      {"settings_info_version", qs(version)},
      {"settings_info_player", qs(ctx.player.name)},
      {"settings_info_stage", qs(ctx.player.get_stage_data().name)},
      {"settings_info_week", QString::number(ctx.gs.current_week)},
      {"settings_info_weeks", QString::number(ctx.player.weeks_played)},
  };
  for (const auto& [key, value] : rows) {
    auto* row = new QHBoxLayout;
    QLabel* name = unwrapped(tq(key), c.GRAY3, 12);
    name->setFixedWidth(150);
    row->addWidget(name);
    row->addWidget(make_label(value, c.WHITE, 12), 1);
    lay->addLayout(row);
  }

  lay->addWidget(make_sep());
  lay->addStretch(1);
  lay->addWidget(make_sep());
  lay->addWidget(make_label(tq("org_name"), c.GRAY, 10));
  lay->addWidget(make_label(tq("org_url"), c.GRAY, 10));
}

void SettingsTab::show_muted(bool muted) {
  mute_btn->setText(tq(mute_button_key(muted)));
  mute_btn->setProperty("muted", muted);
  restyle(mute_btn);
}

// A count above 0 means on: 12 tracks give the text for on with n = 12, while 0 gives the off
// look.
void SettingsTab::show_library(size_t tracks) {
  library_btn->setText(tq(library_button_key(tracks > 0), {{"n", static_cast<unsigned long long>(tracks)}}));
  library_btn->setProperty("on", tracks > 0);
  restyle(library_btn);
}

// Runs for the user's moves and for those made by on_mute(). The percent label follows in both
// cases, but the volume is applied for the user's moves alone. Position 0 shows the mute button as
// muted, a higher one as not muted.
void SettingsTab::on_slider(int value) {
  volume_value->setText(QString::number(value) + "%");
  if (moving_slider_) return;
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  apply_volume_slider(*music, value);
  show_muted(value == 0);
}

void SettingsTab::on_mute() {
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  const int slider = press_mute_button(*music);
  show_muted(music->music_muted());
  // press_mute_button() has already acted on the music. Without the flag setValue() would reach
  // on_slider(), which would apply the position as a new volume and set the mute look from it.
  moving_slider_ = true;
  volume_slider->setValue(slider);
  // setValue() emits nothing when the position is unchanged, so the label is written here as well.
  volume_value->setText(QString::number(slider) + "%");
  moving_slider_ = false;
}

void SettingsTab::on_library() {
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  // Read before the press, which may change the count. Switching on with nothing found thus gives
  // the hint for on with n = 0, while show_library(0) leaves the button in its off look.
  const bool was_on = music->library_track_count() > 0;
  const size_t tracks = press_library_music_button(*music);
  // Switching on names the number found, also when it is none.
  library_hint->setText(tq(library_hint_key(!was_on), {{"n", static_cast<unsigned long long>(tracks)}}));
  show_library(tracks);
}

// The item's data holds the language code, its text the shown name. After an accepted change the
// bars are translated first, then the message is set; the refresh comes last, since it may replace
// this page and no member may be used after it.
void SettingsTab::on_language(int index) {
  const std::string code = ss(language_box->itemData(index).toString());
  const ActionResult r = change_language(code);
  if (!r.ok) {
    ctx.shell.message(r);
    return;
  }
  try {
    ctx.shell.retranslate_shell();
  } catch (...) {
    // The bars keep their old texts until their next rebuild; the page still follows.
  }
  ctx.shell.set_msg(qs(r.text()), colors().CYAN);
  ctx.shell.refresh_tab();
}

}  // namespace mv
