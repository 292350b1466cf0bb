// One language at a time: the shell's windows, dialogs and pages are built in one
// language and every visible text (labels, buttons, titles, tab texts, tooltips, list
// items, the texts painted widgets draw) is held against the two language tables. A text that is the German value of a
// key whose English differs is a leak in English, and the other way round; a text that
// no key gives at all, and that is not game data shown as is, is a leak in both.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/catalog_hint.h"
#include "app/shell/menu_screen.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "base/lang.h"
#include "base/version.h"
#include "data/own_event_records.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "data/world.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_minigame_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/save_dialogs.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/tutorial_dialog.h"
#include "dialogs/week_summary_dialog.h"
#include "editor/edit_dialogs.h"
#include "editor/editor_dialog.h"
#include "editor/editor_pages.h"
#include "fake_music.h"
#include "page_support.h"
#include "pages/page_builders.h"
#include "pages/page_factory.h"
#include "pages/page_table.h"
#include "pages/production/studio_dialog.h"
#include "pages/shop/shop_tab.h"
#include "shell_support.h"
#include "systems/career/achievements.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/network_actions.h"
#include "systems/career/residency/residency.h"
#include "systems/common/finance.h"
#include "systems/gigs/sets.h"
#include "systems/music/catalog.h"
#include "systems/music/remix_actions.h"
#include "systems/save/save_files.h"
#include "systems/week/decisions.h"
#include "systems/week/finance_preview.h"
#include "systems/week/tutorial.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui_shell/app_info.h"
#include "ui_shell/music_credits.h"
#include "ui_shell/turn_services.h"

namespace {

// The window's services as the negotiation uses them; nothing is kept.
using LangServices = mvtest::NullTurnServices;

// The values of one language file as whole-text patterns: "{name}" stands for any text.
struct Table {
  std::map<std::string, QRegularExpression> patterns;
  explicit Table(const std::string& code) {
    for (const auto& [key, value] : mv::_load_file(code)) {
      // A value of several lines is shown line by line too; icons and blanks at its
      // edges are no part of its words.
      add(key, mv::qs(value));
      const QStringList lines = mv::qs(value).split('\n');
      static const QRegularExpression edges(QStringLiteral("^[^A-Za-zÄÖÜäöüß{]+|[ .…\\]]+$"));
      for (const QString& line : lines) {
        const QString bare = QString(line).remove(edges);
        if (lines.size() > 1 || bare != line) add(key + "#" + mv::ss(bare), bare);
      }
    }
  }
  void add(const std::string& key, const QString& v) {
    {
      QString rx;
      // A count's choice of noun ("{n|Woche|Wochen}") stands for any text, as a placeholder does.
      static const QRegularExpression holder(QStringLiteral("\\{[A-Za-z_0-9]+(?:\\|[^{}|]*\\|[^{}|]*)?\\}"));
      qsizetype at = 0;
      for (auto it = holder.globalMatch(v); it.hasNext();) {
        const auto m = it.next();
        rx += QRegularExpression::escape(v.mid(at, m.capturedStart() - at)) + QStringLiteral("[\\s\\S]*");
        at = m.capturedEnd();
      }
      rx += QRegularExpression::escape(v.mid(at));
      // Runs of blanks are laid out freely.
      static const QRegularExpression blanks(QStringLiteral("(\\\\ )+"));
      rx.replace(blanks, QStringLiteral("\\s+"));
      // A value that is little more than its placeholders ("{name}", "{n}%") says
      // nothing about the language of a text.
      static const QRegularExpression letters(QStringLiteral("[A-Za-zÄÖÜäöüß]"));
      if (QString(v).remove(holder).count(letters) < 2) return;
      patterns.emplace(key, QRegularExpression(QRegularExpression::anchoredPattern(rx)));
    }
  }
  // The keys whose value gives `text`.
  std::vector<std::string> keys_of(const QString& text) const {
    std::vector<std::string> out;
    for (const auto& [key, rx] : patterns)
      if (rx.match(text).hasMatch()) out.push_back(key);
    return out;
  }
};

// Every text a widget tree shows.
QStringList visible_texts(QWidget* root) {
  QStringList out;
  auto add = [&](const QString& s) {
    for (const QString& line : s.split('\n')) {
      const QString t = line.trimmed();
      if (!t.isEmpty()) out << t;
    }
  };
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (w->isWindow()) add(w->windowTitle());
    add(w->toolTip());
    if (const auto* painted = dynamic_cast<const mv::kit::TextSource*>(w))
      for (const QString& s : painted->texts()) add(s);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument doc;
        doc.setHtml(l->text());
        for (const QString& line : doc.toPlainText().split('\n')) add(line);
      } else {
        add(l->text());
      }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      add(QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&'));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tw->count(); ++i) add(tw->tabText(i));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      add(e->placeholderText());
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
      add(box->text());
    }
  }
  return out;
}

