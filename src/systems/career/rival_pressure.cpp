// Rivals getting in the human's way, and the short press articles of a week.
#include "systems/career/rival_pressure.h"

#include <algorithm>
#include <cstdlib>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/label/label_contract.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/music/release_events.h"

namespace mv {

// Thousands are cut, not rounded, so 999,999 gives "999K" and 1,000,000 gives "1.0M". A negative
// number fails both tests and comes out as plain digits, so callers pass the size of a gap and put
// its direction in the text.
std::string compact_number(int64_t n) {
  if (n >= 1'000'000) return fixed(static_cast<double>(n) / 1'000'000.0, 1) + "M";
  if (n >= 1'000) return std::to_string(n / 1'000) + "K";
  return std::to_string(n);
}

double rival_aggression(const Player& human, const Player& rival) {
  // A human lead of 2,000 fans adds 0.04 and gives 0.16; from 4,000 on the result stays at 0.20. A
  // human who is level or behind leaves it at 0.12, because the clamp drops negative leads.
  const double lead = static_cast<double>(sat_sub(human.total_fans(), rival.total_fans())) / 50'000.0;
  return 0.12 + std::clamp(lead, 0.0, 0.08);
}

namespace {

// Positions of the applications whose status is `status`.
std::vector<size_t> with_status(const std::vector<ResidentApplication>& list, const char* status) {
  // The result holds positions, not copies, so that the caller can change the chosen entry in
  // place. They hold only as long as the list is neither reordered nor resized.
  std::vector<size_t> out;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].status == status) out.push_back(i);
  return out;
}
std::vector<size_t> pending_demos(const std::vector<LabelDemo>& demos) {
  std::vector<size_t> out;
  for (size_t i = 0; i < demos.size(); ++i)
    if (demos[i].status == "pending") out.push_back(i);
  return out;
}

// Needs at least one offer, which _ai_compete checks before the call. The sort works on the
// human's own list, so the remaining offers stay ordered by falling fee afterwards; offers with
// equal fees keep their order, and the earlier one is taken.
void steal_booking(GameState& gs, Player& human, Player& rival, std::vector<RivalToast>& toasts) {
  auto& offers = human.booking_offers;
  std::stable_sort(offers.begin(), offers.end(),
                   [](const BookingOffer& a, const BookingOffer& b) { return a.fee > b.fee; });
  // This has to be a copy: the erase below destroys the list's element, while its city, fee, week
  // and accepted flag are still read afterwards.
  const BookingOffer stolen = offers.front();
  const std::string venue = offer_venue_name(stolen);
  offers.erase(offers.begin());
  // The loss of the gig costs 2 points of standing in the offer's city; an offer without a city is
  // charged to the home city constant.
  if (human.city_rep) human.city_rep->add(stolen.city_id.empty() ? std::string(HOME_CITY) : stolen.city_id, -2);
  TArgs args;
  std::string key;
  if (rng().chance(0.5)) {
    key = "news_ai_stolen";
    args = {{"ai", rival.name}, {"venue", venue}, {"fee", fmt_money(static_cast<double>(stolen.fee))}};
  } else {
    key = "news_ai_faster";
    args = {{"venue", venue}, {"ai", rival.name}};
  }
  gs.add_news(t(key, args), &rival, "bad", key, args);
  RivalToast toast{"🎤", t("toast_booking_stolen", {{"name", rival.name}}), "bad"};
  // Only an accepted offer fills summary_note and victim. An offer the human had not yet taken
  // leaves just the toast and the news line.
  if (stolen.accepted) {
    // A booked gig gone is more than a passing toast: the week's summary says which,
    // and that the set prepared for it went with it.
    const bool had_set = !get_set_for_booking(human, booking_key(stolen)).empty();
    toast.summary_note =
        t(had_set ? "wsum_gig_stolen_set" : "wsum_gig_stolen",
          {{"ai", rival.name}, {"venue", venue.empty() ? std::string("?") : venue}, {"week", stolen.week}});
    toast.victim = human.name;
  }
  toasts.push_back(std::move(toast));
}

