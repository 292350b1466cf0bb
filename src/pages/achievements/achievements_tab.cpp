/*
 * Builds the achievements page from a single achievement_progress result: the count and the bar
 * read its totals, its next entry chooses between the goal box and the all-done note, and its
 * lines become the cards of the list. A card lays out its texts as painted parts once, in its
 * constructor; measuring and painting then only place those parts. The icon pictures live in one
 * cache that the cards share.
 */
#include "pages/achievements/achievements_tab.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/achievements/achievements_look.h"
#include "pages/common/edge_card.h"
#include "systems/career/standings.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

// One achievement, painted: the icon (or "?" while locked), the name over the
// description, and a "✓" at the right of an unlocked one.
class AchievementCard : public EdgeCard {
 public:
  explicit AchievementCard(const AchievementLine& a) {
    setObjectName("ach_card");
    setProperty("ach_id", qs(a.id));
    setProperty("unlocked", a.unlocked);
    bg_ = a.unlocked ? QColor(achievements_shades().UNLOCKED_BG) : achievement_locked_ground();
    const QColor main = kit::tone_color(a.unlocked ? Tone::Yellow : Tone::Gray);
    edge_ = main;
    icon_ = part(a.unlocked ? qs(a.icon) : QStringLiteral("?"), main, 20, false);
    name_ = part(qs(a.name), main, 13, true);
    desc_ = part(qs(a.desc), kit::tone_color(a.unlocked ? Tone::Gray3 : Tone::Gray), 11, false);
    // On a locked card this part keeps its empty text, which is what texts() and paint_texts test
    // before they use it.
    if (a.unlocked) check_ = part(QStringLiteral("✓"), kit::tone_color(Tone::Green), 16, true);
  }

  QStringList texts() const override {
    QStringList out{icon_.text, name_.text, desc_.text};
    if (!check_.text.isEmpty()) out << check_.text;
    return out;
  }
  QSize sizeHint() const override {
    // Strip, icon column and texts, with four margins of kPad. A name 120 wide, a description 200
    // wide and a check 14 wide ask for kEdge + sc(30) + 32 + 214.
    return {kEdge + kPad + sc(30) + kPad + std::max(name_.width, desc_.width) + kPad + check_.width + kPad,
            height_hint()};
  }

 protected:
  void paint_texts(QPainter& p, int mid) override {
    const int icon_x = kEdge + kPad;
    const QPixmap& icon = icon_picture(icon_);
    // An icon wider than its column starts at the column's left edge instead of sliding under the
    // strip.
    p.drawPixmap(icon_x + std::max(0, (sc(30) - icon_.width) / 2), mid - icon.height() / 2, icon);
    const int x = icon_x + sc(30) + kPad;
    const int name_h = QFontMetrics(name_.font).height();
    const int desc_h = QFontMetrics(desc_.font).height();
    // The two lines and the 2 pixels between them are centred as one block. With heights 16 and 14
    // and mid at 30, top is 14, the name's centre 22 and the description's 39.
    const int top = mid - (name_h + desc_h + 2) / 2;
    draw(p, name_, x, top + name_h / 2);
    draw(p, desc_, x, top + name_h + 2 + desc_h / 2);
    if (!check_.text.isEmpty()) draw(p, check_, width() - kPad - check_.width, mid);
  }

 private:
  // The icon drawn once per run into a picture: shaping a colour emoji decodes its
  // picture each time, and every page switch paints the cards anew.
  static const QPixmap& icon_picture(const Part& part) {
    static QHash<QString, QPixmap> cache;
    // The key holds text, pixel size and colour, so locked cards of one font size share a single
    // "?" picture, and a change of size or theme colour gets a new entry.
    const QString key =
        part.text + QLatin1Char('|') + QString::number(part.font.pixelSize()) + QLatin1Char('|') + part.color.name();
    auto it = cache.find(key);
    // The reference is for use at once: a later insert may move the hash's entries. paint_texts
    // draws the picture before anything else can insert.
    if (it != cache.end()) return *it;
    const QFontMetrics fm(part.font);
    // At least one pixel each way, since a painter cannot open on a null pixmap.
    QPixmap pic(std::max(1, part.width), std::max(1, fm.height()));
    // A new pixmap's content is undefined; the clear fill lets the card's ground show around the
    // icon.
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    draw(p, part, 0, fm.height() / 2);
    // Ended before the insert, because copying a pixmap that is still being painted on makes a
    // full copy.
    p.end();
    return *cache.insert(key, pic);
  }
  int height_hint() const override {
    // The 2 is the gap between the lines in paint_texts; change both together.
    return std::max(QFontMetrics(icon_.font).height(),
                    QFontMetrics(name_.font).height() + QFontMetrics(desc_.font).height() + 2) +
           sc(12);
  }

  static constexpr int kPad = 8;
  Part icon_, name_, desc_, check_;
};

}  // namespace

AchievementsTab::AchievementsTab(const PageContext& ctx) : PageBase(ctx) {}

void AchievementsTab::build() {
  setObjectName("achievements_page");
  QVBoxLayout* lay = kit::page_frame(this, "achievements_title", Tone::Yellow);
  AchievementProgress progress = achievement_progress(ctx.player);

  auto* count_row = new QHBoxLayout;
  auto* count = kit::text(tq("ach_unlocked", {{"n", progress.unlocked}, {"total", progress.total}}), TextStyle::Text,
                          Tone::Gray3);
  count->setObjectName("ach_count");
  count_row->addWidget(count);
  count_row->addStretch();
  // An empty table gives 0 instead of a division by zero. The cast keeps the fraction: 12 of 48 is
  // 0.25, not 0.
  auto* bar = new RatioBar(progress.total > 0 ? static_cast<double>(progress.unlocked) / progress.total : 0.0,
                           Tone::Yellow, sc(12));
  bar->setObjectName("ach_progress");
  bar->setFixedWidth(sc(200));
  count_row->addWidget(bar, 0, Qt::AlignVCenter);
  lay->addLayout(count_row);

  if (progress.next) {
    auto* box = new QFrame;
    box->setObjectName("ach_next_box");
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    row->addWidget(kit::text(tq("ach_next_hint"), TextStyle::Small, Tone::Gray2));
    auto* name = kit::text(qs(progress.next->icon + " " + progress.next->name), TextStyle::Label, Tone::Yellow);
    name->setObjectName("ach_next_name");
    row->addWidget(name);
    row->addWidget(kit::text(qs("— " + progress.next->desc), TextStyle::Small, Tone::Gray3));
    row->addStretch();
    lay->addWidget(box);
  } else {
    auto* done = kit::text(tq("ach_all_done"), TextStyle::Value, Tone::Yellow);
    done->setObjectName("ach_all_done");
    lay->addWidget(done);
  }
  lay->addWidget(kit::separator());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("ach_list");
  lay->addWidget(scroll, 1);
  // Each line moves into its lambda, which then owns it after progress is gone. This has to stay
  // the last use of progress.lines.
  for (AchievementLine& a : progress.lines) scroll->add_later([a = std::move(a)] { return new AchievementCard(a); });
}

}  // namespace mv
