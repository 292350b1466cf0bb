// The highscore dialog and the consent dialog: the local and global lists, the upload,
// and the consent stored in the home configuration file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/json_io.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/highscore_uploads.h"
#include "services/home_config.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "tls_test_server.h"
#include "ui/fitted_label.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_support.h"

namespace {

class HighscoreDialogTest : public mvtest::UiTest {
 protected:
  static void SetUpTestSuite() { cert_ = new mvtest::TestCertificate(mvtest::make_test_certificate()); }
  static void TearDownTestSuite() {
    delete cert_;
    cert_ = nullptr;
  }
  void SetUp() override {
    UiTest::SetUp();
    mv::set_ui_time_scale(0.01);
    ctx.message = [this](const QString& text, mv::Tone tone) { messages.emplace_back(text, tone); };
    uploads = std::make_unique<mv::HighscoreUploads>();
    ctx.uploads = uploads.get();
  }
  void TearDown() override {
    mv::set_ui_time_scale(1.0);
    UiTest::TearDown();
  }
  void serve(mvtest::ScriptedResponse resp) { serve(std::vector<mvtest::ScriptedResponse>{std::move(resp)}); }
  // The n-th request gets the n-th answer, every further one the last.
  void serve(std::vector<mvtest::ScriptedResponse> answers) {
    ASSERT_TRUE(cert_->error.empty()) << cert_->error;
    server_ = std::make_unique<mvtest::TlsTestServer>(*cert_, std::move(answers));
    const quint16 port = server_->start_listening();
    ASSERT_NE(port, 0);
    ctx.server.api_url = "https://127.0.0.1:" + std::to_string(port) + mv::HIGHSCORE_ROUTE;
    ctx.server.extra_ca_pem = cert_->cert_pem;
  }
  void write_local_table(int n) {
    mv::Json entries = mv::Json::array();
    for (int i = 0; i < n; ++i) {
      mv::Json e = mv::Json::object();
      e["name"] = "P" + std::to_string(i);
      e["score"] = 100000 - i * 1000;
      e["fans"] = 2500 - i;
      e["money"] = 100.0;
      e["rep"] = 42.7;
      e["gigs"] = 3;
      e["years"] = 2;
      e["condition"] = "sandbox";
      e["date"] = "01.02.2026";
      entries.push_back(e);
    }
    mv::Json file = mv::Json::object();
    file["entries"] = entries;
    ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), file));
  }
  static bool run_until(const std::function<bool()>& done, int limit_ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }

  static mvtest::TestCertificate* cert_;
  std::unique_ptr<mvtest::TlsTestServer> server_;
  mv::HighscoreContext ctx;
  std::vector<std::pair<QString, mv::Tone>> messages;
  // The main window's uploads (declared last: they go first, before what their
  // callbacks use).
  std::unique_ptr<mv::HighscoreUploads> uploads;
};
mvtest::TestCertificate* HighscoreDialogTest::cert_ = nullptr;

TEST_F(HighscoreDialogTest, EmptyTableNoServiceAndNoConsent) {
  mv::HighscoreDialog dlg(ctx);
  ASSERT_NE(dlg.local_empty, nullptr);
  EXPECT_EQ(dlg.local_empty->text(),
            QString::fromUtf8("Noch keine Einträge.\nSpiele eine Runde und beende sie um eingetragen zu werden."));
  ASSERT_NE(dlg.global_offline, nullptr);
  EXPECT_EQ(dlg.global_offline->text(), QString("Globale Scores nicht verfügbar (offline)."));
  EXPECT_NE(dlg.consent_btn, nullptr);
  EXPECT_EQ(dlg.upload_btn, nullptr);
  EXPECT_TRUE(dlg.local_cards.empty());
}

