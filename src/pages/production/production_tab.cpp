#include "pages/production/production_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "data/styles.h"
#include "pages/common/line_card.h"
#include "pages/page_factory.h"
#include "pages/production/studio_dialog.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/market.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "systems/music/studio.h"
#include "systems/value_tones.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/painted_card.h"
#include "ui/palette.h"
#include "ui/picture_text.h"
#include "ui/scroll_widget.h"

namespace mv {

namespace {

constexpr const char* PAGE_ID = "produktion";

// What an inner page asks of the window, passed on, except that rebuilding itself
// rebuilds the studio page with that inner page open.
class InnerPageShell : public ShellActions {
 public:
  InnerPageShell(ShellActions& outer, std::string section) : outer_(outer), section_(std::move(section)) {}

  void switch_tab(const std::string& page_id, bool force, const std::optional<std::string>& sub_tab) override {
    outer_.switch_tab(page_id, force, sub_tab);
  }
  void refresh_page() override { outer_.switch_tab(PAGE_ID, true, section_); }
  void set_msg(const QString& text, Tone tone) override { outer_.set_msg(text, tone); }
  void update_topbar() override { outer_.update_topbar(); }
  void show_toast(const QString& icon, const QString& text, Tone tone) override { outer_.show_toast(icon, text, tone); }
  std::optional<std::string> take_pending_sub_tab() override { return outer_.take_pending_sub_tab(); }
  std::optional<std::string> last_section(const std::string& page_id) const override {
    return outer_.last_section(page_id);
  }
  void set_last_section(const std::string& page_id, const std::string& section) override {
    outer_.set_last_section(page_id, section);
  }
  const WeekResults* last_week_results() const override { return outer_.last_week_results(); }
  QWidget* dialog_parent() override { return outer_.dialog_parent(); }
  MusicControls* music_controls() override { return outer_.music_controls(); }
  void retranslate_shell() override { outer_.retranslate_shell(); }

 private:
  ShellActions& outer_;
  std::string section_;
};

}  // namespace

using kit::TextStyle;

ProductionTab::ProductionTab(const PageContext& ctx) : PageBase(ctx) {}

ProductionTab::~ProductionTab() {
  // The inner pages go before the services they were built with.
  delete tabs;
}

void ProductionTab::build() {
  QVBoxLayout* lay = kit::page_frame(this, "produktion_studio", Tone::Purple);
  lay->setSpacing(6);

  // The tab widget and each inner page are placed before they are filled, so no
  // widget takes its style twice; the mixtape and remix pages are built when first
  // opened.
  tabs = new QTabWidget(this);
  tabs->setObjectName("prod_tabs");
  tabs->setDocumentMode(true);
  lay->addWidget(tabs, 1);
  auto* content = new QWidget;
  tabs->addTab(content, tq("tab_produktion_lbl"));
  fill_production_content(content);
  for (const auto& [id, label] : {std::pair{"mixtape", "tab_mixtape_lbl"}, std::pair{"remix", "tab_remix_lbl"}}) {
    auto* holder = new QWidget;
    holder->setProperty("inner_tab", id);
    auto* holder_lay = new QVBoxLayout(holder);
    holder_lay->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(holder, tq(label));
  }
  tabs->setCurrentIndex(0);
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { open_inner_tab(index); });
  // Opened again on the inner page that asked for the rebuild, if any.
  if (const std::optional<std::string> sub = ctx.shell.take_pending_sub_tab())
    for (int i = 1; i < tabs->count(); ++i)
      if (tabs->widget(i)->property("inner_tab").toString().toStdString() == *sub) tabs->setCurrentIndex(i);
}

void ProductionTab::open_inner_tab(int index) {
  QWidget* holder = tabs->widget(index);
  const QVariant id = holder ? holder->property("inner_tab") : QVariant();
  if (!id.isValid() || holder->property("built").toBool()) return;
  holder->setProperty("built", true);
  const std::string page_id = id.toString().toStdString();
  inner_shells_.push_back(std::make_unique<InnerPageShell>(ctx.shell, page_id));
  BgWidget* page = make_tab(page_id, PageContext{ctx.gs, ctx.player, *inner_shells_.back()}, holder);
  holder->layout()->addWidget(page);
  // The factory leaves a placed page hidden until its host shows it, as the window's
  // stack does with its pages.
  page->show();
}

