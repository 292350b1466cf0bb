// The layers of the interface code, read from the sources: the page kit stands below
// the shell and the pages, pages never need the main window and build on the kit, only
// the window builds pages, only the game link touches the game phase, and colours come
// from the theme code.
//
// Each rule reads a tree of sources and lists what breaks it; the tests hold the
// project's tree to every rule, and small planted trees show that each rule reports
// what it is there for. An include counts in every spelling: "pages/x.h", "../app/x.h"
// beside the file, <systems/x.h>, after a comment or over a line continuation, in every
// source kind (.h, .cpp, an included .inl or .hpp); one through a macro is reported, as
// its header shows only once the compiler expands it. What the compiler read through
// every header is checked after the build (CoreLayers.BuiltIncludes).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "source_dir.h"

namespace {

// The text of a source as the preprocessor reads its lines: a backslash at the end of
// a line joins the next one to it, and each comment becomes one space (a block comment
// over several lines joins them). String, character and raw string literals stay as
// they are, so a "/*" inside one starts no comment.
QString preprocessor_lines(QString text) {
  text.replace(QLatin1String("\\\r\n"), QString()).replace(QLatin1String("\\\n"), QString());
  const auto word_char = [](QChar c) { return c.isLetterOrNumber() || c == '_'; };
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    if (c == '/' && next == '/') {
      while (i < n && text[i] != '\n') ++i;
      out += ' ';
    } else if (c == '/' && next == '*') {
      const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
      out += ' ';
    } else if (c == 'R' && next == '"' &&
               (i == 0 || !word_char(text[i - 1]) || text.mid(i - 2, 2) == "u8" ||
                QStringLiteral("uUL").contains(text[i - 1]))) {
      const qsizetype open = text.indexOf('(', i + 2);
      const QString close = ')' + text.mid(i + 2, open < 0 ? 0 : open - i - 2) + '"';
      const qsizetype end = open < 0 ? -1 : text.indexOf(close, open + 1);
      const qsizetype stop = end < 0 ? n : end + close.size();
      out += text.mid(i, stop - i);
      i = stop;
    } else if (c == '"' || (c == '\'' && (i == 0 || !word_char(text[i - 1])))) {
      // A literal ends at its closing quote or, unclosed, at the end of its line; a
      // quote after a digit or a letter is a digit separator (1'000) or a prefix's.
      qsizetype j = i + 1;
      while (j < n && text[j] != c && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, n);
      out += text.mid(i, j - i);
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The sources under a src/ folder, read as the compiler reads their include lines.
class Sources {
 public:
  explicit Sources(QString src) : src_(std::move(src)) {
    if (!src_.endsWith('/')) src_ += '/';
  }

  // The sources under one folder of src/ ("pages", "app"), as paths relative to src/:
  // every file the compiler may read, an included .inl or .hpp as much as a .h.
  QStringList in(const QString& folder) const {
    static const QStringList kinds = {"*.h",   "*.hh",  "*.hpp", "*.hxx", "*.inl", "*.ipp",
                                      "*.tpp", "*.cpp", "*.cc",  "*.cxx", "*.c"};
    QStringList out;
    QDirIterator it(src_ + folder, kinds, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(src_.size());
    out.sort();
    return out;
  }

  const QString& root() const { return src_; }

  QString text_of(const QString& rel) const {
    QFile f(src_ + rel);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(4 * 1024 * 1024));
  }

  // The project headers a source includes directly, as paths under src/
  // ("ui_shell/styles.h"), whatever the spelling: a quoted name is looked for beside
  // the source first (and taken from there when written with "./" or "../"), then
  // under src/, the project's include folder, where a name in angle brackets is looked
  // for too. Only paths into a folder of src/ count, whether the file is there or not.
  // The lines are read as the preprocessor reads them (preprocessor_lines): a comment
  // before the directive or a line continuation within it changes nothing.
  QStringList includes_of(const QString& rel) const {
    const QString dir = QFileInfo(rel).path();
    QStringList out;
    for (const QString& operand : operands_of(rel)) {
      const bool quoted = operand.startsWith('"') && operand.endsWith('"') && operand.size() > 2;
      const bool angled = operand.startsWith('<') && operand.endsWith('>') && operand.size() > 2;
      if (!quoted && !angled) continue;
      const QString name = operand.mid(1, operand.size() - 2);
      QString path = QDir::cleanPath(name);
      if (quoted) {
        const QString beside = QDir::cleanPath(dir + '/' + name);
        if (name.startsWith("./") || name.startsWith("../") || QFile::exists(src_ + beside)) path = beside;
      }
      if (path.startsWith("../") || path.startsWith('/')) continue;
      if (is_folder(path.section('/', 0, 0)) && path.contains('/')) out << path;
    }
    return out;
  }

  // What follows each include directive of a source, as written: "x.h", <x.h>, or the
  // name of a macro that the compiler expands to the header's name.
  QStringList operands_of(const QString& rel) const {
    // Each file is read once: the rules that follow includes read a header many times.
    if (const auto known = operands_.constFind(rel); known != operands_.cend()) return *known;
    static const QRegularExpression re(R"re(^[ \t]*#[ \t]*include(?![\w])[ \t]*(.*?)[ \t]*$)re",
                                       QRegularExpression::MultilineOption);
    QStringList out;
    auto m = re.globalMatch(preprocessor_lines(text_of(rel)));
    while (m.hasNext()) {
      QString operand = m.next().captured(1);
      // "x.h" or <x.h> up to its closing mark; what stands after it is the compiler's
      // to warn about.
      if (operand.startsWith('<') && operand.contains('>')) operand = operand.left(operand.indexOf('>') + 1);
      if (operand.startsWith('"') && operand.indexOf('"', 1) > 0) operand = operand.left(operand.indexOf('"', 1) + 1);
      out << operand;
    }
    operands_.insert(rel, out);
    return out;
  }

 private:
  // A folder of src/: the project's, or one this tree holds.
  bool is_folder(const QString& name) const {
    static const QSet<QString> project = {"app",         "base",  "data",     "dialogs", "editor", "media_child",
                                          "music_child", "pages", "services", "systems", "ui",     "ui_shell"};
    return project.contains(name) || QFileInfo(src_ + name).isDir();
  }

  QString src_;
  mutable QHash<QString, QStringList> operands_;
};

const Sources& project() {
  static const Sources sources(QStringLiteral(MORVANE_SOURCE_DIR "/src/"));
  return sources;
}

// Whether `target` is reached from `rel` through project includes; `path` gets the chain.
bool reaches(const Sources& s, const QString& rel, const QString& target, QSet<QString>& seen, QStringList& path) {
  if (seen.contains(rel)) return false;
  seen.insert(rel);
  path << rel;
  if (rel == target) return true;
  for (const QString& inc : s.includes_of(rel))
    if (reaches(s, inc, target, seen, path)) return true;
  path.removeLast();
  return false;
}

QString includes(const QString& rel, const QString& inc) { return rel + " includes " + inc; }

// ---------------------------------------------------------------- the rules

QStringList pages_that_need_the_main_window(const Sources& s) {
  QStringList faults;
  for (const QString& rel : s.in("pages")) {
    QSet<QString> seen;
    QStringList path;
    if (reaches(s, rel, "app/shell/morvane_app.h", seen, path)) faults << path.join(" -> ");
  }
  return faults;
}

// A mechanics header of the core ("systems/world/tour_mechanics.h"): the unchecked
// operations beneath a feature's actions, kept beside them.
bool is_mechanics(const QString& rel) { return rel.startsWith("systems/") && rel.endsWith("_mechanics.h"); }

// The first mechanics header that `rel` reaches through project includes, with the
// chain in `path`; empty when none.
QString reached_mechanics(const Sources& s, const QString& rel, QSet<QString>& seen, QStringList& path) {
  if (seen.contains(rel)) return {};
  seen.insert(rel);
  path << rel;
  if (is_mechanics(rel)) return rel;
  for (const QString& inc : s.includes_of(rel))
    if (const QString hit = reached_mechanics(s, inc, seen, path); !hit.isEmpty()) return hit;
  path.removeLast();
  return {};
}

QStringList mechanics_the_interface_reaches(const Sources& s) {
  // The mechanics beneath the actions change a player without asking whether they
  // may; only the core and its tests see them. A public header of the core that
  // included one would hand them to every page.
  QStringList sources =
      s.in("app") + s.in("ui_shell") + s.in("services") + s.in("dialogs") + s.in("pages") + s.in("editor") + s.in("ui");
  for (const QString& rel : s.in("systems"))
    if (rel.endsWith(".h") && !is_mechanics(rel)) sources << rel;
  QStringList faults;
  for (const QString& rel : sources) {
    QSet<QString> seen;
    QStringList path;
    if (!reached_mechanics(s, rel, seen, path).isEmpty()) faults << path.join(" -> ");
  }
  return faults;
}

QStringList pages_built_outside_the_window(const Sources& s) {
  // The app layer reads the page table (navigation, letter keys, badges) and the pages'
  // style rules; only the window builds and hosts pages.
  QStringList faults;
  for (const QString& rel : s.in("app") + s.in("ui_shell") + s.in("services") + s.in("dialogs")) {
    if (rel.startsWith("app/shell/morvane_app.")) continue;
    for (const QString& inc : s.includes_of(rel))
      if (inc.startsWith("pages/") && inc != "pages/page_table.h" && inc != "pages/page_sheets.h")
        faults << includes(rel, inc);
  }
  return faults;
}

// The page folder a source of src/pages stands in ("shop" for pages/shop/shop_tab.cpp);
// empty for the files of pages/ itself.
QString page_folder(const QString& rel) {
  const QStringList parts = rel.split('/');
  return parts.size() > 2 ? parts[1] : QString();
}

QStringList pages_that_include_other_pages(const Sources& s) {
  // The shared cards and looks stand in pages/common and include nothing else of the
  // pages. A page includes its own folder, pages/common and the files of pages/ itself
  // (context, base, factory), and builds another page only through the factory; only
  // the page builders see every page.
  QStringList faults;
  for (const QString& rel : s.in("pages")) {
    const QString own = page_folder(rel);
    if (own.isEmpty()) continue;
    for (const QString& inc : s.includes_of(rel)) {
      if (!inc.startsWith("pages/")) continue;
      const QString folder = page_folder(inc);
      const bool allowed =
          own == "common" ? folder == "common"
                          : (folder.isEmpty() && inc != "pages/page_builders.h") || folder == own || folder == "common";
      if (!allowed) faults << includes(rel, inc);
    }
  }
  return faults;
}

QStringList kit_includes_above_it(const Sources& s) {
  QStringList faults;
  for (const QString& rel : s.in("ui"))
    for (const QString& inc : s.includes_of(rel))
      if (!inc.startsWith("ui/") && !inc.startsWith("base/")) faults << includes(rel, inc);
  return faults;
}

// The includes of the sources in `folders` that name a header below `prefix`.
QStringList includes_under(const Sources& s, std::initializer_list<const char*> folders, const char* prefix) {
  QStringList faults;
  for (const char* folder : folders)
    for (const QString& rel : s.in(folder))
      for (const QString& inc : s.includes_of(rel))
        if (inc.startsWith(prefix)) faults << includes(rel, inc);
  return faults;
}

QStringList window_included_below_it(const Sources& s) {
  // src/app holds the window, its bars and its flows, and stands on the rest of the
  // interface: the dialogs, the pages, the editor and the ground they share with the
  // window never include it, so none of them needs the window to build or to test.
  return includes_under(s, {"ui", "ui_shell", "services", "dialogs", "pages", "editor"}, "app/");
}

QStringList editor_includes_a_page(const Sources& s) {
  // The content editor is a window of its own beside the pages: it builds on the kit,
  // the shared ground and the dialogs, never on a page or the pages' own files. What
  // it shares with a page stands in a layer below both.
  return includes_under(s, {"editor"}, "pages/");
}

QStringList dialogs_include_the_editor(const Sources& s) {
  // The editor opens dialogs (its prompts run through the dialogs' kit), so a dialog
  // never includes the editor: the two would need each other. What a dialog shares
  // with the editor stands in the kit or the dialogs' kit.
  return includes_under(s, {"dialogs"}, "editor/");
}

QStringList includes_through_macros(const Sources& s) {
  // An include that names a macro (#define HEADER "app/x.h", #include HEADER) is
  // followed by the compiler, but its header is known only once the macro is
  // expanded; the sources name every header they include.
  QStringList faults;
  for (const QString& folder : QDir(s.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& rel : s.in(folder))
      for (const QString& operand : s.operands_of(rel))
        if (!operand.startsWith('"') && !operand.startsWith('<'))
          faults << rel + " includes through a macro: " + operand;
  return faults;
}

QStringList shared_ground_includes_above_it(const Sources& s) {
  // Above the page kit and below the dialogs, the pages, the editor and the window:
  // src/ui_shell (the theme and the application sheet, the window's widgets, the
  // screen, the credits, the turn services) stands on the kit and the core; src/services
  // (the network, the home files, sound, the crash hook) on those and on src/ui_shell.
  // Both may read the page table, a leaf of plain rows, and the pages' style rules.
  const auto below = [](const QString& inc, bool services) {
    for (const char* layer : {"base/", "data/", "systems/", "ui/", "ui_shell/"})
      if (inc.startsWith(layer)) return true;
    return inc == "pages/page_table.h" || inc == "pages/page_sheets.h" || (services && inc.startsWith("services/"));
  };
  QStringList faults;
  for (const QString folder : {"ui_shell", "services"})
    for (const QString& rel : s.in(folder))
      for (const QString& inc : s.includes_of(rel))
        if (!below(inc, folder == "services")) faults << includes(rel, inc);
  return faults;
}

QStringList pages_off_the_kit(const Sources& s) {
  // Texts by named style and buttons by kind: no positional label maker, no button of
  // a page's own making, no colour of the window's sheets; a page's own dialogs alike.
  static const QRegularExpression own_widgets(R"(make_label\(|make_btn\(|new QPushButton\b|colors\(\)\.[A-Z])");
  static const QRegularExpression page_file(R"(^pages/([a-z_]+/)?[a-z_]+_(tab|look|dialog)\.(h|cpp)$)");
  QStringList faults;
  for (const QString& rel : s.in("pages")) {
    if (!page_file.match(rel).hasMatch()) continue;
    for (const QString& inc : s.includes_of(rel))
      if (inc == "ui_shell/widgets.h" || inc == "ui_shell/styles.h") faults << includes(rel, inc);
    if (!rel.endsWith("_tab.cpp") && !rel.endsWith("_dialog.cpp")) continue;
    if (const auto m = own_widgets.match(s.text_of(rel)); m.hasMatch()) faults << rel + ": " + m.captured();
  }
  return faults;
}

QStringList dialogs_off_the_kit(const Sources& s) {
  // The window's dialogs, as the pages: texts by named style and tone, buttons by kind;
  // no positional label or button maker and no button of a dialog's own making. Their
  // own looks stay in their sheets, by object name.
  static const QRegularExpression own_widgets(R"(make_label\(|make_btn\(|dlg_label\(|new QPushButton\b)");
  QStringList faults;
  for (const QString& rel : s.in("dialogs"))
    if (const auto m = own_widgets.match(s.text_of(rel)); m.hasMatch()) faults << rel + ": " + m.captured();
  return faults;
}

QStringList phase_touched_outside_the_game_link(const Sources& s) {
  static const QRegularExpression re(R"((\.|->)\s*phase\b)");
  QStringList faults;
  for (const QString& rel : s.in("app") + s.in("ui_shell") + s.in("services") + s.in("dialogs") + s.in("pages")) {
    if (rel.startsWith("ui_shell/game_link.")) continue;
    if (const auto m = re.match(s.text_of(rel)); m.hasMatch()) faults << rel + ": " + m.captured();
  }
  return faults;
}

QStringList colours_outside_the_theme_code(const Sources& s) {
  // The theme code: the palette, the window's sheets and each page's own look beside it.
  static const QRegularExpression re("#[0-9A-Fa-f]{6}(?![0-9A-Za-z_])");
  static const QRegularExpression look(R"(^pages/([a-z_]+/)?[a-z_]+_look\.(h|cpp)$)");
  QStringList faults;
  for (const QString& rel :
       s.in("app") + s.in("ui_shell") + s.in("services") + s.in("dialogs") + s.in("pages") + s.in("ui")) {
    if (rel.startsWith("ui_shell/styles.") || rel.startsWith("ui/palette.") || look.match(rel).hasMatch()) continue;
    if (const auto m = re.match(s.text_of(rel)); m.hasMatch()) faults << rel + ": " + m.captured();
  }
  return faults;
}

QStringList editor_off_the_kit(const Sources& s) {
  // The content editor builds on the kit as the pages do: texts by named style and
  // tone, buttons from the kit, no positional maker of a label or a button and no
  // button of its own making; its colours are the named shades of its look file.
  static const QRegularExpression own_widgets(
      R"(make_label\(|make_btn\(|new QPushButton\b|(?<![\w.>:])(btn|lbl|sep|make_sep)\()");
  static const QRegularExpression colour("#[0-9A-Fa-f]{3}([0-9A-Fa-f]{3})?(?![0-9A-Za-z_])");
  QStringList faults;
  for (const QString& rel : s.in("editor")) {
    const QString text = s.text_of(rel);
    if (const auto m = own_widgets.match(text); m.hasMatch()) faults << rel + ": " + m.captured();
    if (rel.startsWith("editor/editor_look.")) continue;
    if (const auto c = colour.match(text); c.hasMatch()) faults << rel + ": " + c.captured();
  }
  return faults;
}

// ---------------------------------------------------------------- the project's tree

// Holds the project's tree to a rule: the folders it reads hold sources, and nothing
// breaks it.
void expect_kept(const std::function<QStringList(const Sources&)>& rule, const QStringList& folders) {
  for (const QString& folder : folders)
    ASSERT_FALSE(project().in(folder).isEmpty()) << "no sources under src/" << folder.toStdString();
  for (const QString& fault : rule(project())) ADD_FAILURE() << fault.toStdString();
}

TEST(Layering, PagesNeverNeedTheMainWindow) { expect_kept(pages_that_need_the_main_window, {"pages"}); }

TEST(Layering, TheInterfaceCallsOnlyCheckedActions) {
  expect_kept(mechanics_the_interface_reaches, {"pages", "dialogs", "systems"});
}

TEST(Layering, OnlyTheWindowBuildsPages) {
  expect_kept(pages_built_outside_the_window, {"app", "ui_shell", "services", "dialogs"});
}

TEST(Layering, PagesReachOtherPagesOnlyThroughTheCommonCardsOrTheFactory) {
  expect_kept(pages_that_include_other_pages, {"pages"});
}

TEST(Layering, TheKitStandsBelowTheShellAndThePages) { expect_kept(kit_includes_above_it, {"ui"}); }

TEST(Layering, NothingBelowTheWindowIncludesIt) {
  expect_kept(window_included_below_it, {"ui", "ui_shell", "services", "dialogs", "pages", "editor"});
}

TEST(Layering, TheEditorIncludesNoPage) { expect_kept(editor_includes_a_page, {"editor"}); }

TEST(Layering, DialogsNeverIncludeTheEditor) { expect_kept(dialogs_include_the_editor, {"dialogs"}); }

TEST(Layering, EveryIncludeNamesItsHeader) {
  expect_kept(includes_through_macros, {"app", "pages", "dialogs", "editor", "systems", "data", "base"});
}

TEST(Layering, TheSharedGroundStandsBelowTheDialogsAndPages) {
  expect_kept(shared_ground_includes_above_it, {"ui_shell", "services"});
}

TEST(Layering, PagesBuildOnTheKit) { expect_kept(pages_off_the_kit, {"pages"}); }

TEST(Layering, DialogsBuildOnTheKit) { expect_kept(dialogs_off_the_kit, {"dialogs"}); }

TEST(Layering, OnlyTheGameLinkTouchesThePhase) { expect_kept(phase_touched_outside_the_game_link, {"ui_shell"}); }

TEST(Layering, ColoursComeFromTheThemeCode) { expect_kept(colours_outside_the_theme_code, {"pages", "ui"}); }

TEST(Layering, TheEditorBuildsOnTheKit) { expect_kept(editor_off_the_kit, {"editor"}); }

// ---------------------------------------------------------------- planted trees

struct Planted {
  const char* what;
  QStringList (*rule)(const Sources&);
  std::vector<std::pair<const char*, const char*>> files;  // path under src/, text
  const char* fault;                                       // what the rule reports; empty: nothing
};

TEST(Layering, EachRuleReportsWhatIsPlantedAgainstIt) {
  const std::vector<Planted> cases = {
      {"a page that reaches the window through a header beside it",
       pages_that_need_the_main_window,
       {{"pages/foo/foo_tab.cpp", "#include \"foo_view.h\"\n"},
        {"pages/foo/foo_view.h", "#pragma once\n#include \"../../app/shell/morvane_app.h\"\n"}},
       "pages/foo/foo_tab.cpp -> pages/foo/foo_view.h -> app/shell/morvane_app.h"},
      {"a page that reaches the window in angle brackets",
       pages_that_need_the_main_window,
       {{"pages/foo/foo_tab.cpp", "#  include <app/shell/morvane_app.h>\n"}},
       "pages/foo/foo_tab.cpp -> app/shell/morvane_app.h"},
      {"a dialog that reaches a mechanics header",
       mechanics_the_interface_reaches,
       {{"dialogs/foo_dialog.cpp", "#include <systems/world/tour_mechanics.h>\n"}},
       "dialogs/foo_dialog.cpp -> systems/world/tour_mechanics.h"},
      {"a core header that hands on a mechanics header",
       mechanics_the_interface_reaches,
       {{"systems/world/tour_actions.h", "#pragma once\n#include \"tour_mechanics.h\"\n"},
        {"systems/world/tour_mechanics.h", "#pragma once\n"}},
       "systems/world/tour_actions.h -> systems/world/tour_mechanics.h"},
      {"the core's own sources use the mechanics",
       mechanics_the_interface_reaches,
       {{"systems/world/tour.cpp", "#include \"systems/world/tour_mechanics.h\"\n"}},
       ""},
      {"a dialog that builds a page",
       pages_built_outside_the_window,
       {{"dialogs/foo_dialog.cpp", "#include \"../pages/shop/shop_tab.h\"\n"}},
       "dialogs/foo_dialog.cpp includes pages/shop/shop_tab.h"},
      {"the window builds pages, the shell reads the table and the sheets",
       pages_built_outside_the_window,
       {{"app/shell/morvane_app.cpp", "#include \"pages/shop/shop_tab.h\"\n"},
        {"services/foo.cpp", "#include <pages/page_table.h>\n#include \"../pages/page_sheets.h\"\n"}},
       ""},
      {"a page that includes another page",
       pages_that_include_other_pages,
       {{"pages/shop/shop_tab.cpp", "#include \"../booking/booking_tab.h\"\n"}},
       "pages/shop/shop_tab.cpp includes pages/booking/booking_tab.h"},
      {"a common card that includes a page",
       pages_that_include_other_pages,
       {{"pages/common/card.h", "#include <pages/shop/shop_look.h>\n"}},
       "pages/common/card.h includes pages/shop/shop_look.h"},
      {"a page that includes the page builders",
       pages_that_include_other_pages,
       {{"pages/shop/shop_tab.cpp", "#include \"../page_builders.h\"\n"}},
       "pages/shop/shop_tab.cpp includes pages/page_builders.h"},
      {"a page with its own folder, the common cards and the factory",
       pages_that_include_other_pages,
       {{"pages/shop/shop_tab.cpp",
         "#include \"shop_look.h\"\n#include \"../common/record_look.h\"\n#include <pages/page_factory.h>\n"},
        {"pages/shop/shop_look.h", "#pragma once\n"}},
       ""},
      {"the kit that includes the shell",
       kit_includes_above_it,
       {{"ui/kit.cpp", "#include \"../ui_shell/styles.h\"\n"}},
       "ui/kit.cpp includes ui_shell/styles.h"},
      {"the kit on itself and the base",
       kit_includes_above_it,
       {{"ui/kit.cpp", "#include \"kit.h\"\n#include <base/text.h>\n#include <QWidget>\n"}, {"ui/kit.h", ""}},
       ""},
      {"a dialog that includes the top bar beside it",
       window_included_below_it,
       {{"dialogs/foo_dialog.cpp", "#include \"../app/shell/topbar.h\"\n"}},
       "dialogs/foo_dialog.cpp includes app/shell/topbar.h"},
      {"an editor page that includes the window's services in angle brackets",
       window_included_below_it,
       {{"editor/foo_page.cpp", "#include <app/flows/window_services.h>\n"}},
       "editor/foo_page.cpp includes app/flows/window_services.h"},
      {"a dialog that includes the top bar after a comment on its line",
       window_included_below_it,
       {{"dialogs/foo_dialog.cpp", "/* the bar */ #include \"../app/shell/topbar.h\"\n"}},
       "dialogs/foo_dialog.cpp includes app/shell/topbar.h"},
      {"a page that includes the window after a comment over two lines",
       window_included_below_it,
       {{"pages/foo/foo_tab.cpp", "/* a note\n   over two lines */ # /* */ include <app/shell/morvane_app.h>\n"}},
       "pages/foo/foo_tab.cpp includes app/shell/morvane_app.h"},
      {"a dialog that includes the top bar over a line continuation",
       window_included_below_it,
       {{"dialogs/foo_dialog.cpp", "#inc\\\nlude \\\n  \"../app/shell/topbar.h\"\n"}},
       "dialogs/foo_dialog.cpp includes app/shell/topbar.h"},
      {"a page that reaches the window through an included .inl",
       window_included_below_it,
       {{"pages/foo/foo_tab.cpp", "#include \"foo_tab.inl\"\n"},
        {"pages/foo/foo_tab.inl", "#include <app/shell/topbar.h>\n"}},
       "pages/foo/foo_tab.inl includes app/shell/topbar.h"},
      {"an editor page that reaches a page through an included .hpp",
       editor_includes_a_page,
       {{"editor/foo_page.cpp", "#include \"foo_view.hpp\"\n"},
        {"editor/foo_view.hpp", "#pragma once\n#include \"../pages/shop/shop_look.h\"\n"}},
       "editor/foo_view.hpp includes pages/shop/shop_look.h"},
      {"a \"/*\" in a string starts no comment",
       window_included_below_it,
       {{"dialogs/foo_dialog.cpp", "const char* all = \"/*\";\n#include <app/shell/topbar.h>\n// */\n"}},
       "dialogs/foo_dialog.cpp includes app/shell/topbar.h"},
      {"includes in comments are none",
       window_included_below_it,
       {{"dialogs/foo_dialog.cpp",
         "// #include \"../app/shell/topbar.h\"\n/* #include <app/shell/topbar.h> */\n"
         "const char* sheet = R\"(/* x */)\";\n"}},
       ""},
      {"a page that includes the window through a macro",
       includes_through_macros,
       {{"pages/foo/foo_tab.cpp", "#define HEADER \"app/shell/morvane_app.h\"\n#include HEADER\n"}},
       "pages/foo/foo_tab.cpp includes through a macro: HEADER"},
      {"the core's file that includes through a macro",
       includes_through_macros,
       {{"systems/week/foo.cpp", "#define FOO <ui/kit.h>\n  #  include FOO\n"}},
       "systems/week/foo.cpp includes through a macro: FOO"},
      {"includes written out",
       includes_through_macros,
       {{"pages/foo/foo_tab.cpp", "#include \"foo_tab.h\"\n#include<QLabel>\n"}, {"pages/foo/foo_tab.h", ""}},
       ""},
      {"the editor's music page that includes the page builders",
       editor_includes_a_page,
       {{"editor/music_page.cpp", "#include <pages/page_builders.h>\n"}},
       "editor/music_page.cpp includes pages/page_builders.h"},
      {"the editor that includes the page table beside it",
       editor_includes_a_page,
       {{"editor/foo_page.cpp", "#include \"../pages/page_table.h\"\n"}},
       "editor/foo_page.cpp includes pages/page_table.h"},
      {"the editor on the dialogs, the shell and the kit",
       editor_includes_a_page,
       {{"editor/foo_page.cpp",
         "#include \"dialogs/dialog_kit.h\"\n#include <ui_shell/styles.h>\n#include \"../ui/kit.h\"\n"}},
       ""},
      {"the stats dialog that includes the editor's look",
       dialogs_include_the_editor,
       {{"dialogs/stats_dialog.cpp", "#include \"../editor/editor_look.h\"\n"}},
       "dialogs/stats_dialog.cpp includes editor/editor_look.h"},
      {"a dialog that includes the editor in angle brackets",
       dialogs_include_the_editor,
       {{"dialogs/foo_dialog.h", "#include <editor/editor_kit.h>\n"}},
       "dialogs/foo_dialog.h includes editor/editor_kit.h"},
      {"a dialog on its kit, the shell and the kit",
       dialogs_include_the_editor,
       {{"dialogs/foo_dialog.cpp", "#include \"dialog_kit.h\"\n#include <ui_shell/styles.h>\n#include \"ui/kit.h\"\n"},
        {"dialogs/dialog_kit.h", ""}},
       ""},
      {"the shell that includes a dialog",
       shared_ground_includes_above_it,
       {{"ui_shell/foo.cpp", "#include \"../dialogs/dialog_kit.h\"\n"}},
       "ui_shell/foo.cpp includes dialogs/dialog_kit.h"},
      {"the shell that includes the services",
       shared_ground_includes_above_it,
       {{"ui_shell/foo.cpp", "#include <services/home_config.h>\n"}},
       "ui_shell/foo.cpp includes services/home_config.h"},
      {"the services on the shell, the kit, the core and themselves",
       shared_ground_includes_above_it,
       {{"services/foo.cpp",
         "#include \"foo.h\"\n#include \"../ui_shell/styles.h\"\n#include <systems/game_state.h>\n"
         "#include \"ui/kit.h\"\n#include \"pages/page_table.h\"\n"},
        {"services/foo.h", ""}},
       ""},
      {"a page that includes the window's widgets",
       pages_off_the_kit,
       {{"pages/foo/foo_tab.cpp", "#include \"../../ui_shell/widgets.h\"\n"}},
       "pages/foo/foo_tab.cpp includes ui_shell/widgets.h"},
      {"a page that makes its own button",
       pages_off_the_kit,
       {{"pages/foo/foo_tab.cpp", "auto* b = new QPushButton(\"x\");\n"}},
       "pages/foo/foo_tab.cpp: new QPushButton"},
      {"a dialog that makes its own label",
       dialogs_off_the_kit,
       {{"dialogs/foo_dialog.cpp", "auto* l = make_label(\"x\", 12);\n"}},
       "dialogs/foo_dialog.cpp: make_label("},
      {"a page that sets the phase",
       phase_touched_outside_the_game_link,
       {{"pages/foo/foo_tab.cpp", "ctx.gs.phase = \"menu\";\n"}},
       "pages/foo/foo_tab.cpp: .phase"},
      {"the game link sets the phase",
       phase_touched_outside_the_game_link,
       {{"ui_shell/game_link.cpp", "gs->phase = \"playing\";\n"}},
       ""},
      {"a dialog with a colour of its own",
       colours_outside_the_theme_code,
       {{"dialogs/foo_dialog.cpp", "const char* red = \"#FF0000\";\n"}},
       "dialogs/foo_dialog.cpp: #FF0000"},
      {"a page's look with its shades",
       colours_outside_the_theme_code,
       {{"pages/foo/foo_look.cpp", "const char* red = \"#FF0000\";\n"}},
       ""},
      {"an editor page with a button and a colour of its own",
       editor_off_the_kit,
       {{"editor/foo_page.cpp", "auto* b = btn(\"x\");\nconst char* c = \"#abc\";\n"}},
       "editor/foo_page.cpp: #abc"},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString src = tree.path() + "/src/";
    for (const auto& [path, text] : c.files) {
      const QString file = src + path;
      ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(text);
    }
    const QStringList faults = c.rule(Sources(src));
    if (*c.fault == '\0') {
      EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    } else {
      EXPECT_FALSE(faults.filter(c.fault).isEmpty())
          << "expected: " << c.fault << "\nreported: " << faults.join("\n").toStdString();
    }
  }
}

}  // namespace
