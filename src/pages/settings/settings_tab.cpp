/*
 * Lays out the settings page from top to bottom, passes each change of a control to the rule
 * functions and shows what they report back. build() makes the controls, fills them from the
 * current state and only then connects their signals, so the filling sets off no handler. The
 * music handlers ask the shell for the music controls at each call and change no music when there
 * are none. Volume and mute are tied together: the slider sets the look of the mute button, and
 * the mute button moves the slider under the moving_slider_ guard. A language change ends in a
 * refresh of the page by the shell.
 */
#include "pages/settings/settings_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <tuple>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "base/version.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/save/settings_rules.h"
#include "ui/kit.h"
#include "ui/picture_text.h"
#include "ui/scroll_widget.h"
#include "ui_shell/music_credits.h"

namespace mv {

namespace {

// Style sheet rules with a property selector, such as [muted="true"], are matched when a widget is
// polished. A property changed later keeps the old look until the widget is unpolished and
// polished again.
void restyle(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

}  // namespace

using kit::TextStyle;
using kit::Wrap;

SettingsTab::SettingsTab(const PageContext& ctx) : PageBase(ctx) { setObjectName("settings_page"); }

void SettingsTab::build() {
  // May be null. The page is still built then, with stand-by values, and the three music controls
  // are disabled further down.
  MusicControls* music = ctx.shell.music_controls();

  QVBoxLayout* frame = kit::page_frame(this, "settings_title", Tone::Gray2);
  // The page scrolls rather than squeezing its boxes when the window is low.
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("settings_scroll");
  frame->addWidget(scroll, 1);
  auto* lay = new QVBoxLayout;
  // Index 0 puts the page's column ahead of anything the scroll area's own layout already holds.
  scroll->_layout->insertLayout(0, lay);
  lay->setContentsMargins(0, 0, 8, 0);
  lay->setSpacing(10);
  // Headings that begin with a colour emoji are painted from their picture: a wrapped
  // label shaped the emoji again at every measure of the page's layout.
  lay->addWidget(new PictureText(tq("settings_music"), TextStyle::Section, Tone::Purple));

  // ---- volume and mute
  auto* vol_row = new QHBoxLayout;
  vol_row->setSpacing(10);
  vol_row->addWidget(kit::text(tq("settings_volume"), TextStyle::Text, Tone::Gray3));
  volume_slider = new QSlider(Qt::Horizontal);
  volume_slider->setObjectName("settings_volume");
  volume_slider->setRange(0, 100);
  // Without music controls the slider still needs a position, which volume_percent derives from
  // 0.35.
  const int start = music ? volume_slider_value(*music) : volume_percent(0.35);
  volume_slider->setValue(start);
  vol_row->addWidget(volume_slider, 1);
  // The slider counts from 0 to 100 while fmt_percent is given a fraction, so a position of 35 is
  // passed as 0.35.
  volume_value = kit::text(qs(fmt_percent(start / 100.0)), TextStyle::Figure, Tone::Purple);
  volume_value->setFixedWidth(45);
  vol_row->addWidget(volume_value);
  mute_btn = kit::button(kit::ButtonKind::Plain, QString());
  mute_btn->setObjectName("settings_mute");
  // The fixed width keeps the slider beside it from changing length when the caption switches
  // between its two texts.
  mute_btn->setFixedWidth(80);
  vol_row->addWidget(mute_btn);
  lay->addLayout(vol_row);
  // Sets caption and look before the first click; without music the button shows as not muted.
  show_muted(music && music->music_muted());
  connect(volume_slider, &QSlider::valueChanged, this, &SettingsTab::on_slider);
  connect(mute_btn, &QPushButton::clicked, this, &SettingsTab::on_mute);

  lay->addWidget(kit::text(
      tq("settings_music_credit", {{"n", static_cast<int>(shipped_songs().size())}, {"artist", SHIPPED_MUSIC_ARTIST}}),
      TextStyle::Caption, Tone::Gray3, Wrap::Yes));

  // ---- library mix
  lay->addWidget(kit::separator());
  auto* lib_row = new QHBoxLayout;
  lib_row->setSpacing(10);
  lib_row->addWidget(kit::text(tq("settings_library_music_label"), TextStyle::Body, Tone::Gray3));
  library_btn = kit::button(kit::ButtonKind::Plain, QString());
  library_btn->setObjectName("settings_library_btn");
  library_btn->setFixedWidth(220);
  lib_row->addWidget(library_btn);
  lib_row->addStretch(1);
  lay->addLayout(lib_row);
  library_hint = kit::text(QString(), TextStyle::Caption, Tone::Gray3, Wrap::Yes);
  lay->addWidget(library_hint);
  // Without music the count is zero, which the button and the hint both show as off.
  const size_t tracks = music ? music->library_track_count() : 0;
  show_library(tracks);
  library_hint->setText(tq(library_hint_key(tracks > 0), {{"n", static_cast<unsigned long long>(tracks)}}));
  connect(library_btn, &QPushButton::clicked, this, &SettingsTab::on_library);
  // The pointer itself serves as the flag, so null disables all three. The language box is left
  // out because it works without music.
  for (QWidget* w : std::initializer_list<QWidget*>{volume_slider, mute_btn, library_btn}) w->setEnabled(music);

  // ---- language
  lay->addWidget(kit::separator());
  lay->addWidget(new PictureText(tq("settings_language"), TextStyle::Section, Tone::Cyan));
  language_box = new QComboBox;
  language_box->setObjectName("settings_language");
  language_box->setFixedHeight(36);
  language_box->setMinimumWidth(200);
  // The sheet's entry padding reaches the text only through a styled delegate (the
  // drop-down's own draws its text at a fixed margin).
  language_box->setItemDelegate(new QStyledItemDelegate(language_box));
  const std::string current = get_current_language();
  // Stays 0, the first entry, when the current language is not in the list.
  int selected = 0;
  for (const auto& [code, name] : LANGUAGES()) {
    if (code == current) selected = language_box->count();
    // The code travels with the entry as its data, and on_language reads it from there instead of
    // from the displayed name.
    language_box->addItem(qs(name), qs(code));
  }
  // This and the first addItem both change the current index. The signal is connected only
  // afterwards, as on_language would otherwise change the language and refresh the page in the
  // middle of its building.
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
  cat->addWidget(kit::text(tq("settings_library"), TextStyle::SmallValue, Tone::Cyan));
  // Two cases end up without a value: no catalog exists, or one exists but yields no information.
  // Both are shown as missing.
  const std::optional<CatalogInfo> info = catalog_exists() ? catalog_info() : std::nullopt;
  // Set before the frame is first shown, so the sheet finds it without restyle(). With no
  // information it is true and the frame gets the sheet's edge for a missing catalog.
  catalog_frame->setProperty("missing", !info.has_value());
  if (info) {
    cat->addWidget(
        new PictureText(tq("settings_catalog_tracks", {{"n", fmt_count(info->total)}, {"date", info->scanned_at}}),
                        TextStyle::Caption, Tone::Green));
    cat->addWidget(kit::text(tq("settings_catalog_dir", {{"dir", utf8_left(info->scan_dir, 55)}}), TextStyle::Fine,
                             Tone::Gray3, Wrap::Yes));
    cat->addWidget(kit::text(
        tq("settings_catalog_bpm", {{"tagged", fmt_count(info->bpm_tags)}, {"est", fmt_count(info->bpm_est)}}),
        TextStyle::Fine, Tone::Gray3, Wrap::Yes));
    cat->addWidget(kit::text(tq("settings_catalog_rescan"), TextStyle::Fine, Tone::Gray3, Wrap::Yes));
  } else {
    cat->addWidget(kit::text(tq("settings_catalog_missing"), TextStyle::SmallValue, Tone::Orange));
    cat->addWidget(kit::text(tq("settings_catalog_hint"), TextStyle::Caption, Tone::Yellow, Wrap::Yes));
  }
  lay->addWidget(catalog_frame);

  // ---- program and game
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("info_title"), TextStyle::Section, Tone::Gray2));
  // A version lookup that throws leaves this empty, so a failure and an empty answer both show the
  // "unknown" text and the page is still completed.
  std::string version;
  try {
    version = get_version_full();
  } catch (...) {
  }
  if (version.empty()) version = t("settings_version_unknown");
  // The version and the player's name can be long and wrap; the other values are short.
  const std::tuple<const char*, QString, Wrap> rows[] = {
      {"settings_info_version", qs(version), Wrap::Yes},
      {"settings_info_player", qs(ctx.player.name), Wrap::Yes},
      {"settings_info_stage", qs(ctx.player.get_stage_data().name), Wrap::No},
      {"settings_info_week", QString::number(ctx.gs.current_week), Wrap::No},
      {"settings_info_weeks", QString::number(ctx.player.weeks_played), Wrap::No},
  };
  for (const auto& [key, value, wrap] : rows) {
    auto* row = new QHBoxLayout;
    QLabel* name = kit::text(tq(key), TextStyle::Body, Tone::Gray3);
    // One width for all the names lines the values up in a column; the value takes the rest of the
    // row.
    name->setFixedWidth(150);
    row->addWidget(name);
    row->addWidget(kit::text(value, TextStyle::Body, Tone::White, wrap), 1);
    lay->addLayout(row);
  }