void ProductionTab::fill_production_content(QWidget* page) {
  page->setObjectName("prod_content");
  page->setAttribute(Qt::WA_TranslucentBackground, true);
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(4, 8, 4, 4);
  lay->setSpacing(6);
  lay->addWidget(build_status_strip());
  lay->addWidget(kit::text(tq("produktion_title"), TextStyle::Heading, Tone::Purple));
  add_choice_rows(lay);
  add_unreleased(lay);
  add_released(lay);
}

QWidget* ProductionTab::build_status_strip() {
  const Player& p = ctx.player;
  const StudioDaw daw = studio_daw(p);
  const int hours = production_hours(p);
  // The estimate is the range a session can bring, by the rule that makes the track.
  const QualityRange estimate = session_quality_range(ctx.gs, p);

  auto* strip = new QFrame;
  strip->setObjectName("prod_status");
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(12);

  std::string hw;
  if (p.prod_equipment.empty()) {
    hw = t("prod_hw_none");
  } else {
    hw = "✓ " + p.prod_equipment[0];
    if (p.prod_equipment.size() > 1) hw += ", " + p.prod_equipment[1];
  }
  // Painted paragraphs: two wrapping labels would be measured and shaped anew at every
  // visit (the hours line with its check mark).
  status_lbl = new PaintedParagraph(
      tq("prod_software_lbl", {{"sw", daw.name}, {"hw", hw}, {"skill", fmt_skill(p.skill_production)}}),
      TextStyle::Body, kit::tone_color(Tone::Gray3));
  status_lbl->setObjectName("prod_software");
  row->addWidget(status_lbl, 1);
  row->addWidget(kit::upright_separator());
  hours_lbl =
      new PaintedParagraph(tq("prod_hours_lbl", {{"h", hours},
                                                 {"ok", missing_production_hours(p) == 0 ? "✓" : "✗"},
                                                 {"q", fmt_quality_range(estimate)},
                                                 {"crash", fmt_percent(daw.shown_crash_risk)}}),
                           TextStyle::Body, kit::tone_color(quality_tone((estimate.low + estimate.high) / 2.0)));
  hours_lbl->setObjectName("prod_hours");
  row->addWidget(hours_lbl, 1);
  if (ctx.gs.market) {
    const auto [trend, popularity] = ctx.gs.market->get_trending_genre();
    // The trend's heading begins with a colour emoji: the column is painted from the
    // lines' pictures, not shaped again at every visit.
    auto* col = new PictureLines(0);
    col->setObjectName("prod_trend");
    col->add_line(tq("prod_trend_head"), TextStyle::SmallValue, Tone::Orange);
    col->add_line(qs(trend), TextStyle::SmallValue, Tone::Orange);
    col->add_line(tq("prod_trend_hype", {{"pct", percent(popularity)}}), TextStyle::Small, Tone::Orange);
    row->addWidget(col);
  }
  return strip;
}

