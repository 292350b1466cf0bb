/*
 * Builds the profile page as three blocks stacked in one scroll area: the player's card, the fan
 * segments and the venue standings. build() takes one ProfileView for the first two blocks and
 * asks venue_standings() for the third, then turns the values into labels, PairList rows and ratio
 * bars. The stage colour reaches the card in two ways: the stage's name is coloured directly,
 * while the frame and its line carry a stage property that the rules of profile_sheet() match.
 */
#include "pages/profile/profile_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/player.h"
#include "data/tables.h"
#include "systems/career/profile_view.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

// The player's card: name, stage, a line in the stage's colour and the key figures.
QWidget* player_card(const ProfileView& v, int stage_id) {
  auto* card = new QFrame;
  // Object name and stage property together pick one rule of profile_sheet(): with id 3 the frame
  // matches QFrame#profil_card[stage="3"]. Renaming either one here alone loses the border. Both
  // are set while the card is being built, because Qt does not restyle a shown widget when a
  // dynamic property changes.
  card->setObjectName("profil_card");
  card->setProperty("stage", stage_id);
  auto* lay = new QVBoxLayout(card);
  lay->setContentsMargins(14, 10, 14, 10);
  lay->setSpacing(4);
  auto* name = kit::text(qs(v.name), TextStyle::Title, QColor(safe_color(qs(v.color))));
  name->setObjectName("profil_name");
  lay->addWidget(name);
  auto* stage = kit::text(qs(v.stage_name), TextStyle::Label, QColor(safe_color(qs(v.stage_color))));
  stage->setObjectName("profil_stage");
  lay->addWidget(stage);
  auto* line = new QFrame;
  line->setObjectName("profil_card_line");
  // The line carries the property itself, since its rule tests the line's own stage and not that
  // of the card around it.
  line->setProperty("stage", stage_id);
  line->setFixedHeight(1);
  lay->addWidget(line);
  auto* figures = new PairList(sc(12), 3);
  figures->setObjectName("profil_figures");
  for (const ProfileLine& l : v.lines) figures->add_row(tq(l.key, l.values), l.tone);
  lay->addWidget(figures);
  return card;
}

}  // namespace

ProfileTab::ProfileTab(const PageContext& ctx) : PageBase(ctx) {}

void ProfileTab::build() {
  setObjectName("profil_page");
  QVBoxLayout* lay = kit::page_frame(this, "profil_title", Tone::Yellow);
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("profil_scroll");
  // The stretch of 1 gives the scroll area the height left under the page title.
  lay->addWidget(scroll, 1);

  const ProfileView v = profile_view(ctx.gs, ctx.player);
  // The id comes from the player's stage data, as the style rules are keyed by id and not by the
  // stage's name.
  scroll->add(player_card(v, ctx.player.get_stage_data().id));

  // The fan segments: label and count with its share, the bar, the hint.
  auto* fans = new QWidget;
  auto* fl = new QVBoxLayout(fans);
  fl->setContentsMargins(0, 8, 0, 0);
  fl->setSpacing(4);
  fl->addWidget(kit::text(tq("fanbase_section_title"), TextStyle::Section, Tone::Gray2));
  for (const FanSegmentRow& s : v.segments) {
    auto* head = new PairList(sc(12), 0);
    head->setObjectName("profil_segment");
    head->add_row(PairList::Row{
        PairList::part(tq(s.label_key), s.tone, true),
        {PairList::part(qs(s.count_text), s.tone, true), PairList::part("(" + qs(s.share_text) + ")", Tone::Gray3)}});
    fl->addWidget(head);
    // The segment's bar value counts in percent and RatioBar gets a fraction, so 45 becomes 0.45;
    // the divisor is a double to keep the decimals.
    fl->addWidget(new RatioBar(s.bar / 100.0, s.tone, sc(10)));
    fl->addWidget(kit::text(tq(s.hint_key), TextStyle::Small, Tone::Gray3));
    fl->addWidget(kit::separator());
  }
  // The total is taken from the view, not summed from the rows above.
  auto* total = kit::text(tq("fanbase_total_label", {{"total", v.segments_total}}), TextStyle::Body, Tone::Gray3);
  total->setObjectName("profil_fans_total");
  fl->addWidget(total);
  scroll->add(fans);

  // The standing with the venues of the last gigs.
  auto* venues = new QWidget;
  auto* vl = new QVBoxLayout(venues);
  vl->setContentsMargins(0, 8, 0, 0);
  vl->setSpacing(4);
  vl->addWidget(kit::separator());
  vl->addWidget(kit::text(tq("booking_venue_rep"), TextStyle::Section, Tone::Gray2));
  const std::vector<VenueStanding> standings = venue_standings(ctx.player);
  // Without any standing, a wrapped hint takes the place of the rows, so the section never shows a
  // bare heading.
  if (standings.empty()) {
    auto* none = kit::text(tq("profil_gig_history"), TextStyle::Body, Tone::Gray, Wrap::Yes);
    none->setObjectName("profil_no_venues");
    vl->addWidget(none);
  } else {
    auto* rows = new PairList(sc(12), 4);
    rows->setObjectName("profil_venues");
    for (const VenueStanding& s : standings)
      rows->add_row(
          PairList::Row{PairList::part(qs(s.name), Tone::Gray3),
                        {PairList::part(qs(s.stars_text), s.tone), PairList::part(qs(s.value_text), s.tone, true)}});
    vl->addWidget(rows);
  }
  scroll->add(venues);
}

}  // namespace mv