TEST_F(HighscoreDialogTest, LocalListShowsTwentyWithPodium) {
  write_local_table(25);
  mv::HighscoreDialog dlg(ctx);
  ASSERT_EQ(dlg.local_cards.size(), 20u);
  EXPECT_EQ(dlg.local_cards[0]->property("hscard").toString(), "1");
  EXPECT_EQ(dlg.local_cards[1]->property("hscard").toString(), "2");
  EXPECT_EQ(dlg.local_cards[2]->property("hscard").toString(), "3");
  EXPECT_EQ(dlg.local_cards[3]->property("hscard").toString(), "n");
  // The score grouped as the language writes it, the fans shortened with the game's
  // one "K", the reputation rounded as the top bar shows it.
  QStringList texts;
  for (QLabel* l : dlg.local_cards[0]->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("100.000")) << texts.join("|").toStdString();
  EXPECT_TRUE(texts.contains("2K"));
  EXPECT_TRUE(texts.contains("43"));
}

// Each value of a card stands under its column header, on the podium and below it.
TEST_F(HighscoreDialogTest, ValuesStandUnderTheirHeaders) {
  write_local_table(5);
  mv::HighscoreDialog dlg(ctx);
  dlg.show();
  QApplication::processEvents();
  QList<QLabel*> heads = dlg.findChildren<QLabel*>("hs_col_head");
  ASSERT_EQ(heads.size(), 7);
  for (size_t card : {0u, 4u}) {
    QList<QLabel*> cells = dlg.local_cards[card]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cells.size(), heads.size());
    for (int i = 0; i < heads.size(); ++i)
      EXPECT_NEAR(cells[i]->mapTo(&dlg, QPoint(0, 0)).x(), heads[i]->mapTo(&dlg, QPoint(0, 0)).x(), 2)
          << "card " << card << " column " << i;
  }
}

// Every value but the name (which is cut in its column) ends a gap before the next
// column starts: an eight-digit score (or a longer one) does not run into the fans
// beside it.
TEST_F(HighscoreDialogTest, LongValuesKeepAGapToTheNextColumn) {
  mv::Json entries = mv::Json::array();
  for (int64_t score : {int64_t{98765432101}, int64_t{987654321}, int64_t{12345678}, int64_t{88888888}}) {
    mv::Json e = mv::Json::object();
    e["name"] = "Nachtschicht";
    e["score"] = score;
    e["fans"] = 999999;
    e["rep"] = 100.0;
    e["gigs"] = 9999;
    e["years"] = 3;
    e["date"] = "31.12.2026";
    entries.push_back(e);
  }
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", entries}}));
  mv::HighscoreDialog dlg(ctx);
  dlg.show();
  QApplication::processEvents();
  ASSERT_EQ(dlg.local_cards.size(), 4u);
  constexpr int kName = 1;
  for (size_t card = 0; card < dlg.local_cards.size(); ++card) {
    QList<QLabel*> cells = dlg.local_cards[card]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(cells.size(), 7);
    for (int i = 0; i + 1 < cells.size(); ++i) {
      if (i == kName) continue;
      const int text_end =
          cells[i]->mapTo(&dlg, QPoint(0, 0)).x() + cells[i]->fontMetrics().horizontalAdvance(cells[i]->text());
      EXPECT_GE(cells[i + 1]->mapTo(&dlg, QPoint(0, 0)).x() - text_end, mv::sc(12))
          << "card " << card << " column " << i << ": " << cells[i]->text().toStdString();
    }
  }
}