// Words one language's game never shows, though a value of its own table once held
// them: a text with one of them leaks even when a key gives it.
const std::map<std::string, QStringList>& foreign_words() {
  static const std::map<std::string, QStringList> words{
      {"de",
       {"TAP", "TAPS", "SPACE", "BAD", "GREAT", "PROGRAMMING", "HARMONICS", "Settings", "fans", "Karriere-Stage"}},
      {"en", {"eigene", "Grafik", "Reise", "nach", "Ergebnis", "Stufe", "AUSBAU", "Spielstände"}},
  };
  return words;
}

bool has_foreign_word(const std::string& lang, const QString& text) {
  static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]+(?:-[A-Za-zÄÖÜäöüß]+)*"));
  const QStringList& foreign = foreign_words().at(lang);
  for (auto it = word.globalMatch(text); it.hasNext();)
    if (foreign.contains(it.next().captured(0))) return true;
  return false;
}

class OneLanguageTest : public mvtest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    data_ = data_texts();
    // A catalog and a save, so the dialogs show their full content.
    write_text(mv::CATALOG_PATH(), R"({"source": "local_scan", "scan_dir": "/music", "scanned_at": "2026-01-02",
      "total_found": 1234, "bpm_from_tag": 1000, "bpm_estimated": 234, "entries": []})");
  }
  void TearDown() override {
    mv::load_language("de");
    ShellTest::TearDown();
  }

  // Game data shown as is: names, numbers, the version, the shipped songs, stages.
  bool is_data(const QString& text) const {
    static const QRegularExpression no_words(QStringLiteral("^[^A-Za-zÄÖÜäöüß]*$"));
    // Chart ranges ("12W"), weeks of the year ("W 8", "W12"), hours ("12H", "40H / 60H",
    // "8h"), dates as the language writes them ("14 Dec 2026, 22:18").
    static const QRegularExpression range_or_date(
        QStringLiteral("^\\d+W$|^W ?\\d+$|^\\d+[Hh]( / \\d+[Hh])?$|^\\d{1,2} [A-Z][a-z]{2} \\d{4}, \\d{2}:\\d{2}$"));
    if (no_words.match(text).hasMatch() || range_or_date.match(text).hasMatch()) return true;
    for (const QString& d : data_) {
      if (text == d || text.contains(d)) return true;
    }
    return false;
  }

  // Builds the whole shell in `lang` and reports every text that belongs to the other
  // language or to none.
  void check_language(const std::string& lang) {
    mv::load_language(lang);
    // The changelog of the game's language is shown as written.
    for (const std::string& line : mv::get_latest_changes(20))
      if (!mv::plain_change_line(line).empty()) data_ << mv::qs(mv::plain_change_line(line));
    const Table mine(lang), other(lang == "de" ? "en" : "de");
    std::vector<std::string> leaks;
    auto check = [&](const char* where, QWidget* w) {
      QStringList texts;
      for (const QString& shown : visible_texts(w)) {
        // A badge after a text ("CONTRACT [active]") is a text of its own.
        static const QRegularExpression badge(QStringLiteral("^(.*\\S)\\s+\\[([^\\]]+)\\]$"));
        if (const auto m = badge.match(shown); m.hasMatch() && mine.keys_of(shown).empty())
          texts << m.captured(1) << m.captured(2);
        else
          texts << shown;
      }
      for (const QString& shown : texts) {
        // Icons before a text and dots after it belong to no language.
        static const QRegularExpression edges(QStringLiteral("^[^A-Za-zÄÖÜäöüß]+|[ .…\\]]+$"));
        const QString text = QString(shown).remove(edges);
        if (has_foreign_word(lang, text)) {
          leaks.push_back(std::string(where) + ": \"" + mv::ss(text) + "\" has a word of the other language");
          continue;
        }
        if (!mine.keys_of(shown).empty() || !mine.keys_of(text).empty()) continue;  // a text of this language
        const std::vector<std::string> foreign = other.keys_of(text);
        if (!foreign.empty()) {
          leaks.push_back(std::string(where) + ": \"" + mv::ss(text) + "\" is " + foreign.front() +
                          " of the other language");
          continue;
        }
        if (!is_data(text) && !is_data(shown))
          leaks.push_back(std::string(where) + ": \"" + mv::ss(text) + "\" has no key");
      }
    };
    build_shell(check);
    for (const std::string& l : leaks) ADD_FAILURE() << "[" << lang << "] " << l;
  }

  void build_shell(const std::function<void(const char*, QWidget*)>& check) {
    {
      mv::MorvaneApp w;
      w.show();
      check("start menu", &w);
      give_game(w);
      w.set_bars_visible(true);
      w.update_topbar();
      check("bars", w.topbar());
      check("footer", w.footer());
      check("navigation", w.navbar());
      mvtest::RecordingShell shell;
      mvtest::FakeMusic music;
      shell.music = &music;
      mv::PageContext ctx{*w.gs(), *w.current_player(), shell};
      // The contacts' names, cities and backstories are the game's records, shown as kept.
      for (const mv::ContactView& c : mv::network_view(*w.gs(), *w.current_player()).meetable)
        data_ << mv::qs(c.name) << mv::qs(c.city) << mv::qs(c.backstory);
      // Records of the library, one of them bought a year ago: titles, artists and the
      // style's first letters on a card without a cover are the records' own.
      for (int i = 0; i < 2; ++i) {
        mv::LibraryEntry e;
        e.title = "Record " + std::to_string(i);
        e.artist = "Artist " + std::to_string(i);
        e.style = "Techno";
        e.bpm = 128;
        e.hype = 0.2;
        e.key = "8A";
        e.week_bought = w.gs()->current_week - 60 * i;
        w.current_player()->music_library.push_back(e);
        data_ << mv::qs(e.title) << mv::qs(e.artist);
      }
      data_ << "TE";
      // A remix being worked on, an open request and a finished one: artists, tracks,
      // styles and stream counts are the records'.
      {
        mv::Player& pl = *w.current_player();
        for (int i = 0; i < 3; ++i) {
          mv::RemixOffer o;
          o.id = "remix_lang_" + std::to_string(i);
          o.artist = "REMIXER " + std::to_string(i);
          o.track_name = "Cut " + std::to_string(i);
          o.style = "Techno";
          o.orig_bpm = 128;
          o.fee = 900;
          o.deadline = w.gs()->current_week + 3;
          if (i == 2) {
            o.status = "completed";  // without a grade: "?"
            o.streams_earned = 4200;
            pl.completed_remixes.push_back(o);
          } else {
            pl.remix_offers.push_back(o);
          }
          data_ << mv::qs(o.artist) << mv::qs("\"" + o.track_name + "\"  Techno  128 BPM");
        }
        mv::accept_remix(*w.gs(), pl, "remix_lang_0");
        data_ << "k▶";
      }
      // Gear and software go by their product names, and a description written the same
      // in both languages belongs to neither.
      auto product = [this](const auto& r) {
        data_ << mv::qs(r.name) << mv::qs(r.name_de) << mv::qs(r.name_en);
        if (r.desc_de == r.desc_en) data_ << mv::qs(r.desc);
      };
      for (const mv::EquipmentRow& r : mv::EQUIPMENT_CATALOG()) product(r);
      for (const mv::SoftwareRow& r : mv::SOFTWARE_CATALOG()) product(r);
      mv::load_catalog();  // at hand, so the store shows its search rather than its loading line
      // The residency clubs' names and the styles of their sound are the game's records.
      for (const mv::ResidentClub& c : mv::RESIDENT_CLUBS()) data_ << mv::qs(c.club_name);
      for (const mv::ClubProfile& c : mv::CLUB_PROFILES())
        for (const std::string& style : c.preferred) data_ << mv::qs(style);
      // Every page of the game's table: a page added there is checked too.
      for (const mv::PageRow& row : mv::page_table()) {
        if (!mv::page_builder(row.id)) continue;
        std::unique_ptr<mv::BgWidget> page(mv::make_tab(row.id, ctx));
        check(row.id, page.get());
      }
      // The credits page fills its inner tabs, the finance page its history pages, when
      // they are first shown.
      for (const auto& [tab, tabs, what] : {std::tuple{"credits", "credits_tabs", "credits, inner tab"},
                                            std::tuple{"finanzen", "finanzen_tabs", "finanzen, history"}}) {
        std::unique_ptr<mv::BgWidget> page(mv::make_tab(tab, ctx));
        auto* inner = page->findChild<QTabWidget*>(tabs);
        ASSERT_NE(inner, nullptr) << tab;
        for (int i = 1; i < inner->count(); ++i) {
          inner->setCurrentIndex(i);
          check(what, page.get());
        }
      }
      // The content editor: its window, every page of its table, the field edit dialog
      // and the style picker.
      {
        mv::editor::EditorDialog editor(nullptr);
        check("editor", &editor);
        for (const mv::editor::EditorPageEntry& e : mv::editor::editor_page_table()) {
          std::unique_ptr<mv::editor::EditorPage> page(e.build({}));
          check(e.label_key, page.get());
        }
        mv::editor::EditField genres;
        genres.key = "genres";
        genres.caption = mv::tq("ed_styles_select_title");
        genres.kind = "multiselect";
        genres.options = {"Techno"};
        mv::editor::FieldEditDialog fields(nullptr, mv::Json{{"genres", {"Techno"}}}, {genres});
        check("field edit dialog", &fields);
        mv::editor::StylePicker picker(nullptr, {}, {"Techno"});
        check("style picker", &picker);
      }
      // The shop on each of its inner pages.
      for (const char* section : mv::SHOP_SECTIONS) {
        shell.pending_sub_tab = section;
        std::unique_ptr<mv::BgWidget> page(mv::make_tab("shop", ctx));
        check("shop", page.get());
      }
      check_label_sections(*w.gs(), *w.current_player(), ctx, shell, check);
      mv::StatsDialog stats(*w.gs(), *w.current_player());
      check("statistics", &stats);
      mv::RecapDialog recap(*w.current_player(), *w.gs());
      check("recap", &recap);
      mv::BurnoutDialog burnout(*w.current_player());
      check("burnout", &burnout);
      mv::CrisisDialog crisis(*w.current_player());
      check("crisis", &crisis);
      mv::GameOverDialog game_over(mv::game_over_view(*w.gs()));
      check("game over", &game_over);
      mv::DayNightDialog day_night(mv::day_night_title(12));
      check("day and night", &day_night);
      {
        // A journey booked while the game spoke the other language.
        const std::string lang = mv::get_current_language();
        mv::load_language(lang == "de" ? "en" : "de");
        mv::log_transaction(*w.current_player(), -80, mv::TxCategory::Travel,
                            mv::tx_key("tx_travel", {{"city", "HAMBURG"}}));
        mv::load_language(lang);
      }
      mv::FinancePreviewDialog preview(mv::build_finance_preview(*w.gs(), *w.current_player()));
      check("finance preview", &preview);
      mv::NewWeekDialog new_week(
          *w.current_player(), mv::new_week_content(*w.current_player(), mv::new_week_view(*w.current_player()), 2, 1));
      check("new week", &new_week);
      mv::WeekSummary week =
          mv::build_week_summary(*w.gs(), *w.current_player(), mv::WeekResult{}, mv::WeekResults{}, 2, 1);
      week.gigs.push_back(mv::SummaryGig{"KIEZ", "BAD", mv::Tone::Red, 12, 250, "", 0});
      week.rivals.push_back(mv::SummaryRival{"Testa", 0, 201, 500.0, {{"Testa", mv::Tone::Gray3}}});
      mv::WeekSummaryDialog summary(mv::week_summary_view(week), 800);
      check("week summary", &summary);
      check_week_planning(*w.gs(), *w.current_player(), ctx, check);
      {
        mv::StudioDialog studio(ctx);
        check("studio", &studio);
        studio.press_action();
        check("studio, first phase", &studio);
      }
      mv::GigResult bad;
      bad.venue = "KIEZ";
      bad.result = "BAD";
      bad.crowd_score = 0.3;
      mv::GigResultDialog gig_result(mv::gig_result_view(bad));
      check("gig result", &gig_result);
      mv::save_game(*w.gs(), w.calendar(), "Testa_W1");
      mv::LoadDialog load(mv::list_saves(), {});
      check("load", &load);
      mv::SaveDialog save("Testa_W1", {}, {});
      check("save", &save);
    }
    mv::CreditsDialog credits;
    for (int i = 0; i < credits.tabs->count(); ++i) credits.tabs->setCurrentIndex(i);
    check("credits", &credits);
    mv::ScanDialog scan;
    check("scan", &scan);
    mv::EulaDialog eula;
    check("agreement", &eula);
    mv::CatalogHintDialog hint;
    check("catalog hint", &hint);
    mv::ExitDialog to_menu(nullptr, mv::ExitDialog::Kind::ToMenu), quit(nullptr, mv::ExitDialog::Kind::Quit);
    check("leave", &to_menu);
    check("quit", &quit);
    mv::SetupDialog setup;
    check("new game", &setup);
    mv::ProgressDialog progress(mv::ProgressDialog::Kind::Load, "Testa_W1");
    check("progress", &progress);
    const std::vector<mv::TutorialStep> steps = mv::get_tutorial_steps();
    if (!steps.empty()) {
      mv::TutorialDialog tutorial(steps.front(), 1, static_cast<int>(steps.size()));
      check("tutorial", &tutorial);
    }
    mv::HighscoreContext hctx;
    mv::HighscoreDialog highscores(hctx);
    check("highscores", &highscores);
    mv::ConsentDialog consent(hctx, nullptr);
    check("consent", &consent);
  }

  // The label page's other sections with an offer, a pending demo, a rejection and a
  // contract with its album.
  static void check_label_sections(mv::GameState& gs, mv::Player& pl, const mv::PageContext& ctx,
                                   mvtest::RecordingShell& shell,
                                   const std::function<void(const char*, QWidget*)>& check) {
    pl.tracks.push_back(std::make_unique<mv::Track>("Testa Demo", "Techno", 0.5, pl.name, 1));
    for (const char* status : {"offer", "pending", "rejected"}) {
      mv::LabelDemo d;
      d.label_id = "indie_mid";
      d.label_name = "DUNKELHEIT MUSIK";
      d.track_title = "Testa Demo";
      d.status = status;
      d.response_week = gs.current_week + 1;
      pl.label_demos.push_back(d);
    }
    // Clause texts are stored with the contract in the language it was signed in.
    mv::LabelContract c = mv::make_label_contract("indie_mid", pl.name, gs.current_week);
    c.clauses.clear();
    pl.label_contract = c;
    for (const char* section : {"demo", "contract"}) {
      shell.pending_sub_tab = section;
      std::unique_ptr<mv::BgWidget> page(mv::make_tab("label", ctx));
      check(section, page.get());
    }
    pl.label_demos.clear();
    pl.label_contract.reset();
    pl.tracks.pop_back();
  }

  // The set planner with a gig, a residency and records; the gig mini-game's dialogs; the
  // weekly decision and the residency negotiation.
  static void check_week_planning(mv::GameState& gs, mv::Player& pl, const mv::PageContext& ctx,
                                  const std::function<void(const char*, QWidget*)>& check) {
    mv::BookingOffer o;
    o.id = "lang_gig";
    o.venue_id = "tresor";
    o.venue_name = "KIEZ";
    o.week = gs.current_week;
    o.accepted = true;
    o.capacity = 300;
    o.fee = 250;
    pl.booking_offers.push_back(o);
    pl.resident_contracts = mv::Json::array({{{"club_id", "ohm"}, {"club_name", "KIEZ Ohm"}, {"fee", 80}}})
                                .get<std::vector<mv::ResidentContract>>();
    for (int i = 0; i < 3; ++i) {
      mv::LibraryEntry e;
      e.id = "lang" + std::to_string(i);
      e.title = "Testa " + std::to_string(i);
      e.artist = "Testa";
      e.style = "Techno";
      e.bpm = 130;
      e.hype = 0.6;
      e.track_type = i == 1 ? "remix" : i == 2 ? "own_production" : "";
      pl.music_library.push_back(e);
    }
    mv::save_set_for_booking(pl, "lang_gig", {pl.music_library[0]});
    {
      std::unique_ptr<mv::BgWidget> page(mv::make_tab("set", ctx));
      check("set planner", page.get());
    }
    mv::GigApproachDialog approach(o);
    check("gig approach", &approach);
    mv::NoSetDialog no_set(o);
    check("gig without set", &no_set);
    mv::TapDialog tap(o, 1, "Testa", QString());
    tap.tap_at(0.0);
    check("tapping, first tap", &tap);
    tap.tap_at(0.5);
    check("tapping", &tap);
    tap.finish_round();
    check("tapping verdict", &tap);
    const auto decisions = mv::get_weekly_decisions();
    for (const mv::WeeklyDecision& d : decisions) {
      mv::DilemmaDialog dilemma(d);
      check("weekly decision", &dilemma);
    }
    LangServices services;
    const mv::Json club{{"club_id", "ohm"}, {"club_name", "KIEZ"}, {"personality", "very_tough"}};
    mv::NegotiationDialog negotiation(services, gs, pl, club);
    check("negotiation", &negotiation);
    negotiation.use_argument(mv::Argument::Fans);
    negotiation.slider->setValue(negotiation.slider->maximum());
    negotiation.counter();
    check("negotiation, counter", &negotiation);
    negotiation.counter();
    check("negotiation, broken off", &negotiation);
  }

  QStringList data_;
  static QStringList data_texts() {
    // Names shown as they are: the player, saves, the program, the language codes of the
    // flags, the technologies the credits list.
    QStringList d{"Testa",  "Testa_W1",    "/music", "2026-01-02",      "REP",     "FANS",          "BPM",
                  "MP3",    "FLAC",        "€",      "morvane.example", "Morvane", mv::APP_NAME,    "DE",
                  "EN",     "C++20 / GCC", "Qt 6",   "Qt GUI (QImage)", "TagLib",  "nlohmann/json", "libzip",
                  "FFmpeg", "KIEZ",        "Techno", "House",           "Minimal", "Industrial",    "Melodic"};
    d << mv::qs(mv::get_version_full()) << mv::qs(mv::get_version());
    for (const mv::ShippedSong& s : mv::shipped_songs()) d << mv::qs(s.title) << mv::qs(s.artist);
    for (const mv::StageRow& s : mv::STAGES()) d << mv::qs(s.name);
    // Achievements the table names in English in every language ("FIRST GIG").
    const std::string lang = mv::get_current_language();
    std::vector<mv::Achievement> de, en;
    mv::load_language("de");
    de = mv::get_achievements();
    mv::load_language("en");
    en = mv::get_achievements();
    mv::load_language(lang);
    for (size_t i = 0; i < de.size() && i < en.size(); ++i) {
      if (de[i].name == en[i].name) d << mv::qs(de[i].name);
      if (de[i].desc == en[i].desc) d << mv::qs(de[i].desc);
    }
    for (const auto& [code, name] : mv::LANGUAGES()) d << mv::qs(name);
    // Distributors and record labels go by their names.
    for (const mv::DistributorRow& r : mv::get_distributor_catalog()) d << mv::qs(r.name);
    // Cities go by their names.
    for (const mv::CityRow& c : mv::WORLD_CITIES()) d << mv::qs(c.name);
    // Genres and styles are the scene's own words.
    for (const std::string& g : mv::GENRES()) d << mv::qs(g);
    for (const mv::LabelRow& r : mv::LABEL_ROSTER()) d << mv::qs(r.name);
    // Music styles go by their names too (the record store's style chooser).
    for (const std::string& g : mv::get_all_genres()) d << mv::qs(g);
    // Own events' formats and support acts go by their names.
    for (const mv::EventFormat& f : mv::EVENT_FORMATS()) d << mv::qs(f.name);
    for (const mv::SupportAct& a : mv::SUPPORT_ACTS()) d << mv::qs(a.name);
    // Clubs go by their names (the world map's city panel).
    for (const auto& [city, clubs] : mv::WORLD_CLUBS())
      for (const mv::ClubRow& c : clubs) d << mv::qs(c.display_name());
    return d;
  }
};

TEST_F(OneLanguageTest, EnglishShowsNoGermanAndNoTextWithoutKey) { check_language("en"); }

TEST_F(OneLanguageTest, GermanShowsNoEnglishAndNoTextWithoutKey) { check_language("de"); }

}  // namespace
