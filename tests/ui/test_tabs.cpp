// The page table, the page builders and the factory, the page base, what a page asks of the window,
// the key badge and the page background.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <cstdio>
#include <iostream>
#include <set>
#include <stdexcept>

#include "app/shell/navbar.h"
#include "app/shell/shortcuts.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/common/key_badge.h"
#include "pages/page_builders.h"
#include "pages/page_factory.h"
#include "pages/page_table.h"
#include "systems/action_result.h"
#include "systems/music/harmony.h"
#include "ui/kit.h"
#include "ui/pictures.h"

namespace {

using mvtest::PageTest;
using mvtest::UiTest;

uint32_t crc32(const QByteArray& data) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : data) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}
using TabsTest = UiTest;
using PageFactoryTest = PageTest;

// A page that shows what it was built from.
class ProbePage : public mv::PageBase {
 public:
  explicit ProbePage(const mv::PageContext& ctx) : PageBase(ctx) { ++alive; }
  ~ProbePage() override { --alive; }
  void build() override {
    ++builds;
    auto* name = new QLabel(QString::fromStdString(ctx.player.name), this);
    name->setObjectName("probe_name");
    section = ctx.shell.take_pending_sub_tab();
  }
  int builds = 0;
  std::optional<std::string> section;
  static inline int alive = 0;
};

// A page whose layout fails.
class FailingPage : public mv::PageBase {
 public:
  explicit FailingPage(const mv::PageContext& ctx) : PageBase(ctx) { ++alive; }
  ~FailingPage() override { --alive; }
  void build() override { throw std::runtime_error("layout failed"); }
  static inline int alive = 0;
};

// A row of stand-in page builders.
mv::PageBuild row(const char* id, mv::PageBuilder builder) { return {id, builder, nullptr}; }

TEST_F(PageFactoryTest, BuildsThePageClassOfAnIdFromTheContextOnce) {
  const std::vector<mv::PageBuild> table = {row("probe", &mv::build_page<ProbePage>), row("later", nullptr)};
  shell.pending_sub_tab = "contract";
  std::unique_ptr<mv::BgWidget> page(mv::make_tab("probe", ctx(), table));
  auto* probe = dynamic_cast<ProbePage*>(page.get());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->builds, 1);
  EXPECT_EQ(probe->findChild<QLabel*>("probe_name")->text(), "Testa");
  EXPECT_EQ(probe->section, "contract");
  EXPECT_FALSE(shell.pending_sub_tab.has_value());  // handed out once

  // Ids without a page of their own, in the table or not, give the placeholder.
  for (const char* id : {"later", "nowhere"}) {
    std::unique_ptr<mv::BgWidget> other(mv::make_tab(id, ctx(), table));
    auto* placeholder = dynamic_cast<mv::PlaceholderTab*>(other.get());
    ASSERT_NE(placeholder, nullptr) << id;
    EXPECT_EQ(placeholder->tab_id(), id);
  }
  page.reset();
  EXPECT_EQ(ProbePage::alive, 0);
}

TEST_F(PageFactoryTest, ABuildErrorReachesTheCallerAndThePageIsGone) {
  const std::vector<mv::PageBuild> table = {row("broken", &mv::build_page<FailingPage>)};
  EXPECT_THROW(mv::make_tab("broken", ctx(), table), std::runtime_error);
  EXPECT_EQ(FailingPage::alive, 0);
}