// Turns one randomly chosen pending demo into a rejected one with a reason to show. Since its
// status is no longer "pending", a rival acting later in the same week cannot pick it again. The
// positions must come from the current label_demos list.
void spoil_demo(GameState& gs, Player& human, Player& rival, const std::vector<size_t>& pending,
                std::vector<RivalToast>& toasts) {
  LabelDemo& demo = human.label_demos[rng().choice(pending)];
  demo.status = "rejected";
  demo.rejection_reason = t("rival_label_stolen_reason");
  // The name in the label table wins over the one stored with the demo, and "?" stands in when
  // neither gives a name.
  std::string label = demo.label_name;
  if (const LabelRow* row = find_label(demo.label_id)) label = row->name;
  if (label.empty()) label = "?";
  TArgs args{{"ai", rival.name}, {"label", label}, {"human", human.name}};
  gs.add_news(t("news_rival_label_stolen", args), &rival, "bad", "news_rival_label_stolen", args);
  toasts.push_back({"📜", t("toast_rival_label_stolen", {{"ai", rival.name}, {"label", label}}), "bad"});
}

// Moves the answer back without touching the status, so the application stays pending and another
// rival can delay it further.
void delay_application(GameState& gs, Player& human, Player& rival, const std::vector<size_t>& pending,
                       std::vector<RivalToast>& toasts) {
  ResidentApplication& app = human.resident_applications[rng().choice(pending)];
  // Without a set answer week the delay counts from two weeks ahead: in week 10 that is 12, and
  // the draw of 2 to 4 makes it 14 to 16.
  const int64_t due = app.response_week.value_or(gs.current_week + 2);
  app.response_week = static_cast<int>(due + rng().randint(2, 4));
  std::string club = app.club_name;
  if (club.empty()) club = "?";
  TArgs args{{"ai", rival.name}, {"club", club}, {"human", human.name}};
  gs.add_news(t("news_rival_resident_block", args), &rival, "bad", "news_rival_resident_block", args);
  toasts.push_back({"📍", t("toast_rival_resident_block", {{"ai", rival.name}, {"club", club}}), "bad"});
}

// Releases at most one track per call: the first in list order that is unreleased and has a
// quality above 0.4. A quality of exactly 0.4 is passed over, and without a suitable track nothing
// happens, not even a news line.
void rival_release(GameState& gs, Player& human, Player& rival) {
  for (auto& track : rival.tracks) {
    if (!track || track->released || track->quality <= 0.4) continue;
    release_track(gs, rival, *track);
    // The gap is read after release_track, so the news line reflects whatever that call does to
    // the fan counts. A rival's lead is shortened, 1,500 to "1K", while a deficit is handed over
    // as the full number.
    const int64_t diff = sat_sub(rival.total_fans(), human.total_fans());
    const std::string diff_text = diff > 0 ? t("news_ai_fans_more", {{"n", compact_number(diff)}})
                                           : t("news_ai_fans_behind", {{"n", static_cast<long long>(-diff)}});
    TArgs args{{"ai", rival.name}, {"title", track->title}, {"diff", diff_text}};
    gs.add_news(t("news_ai_release", args), &rival, "neutral", "news_ai_release", args);
    return;
  }
}

// A rival leads by fans alone, but the human needs more fans and a higher reputation as well.
// Equal fan counts, or a human ahead in fans only, produce no line.
void standings(GameState& gs, Player& human, Player& rival) {
  const int64_t rival_fans = rival.total_fans();
  const int64_t human_fans = human.total_fans();
  if (rival_fans > human_fans) {
    TArgs args{{"ai", rival.name},
               {"fans", compact_number(rival_fans)},
               {"gap", compact_number(sat_sub(rival_fans, human_fans))}};
    gs.add_news(t("news_ai_leads", args), &rival, "bad", "news_ai_leads", args);
  } else if (human_fans > rival_fans && human.reputation > rival.reputation) {
    TArgs args{{"human", human.name}, {"ai", rival.name}, {"gap", compact_number(sat_sub(human_fans, rival_fans))}};
    gs.add_news(t("news_human_leads", args), &human, "good", "news_human_leads", args);
  }
}

}  // namespace

