/*
 * Builds the studio page: a tab widget whose first page holds the status strip, the genre and
 * style choice and the lists of unreleased and released tracks, while two further holders are
 * filled on first opening. The first page is filled from the player and game state during build();
 * later only its BPM hint follows the genre box. Starting, releasing and promoting are decided by
 * the system functions, and the shell shows a refusal. A successful release or promotion asks the
 * shell for this page again, as the lists are not updated in place.
 */
#include "tabs/production_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/text.h"
#include "data/player.h"
#include "data/styles.h"
#include "systems/catalog.h"
#include "systems/game_state.h"
#include "systems/market.h"
#include "systems/production.h"
#include "systems/production_actions.h"
#include "systems/studio.h"
#include "tabs/studio_dialog.h"
#include "tabs/tab_factory.h"
#include "tabs/tab_kit.h"

namespace mv {

namespace {

// Both bounds are exclusive: 0.71 is green, exactly 0.7 is yellow and exactly 0.4 is red.
QString tone_by(double v) {
  const Palette& c = colors();
  if (v > 0.7) return c.GREEN;
  if (v > 0.4) return c.YELLOW;
  return c.RED;
}
// The steps must match tone_by(), so that a card's edge and its quality text agree; the names are
// the values the `prodcard` selectors of the style sheet are matched against.
const char* tone_name_by(double v) {
  if (v > 0.7) return "GREEN";
  if (v > 0.4) return "YELLOW";
  return "RED";
}

QLabel* plain(const QString& text, const QString& color, int size, bool bold = false) {
  return make_label(text, color, size, bold, false);
}

}  // namespace

ProductionTab::ProductionTab(const PageContext& ctx) : PageBase(ctx) {}

void ProductionTab::build() {
  const Palette& c = colors();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(6);
  lay->addWidget(make_label(tq("produktion_studio"), c.PURPLE, 16, true, false));
  lay->addWidget(make_sep(c.PURPLE));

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
  // The id is kept on the holder as `inner_tab` and later handed to make_tab(), so it must be one
  // the tab factory knows.
  for (const auto& [id, label] : {std::pair{"mixtape", "tab_mixtape_lbl"}, std::pair{"remix", "tab_remix_lbl"}}) {
    auto* holder = new QWidget;
    holder->setProperty("inner_tab", id);
    auto* holder_lay = new QVBoxLayout(holder);
    holder_lay->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(holder, tq(label));
  }
  tabs->setCurrentIndex(0);
  // Connected after the tabs are added, because QTabWidget already emits currentChanged when the
  // first tab goes in.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { open_inner_tab(index); });
}

// Runs on each tab change but fills a holder just once: the production page has no `inner_tab`
// property and a filled holder has `built` set, so both return early. An index without a page
// gives a null holder and an invalid id, which returns too.
void ProductionTab::open_inner_tab(int index) {
  QWidget* holder = tabs->widget(index);
  const QVariant id = holder ? holder->property("inner_tab") : QVariant();
  if (!id.isValid() || holder->property("built").toBool()) return;
  holder->setProperty("built", true);
  holder->layout()->addWidget(make_tab(id.toString().toStdString(), ctx, holder));
}

void ProductionTab::fill_production_content(QWidget* page) {
  const Palette& c = colors();
  page->setObjectName("prod_content");
  page->setAttribute(Qt::WA_TranslucentBackground, true);
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(4, 8, 4, 4);
  lay->setSpacing(6);
  lay->addWidget(build_status_strip());
  lay->addWidget(plain(tq("produktion_title"), c.PURPLE, 14, true));
  add_choice_rows(lay);
  add_unreleased(lay);
  add_released(lay);
}

QWidget* ProductionTab::build_status_strip() {
  const Palette& c = colors();
  const Player& p = ctx.player;
  const StudioDaw daw = studio_daw(p);
  const int hours = production_hours(p);
  const double estimate = production_quality_estimate(p);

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
  status_lbl = make_label(tq("prod_software_lbl", {{"sw", daw.name}, {"hw", hw}, {"skill", whole(p.skill_production)}}),
                          c.GRAY3, 12, false, true);
  status_lbl->setObjectName("prod_software");
  row->addWidget(status_lbl, 1);
  row->addWidget(make_sep(c.BORDER, true));
  // The tick means that no hours are missing, while the colour of the whole label follows the
  // quality estimate alone, so a cross can appear in green.
  hours_lbl = make_label(tq("prod_hours_lbl", {{"h", hours},
                                               {"ok", missing_production_hours(p) == 0 ? "✓" : "✗"},
                                               {"q", fixed(estimate, 2)},
                                               {"crash", fixed(daw.shown_crash_risk, 2)}}),
                         tone_by(estimate), 12, false, true);
  hours_lbl->setObjectName("prod_hours");
  row->addWidget(hours_lbl, 1);
  if (ctx.gs.market) {
    const auto [trend, popularity] = ctx.gs.market->get_trending_genre();
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(plain(tq("prod_trend_head"), c.ORANGE, 11, true));
    col->addWidget(plain(qs(trend), c.ORANGE, 11, true));
    col->addWidget(plain(tq("prod_trend_hype", {{"pct", percent(popularity)}}), c.ORANGE, 11));
    row->addLayout(col);
  }
  return strip;
}

void ProductionTab::add_choice_rows(QVBoxLayout* lay) {
  const Palette& c = colors();
  const Player& p = ctx.player;
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(plain(tq("shop_genre"), c.GRAY3, 12));
  genre_box = new QComboBox;
  genre_box->setProperty("prod", "1");
  // A fixed text width: the box need not measure every genre to lay itself out.
  genre_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  genre_box->setMinimumContentsLength(22);
  genre_box->addItem(tq("prod_genre_auto"), QString());
  // Row 0 is the automatic choice with empty data; it stays selected when no genre is saved or the
  // saved one is not in the list. count() - 1 is the row just added: the third genre sits at index
  // 3.
  int selected = 0;
  for (const std::string& g : get_all_genres()) {
    genre_box->addItem(qs(g), qs(g));
    if (p.rt.prod_genre && *p.rt.prod_genre == g) selected = genre_box->count() - 1;
  }
  genre_box->setCurrentIndex(selected);
  row->addWidget(genre_box, 1);
  row->addSpacing(12);
  row->addWidget(plain(tq("shop_style"), c.GRAY3, 12));
  style_box = new QComboBox;
  style_box->setProperty("prod", "1");
  style_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  style_box->setMinimumContentsLength(22);
  // The rows must keep the order of production_styles(), since production_style_index() is used
  // directly as the row.
  for (const ProductionStyle& s : production_styles()) style_box->addItem(tq(s.name_key), QString(s.id));
  style_box->setCurrentIndex(static_cast<int>(production_style_index(p)));
  row->addWidget(style_box);
  lay->addLayout(row);

  bpm_hint = plain("", c.GRAY3, 11);
  bpm_hint->setObjectName("prod_bpm_hint");
  lay->addWidget(bpm_hint);
  // Called by hand once, as the saved genre was selected before the signal is connected.
  update_bpm_hint();
  connect(genre_box, &QComboBox::currentIndexChanged, this, [this] { update_bpm_hint(); });

  start_btn = orange_btn(tq("prod_start_btn"), [this] { save_and_start(); });
  start_btn->setObjectName("prod_start");
  lay->addWidget(start_btn);
  // Done and Hours both disable the button and explain why. None leaves it usable and creates no
  // hint, so `start_hint` has to be null before this switch for the check below to skip it.
  switch (studio_start_block(ctx.gs, p)) {
    case StudioStartBlock::Done:
      start_btn->setEnabled(false);
      start_btn->setText(tq("prod_done_btn"));
      start_hint = plain(tq("prod_done_hint"), c.GRAY3, 11);
      break;
    case StudioStartBlock::Hours:
      start_btn->setEnabled(false);
      start_hint =
          plain(tq("prod_hours_missing", {{"missing", missing_production_hours(p)}, {"current", production_hours(p)}}),
                c.YELLOW, 11);
      break;
    case StudioStartBlock::None:
      break;
  }
  if (start_hint) {
    start_hint->setObjectName("prod_start_hint");
    lay->addWidget(start_hint);
  }
}

// The automatic choice has empty data and a genre may have no known range; in both cases the label
// is cleared, so the range of an earlier genre does not stay behind.
void ProductionTab::update_bpm_hint() {
  const QString genre = genre_box->currentData().toString();
  QString text;
  if (!genre.isEmpty()) {
    if (const auto range = style_bpm(ss(genre)))
      text = "BPM: " + QString::number(whole(range->first)) + "–" + QString::number(whole(range->second));
  }
  bpm_hint->setText(text);
}

void ProductionTab::add_unreleased(QVBoxLayout* lay) {
  const Palette& c = colors();
  const std::vector<Track*> open = tracks_awaiting_release(ctx.player);
  if (open.empty()) {
    lay->addWidget(plain(tq("prod_no_tracks"), c.GRAY3, 13));
    return;
  }
  lay->addWidget(plain(tq("finished_tracks", {{"count", static_cast<int>(open.size())}}), c.YELLOW, 13, true));
  auto* list = new ScrollWidget;
  list->setObjectName("prod_unreleased");
  for (Track* tr : open) {
    auto* card = new QFrame;
    card->setProperty("prodcard", tone_name_by(tr->quality));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 4, 8, 4);
    row->setSpacing(10);
    row->addWidget(plain(qs(tr->title), c.WHITE, 12, true), 1);
    row->addWidget(plain(qs(tr->genre), c.PURPLE, 11));
    row->addWidget(plain("Q:" + QString::number(percent(tr->quality)) + "%", tone_by(tr->quality), 11, true));
    row->addWidget(plain("Hype:" + QString::number(percent(tr->hype)) + "%", tone_by(tr->hype), 11));
    // The button keeps the Track pointer and not a copy, so the player's tracks must stay at their
    // addresses for as long as this page can be clicked.
    auto* rel = orange_btn(tq("prod_release_btn"), [this, tr] { release(*tr); });
    rel->setObjectName("prod_release");
    if (!can_release_track(ctx.player, *tr).ok) {
      rel->setEnabled(false);
      rel->setText(tq("no_distributor"));
    }
    row->addWidget(rel);
    list->add(card);
  }
  lay->addWidget(list, 1);
}

