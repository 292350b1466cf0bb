/*
 * Lays out the social page from one view of the game state and the player, and carries out a post.
 * build() takes that view once and turns it into header lines and one card per entry, so the
 * widgets show a snapshot. A card's button leads to post(), which acts on the game itself, tells
 * the shell the result and, on success, asks it to refresh the page.
 */
#include "tabs/social_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "systems/social.h"
#include "systems/social_actions.h"
#include "ui/kit.h"
#include "ui/picture_text.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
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
  // The stretch factor gives the list the spare height, so the lines above stay compact.
  lay->addWidget(scroll, 1);
  for (const SocialCardView& c : v.cards) scroll->add(card(c));
}

QWidget* SocialTab::card(const SocialCardView& c) {
  auto* frame = new QFrame;
  frame->setObjectName("social_card");
  frame->setProperty("post_id", qs(c.id));
  // social_sheet() selects on this property: "active" gets the pink left bar, "idle" the gray one.
  // Qt matches properties when it polishes the widget, so changing the value later would need a
  // new polish.
  frame->setProperty("socialcard", c.active ? "active" : "idle");
  auto* lines = new QVBoxLayout(frame);
  lines->setContentsMargins(12, 8, 10, 8);
  lines->setSpacing(3);

  auto* head = new QHBoxLayout;
  // The type's symbol is a colour emoji: painted from its picture, not shaped again.
  head->addWidget(new PictureText(qs(c.icon + "  " + c.name), TextStyle::Section, c.active ? Tone::Pink : Tone::Gray));
  head->addStretch();
  head->addWidget(kit::text(qs(c.fans_range), TextStyle::Value, c.active ? Tone::Green : Tone::Gray));
  lines->addLayout(head);
  lines->addWidget(kit::text(qs(c.desc), TextStyle::Body, Tone::Gray3));
  auto* info = kit::text(qs(c.info), TextStyle::Small, Tone::Gray3);
  info->setObjectName("social_card_info");
  lines->addWidget(info);

  switch (c.state) {
    case SocialCardState::Button: {
      // The lambda needs its own copy of the id, because `c` refers into the view local to
      // build(), which is gone by the time of a click.
      const std::string id = c.id;
      auto* btn = kit::button(ButtonKind::Plain, tq("social_post_btn"), [this, id] { post(id); });
      btn->setObjectName("social_post_btn");
      btn->setEnabled(c.can_post.ok);
      // A post that is not allowed keeps its button, disabled, with the reason as its tooltip.
      if (!c.can_post.ok) btn->setToolTip(qs(c.can_post.text()));
      lines->addWidget(btn, 0, Qt::AlignLeft);
      break;
    }
    // Both states show one line whose text and tone the view has already chosen.
    case SocialCardState::Posted:
    case SocialCardState::Requirement: {
      auto* state = kit::text(qs(c.state_text), TextStyle::Label, c.state_tone);
      state->setObjectName("social_card_state");
      lines->addWidget(state);
      break;
    }
    case SocialCardState::Idle:
      break;
  }
  return frame;
}

// The message goes out for success and failure alike. The report is read only after `r.ok`, and
// the refresh comes last, so a refused post leaves the page as it stands.
void SocialTab::post(const std::string& type_id) {
  guarded([&] {
    SocialPostReport report;
    const ActionResult r = post_social(ctx.gs, ctx.player, type_id, &report);
    ctx.shell.message(r);
    if (r.ok && report.viral)
      ctx.shell.show_toast(
          QStringLiteral("🔥"),
          tq("social_viral_toast", {{"name", report.name}, {"fans", static_cast<long long>(report.viral_extra)}}),
          Tone::Pink);
    if (r.ok) ctx.shell.refresh_page();
  });
}

}  // namespace mv
