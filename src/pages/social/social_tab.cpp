/*
 * Builds the social page from one view of the player's state: follower counts, posts of the week,
 * the hours behind them and a scrolling list of post cards. A card's button leads to post, which
 * runs the action, shows its result and on success asks the shell to refresh the page. Nothing is
 * updated in place here, so the widgets need no members to be found again.
 */
#include "pages/social/social_tab.h"

#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "pages/common/line_card.h"
#include "pages/social/social_look.h"
#include "systems/career/social.h"
#include "systems/career/social_actions.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

SocialTab::SocialTab(const PageContext& ctx) : PageBase(ctx) {}

void SocialTab::build() {
  setObjectName("social_page");
  const SocialPageView v = social_page_view(ctx.gs, ctx.player);

  auto* counts = kit::text(tq("social_follower", {{"n", static_cast<long long>(v.fans_social)}}) + "   " +
                               tq("social_lokal", {{"n", static_cast<long long>(v.fans_local)}}),
                           TextStyle::Body, Tone::Pink);
  counts->setObjectName("social_counts");
  QVBoxLayout* lay = kit::page_frame(this, "social_title", Tone::Pink, counts);

  auto* posts =
      kit::text(tq("social_posts_week", {{"n", v.posts}, {"limit", v.limit}}) + "  " + tq("social_plan_needed"),
                TextStyle::Body, Tone::Gray3);
  posts->setObjectName("social_posts");
  lay->addWidget(posts);
  // The hours come from the plan the week runs on, which is not the plan being edited.
  auto* source =
      kit::text(tq(v.hours_from_locked_plan ? "social_plan_locked" : "social_plan_current", {{"h", v.hours}}),
                TextStyle::Small, Tone::Gray3);
  source->setObjectName("social_plan_source");
  lay->addWidget(source);
  // The warning is added only when hours are short; otherwise it takes no space.
  if (v.hours_short) {
    auto* warn = kit::text(tq("social_hours_warning"), TextStyle::Label, Tone::Red);
    warn->setObjectName("social_hours_warning");
    lay->addWidget(warn);
  }
  auto* info = kit::text(tq("social_income_info"), TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes);
  lay->addWidget(info);
  lay->addWidget(kit::separator());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("social_list");
  // The stretch of 1 gives the list the height the lines above leave over.
  lay->addWidget(scroll, 1);
  for (const SocialCardView& c : v.cards) scroll->add(card(c));
}

// Turns one card view into a painted card. c.active picks the colours of title, range, edge and
// ground together, while c.state decides between a closing line of text and a button.
QWidget* SocialTab::card(const SocialCardView& c) {
  const Palette& pal = colors();
  const SocialShades& shades = social_shades();
  const QColor gray3 = kit::tone_color(Tone::Gray3);
  // The type's symbol is a colour emoji: the card draws that line from its picture.
  std::vector<LineCard::Line> lines = {
      {LineCard::text(qs(c.icon + "  " + c.name), kit::tone_color(c.active ? Tone::Pink : Tone::Gray), 13, true),
       LineCard::end_text(qs(c.fans_range), kit::tone_color(c.active ? Tone::Green : Tone::Gray), 12, true)},
      {LineCard::text(qs(c.desc), gray3, 12)},
      {LineCard::text(qs(c.info), gray3, 11)}};
  // Added before the card is made, because the lines are moved into it.
  if (c.state == SocialCardState::Posted || c.state == SocialCardState::Requirement)
    lines.push_back({LineCard::text(qs(c.state_text), kit::tone_color(c.state_tone), 12, true)});
  auto* card = new LineCard(QColor(c.active ? pal.PINK : pal.GRAY), std::move(lines));
  card->setObjectName("social_card");
  card->setProperty("post_id", qs(c.id));
  card->setProperty("socialcard", c.active ? "active" : "idle");
  card->set_ground(QColor(c.active ? shades.ACTIVE_BG : pal.PANEL2));
  card->set_edge_width(4);
  if (c.state == SocialCardState::Button) {
    // The post button under the lines, in rose with a PINK frame.
    const QColor pink(pal.PINK);
    // The returned number identifies the button in the calls that set its ground and its refusal.
    const int post_btn = card->add_button({tq("social_post_btn"), pink, pink, true, 14, 6, 0});
    card->set_button_ground(post_btn, QColor(shades.BUTTON_BG), QColor(shades.BUTTON_HOVER));
    card->set_buttons_below(true);
    // A post that is not possible now keeps its button, marked as refused with the reason, so the
    // player can see why.
    if (!c.can_post.ok) card->set_button_refused(post_btn, true, qs(c.can_post.text()));
    // The view that c belongs to is local to build, so the handler needs its own copy of the id.
    const std::string id = c.id;
    // The handler ignores which button was clicked, as this card has just one.
    connect(card, &PaintedCard::button_clicked, this, [this, id] { post(id); });
  }
  return card;
}

void SocialTab::post(const std::string& type_id) {
  guarded([&] {
    // Filled by post_social through the pointer, and read only when the action succeeded.
    SocialPostReport report;
    const ActionResult r = post_social(ctx.gs, ctx.player, type_id, &report);
    ctx.shell.message(r);
    // The toast names the post and the extra fans, and comes on top of the normal message.
    if (r.ok && report.viral)
      ctx.shell.show_toast(
          QStringLiteral("🔥"),
          tq("social_viral_toast", {{"name", report.name}, {"fans", static_cast<long long>(report.viral_extra)}}),
          Tone::Pink);
    // Only a successful post asks for the refresh, after the result and the report have been used;
    // a refusal leaves the page as it stands.
    if (r.ok) ctx.shell.refresh_page();
  });
}

}  // namespace mv