  lay->addWidget(kit::separator());
  // Takes the spare height of the column and so pushes the organisation's lines to its lower end.
  lay->addStretch(1);
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("org_name"), TextStyle::Caption, Tone::Gray3));
  lay->addWidget(kit::text(tq("org_url"), TextStyle::Caption, Tone::Gray3));
}

// Caption and property come from the same flag so that they cannot disagree. The restyle is what
// makes the sheet's muted rules take effect.
void SettingsTab::show_muted(bool muted) {
  mute_btn->setText(tq(mute_button_key(muted)));
  mute_btn->setProperty("muted", muted);
  restyle(mute_btn);
}

// The track count alone decides the state: 0 gives the "off" caption and look, 12 gives the "on"
// ones with 12 as the number in the text.
void SettingsTab::show_library(size_t tracks) {
  library_btn->setText(tq(library_button_key(tracks > 0), {{"n", static_cast<unsigned long long>(tracks)}}));
  library_btn->setProperty("on", tracks > 0);
  restyle(library_btn);
}

// The percentage follows every move of the slider, also with no music and when the mute button
// caused the move. Only a move by the player gets past the guard and is applied as a volume.
void SettingsTab::on_slider(int value) {
  volume_value->setText(qs(fmt_percent(value / 100.0)));
  if (moving_slider_) return;
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  apply_volume_slider(*music, value);
  // The button follows the player's move: position 0 shows as muted, 1 and above as not muted.
  show_muted(value == 0);
}