void ProductionTab::add_choice_rows(QVBoxLayout* lay) {
  const Player& p = ctx.player;
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(kit::text(tq("shop_genre"), TextStyle::Body, Tone::Gray3));
  // Drop-downs that make their item list only when opened, made in their place: a
  // combo box builds its whole list (every genre of the catalog) as soon as the style
  // sheet reaches it, at every visit of the page.
  genre_box = new Chooser(22, lay->parentWidget());
  genre_box->setObjectName("prod_genre");
  genre_box->addItem(tq("prod_genre_auto"), QString());
  int selected = 0;
  for (const std::string& g : get_all_genres()) {
    genre_box->addItem(qs(g), qs(g));
    if (p.rt.prod_genre && *p.rt.prod_genre == g) selected = genre_box->count() - 1;
  }
  genre_box->setCurrentIndex(selected);
  row->addWidget(genre_box, 1);
  row->addSpacing(12);
  row->addWidget(kit::text(tq("shop_style"), TextStyle::Body, Tone::Gray3));
  style_box = new Chooser(22, lay->parentWidget());
  style_box->setObjectName("prod_style");
  for (const ProductionStyle& s : production_styles()) style_box->addItem(tq(s.name_key), QString(s.id));
  style_box->setCurrentIndex(static_cast<int>(production_style_index(p)));
  row->addWidget(style_box);
  lay->addLayout(row);

  bpm_hint = kit::text(QString(), TextStyle::Small, Tone::Gray3);
  bpm_hint->setObjectName("prod_bpm_hint");
  lay->addWidget(bpm_hint);
  update_bpm_hint();
  connect(genre_box, &Chooser::currentIndexChanged, this, [this] { update_bpm_hint(); });

  // The button's text begins with a colour emoji: drawn from its picture.
  start_btn = new PictureButton(tq("prod_start_btn"));
  start_btn->setProperty("button", "primary");
  start_btn->setCursor(Qt::PointingHandCursor);
  connect(start_btn, &QPushButton::clicked, this, [this] { save_and_start(); });
  start_btn->setObjectName("prod_start");
  lay->addWidget(start_btn);
  switch (studio_start_block(ctx.gs, p)) {
    case StudioStartBlock::Done:
      start_btn->setEnabled(false);
      start_btn->setText(tq("prod_done_btn"));
      start_hint = kit::text(tq("prod_done_hint"), TextStyle::Small, Tone::Gray3);
      break;
    case StudioStartBlock::Hours:
      start_btn->setEnabled(false);
      start_hint = kit::text(
          tq("prod_hours_missing", {{"missing", missing_production_hours(p)}, {"current", production_hours(p)}}),
          TextStyle::Small, Tone::Yellow);
      break;
    case StudioStartBlock::None:
      break;
  }
  if (start_hint) {
    start_hint->setObjectName("prod_start_hint");
    lay->addWidget(start_hint);
  }
}

void ProductionTab::update_bpm_hint() {
  const QString genre = genre_box->currentData().toString();
  QString text;
  if (!genre.isEmpty()) {
    if (const auto range = style_bpm(ss(genre)))
      text = "BPM: " + qs(fmt_tempo(range->first)) + "–" + qs(fmt_tempo(range->second));
  }
  bpm_hint->setText(text);
}

void ProductionTab::add_unreleased(QVBoxLayout* lay) {
  const std::vector<Track*> open = tracks_awaiting_release(ctx.player);
  if (open.empty()) {
    lay->addWidget(kit::text(tq("prod_no_tracks"), TextStyle::Text, Tone::Gray3));
    return;
  }
  lay->addWidget(
      kit::text(tq("finished_tracks", {{"count", static_cast<int>(open.size())}}), TextStyle::Section, Tone::Yellow));
  auto* list = new ScrollWidget;
  list->setObjectName("prod_unreleased");
  // Placed before its rows are made: a list placed full is measured and styled row by
  // row once more when it takes its place.
  lay->addWidget(list, 1);
  // The rows are built as the list is scrolled near them: a long career has many.
  for (Track* tr : open) list->add_later([this, tr] { return unreleased_card(*tr); });
}

// A track that waits for its release: its title, and at the right its genre, quality
// and hype, and the release button (refused without a distributor).
QWidget* ProductionTab::unreleased_card(Track& tr) {
  const QColor quality = kit::tone_color(quality_tone(tr.quality));
  auto* card = new LineCard(
      quality, {{LineCard::text(qs(tr.title), kit::tone_color(Tone::White), 12, true),
                 LineCard::end_text(qs(tr.genre), kit::tone_color(Tone::Purple), 11),
                 LineCard::end_text("Q:" + qs(fmt_percent(tr.quality)), quality, 11, true),
                 LineCard::end_text("Hype:" + qs(fmt_percent(tr.hype)), kit::tone_color(hype_tone(tr.hype)), 11)}});
  card->setObjectName("prod_track");
  if (const ActionResult can = can_release_track(ctx.player, tr); can.ok) {
    card->add_primary_button(tq("prod_release_btn"));
  } else {
    card->add_primary_button(tq("no_distributor"));
    card->set_button_refused(0, true, qs(can.text()));
  }
  connect(card, &PaintedCard::button_clicked, this, [this, &tr] { release(tr); });
  return card;
}

