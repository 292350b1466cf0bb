// Every page of the late-career game, opened through the window in both languages,
// shows each fan count, reputation, money figure and quality as its one source in
// the core gives it: the top bar beside the page, the profile's card and segments,
// the dashboard's figures and skill bars, the rivals' and the score's cards, the
// network's count, the finance page's balance, the shop's status strip and the
// production page's quality estimate and skill; and the finance preview dialog of
// the same week.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextDocument>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/shell/topbar.h"
#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "dialogs/finance_preview_dialog.h"
#include "late_career.h"
#include "pages/page_builders.h"
#include "pages/page_table.h"
#include "shell_support.h"
#include "systems/economy/track_income.h"
#include "systems/gigs/calendar.h"
#include "systems/music/studio.h"
#include "systems/week/finance_preview.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/qstr.h"

namespace {

// The texts a widget shows, itself included: labels (rich text as plain), buttons and
// the texts painted widgets list.
QStringList shown_texts(QWidget* w) {
  QStringList out;
  const auto add = [&](const QString& s) {
    for (const QString& line : s.split('\n'))
      if (!line.trimmed().isEmpty()) out << line.trimmed();
  };
  if (const auto* painted = dynamic_cast<const mv::kit::TextSource*>(w))
    for (const QString& s : painted->texts()) add(s);
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
      QTextDocument doc;
      doc.setHtml(l->text());
      add(doc.toPlainText());
    } else {
      add(l->text());
    }
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    add(b->text());
  }
  return out;
}

QStringList all_texts(QWidget* root) {
  QStringList out = shown_texts(root);
  for (QWidget* w : root->findChildren<QWidget*>()) out << shown_texts(w);
  return out;
}

// A language value as a whole-text pattern whose placeholder `name` is captured;
// every other placeholder, plural forms ("{n|Fan|Fans}") included, stands for any
// text, runs of blanks for any blanks.
QRegularExpression capture_pattern(const std::string& value, const std::string& name) {
  static const QRegularExpression holder(QStringLiteral("\\{[A-Za-z_0-9]+(\\|[^{}]*)?\\}"));
  const QString v = mv::qs(value);
  QString rx;
  qsizetype at = 0;
  for (auto it = holder.globalMatch(v); it.hasNext();) {
    const auto m = it.next();
    rx += QRegularExpression::escape(v.mid(at, m.capturedStart() - at));
    rx += m.captured(0) == mv::qs("{" + name + "}") ? QStringLiteral("(.+?)") : QStringLiteral("[\\s\\S]*?");
    at = m.capturedEnd();
  }
  rx += QRegularExpression::escape(v.mid(at));
  static const QRegularExpression blanks(QStringLiteral("(\\\\ )+"));
  rx.replace(blanks, QStringLiteral("\\s+"));
  // Icons before a text are no part of it.
  return QRegularExpression(QStringLiteral("^[^A-Za-zÄÖÜäöüß0-9(]*") + rx + QStringLiteral("$"));
}

// The text right after `caption` in a painted widget's list ("" when there is none).
QString after(const QStringList& texts, const QString& caption) {
  for (qsizetype i = 0; i + 1 < texts.size(); ++i)
    if (texts[i] == caption || texts[i].endsWith(" " + caption)) return texts[i + 1];
  return {};
}

class FiguresAgree : public mvtest::ShellTest {};