// The rule function does the muting and returns the position the slider should show. setValue
// calls on_slider at once, before it returns, so the guard has to be set around it; otherwise the
// move would be applied as a volume chosen by the player.
void SettingsTab::on_mute() {
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  const int slider = press_mute_button(*music);
  show_muted(music->music_muted());
  moving_slider_ = true;
  volume_slider->setValue(slider);
  // Written here as well because setValue sends no signal when the slider already stands at that
  // position.
  volume_value->setText(qs(fmt_percent(slider / 100.0)));
  moving_slider_ = false;
}

void SettingsTab::on_library() {
  MusicControls* music = ctx.shell.music_controls();
  if (!music) return;
  // Read before the press, which may change the count. The hint goes by the direction of the press
  // and the button by the resulting count: switching on with 0 tracks found gives the "on" hint
  // with 0, while the button stays off.
  const bool was_on = music->library_track_count() > 0;
  const size_t tracks = press_library_music_button(*music);
  // Switching on names the number found, also when it is none.
  library_hint->setText(tq(library_hint_key(!was_on), {{"n", static_cast<unsigned long long>(tracks)}}));
  show_library(tracks);
}

// The language is changed first, and a refusal is only reported, with no text rebuilt. After a
// success the shell's own texts are redone, then the page's.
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
  ctx.shell.message(r);
  // Comes last: nothing of this page is used afterwards, should the refresh replace it.
  ctx.shell.refresh_page();
}

}  // namespace mv
