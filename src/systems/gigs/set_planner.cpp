/*
 * Works out what the set planner shows and how a draft set changes, without touching the stored
 * sets. planner_bookings turns accepted offers and residency contracts into entries whose ids are
 * the keys sets are stored under. The venue profile then drives both the expectation line and
 * matches_profile, which count_fitting and library_candidates share, so the count and the order of
 * the offered records agree. same_record decides identity for hiding records already in the set
 * and for refusing duplicates. The draft set belongs to the caller and is edited in place.
 */
#include "systems/gigs/set_planner.h"

#include <algorithm>

#include "base/lang.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "systems/common/career_reads.h"

namespace mv {

std::vector<PlannerBooking> planner_bookings(const Player& player) {
  std::vector<PlannerBooking> out;
  for (const BookingOffer& o : player.booking_offers) {
    if (!o.accepted) continue;
    PlannerBooking b;
    b.id = booking_key(o);  // the key the gig and its mini-game read the set from
    const std::string shown = offer_venue_name(o);
    const std::string name = shown.empty() ? std::string("?") : shown;
    const std::string week = o.week > 0 ? std::to_string(o.week) : std::string("?");
    b.label = "GIG: " + name + " (W" + week + ")";
    // A missing venue id becomes the key of the profile table's catch-all row, so a profile can
    // still be looked up for the entry.
    b.venue_id = o.venue_id.empty() ? std::string("_default") : o.venue_id;
    b.venue_name = shown;
    out.push_back(std::move(b));
  }
  for (const ResidentContract& c : get_resident_contracts(player)) {
    PlannerBooking b;
    b.id = resident_set_key(c.club_id.empty() ? std::string("?") : c.club_id);
    b.label = "RESIDENT: " + c.club_name;
    b.venue_id = c.club_id.empty() ? std::string("_default") : c.club_id;
    b.venue_name = c.club_name;
    out.push_back(std::move(b));
  }
  return out;
}

RecordFigures record_figures(const LibraryEntry& t) { return {tempo_text(t.bpm), percent(t.hype.value_or(0.0))}; }

std::string track_style(const LibraryEntry& t) {
  if (!t.style.empty()) return t.style;
  return t.genre;
}

// Containment is tested both ways: "Techno" fits a profile naming "Detroit Techno", and "Detroit
// Techno" fits one naming "Techno".
bool matches_profile(const LibraryEntry& track, const VenueProfile& profile) {
  if (profile.styles.empty()) return true;
  const std::string style = to_lower(track_style(track));
  if (style.empty()) return true;
  for (const std::string& s : profile.styles) {
    const std::string want = to_lower(s);
    // An empty text is found in every string, so a blank profile entry would otherwise match every
    // record.
    if (want.empty()) continue;
    if (style.find(want) != std::string::npos || want.find(style) != std::string::npos) return true;
  }
  return false;
}

std::string expectation_text(const VenueProfile& profile) {
  std::string styles;
  for (size_t i = 0; i < profile.styles.size() && i < 3; ++i) styles += (i ? " / " : "") + profile.styles[i];
  if (styles.empty()) styles = t("set_any_style");
  return t("set_expected", {{"styles", styles}, {"lo", profile.bpm_lo}, {"hi", profile.bpm_hi}});
}

size_t count_fitting(const std::vector<LibraryEntry>& library, const VenueProfile& profile) {
  return static_cast<size_t>(std::count_if(library.begin(), library.end(),
                                           [&](const LibraryEntry& e) { return matches_profile(e, profile); }));
}

bool same_record(const LibraryEntry& a, const LibraryEntry& b) {
  // As soon as one side has an id, only ids count: a record with an id never equals one without,
  // even when title and artist agree.
  if (!a.id.empty() || !b.id.empty()) return a.id == b.id;
  return a.title == b.title && a.artist == b.artist;
}

namespace {
// Only the text is lowered here; the caller must pass the needle in lower case already, as
// library_candidates does once before its loop.
bool contains_ci(const std::string& text, const std::string& lower_needle) {
  return to_lower(text).find(lower_needle) != std::string::npos;
}
}  // namespace

std::vector<size_t> library_candidates(const Player& player, const std::vector<LibraryEntry>& set,
                                       const std::string& search, const std::string& style_filter,
                                       const VenueProfile& profile) {
  const std::string needle = to_lower(trim(search));
  const std::string filter = to_lower(style_filter);
  struct Row {
    // Position in player.music_library; it holds only as long as the library isn't reordered or
    // shortened.
    size_t at;
    bool match;
    double hype;
  };
  std::vector<Row> rows;
  const auto& lib = player.music_library;
  for (size_t i = 0; i < lib.size(); ++i) {
    const LibraryEntry& e = lib[i];
    if (std::any_of(set.begin(), set.end(), [&](const LibraryEntry& s) { return same_record(s, e); })) continue;
    if (!needle.empty() && !contains_ci(e.title, needle) && !contains_ci(e.artist, needle) &&
        !contains_ci(track_style(e), needle))
      continue;
    if (!filter.empty() && !contains_ci(e.style, filter) && !contains_ci(e.genre, filter)) continue;
    rows.push_back({i, matches_profile(e, profile), e.hype.value_or(0.0)});
  }
  // A matching record with hype 0.2 comes before a non-matching one with 0.9. The sort must be
  // stable, since equal rows are to stay in library order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.match != b.match) return a.match;
    return a.hype > b.hype;
  });
  std::vector<size_t> out;
  out.reserve(rows.size());
  for (const Row& r : rows) out.push_back(r.at);
  return out;
}

SetEdit add_to_set(std::vector<LibraryEntry>& set, const LibraryEntry& track) {
  // Fullness is checked first, so a duplicate offered to a set of 12 is reported as Full, not
  // AlreadyIn.
  if (set.size() >= SET_MAX_TRACKS) return SetEdit::Full;
  for (const LibraryEntry& s : set)
    if (same_record(s, track)) return SetEdit::AlreadyIn;
  set.push_back(track);
  return SetEdit::Added;
}

SetEdit remove_from_set(std::vector<LibraryEntry>& set, size_t index) {
  // The check has to come before the erase, because erasing at or past the end is undefined.
  if (index >= set.size()) return SetEdit::NotIn;
  set.erase(set.begin() + static_cast<std::ptrdiff_t>(index));
  return SetEdit::Removed;
}

const std::vector<std::string>& set_style_filters() {
  static const std::vector<std::string> styles = {"Techno", "House", "Minimal", "Industrial", "Melodic"};
  return styles;
}

std::string next_style_filter(const std::string& current, const std::string& clicked) {
  if (clicked.empty() || clicked == current) return "";
  return clicked;
}

}  // namespace mv
