// Guards the language files: every key the sources look up exists in German and
// English, and both texts of a key use the same placeholders.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "base/json_io.h"
#include "base/lang.h"
#include "source_dir.h"

namespace {

std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  static const QRegularExpression re(QStringLiteral("(?<!\\{)\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
  auto it = re.globalMatch(QString::fromStdString(text));
  while (it.hasNext()) out.insert(it.next().captured(1).toStdString());
  return out;
}

std::map<std::string, std::string> load(const std::string& code) {
  std::map<std::string, std::string> out;
  std::string err;
  mv::JsonLimits limits;
  limits.max_object_members = mv::LANGUAGE_FILE_MAX_KEYS;
  std::string path = MORVANE_SOURCE_DIR "/assets/lang/";
  path += code;
  path += ".json";
  mv::Json j = mv::read_json_file_bounded(path, limits, mv::Json(), &err);
  EXPECT_TRUE(j.is_object()) << code << ".json does not parse: " << err;
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  return out;
}

// Keys looked up with a literal: t("key"...), tq("key"...), tr_key("key"), the
// KEY("...") marker used where a key is stored in a table and looked up later, and
// the message keys of action results (a refusal's key is also the tooltip of the
// greyed button, so it needs both texts as much as any label).
std::map<std::string, std::string> keys_in_sources() {
  std::map<std::string, std::string> keys;  // key -> first file using it
  static const QRegularExpression re(
      QStringLiteral("(?:\\bt|\\btq|\\bmv::t|\\bmv::tq|\\bKEY|\\bfailure|\\bsuccess)\\(\\s*\"([A-Za-z0-9_.]+)\""));
  QDirIterator it(QStringLiteral(MORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    QString text = QString::fromUtf8(f.readAll());
    auto m = re.globalMatch(text);
    while (m.hasNext()) {
      std::string key = m.next().captured(1).toStdString();
      keys.emplace(key, path.toStdString());
    }
  }
  return keys;
}

}  // namespace

TEST(LanguageFiles, EveryLookedUpKeyExistsInBothLanguages) {
  auto de = load("de");
  auto en = load("en");
  auto keys = keys_in_sources();
  ASSERT_FALSE(keys.empty());
  std::string missing;
  for (const auto& [key, file] : keys) {
    if (!de.count(key) || de[key].empty()) missing += "de: " + key + " (" + file + ")\n";
    if (!en.count(key) || en[key].empty()) missing += "en: " + key + " (" + file + ")\n";
  }
  EXPECT_TRUE(missing.empty()) << missing;
}

TEST(LanguageFiles, PlaceholdersMatchBetweenLanguages) {
  auto de = load("de");
  auto en = load("en");
  std::string diff;
  for (const auto& [key, text] : de) {
    auto it = en.find(key);
    if (it == en.end()) continue;
    if (placeholders(text) != placeholders(it->second)) diff += key + "\n";
  }
  EXPECT_TRUE(diff.empty()) << "placeholders differ:\n" << diff;
}

// The consent text says where consent is withdrawn: the highscore window offers it,
// the settings page has no such control.
TEST(LanguageFiles, TheConsentTextSendsAWithdrawalToTheHighscoreWindow) {
  for (const char* code : {"de", "en"}) {
    const std::string text = load(code)["consent_public"];
    EXPECT_NE(text.find("ighscore"), std::string::npos) << code << ": " << text;
    for (const char* elsewhere : {"Settings", "settings", "Einstellungen"})
      EXPECT_EQ(text.find(elsewhere), std::string::npos) << code << ": " << text;
  }
}

// A count and its noun agree: a text never writes "{n} Wochen" or "week(s)", which read
// "1 Wochen" and "2 Woche(n)"; it writes "{n} {n|Woche|Wochen}", and the name of each
// such choice is a placeholder of the same text (else it would never be filled).
TEST(LanguageFiles, CountsAndTheirNounsAgree) {
  const std::map<std::string, QRegularExpression> unagreed = {
      {"de", QRegularExpression(QStringLiteral(
                 "\\{\\w+\\}×? (Wochen|Tracks|Fans|Gigs|Clubs|Kontakte|Einträge|Einträgen|Stopps|Exemplare|Dateien|"
                 "Zeilen|Kredite|Platten|Remixe|Demos|Posts|Streams|Stücke|Töne|Gäste|Schnitte|Fakes)\\b"))},
      {"en", QRegularExpression(QStringLiteral(
                 "\\{\\w+\\}×? (weeks|tracks|fans|gigs|clubs|contacts|entries|stops|copies|files|rows|loans|records|"
                 "remixes|demos|posts|streams|notes|guests|fakes|followers|visitors)\\b"))}};
  static const QRegularExpression maybe_plural(QStringLiteral("\\w\\((s|n|e|en)\\)"));
  static const QRegularExpression choice(QStringLiteral("\\{(\\w+)\\|[^{}|]*\\|[^{}|]*\\}"));
  std::string bad;
  for (const auto& [code, re] : unagreed) {
    for (const auto& [key, text] : load(code)) {
      const QString q = QString::fromStdString(text);
      if (re.match(q).hasMatch() || maybe_plural.match(q).hasMatch()) bad += code + ": " + key + ": " + text + "\n";
      const std::set<std::string> names = placeholders(text);
      for (auto it = choice.globalMatch(q); it.hasNext();)
        if (!names.count(it.next().captured(1).toStdString()))
          bad += code + ": " + key + ": a choice without its count: " + text + "\n";
    }
  }
  EXPECT_TRUE(bad.empty()) << bad;
}
