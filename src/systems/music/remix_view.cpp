/*
 * Turns the player's commissions into texts and numbers ready for display, without changing the
 * game state. The page view gathers a card for each open offer, the latest finished remixes and,
 * if there is one, the active commission. Whether a button is allowed comes from the same can_
 * checks the actions run, so the page and the actions agree.
 */
#include "systems/music/remix_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/remix_offer.h"
#include "systems/game_state.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"

namespace mv {

namespace {

// The share is stored in whole percent, but the formatter is given a fraction: 15 becomes 0.15.
std::string share_of(const RemixOffer& o) { return fmt_percent(o.streaming_pct / 100.0); }

RemixOfferCard offer_card(const GameState& gs, const Player& p, const RemixOffer& o) {
  RemixOfferCard c;
  c.id = o.id;
  c.artist = o.artist;
  c.track_line = "\"" + o.track_name + "\"  " + o.style + "  " + fmt_tempo(o.orig_bpm) + " BPM";
  c.fee = fmt_money(static_cast<double>(o.fee));
  c.share = "+" + share_of(o);
  // Deadline 15 in week 12 leaves 3; once the deadline has passed the number turns negative.
  c.weeks_left = o.deadline - gs.current_week;
  c.urgent = c.weeks_left <= REMIX_URGENT_WEEKS;
  c.deadline = t("remix_deadline_short", {{"week", o.deadline}, {"left", c.weeks_left}});
  c.can_accept = can_accept_remix(gs, p, o.id);
  c.can_decline = can_decline_remix(gs, p, o.id);
  return c;
}

}  // namespace

RemixPageView remix_page_view(const GameState& gs, const Player& p) {
  RemixPageView v;
  v.done_count = static_cast<int>(p.completed_remixes.size());
  for (const RemixOffer* o : open_remix_offers(p)) v.offers.push_back(offer_card(gs, p, *o));
  // Shows only the tail of the list. Taking the smaller count first keeps the unsigned subtraction
  // from wrapping when fewer remixes are finished than fit.
  const size_t from = p.completed_remixes.size() - std::min(p.completed_remixes.size(), REMIX_SHOWN_DONE);
  for (size_t i = from; i < p.completed_remixes.size(); ++i) {
    const RemixOffer& r = p.completed_remixes[i];
    v.done.push_back({r.artist, r.grade.value_or("?"), remix_streams_text(r.streams_earned)});
  }
  if (const RemixOffer* a = get_active_remix(p)) {
    RemixActiveView av;
    av.header = t("remix_active_header", {{"artist", a->artist}, {"track", a->track_name}});
    av.detail = t("remix_active_detail", {{"style", a->style},
                                          {"bpm", fmt_tempo(a->orig_bpm)},
                                          {"fee", fmt_money(static_cast<double>(a->fee))},
                                          {"pct", share_of(*a)},
                                          {"week", a->deadline},
                                          {"left", a->deadline - gs.current_week}});
    av.bpm = a->orig_bpm;
    av.bpm_button = t("remix_bpm_orig", {{"bpm", fmt_tempo(a->orig_bpm)}});
    v.active = std::move(av);
  }
  v.can_submit = can_submit_remix(gs, p);
  return v;
}

std::string remix_streams_text(int64_t streams) {
  // Up to 500 streams the text is empty, 750 gives "750▶", and thousands are cut rather than
  // rounded: 1999 gives "1k▶".
  if (streams <= 500) return {};
  if (streams >= 1000) return std::to_string(streams / 1000) + "k▶";
  return std::to_string(streams) + "▶";
}

std::optional<Tone> remix_grade_tone(const std::string& grade) {
  // S has no tone of its own, so the caller must handle the empty result; an unknown grade such as
  // "?" gets White.
  if (grade == "S") return std::nullopt;
  if (grade == "A") return Tone::Green;
  if (grade == "B") return Tone::Cyan;
  if (grade == "C") return Tone::Yellow;
  if (grade == "D") return Tone::Red;
  return Tone::White;
}

}  // namespace mv