// The header counts with released_count() while the cards come from shown_released_tracks(), so
// the two numbers may differ. With nothing to show, a stretch takes the list's place and keeps the
// rows above at the top.
void ProductionTab::add_released(QVBoxLayout* lay) {
  const Palette& c = colors();
  const std::vector<Track*> shown = shown_released_tracks(ctx.player);
  if (shown.empty()) {
    lay->addStretch();
    return;
  }
  lay->addWidget(make_sep());
  lay->addWidget(plain(tq("prod_released_header", {{"n", released_count(ctx.player)}}), c.GREEN, 13, true));
  auto* list = new ScrollWidget;
  list->setObjectName("prod_released");
  for (Track* tr : shown) {
    auto* card = new QFrame;
    card->setProperty("prodcard", "GREEN");
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 4, 8, 4);
    row->setSpacing(10);
    row->addWidget(plain(qs(tr->title), c.WHITE, 12), 1);
    row->addWidget(plain(qs(tr->genre), c.PURPLE, 11));
    row->addWidget(plain("Q:" + QString::number(percent(tr->quality)) + "%", c.GREEN, 11));
    if (tr->streams > 0) row->addWidget(plain(tq("prod_streams", {{"n", group_digits(tr->streams)}}), c.CYAN, 11));
    // One of three things ends the row: a note for a track outside the charts, the weeks left of a
    // running promotion, or, for a charted track with 0 weeks left, the button to buy one.
    if (!is_charted(ctx.gs, *tr)) {
      row->addWidget(plain(tq("promo_not_in_charts"), c.GRAY, 10));
    } else if (const int weeks = promo_weeks_left(ctx.gs, *tr); weeks > 0) {
      row->addWidget(plain(tq("prod_promo_running", {{"weeks", weeks}}), c.ORANGE, 11, true));
    } else {
      auto* promo = new QPushButton(tq("promo_btn", {{"cost", whole(PROMO_COST)}}));
      promo->setObjectName("promo_btn");
      promo->setFixedHeight(26);
      promo->setCursor(Qt::PointingHandCursor);
      connect(promo, &QPushButton::clicked, this, [this, tr] { promote(*tr); });
      if (const ActionResult allowed = can_promote_track(ctx.gs, ctx.player, *tr); !allowed.ok) {
        promo->setEnabled(false);
        promo->setToolTip(qs(allowed.text()));
      }
      row->addWidget(promo);
    }
    list->add(card);
  }
  lay->addWidget(list, 1);
}

