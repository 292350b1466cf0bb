/*
 * Builds the page from one view snapshot: offers and finished remixes go into a fixed left column,
 * and the active commission, or a hint that there is none, fills the rest. The choice buttons
 * write straight into decisions_, which also holds a copy of the offer and the mini-game score,
 * and submit() hands the whole struct over. The canvas drives the second half through signals: a
 * kept cut refreshes the score line, and the end of a run stores the score and enables the
 * hand-in. So the order is start_run(), finish_run(), submit(). Without an active commission the
 * canvas stays null, and start_run() and submit() return at once.
 */
#include "pages/remix/remix_tab.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "base/format.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "pages/common/line_card.h"
#include "pages/remix/remix_look.h"
#include "pages/remix/remix_rows.h"
#include "pages/remix/wave_canvas.h"
#include "systems/music/remix_actions.h"
#include "systems/music/remix_view.h"
#include "systems/music/remix_waveform.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The column's side margins of 8 leave 280 - 16 = 264 pixels for a card.
constexpr int OFFER_COLUMN_WIDTH = 280;

// Hands the label back, so that it can be named inside the expression that adds it to a layout.
QLabel* named(QLabel* label, const char* name) {
  label->setObjectName(name);
  return label;
}

}  // namespace

RemixTab::RemixTab(const PageContext& ctx) : PageBase(ctx) {}