// A name of 40 characters ends in "…" before the next column, in the local and the
// global list, and the pointer resting on it shows it whole.
TEST_F(HighscoreDialogTest, LongNamesEndInAnEllipsisWithTheWholeNameOnHover) {
  const std::string name = "Nachtschicht im Kellerclub am Hafenbecken";  // 41 characters
  const QString forty = mv::qs(name.substr(0, 40));
  mv::Json e = mv::Json::object();
  e["name"] = name.substr(0, 40);
  e["score"] = 12345678;
  e["fans"] = 4321;
  e["rep"] = 55.0;
  e["gigs"] = 12;
  e["years"] = 2;
  e["date"] = "31.12.2026";
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", mv::Json::array({e, e, e, e})}}));
  serve({200, "OK", R"({"scores": [{"player_name": ")" + name.substr(0, 40) + R"(", "fans": 2500, "reputation": 88,
                                    "stage": 3}]})"});
  mv::HighscoreDialog dlg(ctx);
  ASSERT_TRUE(run_until([&] { return dlg.global_caption != nullptr || dlg.global_offline != nullptr; }));
  ASSERT_EQ(dlg.global_rows.size(), 1u);
  dlg.show();
  QApplication::processEvents();
  std::vector<QFrame*> rows = dlg.local_cards;
  rows.insert(rows.end(), dlg.global_rows.begin(), dlg.global_rows.end());
  for (size_t r = 0; r < rows.size(); ++r) {
    QList<QLabel*> cells = rows[r]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    int at = -1;
    for (int i = 0; i < cells.size(); ++i)
      if (cells[i]->text() == forty) at = i;
    ASSERT_GE(at, 0) << "row " << r;
    ASSERT_LT(at + 1, cells.size());
    QLabel* cell = cells[at];
    auto* fitted = qobject_cast<mv::FittedLabel*>(cell);
    const QString painted = fitted ? fitted->shown_lines().join(' ') : cell->text();
    // What is painted ends before the next column, with a mark where the name is cut.
    const int end = cell->mapTo(&dlg, QPoint(0, 0)).x() + cell->fontMetrics().horizontalAdvance(painted);
    EXPECT_LT(end, cells[at + 1]->mapTo(&dlg, QPoint(0, 0)).x()) << "row " << r;
    // The local list's name column is too narrow for it; the global list's may hold it.
    if (r < dlg.local_cards.size() || painted != forty) {
      EXPECT_TRUE(painted.endsWith(QStringLiteral("…"))) << painted.toStdString();
      EXPECT_TRUE(forty.startsWith(painted.chopped(1))) << painted.toStdString();
      EXPECT_EQ(fitted ? fitted->hover_text() : cell->toolTip(), forty) << "row " << r;
    }
  }
}

// The consent's sentences read the same whether a server is set or not; the server's
// address, or that none is set, stands on a line of its own, in either language.
TEST_F(HighscoreDialogTest, ConsentNamesTheServerOnALineOfItsOwn) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    for (const bool with_server : {false, true}) {
      ctx.server = mv::HighscoreServer{};
      if (with_server) serve({200, "OK", "{}"});
      const QString host = with_server ? "127.0.0.1" : QString();
      mv::ConsentDialog dlg(ctx, nullptr);
      auto* line = dlg.findChild<QLabel*>("consent_server");
      ASSERT_NE(line, nullptr) << lang;
      EXPECT_EQ(line->text(),
                with_server ? mv::tq("consent_server", {{"host", "127.0.0.1"}}) : mv::tq("consent_no_server"));
      for (QLabel* l : dlg.findChildren<QLabel*>()) {
        if (l == line) continue;
        const QString text = l->text();
        EXPECT_FALSE(text.contains('{')) << text.toStdString();
        EXPECT_FALSE(text.contains(mv::tq("hs_no_server_host"))) << text.toStdString();
        if (with_server) {
          EXPECT_FALSE(text.contains(host)) << text.toStdString();
        }
      }
      // The sentence that asks to take part is whole: it ends as it began, with no gap.
      bool intro = false;
      for (QLabel* l : dlg.findChildren<QLabel*>()) intro = intro || l->text() == mv::tq("consent_intro");
      EXPECT_TRUE(intro) << lang;
    }
  }
  mv::load_language("de");
}

TEST_F(HighscoreDialogTest, FanCountsInTheLists) {
  const std::pair<double, const char*> cases[] = {{2500, "2K"}, {999, "999"}, {1999, "1K"}, {1000, "1K"}, {0, "0"}};
  for (const auto& [fans, text] : cases) EXPECT_EQ(mv::short_fans(fans), QString(text)) << fans;
}