// The choice is stored before the start is checked, so it survives a refusal, and the session,
// which is given the context alone, can find it in the player. Empty genre data becomes nullopt,
// the automatic choice.
void ProductionTab::save_and_start() {
  const QString genre = genre_box->currentData().toString();
  set_production_choice(ctx.player, genre.isEmpty() ? std::nullopt : std::optional<std::string>(ss(genre)),
                        ss(style_box->currentData().toString()));
  const ActionResult r = can_start_studio(ctx.gs, ctx.player);
  if (!r.ok) {
    ctx.shell.set_msg(qs(r.text()), r.key == "produktion_already_done" ? colors().YELLOW : colors().RED);
    return;
  }
  run_production_session(ctx);
}

// The message is shown for success and failure alike, but the top bar and the page are refreshed
// after a success alone. switch_tab() comes last, so neither the page's members nor `track` is
// used once the page may have been replaced.
void ProductionTab::release(Track& track) {
  const ReleaseReport r = release_own_track(ctx.gs, ctx.player, track);
  QString text = qs(r.result.text());
  if (r.key_bonus) text += "  🎵 " + tq("chart_key_trend_bonus");
  ctx.shell.set_msg(text, colors().value(qs(r.color)));
  if (!r.result.ok) return;
  ctx.shell.update_topbar();
  ctx.shell.switch_tab("produktion");
}

// Keeps the order of release(). The switch at the end is what lets the card show the weeks left in
// place of the button, since the cards are made in build().
void ProductionTab::promote(const Track& track) {
  const ActionResult r = promote_track(ctx.gs, ctx.player, track);
  ctx.shell.set_msg(qs(r.text()), r.ok ? colors().ORANGE : colors().RED);
  if (!r.ok) return;
  ctx.shell.update_topbar();
  ctx.shell.switch_tab("produktion");
}

}  // namespace mv
