#include "systems/career/press_view.h"

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"

namespace mv {

const std::vector<std::string>& PROFILE_PRESS_SOURCES() {
  static const std::vector<std::string> sources = {"TECHNO WEEKLY", "SCENE REPORT", "CLUBCULTURE", "UNDERGROUND MAG",
                                                   "RAVEMAG"};
  return sources;
}

std::vector<ProfilePressArticle> profile_press_articles(const GameState& gs, const Player& p) {
  const int64_t fans = p.total_fans();
  // Seeded from what the articles are about: the same fans in the same week give the
  // same sources, and the game's own generator stays untouched.
  LocalRng gen(static_cast<uint64_t>(sat_add(fans, gs.current_week)));
  const std::vector<std::string>& sources = PROFILE_PRESS_SOURCES();
  std::vector<ProfilePressArticle> out;
  auto add = [&](std::string headline, std::string text) {
    const auto pick = static_cast<size_t>(gen.randint(0, static_cast<int64_t>(sources.size()) - 1));
    out.push_back(ProfilePressArticle{std::move(headline), std::move(text), sources[pick], gs.current_week});
  };
  const std::string fans_text = group_digits(fans, ',');
  const std::string rep_text = fmt_reputation(p.reputation);

  if (fans >= 500 && p.stage >= 1)
    add(t("press_art_local_headline", {{"name", p.name}}),
        t("press_art_local_text", {{"name", p.name}, {"fans", fans_text}}));
  if (p.gigs_played >= 10)
    add(t("press_art_gigs_headline", {{"name", p.name}}),
        t("press_art_gigs_text", {{"name", p.name}, {"gigs", p.gigs_played}, {"rep", rep_text}}));
  const Track* last_release = nullptr;
  for (const auto& track : p.tracks)
    if (track && track->released) last_release = track.get();
  if (last_release)
    add(t("press_art_release_headline", {{"title", last_release->title}, {"name", p.name}}),
        t("press_art_release_text", {{"name", p.name}, {"quality", fmt_percent(last_release->quality)}}));
  if (p.stage >= 3)
    add(t("press_art_intl_headline", {{"name", p.name}}),
        t("press_art_intl_text", {{"fans", fans_text}, {"rep", rep_text}, {"name", p.name}}));

  if (out.size() > PROFILE_PRESS_MAX) out.resize(PROFILE_PRESS_MAX);
  return out;
}

namespace {

// A value of a news entry's saved parameters as a placeholder's value.
TVal param_value(const Json& v) {
  if (v.is_string()) return TVal(v.get<std::string>());
  if (v.is_number_integer()) return TVal(v.get<int64_t>());
  if (v.is_number()) return TVal(v.get<double>());
  if (v.is_null()) return TVal("");
  return TVal(v.dump());
}

}  // namespace

PressNewsLine press_news_line(const NewsEntry& e) {
  PressNewsLine line;
  if (!e.text_key.empty()) {
    TArgs values;
    if (e.text_params.is_object())
      for (const auto& [k, v] : e.text_params.items()) values.emplace_back(k, param_value(v));
    // A key this version no longer knows keeps the text written when the news came.
    line.text = t(e.text_key) == e.text_key ? e.text : t(e.text_key, values);
    if (e.player) {
      // A text that opens with the player's name already gets only the week in front,
      // not the name a second time.
      const bool named = line.text.compare(0, e.player->size(), *e.player) == 0;
      line.text = (e.week_str.empty() ? "W" + std::to_string(e.week) : e.week_str) + " " +
                  (named ? std::string() : *e.player + " ") + line.text;
    }
  } else {
    line.text = e.text;
  }
  line.tone = e.type == "good" ? Tone::Green : e.type == "bad" ? Tone::Red : Tone::Gray3;
  if (e.week > 0) line.week = "W" + std::to_string(e.week);
  return line;
}

std::vector<PressNewsLine> press_news_lines(const GameState& gs, size_t limit) {
  std::vector<PressNewsLine> out;
  for (auto it = gs.news_feed.rbegin(); it != gs.news_feed.rend() && out.size() < limit; ++it)
    out.push_back(press_news_line(*it));
  return out;
}

}  // namespace mv