TEST_F(FiguresAgree, EveryPageOfTheLateCareerShowsTheCoresFigures) {
  mv::load_language("de");
  mv::MorvaneApp w;
  w.retranslate_shell();
  w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1));
  w.set_bars_visible(true);
  w.tutorial().active = false;
  w.resize(1280, 800);
  w.show();

  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  // Figures where rounding and cutting part ways: a reputation of x.6, money with cents.
  p.reputation = std::floor(p.reputation) + 0.6;
  p.money = std::floor(p.money) + 0.2;
  // A skill of x.6: cut, it would read one less than rounded.
  p.skill_production = std::min(std::floor(p.skill_production), 98.0) + 0.6;
  for (auto& pl : gs.players)
    if (pl && !pl->is_human) {
      pl->reputation = std::floor(pl->reputation) + 0.6;
      pl->money = std::floor(pl->money) + 0.2;
    }

  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    w.retranslate_shell();
    w.update_topbar();
    const std::map<std::string, std::string> values = mv::_load_file(lang);
    const auto value = [&](const std::string& key) {
      const auto it = values.find(key);
      return it == values.end() ? std::string() : it->second;
    };

    // The figures of the human, each as its source gives it, by the key and the
    // placeholder that shows it.
    const auto gear = mv::get_equipment_catalog();
    const mv::EquipmentRow* dj = mv::find_row(gear, p.dj_equipment);
    struct Shown {
      const char* page;
      const char* key;
      const char* holder;
      std::string expected;
      int seen = 0;
    };
    std::vector<Shown> figures = {
        {"profil", "profil_fans", "fans", mv::fmt_fans(p.total_fans())},
        {"profil", "profil_rep", "rep", mv::fmt_reputation(p.reputation)},
        {"profil", "profil_earned", "amount", mv::fmt_money(p.total_earned)},
        {"profil", "fanbase_total_label", "total", mv::fmt_fans(p.total_fans())},
        {"netzwerk", "nw_contacts_count", "rep", mv::fmt_reputation(p.reputation)},
        {"shop", "shop_status_dj", "q", mv::fmt_percent(dj ? dj->quality : 0.0)},
        {"shop", "shop_status_dj_quality", "q", mv::fmt_percent(p.dj_quality())},
        {"shop", "shop_status_prod", "q", mv::fmt_percent(p.prod_quality())},
        {"produktion", "prod_hours_lbl", "q", mv::fmt_quality_range(mv::session_quality_range(gs, p))},
        {"produktion", "prod_software_lbl", "skill", mv::fmt_skill(p.skill_production)},
    };
    std::vector<QRegularExpression> patterns;
    for (const Shown& f : figures) patterns.push_back(capture_pattern(value(f.key), f.holder));

    std::set<std::string> checked_cards;
    for (const mv::PageRow& row : mv::page_table()) {
      if (!mv::page_builder(row.id)) continue;
      const std::string page = row.id;
      w.switch_tab(page, true);
      run_for(20);
      QWidget* shown = w.stack()->currentWidget();
      ASSERT_NE(shown, nullptr) << page;
      const std::string where = std::string(lang) + " " + page;

      // The top bar beside every page.
      const QStringList bar = all_texts(w.topbar());
      EXPECT_TRUE(bar.contains(mv::qs(mv::topbar_fans_text(p.total_fans())))) << where;
      EXPECT_TRUE(bar.contains(mv::qs(mv::topbar_rep_text(p.reputation)))) << where;
      EXPECT_TRUE(bar.contains(mv::qs(mv::fmt_money(p.money)))) << where;

      const QStringList texts = all_texts(shown);
      for (size_t i = 0; i < figures.size(); ++i) {
        if (page != figures[i].page) continue;
        for (const QString& text : texts)
          if (const auto m = patterns[i].match(text); m.hasMatch()) {
            ++figures[i].seen;
            EXPECT_EQ(mv::ss(m.captured(1)), figures[i].expected) << where << ": " << mv::ss(text);
          }
      }

      // The dashboard's figures: each value after its caption.
      for (QWidget* list : shown->findChildren<QWidget*>("dash_figures")) {
        const QStringList pairs = shown_texts(list);
        EXPECT_EQ(mv::ss(after(pairs, mv::tq("dash_money"))), mv::fmt_money(p.money)) << where;
        EXPECT_EQ(mv::ss(after(pairs, mv::tq("dash_fans"))), mv::fmt_fans(p.total_fans())) << where;
        EXPECT_EQ(mv::ss(after(pairs, mv::tq("dash_rep"))), mv::fmt_reputation(p.reputation) + "/100") << where;
        checked_cards.insert("dashboard");
      }
      // The dashboard's skill bars: each skill's value after its name.
      for (mv::SkillBar* bar : shown->findChildren<mv::SkillBar*>()) {
        const QStringList t = bar->texts();
        if (t.value(0) != mv::tq("skill_production")) continue;
        EXPECT_EQ(mv::ss(t.value(1)), mv::fmt_skill(p.skill_production)) << where;
        checked_cards.insert("skills");
      }
      // A rival's card: fans, reputation and money after their captions.
      for (QWidget* card : shown->findChildren<QWidget*>("rival_card")) {
        const mv::Player* rival = gs.find_player(mv::ss(card->property("rival").toString()));
        ASSERT_NE(rival, nullptr) << where;
        const QStringList t = shown_texts(card);
        EXPECT_EQ(mv::ss(after(t, mv::tq("rivals_fans_lbl"))), mv::fmt_fans(rival->total_fans())) << where;
        EXPECT_EQ(mv::ss(after(t, mv::tq("rivals_rep_lbl"))), mv::fmt_reputation(rival->reputation)) << where;
        EXPECT_EQ(mv::ss(after(t, mv::tq("rivals_money_lbl"))), mv::fmt_money(rival->money)) << where;
        checked_cards.insert("rivals");
      }
      // A player's card on the score page.
      for (QWidget* card : shown->findChildren<QWidget*>("score_card")) {
        const mv::Player* pl = gs.find_player(mv::ss(card->property("player_name").toString()));
        ASSERT_NE(pl, nullptr) << where;
        const QStringList t = shown_texts(card);
        EXPECT_TRUE(t.contains(mv::qs("👥 " + mv::fmt_fans(pl->total_fans())))) << where << " " << pl->name;
        EXPECT_TRUE(t.contains(mv::qs("⭐ " + mv::fmt_reputation(pl->reputation)))) << where << " " << pl->name;
        EXPECT_TRUE(t.contains(mv::qs("💶 " + mv::fmt_money(pl->money)))) << where << " " << pl->name;
        checked_cards.insert("score");
      }
      // The finance page's balance and earnings.
      for (QWidget* money : shown->findChildren<QWidget*>("finanzen_money")) {
        EXPECT_TRUE(shown_texts(money).contains(mv::qs(mv::fmt_money(p.money)))) << where;
        checked_cards.insert("finance");
      }
      for (QWidget* earned : shown->findChildren<QWidget*>("finanzen_earned"))
        EXPECT_TRUE(shown_texts(earned).contains(mv::qs(mv::fmt_money(p.total_earned)))) << where;
    }
    for (const Shown& f : figures) EXPECT_GT(f.seen, 0) << lang << ": no page showed " << f.key;
    for (const char* card : {"dashboard", "skills", "rivals", "score", "finance"})
      EXPECT_TRUE(checked_cards.count(card)) << lang << ": no " << card << " figures seen";

    // The finance preview of the same week: the money now, and the streaming line an
    // expectation by the step's own rule.
    {
      const mv::FinancePreview preview = mv::build_finance_preview(gs, p);
      mv::FinancePreviewDialog dialog(preview, &w);
      const QStringList texts = all_texts(&dialog);
      EXPECT_TRUE(texts.join('\n').contains(mv::qs(mv::fmt_money(p.money)))) << lang;
      const double streaming = mv::expected_track_income(gs, p);
      if (streaming > 0) {
        bool listed = false;
        for (const mv::PreviewLine& l : preview.income)
          if (l.description == mv::t("preview_streaming_expected")) listed = l.amount == streaming;
        EXPECT_TRUE(listed) << lang;
      }
    }
  }
  mv::load_language("de");
}

}  // namespace