TEST_F(HighscoreDialogTest, GlobalListFromTheService) {
  serve({200, "OK", R"({"scores": [{"player_name": "Ana", "fans": 2500, "reputation": 88, "stage": 7},
                                   {"player_name": "<b>Bo</b>", "fans": 999, "stage": 2}]})"});
  mv::HighscoreDialog dlg(ctx);
  // The dialog opens at once and fills the list in when it arrives.
  ASSERT_TRUE(run_until([&] { return dlg.global_caption != nullptr || dlg.global_offline != nullptr; }));
  EXPECT_EQ(dlg.global_loading, nullptr);
  ASSERT_EQ(dlg.global_rows.size(), 2u);
  ASSERT_NE(dlg.global_caption, nullptr);
  EXPECT_EQ(dlg.global_caption->text(), QString::fromUtf8("GLOBALER HIGHSCORE (Top 10 – 127.0.0.1)"));
  QStringList first, second;
  for (QLabel* l : dlg.global_rows[0]->findChildren<QLabel*>()) first << l->text();
  for (QLabel* l : dlg.global_rows[1]->findChildren<QLabel*>()) {
    second << l->text();
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
  }
  EXPECT_TRUE(first.contains("2K"));
  EXPECT_TRUE(first.contains("INTERNATIONAL"));
  EXPECT_TRUE(first.contains("Ruf 88"));
  EXPECT_TRUE(second.contains("<b>Bo</b>"));
  EXPECT_TRUE(second.contains("999"));
  EXPECT_TRUE(second.contains("Ruf ?"));
}