// A page that is not built yet goes by its name in the game's language and says that
// it is coming; an id without a page row never shows itself raw.
TEST_F(PageFactoryTest, EveryIdBuildsAPlaceholderUntilItsPageExists) {
  struct Case {
    const char* lang;
    std::string id;
    std::string title;
  };
  std::vector<Case> cases = {{"en", "reise", "Unknown page"}, {"de", "nirgends", "Unbekannte Seite"}};
  for (const mv::PageRow& r : mv::page_table())
    if (!mv::page_builder(r.id) && r.label_key) {  // a page of the navigation that is still to come
      for (const char* lang : {"de", "en"}) {
        mv::load_language(lang);
        cases.push_back({lang, r.id, mv::t(r.label_key)});
      }
      break;
    }
  for (const Case& c : cases) {
    mv::load_language(c.lang);
    std::unique_ptr<mv::BgWidget> page(mv::make_tab(c.id, ctx()));
    ASSERT_NE(dynamic_cast<mv::PlaceholderTab*>(page.get()), nullptr) << c.id;
    auto* title = page->findChild<QLabel*>("stub_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "── " + QString::fromStdString(c.title) + " ──") << c.lang << " " << c.id;
    EXPECT_EQ(text_color(title), QColor(mv::colors().GRAY2));
    auto* hint = page->findChild<QLabel*>("stub_hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QString::fromStdString(mv::t("page_not_ready"))) << c.lang;
  }
  mv::load_language("de");
  EXPECT_NE(mv::find_page("weltkarte"), nullptr);
  EXPECT_EQ(mv::find_page("reise"), nullptr);
}

// One row per page drives the factory, the navigation, the letter keys and the badges.
TEST_F(PageFactoryTest, EachRegistryRowDrivesFactoryNavigationLetterKeysAndBadges) {
  std::set<std::string> ids;
  std::set<char> letters;
  std::vector<std::string> listed;  // the navigation's pages in the bar's order
  for (const mv::NavGroup& g : mv::get_nav_groups())
    for (const auto& p : g.pages) listed.push_back(p.id);
  std::vector<std::string> expected_listed;
  std::vector<std::pair<char, std::string>> expected_keys;
  for (const mv::PageRow& r : mv::page_table()) {
    EXPECT_TRUE(ids.insert(r.id).second) << "twice: " << r.id;
    EXPECT_FALSE(mv::t(r.label_key).empty()) << r.id;
    if (r.group != mv::PageGroup::Hidden) expected_listed.push_back(r.id);
    if (r.shortcut) {
      EXPECT_TRUE(letters.insert(r.shortcut).second) << "letter twice: " << r.shortcut;
      expected_keys.emplace_back(r.shortcut, r.id);
    }
    std::unique_ptr<mv::BgWidget> page(mv::make_tab(r.id, ctx()));
    EXPECT_EQ(dynamic_cast<mv::PlaceholderTab*>(page.get()) != nullptr, mv::page_builder(r.id) == nullptr) << r.id;
  }
  EXPECT_EQ(listed, expected_listed);
  EXPECT_EQ(mv::shortcut_table(), expected_keys);

  // The badges come from the rows that have one: unseen offers, and more unreleased
  // tracks than the studio page saw when it last opened.
  mv::Player& p = *gs->current_player();
  p.booking_offers.resize(2);
  p.tracks.push_back(std::make_unique<mv::Track>("A", "Techno", 0.5, p.name, 1));
  const auto none_seen = [](const std::string&) { return 0; };
  EXPECT_EQ(mv::page_badges(p, none_seen),
            (std::map<std::string, std::string>{{"booking", "● 2"}, {"produktion", "●"}}));
  for (const char* id : {"booking", "produktion"}) {
    const mv::PageRow* r = mv::find_page(id);
    ASSERT_TRUE(r && r->badge);
    const int seen = r->badge->opened(p);
    EXPECT_EQ(r->badge->text(p, seen), "") << id;
  }
}

// Building a page is no action: a page switched to again writes no console line, so
// the console (and the benchmarks' output) holds only what the player did.
TEST_F(PageFactoryTest, BuildingAPageAgainWritesNoConsoleLine) {
  for (const mv::PageRow& r : mv::page_table()) {
    if (!mv::page_builder(r.id)) continue;
    std::unique_ptr<mv::BgWidget> first(mv::make_tab(r.id, ctx()));  // what runs once per run may speak here
    first.reset();
    testing::internal::CaptureStdout();
    std::unique_ptr<mv::BgWidget> again(mv::make_tab(r.id, ctx()));
    std::cout.flush();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << r.id;
  }
}

TEST_F(PageFactoryTest, AnActionResultBecomesAFooterLineAndRefreshesTheTopBarWhenItMust) {
  using mv::ActionResult;
  using mv::Changed;
  struct Case {
    ActionResult result;
    const char* color;  // nullptr: no footer line
    int topbar_updates;
  };
  const Case cases[] = {
      {ActionResult::success("msg_saved_as", {{"name", "A"}}, Changed::Money | Changed::Gear), "GREEN", 1},
      {ActionResult::success("save_loaded", {}, Changed::Stats), "GREEN", 1},
      {ActionResult::success("save_loaded", {}, Changed::Library), "GREEN", 0},
      {ActionResult::failure("msg_not_available"), "RED", 0},
      {ActionResult::failure("msg_not_available").with_tone(mv::Tone::Yellow), "YELLOW", 0},
      {ActionResult::success("", {}, Changed::Money), nullptr, 1},  // nothing to say, the money still shows anew
  };
  for (const Case& c : cases) {
    mvtest::RecordingShell shell;
    shell.message(c.result);
    EXPECT_EQ(shell.topbar_updates, c.topbar_updates) << c.result.key;
    if (!c.color) {
      EXPECT_TRUE(shell.lines.empty());
      continue;
    }
    ASSERT_EQ(shell.lines.size(), 1u) << c.result.key;
    EXPECT_EQ(shell.lines[0].text.toStdString(), mv::t(c.result.key, c.result.values));
    EXPECT_EQ(mv::tone_name(shell.lines[0].tone), std::string(c.color));
  }
}

TEST_F(TabsTest, StubPageWithHint) {
  auto page = std::make_unique<mv::BgWidget>();
  mv::kit::placeholder_frame(page.get(), "TITEL", mv::Tone::Orange, "Bald verfügbar");
  auto* title = page->findChild<QLabel*>("stub_title");
  EXPECT_EQ(text_color(title), QColor(mv::colors().ORANGE));
  auto* hint = page->findChild<QLabel*>("stub_hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(text_color(hint), QColor(mv::colors().GRAY3));
}

TEST_F(TabsTest, KeyBadgeDetailFollowsSkillAndNode) {
  struct Case {
    const char* key;
    int skill;
    bool node;
    const char* text;  // nullptr: no badge
    const char* color;
  };
  const Case cases[] = {
      {"8a", 30, false, "8A", "#00BFFF"},
      {"8a", 29, false, nullptr, nullptr},
      {"8a", 45, true, "energetisch / treibend (A min)", "#00BFFF"},
      {"8A", 60, true, "8A – A min (energetisch / treibend)", "#00BFFF"},
      {"8B", 0, true, "8B", "#00CC88"},
      {"12B", 90, false, "12B", "#00CC88"},
      {"1B", 30, true, "hell / euphorisch (B maj)", "#00CC88"},
      {"Am", 30, false, "8A", "#00BFFF"},  // other notations of the tag are read too
  };
  for (const Case& c : cases) {
    mv::LibraryEntry track;
    track.key = c.key;
    std::unique_ptr<QLabel> badge(mv::_key_badge(track, {c.skill, c.node}));
    if (!c.text) {
      EXPECT_EQ(badge, nullptr) << c.key << " " << c.skill;
      continue;
    }
    ASSERT_NE(badge, nullptr) << c.key << " " << c.skill;
    EXPECT_EQ(badge->text().toStdString(), c.text);
    EXPECT_EQ(text_color(badge.get()), QColor(c.color)) << c.key;
    EXPECT_TRUE(badge->toolTip().startsWith("Camelot Key: "));
  }
  // A tag that cannot be read: the key the harmony rules derive from the track itself.
  mv::LibraryEntry untagged;
  untagged.key = "13A";
  untagged.title = "Night Drive";
  const std::string derived = mv::get_key_for_track(untagged);
  ASSERT_TRUE(mv::is_camelot_code(derived));
  std::unique_ptr<QLabel> badge(mv::_key_badge(untagged, {30, false}));
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text().toStdString(), derived);
}

// A page background of a known size in a throw-away program folder.
class BackgroundTest : public UiTest {
 protected:
  void put_picture(int w, int h) {
    const QString dir = QString::fromStdString(home()) + "/prog";
    QDir().mkpath(dir + "/assets");
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor("#FF0000"));
    ASSERT_TRUE(img.save(dir + "/assets/game_bg.png"));
    mv::set_program_dir_override(dir.toStdString());
  }
};

TEST_F(BackgroundTest, CoverRectCropsEvenly) {
  EXPECT_EQ(mv::bg_cover_rect({1920, 1080}, {1000, 500}), QRect(0, -31, 1000, 562));
  EXPECT_EQ(mv::bg_cover_rect({1920, 1080}, {1000, 1000}), QRect(-388, 0, 1777, 1000));
  EXPECT_EQ(mv::bg_cover_rect({800, 600}, {800, 600}), QRect(0, 0, 800, 600));
}

TEST_F(BackgroundTest, PicturePaintedScaledOnceAndShared) {
  put_picture(1920, 1080);
  mv::BgWidget page;
  page.resize(1000, 500);
  const int before = mv::bg_scale_count();
  const QImage first = page.grab().toImage();
  page.grab();
  mv::BgWidget rebuilt;  // a rebuilt page of the same size reuses the scaled picture
  rebuilt.resize(1000, 500);
  rebuilt.grab();
  EXPECT_EQ(mv::bg_scale_count(), before + 1);
  EXPECT_EQ(mv::scaled_bg_pixmap({1000, 500}).size(), QSize(1000, 562));
  // Red under the translucent overlay.
  const QColor px = first.pixelColor(500, 250);
  EXPECT_GT(px.red(), 150);
  EXPECT_LT(px.blue(), 60);
  page.resize(800, 400);
  page.grab();
  EXPECT_EQ(mv::bg_scale_count(), before + 2);
}

TEST_F(BackgroundTest, PageAndInnerPagePaintedInTurnScaleOnceEach) {
  // The studio page and the mixtape page inside it paint in turn at every switch.
  put_picture(1920, 1080);
  mv::BgWidget page;
  page.resize(1000, 500);
  mv::BgWidget inner;
  inner.resize(900, 400);
  const int before = mv::bg_scale_count();
  QImage last_inner;
  for (int i = 0; i < 3; ++i) {
    page.grab();
    last_inner = inner.grab().toImage();
  }
  EXPECT_EQ(mv::bg_scale_count(), before + 2);
  EXPECT_EQ(last_inner.size(), QSize(900, 400));
  EXPECT_GT(last_inner.pixelColor(450, 200).red(), 150);
}

TEST_F(BackgroundTest, MissingPictureGivesPlainBgUntilItAppears) {
  const QString dir = QString::fromStdString(home()) + "/prog";
  QDir().mkpath(dir + "/assets");
  mv::set_program_dir_override(dir.toStdString());
  mv::BgWidget page;
  page.resize(200, 100);
  EXPECT_EQ(mv::_get_bg_pixmap(), nullptr);
  EXPECT_EQ(page.grab().toImage().pixelColor(100, 50), QColor(mv::colors().BG));
  put_picture(400, 200);
  EXPECT_NE(mv::_get_bg_pixmap(), nullptr);
  EXPECT_NE(page.grab().toImage().pixelColor(100, 50), QColor(mv::colors().BG));
}

TEST_F(BackgroundTest, OversizedPictureIsRefusedBeforeDecoding) {
  const QString dir = QString::fromStdString(home()) + "/prog";
  QDir().mkpath(dir + "/assets");
  // A PNG header announcing 100000 x 100000 pixels, without the pixels.
  QImage tiny(1, 1, QImage::Format_RGB32);
  tiny.fill(Qt::black);
  ASSERT_TRUE(tiny.save(dir + "/assets/game_bg.png"));
  QFile f(dir + "/assets/game_bg.png");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray data = f.readAll();
  const uchar big[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  data.replace(16, 8, reinterpret_cast<const char*>(big), 8);
  const uint32_t crc = crc32(data.mid(12, 17));  // chunk type and data of IHDR
  const char crc_bytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
  data.replace(29, 4, crc_bytes, 4);
  f.seek(0);
  f.write(data);
  f.close();
  ASSERT_EQ(QImageReader(dir + "/assets/game_bg.png").size(), QSize(100000, 100000));
  mv::set_program_dir_override(dir.toStdString());
  EXPECT_EQ(mv::_get_bg_pixmap(), nullptr);
}

}  // namespace