void RemixTab::build() {
  setObjectName("remix_page");
  // The whole page is laid out from this one snapshot, so the counts, the columns and the active
  // remix agree with each other.
  const RemixPageView v = remix_page_view(ctx.gs, ctx.player);
  auto* count =
      named(kit::text(tq("remix_done_count", {{"n", v.done_count}}), TextStyle::Body, Tone::Gray3), "remix_done_count");
  QVBoxLayout* lay = kit::page_frame(this, "remix_title", Tone::Orange, count);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(10);
  // The stretch of 1 gives the columns the height left under the heading.
  lay->addLayout(columns, 1);
  columns->addWidget(build_offers_column(v, this));

  auto* right = new QFrame;
  right->setObjectName("remix_column");
  auto* rlay = new QVBoxLayout(right);
  rlay->setContentsMargins(12, 10, 12, 10);
  rlay->setSpacing(6);
  // Only this side has a stretch factor; the offers column has a fixed width, so extra window
  // width goes here.
  columns->addWidget(right, 1);
  // Returning here leaves canvas, start_btn, submit_btn and score_lbl at their null defaults. Code
  // that uses them must come after a check of canvas, as in start_run() and submit().
  if (!v.active) {
    rlay->addWidget(named(kit::text(tq("remix_active_none"), TextStyle::Heading, Tone::Gray3), "remix_none"));
    rlay->addWidget(kit::text(tq("remix_active_none_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    rlay->addStretch();
    return;
  }
  build_active(rlay, *v.active);
}

// Stacks the heading, then either a note or the scrolling list of offers, then the finished
// remixes when there are some. The finished ones sit outside the list, so they stay in view while
// the offers scroll.
QWidget* RemixTab::build_offers_column(const RemixPageView& v, QWidget* parent) {
  // Made in the page, and its list in it: a scrolling list polishes its parts when it
  // is made, and a filled column moved afterwards would be polished again whole.
  auto* col = new QFrame(parent);
  col->setObjectName("remix_column");
  col->setFixedWidth(OFFER_COLUMN_WIDTH);
  auto* lay = new QVBoxLayout(col);
  lay->setContentsMargins(8, 10, 8, 10);
  lay->setSpacing(6);
  lay->addWidget(kit::text(tq("remix_open_requests"), TextStyle::Section, Tone::Orange));
  if (v.offers.empty()) {
    lay->addWidget(named(kit::text(tq("remix_no_offers"), TextStyle::Body, Tone::Gray3, Wrap::Yes), "remix_no_offers"));
  } else {
    auto* list = new ScrollWidget(col);
    list->setObjectName("remix_offers");
    // The card is captured by value because its widget may be made after build() has returned,
    // when the view v no longer exists.
    for (const RemixOfferCard& card : v.offers) list->add_later([this, card] { return offer_card(card); });
    lay->addWidget(list, 1);
  }
  if (!v.done.empty()) {
    lay->addWidget(kit::separator());
    lay->addWidget(kit::text(tq("remix_completed"), TextStyle::Label, Tone::Gray2));
    lay->addWidget(new RemixDoneList(v.done));
  }
  // With offers, the list's stretch takes the spare height. Without them nothing would, and the
  // few texts would spread over the column instead of staying at the top.
  if (v.offers.empty()) lay->addStretch();
  return col;
}

// Turns one offer into a painted card with two buttons. An urgent offer differs in its edge, its
// ground and its deadline, which is red, bold and a point larger (11 instead of 10).
QWidget* RemixTab::offer_card(const RemixOfferCard& c) {
  const Palette& pal = colors();
  const RemixShades& shades = remix_shades();
  auto* card = new LineCard(QColor(c.urgent ? pal.RED : pal.ORANGE),
                            {{LineCard::text(qs(c.artist), kit::tone_color(Tone::White), 13, true)},
                             {LineCard::text(qs(c.track_line), kit::tone_color(Tone::Cyan), 10)},
                             {LineCard::text(qs(c.fee), kit::tone_color(Tone::Yellow), 12, true),
                              LineCard::text(qs(c.share), kit::tone_color(Tone::Green), 10),
                              LineCard::end_text(qs(c.deadline), kit::tone_color(c.urgent ? Tone::Red : Tone::Orange),
                                                 c.urgent ? 11 : 10, c.urgent)}});
  card->setObjectName("remix_offer");
  card->setProperty("remixcard", c.urgent ? "urgent" : "normal");
  card->setProperty("offer_id", qs(c.id));
  card->set_ground(QColor(c.urgent ? shades.URGENT_BG : pal.PANEL2));
  card->set_edge_width(4);
  // Accept and decline in a row under the lines (the column is narrow).
  card->set_buttons_below(true);
  const QColor green(pal.GREEN);
  // add_button returns the button's index; it is kept both to style the button and to tell the two
  // apart in the click handler.
  const int acc = card->add_button({tq("btn_accept"), green, green, true, 10, 2, 0});
  card->set_button_ground(acc, QColor(shades.ACCEPT_BG), QColor(shades.ACCEPT_BG));
  // An empty reason goes with an allowed action; a refused one carries the text that explains the
  // refusal.
  card->set_button_refused(acc, !c.can_accept.ok, c.can_accept.ok ? QString() : qs(c.can_accept.text()));
  const int dec = card->add_button({tq("btn_decline"), kit::tone_color(Tone::White), QColor(), false, 8, 3, 0});
  card->set_button_refused(dec, !c.can_decline.ok, c.can_decline.ok ? QString() : qs(c.can_decline.text()));
  // The handler outlives the reference c, so it needs its own copy of the id.
  const std::string id = c.id;
  // The card sends one signal for both buttons. Any index other than acc counts as decline, so a
  // third button would need its own branch here.
  connect(card, &PaintedCard::button_clicked, this, [this, id, acc](int button) {
    guarded([&] {
      if (button == acc)
        accept(id);
      else
        decline(id);
    });
  });
  return card;
}

// The pointer to member says which string of decisions_ the group edits, so one function serves
// all four decisions. A click overwrites that field at once and no separate step collects the
// choices before the hand-in.
QLayout* RemixTab::choice_group(const char* label_key, std::string RemixDecisions::*field,
                                const std::vector<std::pair<std::string, QString>>& options) {
  // A layout, not a widget of its own: one widget fewer to style and measure a group.
  auto* lay = new QVBoxLayout;
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(3);
  lay->addWidget(kit::text(tq(label_key), TextStyle::SmallValue, Tone::Cyan));
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  // The layout has no widget of its own, so the buttons of all the groups end up under the same
  // parent. A button group per decision is what keeps the choices exclusive within one decision
  // only. The page owns it, as no layout would.
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (const auto& [value, text] : options) {
    const std::string v = value;
    // The value is captured as a copy, since the options are gone by the time of a click; this and
    // field stay usable as long as the page does.
    auto* b = kit::button(ButtonKind::Plain, text, [this, field, v] { decisions_.*field = v; });
    b->setObjectName(qs("remix_choice_" + v));
    b->setProperty("remixchoice", "1");
    b->setCheckable(true);
    // The field's present value picks the checked button. It must equal one of the option values
    // exactly, or the group starts with nothing checked.
    b->setChecked(decisions_.*field == v);
    group->addButton(b);
    row->addWidget(b);
  }
  row->addStretch();
  lay->addLayout(row);
  return lay;
}

// Called by build() only when the view has an active remix, which is why the offer is dereferenced
// directly. It creates the widgets that the run methods use later, so all of them must exist
// before the first start.
void RemixTab::build_active(QVBoxLayout* lay, const RemixActiveView& a) {
  const RemixOffer* active = get_active_remix(ctx.player);
  // A copy of the offer travels with the decisions into submit_remix().
  decisions_.offer = *active;
  lay->addWidget(named(kit::text(qs(a.header), TextStyle::Heading, Tone::Orange), "remix_active"));
  lay->addWidget(kit::text(qs(a.detail), TextStyle::Small, Tone::Gray3, Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Orange));

  // The four decisions in two rows of two groups; each starts on its default.
  auto* row1 = new QHBoxLayout;
  row1->setSpacing(16);
  row1->addLayout(choice_group("remix_struktur", &RemixDecisions::struktur,
                               {{"original", tq("remix_original")}, {"kreativ", tq("remix_kreativ")}}));
  row1->addLayout(choice_group("remix_bpm_label", &RemixDecisions::bpm,
                               {{"behalten", qs(a.bpm_button)}, {"anpassen", tq("remix_bpm_club")}}));
  row1->addStretch();
  lay->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  row2->setSpacing(16);
  row2->addLayout(choice_group("remix_element", &RemixDecisions::element,
                               {{"vocals", tq("remix_el_vocals")},
                                {"synths", tq("remix_el_synths")},
                                {"drums", tq("remix_el_drums")},
                                {"bass", tq("remix_el_bass")}}));
  row2->addLayout(
      choice_group("remix_aufwand", &RemixDecisions::zeit,
                   {{"schnell", tq("remix_schnell")}, {"normal", tq("remix_normal")}, {"viel", tq("remix_viel")}}));
  row2->addStretch();
  lay->addLayout(row2);

  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("remix_wavecut_instruction"), TextStyle::Value, Tone::Yellow, Wrap::Yes));
  // The hint supplies both a text key and a tone, so the wording and the colour of the speed line
  // follow from the same tempo.
  const WaveSpeedHint hint = wave_speed_hint(a.bpm);
  lay->addWidget(named(kit::text(tq("remix_wavecut_bpm_hint", {{"bpm", fmt_tempo(a.bpm)}, {"speed", t(hint.key)}}),
                                 TextStyle::Small, hint.tone),
                       "remix_bpm_hint"));

  // The waveform is made once per build of the page. A retry restarts the run on this canvas and
  // does not make another wave.
  canvas = new WaveCanvas(make_waveform(*active));
  lay->addWidget(canvas);
  // Both signals come from clicks or timer steps, which happen after this method has returned, so
  // the handlers may use the score label and buttons created further down.
  connect(canvas, &WaveCanvas::cut_made, this, [this] { update_score(); });
  connect(canvas, &WaveCanvas::finished, this, [this] { finish_run(); });

  auto* box = new QFrame;
  box->setObjectName("remix_wave_box");
  auto* blay = new QVBoxLayout(box);
  blay->setContentsMargins(8, 6, 8, 6);
  blay->setSpacing(4);
  // The number of fake transients is read from the canvas's own wave, so the canvas has to be
  // created before this label.
  score_lbl = named(
      kit::text(tq("remix_wavecut_press_start",
                   {{"real", WAVE_REAL_TRANSIENTS}, {"fake", static_cast<int>(canvas->run().wave().fake.size())}}),
                TextStyle::Caption, Tone::Gray3),
      "remix_score");
  blay->addWidget(score_lbl);
  auto* legend = new QHBoxLayout;
  legend->setSpacing(12);
  const RemixShades& s = remix_shades();
  const std::pair<QString, QColor> signs[] = {
      {"↑ " + tq("remix_wavecut_legend_real"), kit::tone_color(Tone::White)},
      {"⚡ " + tq("remix_wavecut_legend_fake"), QColor(s.FAKE)},
      {"│ " + tq("remix_wavecut_legend_cut"), kit::tone_color(Tone::Red)},
      {"✂ " + tq("remix_wavecut_legend_perfekt"), kit::tone_color(Tone::Green)},
      {"✂ " + tq("remix_wavecut_legend_nah"), QColor(s.NEAR)},
      {"✂ " + tq("remix_wavecut_legend_daneben"), QColor(s.BAD)},
  };
  // The legend takes a vector, which is built here from the array's two ends.
  legend->addWidget(new RemixLegend({std::begin(signs), std::end(signs)}));
  legend->addStretch();
  start_btn = kit::button(ButtonKind::Plain, tq("remix_wavecut_start"), [this] { start_run(); });
  start_btn->setObjectName("remix_start");
  legend->addWidget(start_btn);
  blay->addLayout(legend);
  lay->addWidget(box);

  lay->addStretch();
  submit_btn = kit::button(ButtonKind::Primary, tq("remix_submit"), [this] { guarded([this] { submit(); }); });
  submit_btn->setObjectName("remix_submit");
  // There is no score to hand in yet; finish_run() enables the button.
  submit_btn->setEnabled(false);
  lay->addWidget(submit_btn);
}

// Needs no question first. A refusal and a success take the same way out through
// show_and_refresh().
void RemixTab::accept(const std::string& offer_id) {
  const ActionResult r = accept_remix(ctx.gs, ctx.player, offer_id);
  show_and_refresh(r);
}

// Checks, asks, then acts. Leaving at any step before decline_remix() changes nothing for the
// player.
void RemixTab::decline(const std::string& offer_id) {
  // A refused decline says why at once instead of asking first.
  if (const ActionResult can = can_decline_remix(ctx.gs, ctx.player, offer_id); !can.ok) {
    ctx.shell.message(can);
    return;
  }
  // The pointer only supplies the artist's name for the question. After the dialog the offer is
  // addressed by its id again, so nothing depends on the pointer still being valid then.
  const RemixOffer* o = find_remix_offer(ctx.player, offer_id);
  if (!o) return;
  if (!confirm_action(ctx.shell.dialog_parent(), tq("remix_decline_title"),
                      tq("remix_decline_text", {{"artist", o->artist}}), tq("btn_decline"), tq("remix_keep")))
    return;
  ActionResult r = decline_remix(ctx.gs, ctx.player, offer_id);
  // A successful decline is shown in yellow; a refusal keeps the tone it came with.
  if (r.ok) r = r.with_tone(Tone::Yellow);
  show_and_refresh(r);
}

// Resets the score along with the run, so a result from an earlier run cannot be left in
// decisions_. Both buttons stay disabled until finish_run() enables them again, which means a run
// in progress cannot be restarted from the page.
void RemixTab::start_run() {
  if (!canvas) return;
  canvas->start();
  decisions_.minigame_score = 0;
  submit_btn->setEnabled(false);
  start_btn->setEnabled(false);
  start_btn->setText(tq("remix_running"));
  score_lbl->setText(tq("remix_wavecut_click_hint", {{"n", WAVE_REAL_TRANSIENTS}}));
  kit::set_text_look(score_lbl, TextStyle::Caption, Tone::Yellow);
}

// Runs after each kept cut. It recounts from the run instead of adding up here, so the line cannot
// drift away from what the canvas holds.
void RemixTab::update_score() {
  const CutCounts c = canvas->run().counts();
  score_lbl->setText(tq("remix_wavecut_score_line", {{"cuts", c.cuts()},
                                                     {"good", c.good},
                                                     {"near", c.near},
                                                     {"bad", c.bad},
                                                     {"fake", c.fake},
                                                     {"hit", c.hits()},
                                                     {"total", WAVE_REAL_TRANSIENTS}}));
  kit::set_text_look(score_lbl, TextStyle::Caption, wave_hits_tone(c.hits()));
}

// The only place where a run's score enters decisions_. The start button comes back as a retry,
// and a retry sets the score to 0 again.
void RemixTab::finish_run() {
  const WaveRun& run = canvas->run();
  const CutCounts c = run.counts();
  decisions_.minigame_score = run.score();
  score_lbl->setText(tq("remix_wavecut_result", {{"good", c.good},
                                                 {"total", WAVE_REAL_TRANSIENTS},
                                                 {"near", c.near},
                                                 {"fakes", c.fake},
                                                 {"score", run.score()}}));
  kit::set_text_look(score_lbl, TextStyle::SmallValue, wave_score_tone(run.score()));
  const ActionResult can = can_submit_remix(ctx.gs, ctx.player);
  // Without a commission the button is refused, not dead: a click says so in the footer.
  submit_btn->setEnabled(true);
  // An empty text lifts a refusal, so this call is needed in both cases: a retry may end with a
  // different answer than the run before.
  kit::set_refused(submit_btn, can.ok ? QString() : qs(can.text()));
  start_btn->setEnabled(true);
  start_btn->setText(tq("remix_retry_short"));
}

// Hands in the decisions and shows what they earned. A refusal only puts its message up and leaves
// the page as it is, so the player keeps the choices and the finished run.
void RemixTab::submit() {
  // The method is public, so it does not rely on the button's state: a run that was never started,
  // or was restarted and is not done, is turned away here.
  if (!canvas || canvas->run().run_phase() != WavePhase::Done) return;
  const RemixSubmission s = submit_remix(ctx.gs, ctx.player, decisions_);
  if (!s.result.ok) {
    ctx.shell.message(s.result);
    return;
  }
  // Stopped first, because the dialog below runs its own event loop, in which the canvas timer
  // would go on ticking.
  canvas->stop();
  ctx.shell.update_topbar();
  show_result(s);
  // The refresh waits until the result dialog is closed, as the dialog is opened from this page.
  ctx.shell.refresh_page();
}

// Shows the grade, feedback and earnings in a modal dialog. The grade's colour ties it together:
// border, title, dividing line, quality and button all use it.
void RemixTab::show_result(const RemixSubmission& s) {
  const QString grade = qs(s.grade);
  const QColor color = remix_grade_color(grade);
  QDialog dlg(ctx.shell.dialog_parent());
  // Without a frame there is no title bar to close the dialog by; the button at the bottom accepts
  // it.
  dlg.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  dlg.setFixedSize(460, 260);
  // Every %1 in the sheet is filled by the single arg() call, so the border and the button share
  // the grade's colour. The selectors match the object names given to the dialog and to the button
  // below.
  style_dialog(&dlg, "remix_result", remix_shades().POPUP_BG, tone_value(Tone::White),
               QString("QDialog#remix_result { border: 2px solid %1; border-radius: 8px; }\n"
                       "QPushButton#remix_great { background-color: %1; color: black; border: none; "
                       "border-radius: 4px; padding: 6px 18px; font-weight: bold; }\n")
                   .arg(color.name()));
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(18, 14, 18, 14);
  lay->setSpacing(8);
  lay->addWidget(
      named(kit::text(tq("remix_popup_title", {{"grade", s.grade}}), TextStyle::Title, color), "remix_result_title"));
  auto* line = kit::separator();
  line->setStyleSheet(QString("background-color: %1;").arg(color.name()));
  lay->addWidget(line);
  lay->addWidget(kit::text(qs(s.feedback), TextStyle::Body, Tone::White, Wrap::Yes));
  lay->addWidget(kit::separator());
  auto* row = new QHBoxLayout;
  row->setSpacing(14);
  row->addWidget(kit::text(qs(fmt_money(static_cast<double>(s.money))), TextStyle::Figure, Tone::Yellow));
  row->addWidget(kit::text(tq("remix_rep_gain", {{"n", s.reputation}}), TextStyle::Value, Tone::Green));
  row->addWidget(kit::text(tq("remix_quality_short", {{"q", s.quality}}), TextStyle::Value, color));
  row->addStretch();
  lay->addLayout(row);
  // The share arrives in whole percent and is passed on as a fraction: 25 becomes 0.25.
  lay->addWidget(kit::text(tq("remix_streaming_info", {{"pct", fmt_percent(s.streaming_pct / 100.0)}}),
                           TextStyle::Small, Tone::Cyan, Wrap::Yes));
  lay->addStretch();
  // Capturing the local dialog by reference works because the button is its child and is destroyed
  // with it.
  auto* great = kit::button(ButtonKind::Plain, tq("remix_btn_great"), [&dlg] { dlg.accept(); });
  great->setObjectName("remix_great");
  lay->addWidget(great, 0, Qt::AlignCenter);
  // Centres the dialog on its parent in screen coordinates. With the parent's centre at (640,
  // 360), the 460 by 260 dialog gets its top left corner at (410, 230).
  if (QWidget* parent = ctx.shell.dialog_parent())
    dlg.move(parent->mapToGlobal(parent->rect().center()) - QPoint(dlg.width() / 2, dlg.height() / 2));
  run_modal(dlg);
}

}  // namespace mv