// Picks one human at random, passes the aggression gate once, and then lets each kind of
// interference decide for itself, so a single call can bring several or none. Only the first three
// add toasts; the others show up as news at most.
std::vector<RivalToast> _ai_compete(GameState& gs, Player& rival) {
  std::vector<RivalToast> toasts;
  std::vector<Player*> humans;
  for (auto& p : gs.players)
    if (p && p->is_human) humans.push_back(p.get());
  // This must come before the draw, which needs at least one human to choose from.
  if (humans.empty()) return toasts;
  Player& human = *rng().choice(humans);

  if (rng().random() > rival_aggression(human, rival)) return toasts;

  // The draw stands last in the condition, here and in the checks below, so no random number is
  // used up when there is nothing to act on. Swapping the operands would shift all later draws of
  // the same random sequence.
  if (!human.booking_offers.empty() && rng().chance(0.18)) steal_booking(gs, human, rival, toasts);

  const std::vector<size_t> demos = pending_demos(human.label_demos);
  // The rival may trail by less than 10 points: against a human at 50 it must be above 40.
  // Delaying an application asks for more, a reputation above 55 in the same case.
  if (!demos.empty() && rival.reputation > human.reputation - 10 && rng().chance(0.08))
    spoil_demo(gs, human, rival, demos, toasts);

  const std::vector<size_t> apps = with_status(human.resident_applications, "pending");
  if (!apps.empty() && rival.reputation > human.reputation + 5 && rng().chance(0.1))
    delay_application(gs, human, rival, apps, toasts);

  const int64_t rival_fans = rival.total_fans();
  // Compared as doubles because of the factor 1.5; a human with no fans is exceeded by a rival
  // with a single one. The effect is one point of standing in the human's home city, while the fan
  // counts stay as they are.
  if (static_cast<double>(rival_fans) > 1.5 * static_cast<double>(human.total_fans()) && rng().chance(0.07)) {
    if (human.city_rep) human.city_rep->add(human.home_city.value_or(HOME_CITY), -1);
    TArgs args{{"ai", rival.name}, {"human", human.name}, {"ai_fans", compact_number(rival_fans)}};
    gs.add_news(t("news_rival_fan_drain", args), &rival, "bad", "news_rival_fan_drain", args);
  }

  if (!rival.tracks.empty() && rng().chance(0.08)) rival_release(gs, human, rival);

  if (rng().chance(0.05)) standings(gs, human, rival);
  return toasts;
}

std::optional<PressArticle> _generate_press_article(GameState& gs, Player& player) {
  if (rng().random() > press_article_chance(player.reputation)) return std::nullopt;
  static const std::vector<std::string> cities = {"Berlin", "Hamburg", "Frankfurt", "Köln", "München"};
  const std::string city = rng().choice(cities);
  const std::string stage = player.get_stage_data().name;
  const std::string fans = group_digits(player.total_fans(), ',');
  // The texts are all built first and one is then drawn with equal weight: one in three for a
  // player without tracks, one in four as soon as there is a track.
  std::vector<std::string> candidates = {
      t("press_tmpl_1", {{"name", player.name}, {"city", city}, {"stage", stage}, {"fans", fans}}),
      t("press_tmpl_2", {{"name", player.name},
                         {"gigs", static_cast<long long>(player.gigs_played)},
                         {"tracks", static_cast<unsigned long long>(player.tracks.size())}}),
      t("press_tmpl_3", {{"name", player.name}, {"stage", stage}, {"fans", fans}, {"city", city}}),
  };
  if (!player.tracks.empty()) {
    // The upper bound is the last valid index, so the list must not be empty, which the enclosing
    // check ensures. An entry can be a null pointer, and its title then reads "?".
    const auto& track =
        player.tracks[static_cast<size_t>(rng().randint(0, static_cast<int64_t>(player.tracks.size()) - 1))];
    candidates.push_back(
        t("press_tmpl_4", {{"title", track ? track->title : std::string("?")}, {"name", player.name}}));
  }
  PressArticle article;
  article.text = rng().choice(candidates);
  article.type = "good";
  article.week = gs.current_week;
  return article;
}

}  // namespace mv