TEST_F(HighscoreDialogTest, SlowServiceCountsAsOfflineAndAClosedDialogStopsItsFetch) {
  serve({200, "OK", "{}", /*silent=*/true});
  ctx.top_list_wait_ms = 150;
  {
    mv::HighscoreDialog dlg(ctx);
    EXPECT_NE(dlg.global_loading, nullptr);
    EXPECT_EQ(dlg.global_offline, nullptr);
    ASSERT_TRUE(run_until([&] { return dlg.global_offline != nullptr; }));
    EXPECT_TRUE(dlg.global_rows.empty());
    EXPECT_EQ(dlg.global_loading, nullptr);
  }
  // Closed while the service keeps silent: the fetch is cancelled with the dialog, well
  // before its own time limit, and calls nobody back.
  serve({200, "OK", "{}", /*silent=*/true});
  ctx.top_list_wait_ms = 60000;
  ctx.server.timeout_ms = 60000;
  {
    mv::HighscoreDialog dlg(ctx);
    ASSERT_TRUE(run_until([&] { return server_->requests().size() == 1; }));
    EXPECT_NE(dlg.global_loading, nullptr);
  }
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

TEST_F(HighscoreDialogTest, UploadWithConsentSendsTheBestLocalEntry) {
  ASSERT_TRUE(mv::save_highscore_consent(true));
  write_local_table(3);
  serve({200, "OK", R"({"message": "ok", "rank": 12})"});
  ctx.top_list_wait_ms = 0;
  mv::HighscoreDialog dlg(ctx);
  ASSERT_NE(dlg.upload_btn, nullptr);
  dlg.upload();
  EXPECT_FALSE(dlg.upload_btn->isEnabled());
  ASSERT_TRUE(run_until([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.back().first, QString("Platz #12 weltweit!"));
  EXPECT_TRUE(dlg.upload_status->text().contains("#12"));
  EXPECT_FALSE(dlg.upload_btn->isEnabled());
  std::vector<mvtest::RecordedRequest> posts;
  for (const auto& r : server_->requests())
    if (r.method == "POST") posts.push_back(r);
  ASSERT_EQ(posts.size(), 1u);
  const mv::Json body = mv::parse_json(posts[0].body, mv::Json::object());
  EXPECT_EQ(body.value("player_name", ""), "P0");
  EXPECT_EQ(body.value("fans", 0), 2500);
  EXPECT_EQ(body.value("reputation", 0), 42);
  EXPECT_EQ(body.value("weeks", 0), 52);
  EXPECT_NE(posts[0].head.find("MorvaneDyn/"), std::string::npos);
}

TEST_F(HighscoreDialogTest, ConsentCanBeWithdrawnFromTheDialog) {
  ASSERT_TRUE(mv::save_highscore_consent(true));
  mv::HighscoreDialog dlg(ctx);
  ASSERT_NE(dlg.withdraw_btn, nullptr);
  dlg.show();
  dlg.withdraw_btn->click();
  EXPECT_FALSE(mv::has_consent());
  EXPECT_FALSE(dlg.isVisible());
  mv::HighscoreDialog again(ctx);
  EXPECT_NE(again.consent_btn, nullptr);
  EXPECT_EQ(again.upload_btn, nullptr);
}

TEST_F(HighscoreDialogTest, FailedUploadOffersARetry) {
  ASSERT_TRUE(mv::save_highscore_consent(true));
  write_local_table(1);
  serve({500, "Internal Server Error", R"({"message": "Wartung"})"});
  ctx.top_list_wait_ms = 0;
  mv::HighscoreDialog dlg(ctx);
  dlg.upload();
  ASSERT_TRUE(run_until([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.back().first, mv::tq("upload_failed", {{"msg", "Wartung"}}));
  EXPECT_TRUE(dlg.upload_btn->isEnabled());
  EXPECT_EQ(dlg.upload_btn->text(), mv::tq("btn_retry"));
}

TEST_F(HighscoreDialogTest, NothingToUpload) {
  ASSERT_TRUE(mv::save_highscore_consent(true));
  mv::HighscoreDialog dlg(ctx);
  dlg.upload();
  EXPECT_EQ(dlg.upload_status->text(), mv::tq("no_scores_yet"));
  EXPECT_TRUE(dlg.upload_btn->isEnabled());
}

TEST_F(HighscoreDialogTest, ConsentRefusesWithinTheDialogAndStoresDecisions) {
  write_text(mv::home_config_path(), R"({"eula_accepted": true, "hide_catalog_hint": true})");
  {
    mv::ConsentDialog dlg(ctx, nullptr);
    dlg.show();
    dlg.name_edit->setText("Zoe");
    dlg.try_accept();  // box not ticked
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.error_lbl->isHidden());
    EXPECT_EQ(dlg.error_lbl->text(), mv::tq("setup_consent_error"));
    // The agreement's sentence wraps inside the dialog, and a click on it ticks the box.
    auto* sentence = dlg.findChild<QLabel*>("consent_box_text");
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->text(), mv::tq("consent_checkbox"));
    EXPECT_LE(sentence->geometry().right(), dlg.width());
    EXPECT_GT(sentence->height(), sentence->fontMetrics().height());  // more than one line
    QTest::mouseClick(sentence, Qt::LeftButton);
    EXPECT_TRUE(dlg.agree_box->isChecked());
    dlg.name_edit->setText("  Z ");
    dlg.try_accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.error_lbl->text(), mv::tq("name_too_short"));
    EXPECT_TRUE(messages.empty());  // refusals stay inside the dialog
    EXPECT_FALSE(mv::has_consent());

    dlg.name_edit->setText("Zoe");
    dlg.try_accept();
    EXPECT_FALSE(dlg.isVisible());
  }
  EXPECT_TRUE(mv::has_consent());
  mv::Json cfg = mv::read_json_file(mv::home_config_path());
  EXPECT_EQ(cfg["highscore_consent_date"], QDate::currentDate().toString("yyyy-MM-dd").toStdString());
  EXPECT_EQ(cfg["eula_accepted"], true);
  EXPECT_EQ(cfg["hide_catalog_hint"], true);
  ASSERT_FALSE(messages.empty());  // no game runs: the footer says so
  EXPECT_EQ(messages.back().first, mv::tq("no_active_game"));

  {
    mv::ConsentDialog dlg(ctx, nullptr);
    dlg.decline();
  }
  cfg = mv::read_json_file(mv::home_config_path());
  EXPECT_EQ(cfg["highscore_consent"], false);
  EXPECT_TRUE(cfg.contains("highscore_consent_date"));
  mv::HighscoreDialog again(ctx);
  EXPECT_NE(again.consent_btn, nullptr);
}

TEST_F(HighscoreDialogTest, ConsentWithARunningGameUploadsUnderTheChosenName) {
  serve({200, "OK", R"({"rank": 3})"});
  mv::SimOptions opt;
  opt.human_name = "Testa";
  opt.rivals = 0;
  auto gs = mv::new_sim_game(opt);
  ctx.gs = gs.get();
  mv::ConsentDialog dlg(ctx, nullptr);
  EXPECT_EQ(dlg.name_edit->text(), "Testa");
  dlg.name_edit->setText(" Nachtschicht ");
  dlg.agree_box->setChecked(true);
  dlg.try_accept();
  ASSERT_TRUE(run_until([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.back().first, QString("Score hochgeladen als 'Nachtschicht'! Platz #3 weltweit!"));
  EXPECT_EQ(gs->players.front()->name, "Testa");
  auto reqs = server_->requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_NE(reqs[0].head.find("MorvaneDyn-DJ-Simulator/"), std::string::npos);
}

TEST_F(HighscoreDialogTest, UnreadableConfigIsKeptAsideNotOverwritten) {
  write_text(mv::home_config_path(), "{ kaputt");
  EXPECT_TRUE(mv::save_highscore_consent(true));
  EXPECT_TRUE(mv::has_consent());
  std::string text;
  ASSERT_TRUE(mv::read_file(mv::home_config_path() + ".broken", text));
  EXPECT_EQ(text, "{ kaputt");
}

// An upload the player started goes on when its dialog closes, and its result reaches
// the footer; the window's uploads gone, a running upload is cancelled and reports
// nothing.
TEST_F(HighscoreDialogTest, UploadsOutliveTheirDialogsButNotTheWindow) {
  ASSERT_TRUE(mv::save_highscore_consent(true));
  write_local_table(1);
  serve(std::vector<mvtest::ScriptedResponse>{
      {200, "OK", R"({"rank": 5})"}, {200, "OK", R"({"rank": 6})"}, {200, "OK", "{}", /*silent=*/true}});
  ctx.top_list_wait_ms = 0;
  {
    mv::HighscoreDialog dlg(ctx);
    dlg.upload();
    EXPECT_EQ(uploads->pending(), 1u);
  }
  ASSERT_TRUE(run_until([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.back().first, QString("Platz #5 weltweit!"));

  // The consent upload, with the uploads of the window the context names.
  QWidget window;
  ctx.window = &window;
  ctx.uploads = nullptr;
  mv::SimOptions opt;
  opt.human_name = "Testa";
  opt.rivals = 0;
  auto gs = mv::new_sim_game(opt);
  ctx.gs = gs.get();
  {
    mv::ConsentDialog dlg(ctx, nullptr);
    dlg.name_edit->setText("Nachtschicht");
    dlg.agree_box->setChecked(true);
    dlg.try_accept();
  }
  mv::HighscoreUploads* of_window = mv::HighscoreUploads::of(&window);
  EXPECT_EQ(of_window->parent(), &window);
  ASSERT_TRUE(run_until([&] { return messages.size() == 2; }));
  EXPECT_EQ(messages.back().first, QString("Score hochgeladen als 'Nachtschicht'! Platz #6 weltweit!"));

  // The third request gets no answer; the window's uploads go while it waits.
  ctx.uploads = uploads.get();
  ctx.gs = nullptr;
  ctx.server.dialog_timeout_ms = 60000;
  mv::HighscoreDialog dlg(ctx);
  dlg.upload();
  ASSERT_TRUE(run_until([&] { return server_->requests().size() == 3; }));
  uploads.reset();  // cancels the upload and waits for its end
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_FALSE(dlg.upload_btn->isEnabled());
  EXPECT_EQ(dlg.upload_status->text(), mv::tq("connecting"));
}

}  // namespace
