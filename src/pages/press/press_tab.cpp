/*
 * Fills the press page from top to bottom: articles about the player, if there are any, then the
 * news feed. Both lists are read from the game state on each build and turned into one card per
 * entry, so the page keeps no data of its own. Cards are made without a parent and belong to the
 * page once they are added.
 */
#include "pages/press/press_tab.h"

#include <QFrame>
#include <QVBoxLayout>

#include "pages/press/news_card.h"
#include "systems/career/press_view.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

QWidget* article_card(const ProfilePressArticle& a) {
  auto* card = new QFrame;
  // press_sheet selects the card by this object name; under another name it would lose its
  // background and cyan edge.
  card->setObjectName("presse_article");
  auto* lay = new QVBoxLayout(card);
  lay->setContentsMargins(12, 6, 10, 6);
  lay->setSpacing(3);
  auto* headline = kit::text(qs(a.headline), TextStyle::Label, Tone::White, Wrap::Yes);
  headline->setObjectName("presse_headline");
  lay->addWidget(headline);
  lay->addWidget(kit::text(qs(a.text), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  auto* source = kit::text(qs(a.source) + tq("press_week_suffix", {{"week", a.week}}), TextStyle::Small, Tone::Gray);
  source->setObjectName("presse_source");
  lay->addWidget(source);
  return card;
}

QWidget* news_card(const PressNewsLine& n) {
  auto* card = new NewsCard(qs(n.text), n.tone, qs(n.week));
  card->setObjectName("presse_news_card");
  return card;
}

}  // namespace

PressTab::PressTab(const PageContext& ctx) : PageBase(ctx) {}

void PressTab::build() {
  setObjectName("presse_page");
  QVBoxLayout* lay = kit::page_frame(this, "presse_title", Tone::Yellow);

  const std::vector<ProfilePressArticle> articles = profile_press_articles(ctx.gs, ctx.player);
  // Without articles the heading and the separator are left out too, so the news follows the page
  // title directly.
  if (!articles.empty()) {
    lay->addWidget(kit::text(tq("presse_current"), TextStyle::Section, Tone::Cyan));
    for (const ProfilePressArticle& a : articles) lay->addWidget(article_card(a));
    lay->addWidget(kit::separator());
  }

  auto* news_title = kit::text(tq("presse_news"), TextStyle::Section, Tone::Gray2);
  news_title->setObjectName("presse_news_title");
  lay->addWidget(news_title);
  std::vector<PressNewsLine> news = press_news_lines(ctx.gs);
  if (news.empty()) {
    auto* none = kit::text(tq("presse_no_news"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("presse_no_news");
    lay->addWidget(none);
    // The stretch takes the room the list would have filled, which keeps the title and this line
    // at the top.
    lay->addStretch(1);
    return;
  }
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("presse_news_list");
  lay->addWidget(scroll, 1);
  // At most forty painted cards, one widget each: all built at once, so a short list
  // that does not fill the view is whole too.
  for (const PressNewsLine& n : news) scroll->add(news_card(n));
}

}  // namespace mv