void ProductionTab::add_released(QVBoxLayout* lay) {
  const std::vector<Track*> shown = shown_released_tracks(ctx.player);
  if (shown.empty()) {
    lay->addStretch();
    return;
  }
  lay->addWidget(kit::separator());
  lay->addWidget(
      kit::text(tq("prod_released_header", {{"n", released_count(ctx.player)}}), TextStyle::Section, Tone::Green));
  auto* list = new ScrollWidget;
  list->setObjectName("prod_released");
  lay->addWidget(list, 1);  // placed before its rows, as above
  for (Track* tr : shown) list->add_later([this, tr] { return released_card(*tr); });
}

// A released track: its title, and at the right its genre, quality, streams and where
// it stands with the charts' promotion: not in the charts, a promotion running, or the
// promotion's button (refused with its reason).
QWidget* ProductionTab::released_card(const Track& tr) {
  const Palette& c = colors();
  LineCard::Line line = {LineCard::text(qs(tr.title), kit::tone_color(Tone::White), 12),
                         LineCard::end_text(qs(tr.genre), kit::tone_color(Tone::Purple), 11),
                         LineCard::end_text("Q:" + qs(fmt_percent(tr.quality)), kit::tone_color(Tone::Green), 11)};
  if (tr.streams > 0)
    line.push_back(
        LineCard::end_text(tq("prod_streams", {{"n", fmt_count(tr.streams)}}), kit::tone_color(Tone::Cyan), 11));
  const bool charted = is_charted(ctx.gs, tr);
  const int weeks = charted ? promo_weeks_left(ctx.gs, tr) : 0;
  if (!charted)
    line.push_back(LineCard::end_text(tq("promo_not_in_charts"), kit::tone_color(Tone::Gray), 10));
  else if (weeks > 0)
    line.push_back(
        LineCard::end_text(tq("prod_promo_running", {{"weeks", weeks}}), kit::tone_color(Tone::Orange), 11, true));
  auto* card = new LineCard(kit::tone_color(Tone::Green), {std::move(line)});
  card->setObjectName("prod_released_track");
  if (charted && weeks <= 0) {
    const QColor yellow(c.YELLOW);
    const int promo =
        card->add_button({tq("fig_promo_btn", {{"cost", fmt_money(PROMO_COST)}}), yellow, yellow, true, 10, 5, 0});
    card->set_button_ground(promo, QColor(c.BG2), QColor(c.BG2));
    if (const ActionResult allowed = can_promote_track(ctx.gs, ctx.player, tr); !allowed.ok)
      card->set_button_refused(promo, true, qs(allowed.text()));
    connect(card, &PaintedCard::button_clicked, this, [this, &tr] { promote(tr); });
  }
  return card;
}

void ProductionTab::save_and_start() {
  const QString genre = genre_box->currentData().toString();
  set_production_choice(ctx.player, genre.isEmpty() ? std::nullopt : std::optional<std::string>(ss(genre)),
                        ss(style_box->currentData().toString()));
  const ActionResult r = can_start_studio(ctx.gs, ctx.player);
  if (!r.ok) {
    ctx.shell.set_msg(qs(r.text()), r.tone);
    return;
  }
  run_production_session(ctx);
}

void ProductionTab::release(Track& track) {
  const ReleaseReport r = release_own_track(ctx.gs, ctx.player, track);
  QString text = qs(r.result.text());
  if (r.key_bonus) text += "  🎵 " + tq("chart_key_trend_bonus");
  ctx.shell.set_msg(text, r.result.tone);
  if (!r.result.ok) return;
  ctx.shell.update_topbar();
  ctx.shell.refresh_page();
}

void ProductionTab::promote(const Track& track) {
  const ActionResult r = promote_track(ctx.gs, ctx.player, track);
  ctx.shell.set_msg(qs(r.text()), r.tone);
  if (!r.ok) return;
  ctx.shell.update_topbar();
  ctx.shell.refresh_page();
}

}  // namespace mv
