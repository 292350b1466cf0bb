// The catalog read on a background job: readers that ask meanwhile are called once it
// is at hand (never one that has gone), and a wait for it ends with it at hand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "base/json_io.h"
#include "services/catalog_loader.h"
#include "systems/music/catalog.h"
#include "ui_support.h"

namespace {

class CatalogLoaderTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mv::forget_catalog_cache();
  }
  void TearDown() override {
    mv::CatalogLoader::instance().wait_until_ready();
    mv::forget_catalog_cache();
    UiTest::TearDown();
  }
  static void write_catalog(int n) {
    mv::Json list = mv::Json::array();
    for (int i = 0; i < n; ++i)
      list.push_back(mv::Json{{"title", "T" + std::to_string(i)}, {"artist", "A"}, {"style", "Techno"}});
    ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), mv::Json{{"entries", list}}));
    mv::forget_catalog_cache();
  }
};

TEST_F(CatalogLoaderTest, ReadersAreCalledOnceTheCatalogIsRead) {
  write_catalog(3000);
  mv::CatalogLoader& loader = mv::CatalogLoader::instance();
  loader.start();
  EXPECT_TRUE(loader.reading() || mv::catalog_ready());
  QObject kept;
  auto gone = std::make_unique<QObject>();
  int called = 0, called_gone = 0;
  bool ready_when_called = false;
  loader.request(&kept, [&] {
    ++called;
    ready_when_called = mv::catalog_ready();
  });
  loader.request(gone.get(), [&] { ++called_gone; });
  gone.reset();
  loader.wait_until_ready();
  EXPECT_TRUE(mv::catalog_ready());
  ASSERT_TRUE(QTest::qWaitFor([&] { return called > 0; }, 10000));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(ready_when_called);
  EXPECT_EQ(called_gone, 0);
  ASSERT_TRUE(mv::load_catalog());
  EXPECT_EQ(mv::load_catalog()->entries.size(), 3000u);
  // Asked again once it is at hand: called soon, with nothing read again.
  called = 0;
  loader.request(&kept, [&] { ++called; });
  EXPECT_FALSE(loader.reading());
  ASSERT_TRUE(QTest::qWaitFor([&] { return called > 0; }, 10000));
}

TEST_F(CatalogLoaderTest, AWaitWithoutAFileOrWithTheCatalogAtHandReturnsAtOnce) {
  bool waited = false;
  mv::CatalogLoader::instance().wait_until_ready([&] { waited = true; });
  EXPECT_FALSE(waited);
  write_catalog(10);
  ASSERT_TRUE(mv::load_catalog());
  mv::CatalogLoader::instance().wait_until_ready([&] { waited = true; });
  EXPECT_FALSE(waited);
}

}  // namespace
