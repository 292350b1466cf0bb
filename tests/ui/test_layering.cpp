// The layers of the interface code, read from the sources: the page kit stands below
// the shell and the pages, pages never need the main window and build on the kit, only
// the window builds pages, only the game link touches the game phase, and colours come
// from the theme code.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "source_dir.h"

namespace {

const QString kSrc = QStringLiteral(MORVANE_SOURCE_DIR "/src/");

// The sources under one folder of src/ ("pages", "app"), as paths relative to src/.
QStringList sources_in(const QString& folder) {
  QStringList out;
  QDirIterator it(kSrc + folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next().mid(kSrc.size());
  out.sort();
  return out;
}

QString text_of(const QString& rel) {
  QFile f(kSrc + rel);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.read(4 * 1024 * 1024));
}

// The project headers a source includes directly ("ui_shell/styles.h", ...).
QStringList includes_of(const QString& rel) {
  static const QRegularExpression re(R"re(^\s*#\s*include\s+"([^"]+)")re", QRegularExpression::MultilineOption);
  QStringList out;
  auto m = re.globalMatch(text_of(rel));
  while (m.hasNext()) {
    const QString inc = m.next().captured(1);
    if (QFile::exists(kSrc + inc)) out << inc;
  }
  return out;
}

// Whether `target` is reached from `rel` through project includes; `path` gets the chain.
bool reaches(const QString& rel, const QString& target, QSet<QString>& seen, QStringList& path) {
  if (seen.contains(rel)) return false;
  seen.insert(rel);
  path << rel;
  if (rel == target) return true;
  for (const QString& inc : includes_of(rel))
    if (reaches(inc, target, seen, path)) return true;
  path.removeLast();
  return false;
}

TEST(Layering, PagesNeverNeedTheMainWindow) {
  const QStringList pages = sources_in("pages");
  ASSERT_FALSE(pages.isEmpty()) << "no sources under " << kSrc.toStdString();
  for (const QString& rel : pages) {
    QSet<QString> seen;
    QStringList path;
    EXPECT_FALSE(reaches(rel, "app/shell/morvane_app.h", seen, path)) << path.join(" -> ").toStdString();
  }
}

// A mechanics header of the core ("systems/world/tour_mechanics.h"): the unchecked
// operations beneath a feature's actions, kept beside them.
bool is_mechanics(const QString& rel) { return rel.startsWith("systems/") && rel.endsWith("_mechanics.h"); }

// The first mechanics header that `rel` reaches through project includes, with the
// chain in `path`; empty when none.
QString reached_mechanics(const QString& rel, QSet<QString>& seen, QStringList& path) {
  if (seen.contains(rel)) return {};
  seen.insert(rel);
  path << rel;
  if (is_mechanics(rel)) return rel;
  for (const QString& inc : includes_of(rel))
    if (const QString hit = reached_mechanics(inc, seen, path); !hit.isEmpty()) return hit;
  path.removeLast();
  return {};
}

TEST(Layering, TheInterfaceCallsOnlyCheckedActions) {
  // The mechanics beneath the actions change a player without asking whether they
  // may; only the core and its tests see them. A public header of the core that
  // included one would hand them to every page.
  QStringList sources = sources_in("app") + sources_in("ui_shell") + sources_in("services") + sources_in("dialogs") +
                        sources_in("pages") + sources_in("editor") + sources_in("ui");
  for (const QString& rel : sources_in("systems"))
    if (rel.endsWith(".h") && !is_mechanics(rel)) sources << rel;
  ASSERT_FALSE(sources.isEmpty());
  for (const QString& rel : sources) {
    QSet<QString> seen;
    QStringList path;
    EXPECT_TRUE(reached_mechanics(rel, seen, path).isEmpty()) << path.join(" -> ").toStdString();
  }
}

TEST(Layering, OnlyTheWindowBuildsPages) {
  // The app layer reads the page table (navigation, letter keys, badges) and the pages'
  // style rules; only the window builds and hosts pages.
  for (const QString& rel :
       sources_in("app") + sources_in("ui_shell") + sources_in("services") + sources_in("dialogs")) {
    if (rel.startsWith("app/shell/morvane_app.")) continue;
    for (const QString& inc : includes_of(rel))
      EXPECT_TRUE(!inc.startsWith("pages/") || inc == "pages/page_table.h" || inc == "pages/page_sheets.h")
          << rel.toStdString() << " includes " << inc.toStdString();
  }
}

// The page folder a source of src/pages stands in ("shop" for pages/shop/shop_tab.cpp);
// empty for the files of pages/ itself.
QString page_folder(const QString& rel) {
  const QStringList parts = rel.split('/');
  return parts.size() > 2 ? parts[1] : QString();
}

TEST(Layering, PagesReachOtherPagesOnlyThroughTheCommonCardsOrTheFactory) {
  // The shared cards and looks stand in pages/common and include nothing else of the
  // pages. A page includes its own folder, pages/common and the files of pages/ itself
  // (context, base, factory), and builds another page only through the factory; only
  // the page builders see every page.
  const QStringList pages = sources_in("pages");
  ASSERT_FALSE(pages.isEmpty());
  for (const QString& rel : pages) {
    const QString own = page_folder(rel);
    if (own.isEmpty()) continue;
    for (const QString& inc : includes_of(rel)) {
      if (!inc.startsWith("pages/")) continue;
      const QString folder = page_folder(inc);
      const bool allowed =
          own == "common" ? folder == "common"
                          : (folder.isEmpty() && inc != "pages/page_builders.h") || folder == own || folder == "common";
      EXPECT_TRUE(allowed) << rel.toStdString() << " includes " << inc.toStdString();
    }
  }
}

TEST(Layering, TheKitStandsBelowTheShellAndThePages) {
  const QStringList kit = sources_in("ui");
  ASSERT_FALSE(kit.isEmpty());
  for (const QString& rel : kit)
    for (const QString& inc : includes_of(rel))
      EXPECT_TRUE(inc.startsWith("ui/") || inc.startsWith("base/"))
          << rel.toStdString() << " includes " << inc.toStdString();
}

TEST(Layering, NothingBelowTheWindowIncludesIt) {
  // src/app holds the window, its bars and its flows, and stands on the rest of the
  // interface: the dialogs, the pages, the editor and the ground they share with the
  // window never include it, so none of them needs the window to build or to test.
  for (const QString folder : {"ui", "ui_shell", "services", "dialogs", "pages", "editor"}) {
    const QStringList sources = sources_in(folder);
    ASSERT_FALSE(sources.isEmpty()) << "no sources under " << (kSrc + folder).toStdString();
    for (const QString& rel : sources)
      for (const QString& inc : includes_of(rel))
        EXPECT_FALSE(inc.startsWith("app/")) << rel.toStdString() << " includes " << inc.toStdString();
  }
}

TEST(Layering, TheSharedGroundStandsBelowTheDialogsAndPages) {
  // Above the page kit and below the dialogs, the pages, the editor and the window:
  // src/ui_shell (the theme and the application sheet, the window's widgets, the
  // screen, the credits, the turn services) stands on the kit and the core; src/services
  // (the network, the home files, sound, the crash hook) on those and on src/ui_shell.
  // Both may read the page table, a leaf of plain rows, and the pages' style rules.
  const auto below = [](const QString& inc, bool services) {
    for (const char* layer : {"base/", "data/", "ai/", "systems/", "ui/", "ui_shell/"})
      if (inc.startsWith(layer)) return true;
    return inc == "pages/page_table.h" || inc == "pages/page_sheets.h" || (services && inc.startsWith("services/"));
  };
  for (const QString folder : {"ui_shell", "services"}) {
    const QStringList sources = sources_in(folder);
    ASSERT_FALSE(sources.isEmpty()) << "no sources under " << (kSrc + folder).toStdString();
    for (const QString& rel : sources)
      for (const QString& inc : includes_of(rel))
        EXPECT_TRUE(below(inc, folder == "services")) << rel.toStdString() << " includes " << inc.toStdString();
  }
}

TEST(Layering, PagesBuildOnTheKit) {
  // Texts by named style and buttons by kind: no positional label maker, no button of
  // a page's own making, no colour of the window's sheets; a page's own dialogs alike.
  static const QRegularExpression own_widgets(R"(make_label\(|make_btn\(|new QPushButton\b|colors\(\)\.[A-Z])");
  static const QRegularExpression page_file(R"(^pages/([a-z_]+/)?[a-z_]+_(tab|look|dialog)\.(h|cpp)$)");
  for (const QString& rel : sources_in("pages")) {
    if (!page_file.match(rel).hasMatch()) continue;
    for (const QString& inc : includes_of(rel))
      EXPECT_TRUE(inc != "ui_shell/widgets.h" && inc != "ui_shell/styles.h")
          << rel.toStdString() << " includes " << inc.toStdString();
    if (!rel.endsWith("_tab.cpp") && !rel.endsWith("_dialog.cpp")) continue;
    const auto m = own_widgets.match(text_of(rel));
    EXPECT_FALSE(m.hasMatch()) << rel.toStdString() << ": " << m.captured().toStdString();
  }
}

TEST(Layering, DialogsBuildOnTheKit) {
  // The window's dialogs, as the pages: texts by named style and tone, buttons by kind;
  // no positional label or button maker and no button of a dialog's own making. Their
  // own looks stay in their sheets, by object name.
  static const QRegularExpression own_widgets(R"(make_label\(|make_btn\(|dlg_label\(|new QPushButton\b)");
  const QStringList dialogs = sources_in("dialogs");
  ASSERT_FALSE(dialogs.isEmpty()) << "no sources under " << kSrc.toStdString();
  for (const QString& rel : dialogs) {
    const auto m = own_widgets.match(text_of(rel));
    EXPECT_FALSE(m.hasMatch()) << rel.toStdString() << ": " << m.captured().toStdString();
  }
}

TEST(Layering, OnlyTheGameLinkTouchesThePhase) {
  static const QRegularExpression re(R"((\.|->)\s*phase\b)");
  for (const QString& rel : sources_in("app") + sources_in("ui_shell") + sources_in("services") +
                                sources_in("dialogs") + sources_in("pages")) {
    if (rel.startsWith("ui_shell/game_link.")) continue;
    EXPECT_FALSE(re.match(text_of(rel)).hasMatch()) << rel.toStdString();
  }
}

TEST(Layering, ColoursComeFromTheThemeCode) {
  // The theme code: the palette, the window's sheets and each page's own look beside it.
  static const QRegularExpression re("#[0-9A-Fa-f]{6}(?![0-9A-Za-z_])");
  static const QRegularExpression look(R"(^pages/([a-z_]+/)?[a-z_]+_look\.(h|cpp)$)");
  for (const QString& rel : sources_in("app") + sources_in("ui_shell") + sources_in("services") +
                                sources_in("dialogs") + sources_in("pages") + sources_in("ui")) {
    if (rel.startsWith("ui_shell/styles.") || rel.startsWith("ui/palette.") || look.match(rel).hasMatch()) continue;
    const auto m = re.match(text_of(rel));
    EXPECT_FALSE(m.hasMatch()) << rel.toStdString() << ": " << m.captured().toStdString();
  }
}

TEST(Layering, TheEditorBuildsOnTheKit) {
  // The content editor builds on the kit as the pages do: texts by named style and
  // tone, buttons from the kit, no positional maker of a label or a button and no
  // button of its own making; its colours are the named shades of its look file.
  static const QRegularExpression own_widgets(
      R"(make_label\(|make_btn\(|new QPushButton\b|(?<![\w.>:])(btn|lbl|sep|make_sep)\()");
  static const QRegularExpression colour("#[0-9A-Fa-f]{3}([0-9A-Fa-f]{3})?(?![0-9A-Za-z_])");
  const QStringList editor = sources_in("editor");
  ASSERT_FALSE(editor.isEmpty());
  for (const QString& rel : editor) {
    const QString text = text_of(rel);
    const auto m = own_widgets.match(text);
    EXPECT_FALSE(m.hasMatch()) << rel.toStdString() << ": " << m.captured().toStdString();
    if (rel.startsWith("editor/editor_look.")) continue;
    const auto c = colour.match(text);
    EXPECT_FALSE(c.hasMatch()) << rel.toStdString() << ": " << c.captured().toStdString();
  }
}

}  // namespace
