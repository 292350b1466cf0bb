/*
 * Prepares what the mixtape page shows and edits the draft tracklist. The library is narrowed to
 * styles and record positions, add_to_mixtape grows the draft, and the analysis and the chance
 * both grade that draft with calc_mixtape_quality. Saved mixtapes and applications are turned into
 * cards and rows by mixtape_page_view. Apart from the draft handed to add_to_mixtape, the
 * functions change none of their arguments.
 */
#include "systems/career/residency/mixtape_view.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/career/residency/residency.h"
#include "systems/game_state.h"
#include "systems/gigs/set_planner.h"

namespace mv {

std::vector<std::string> mixtape_styles(const std::vector<LibraryEntry>& library) {
  // The set both removes duplicates and gives the ascending order.
  std::set<std::string> styles;
  for (const LibraryEntry& e : library) styles.insert(e.style.empty() ? std::string("Techno") : e.style);
  return {styles.begin(), styles.end()};
}

// The result holds positions and not copies, so it is valid just as long as the library keeps its
// order and size; build it again after a change to the library or the draft.
std::vector<size_t> mixtape_collection(const std::vector<LibraryEntry>& library, const std::vector<LibraryEntry>& draft,
                                       const std::string& style) {
  std::vector<size_t> out;
  for (size_t i = 0; i < library.size(); ++i) {
    const LibraryEntry& e = library[i];
    if (!style.empty() && e.style != style) continue;
    if (std::any_of(draft.begin(), draft.end(), [&](const LibraryEntry& d) { return same_record(d, e); })) continue;
    out.push_back(i);
  }
  const auto tempo = [&](size_t i) { return library[i].bpm.value_or(0.0); };
  // The sort is stable so that records of equal tempo, including those without one, do not swap
  // places between two builds of the list.
  std::stable_sort(out.begin(), out.end(), [&](size_t a, size_t b) { return tempo(a) < tempo(b); });
  return out;
}

// The size is checked first, so a record already in a full draft is answered with Full and not
// AlreadyIn. The draft changes in the Added case alone.
DraftEdit add_to_mixtape(std::vector<LibraryEntry>& draft, const LibraryEntry& record) {
  if (draft.size() >= MIXTAPE_DRAFT_MAX) return DraftEdit::Full;
  if (std::any_of(draft.begin(), draft.end(), [&](const LibraryEntry& d) { return same_record(d, record); }))
    return DraftEdit::AlreadyIn;
  draft.push_back(record);
  return DraftEdit::Added;
}

std::optional<Tone> mixtape_grade_tone(const std::string& grade) {
  if (grade == "S") return std::nullopt;
  if (grade == "A") return Tone::Green;
  if (grade == "B") return Tone::Cyan;
  if (grade == "C") return Tone::Yellow;
  if (grade == "D") return Tone::Orange;
  if (grade == "F") return Tone::Red;
  return Tone::White;
}

std::string mixtape_energy_bar(const std::optional<double>& energy) {
  // Converting a NaN or an infinity to int is undefined, so such a value counts as 0 before the
  // cast. An energy of 0.65 gives 3.25 and fills three blocks.
  const double e = energy && std::isfinite(*energy) ? *energy : 0.0;
  const int full = std::clamp(static_cast<int>(e * 5), 0, 5);
  std::string bar;
  for (int i = 0; i < 5; ++i) bar += i < full ? "▓" : "░";
  return bar;
}

// The limits are exclusive: exactly 0.7 is still Yellow and exactly 0.4 is Gray3.
Tone mixtape_energy_tone(const std::optional<double>& energy) {
  const double e = energy.value_or(0.0);
  return e > 0.7 ? Tone::Green : e > 0.4 ? Tone::Yellow : Tone::Gray3;
}

// Score, grade and tone are taken over even when the grading reports an error; the details line is
// left out then, and also when the result carries no details.
MixtapeAnalysis mixtape_analysis(const std::vector<LibraryEntry>& draft, const std::string& club_id) {
  const MixtapeResult r = calc_mixtape_quality(draft, club_id);
  MixtapeAnalysis a;
  a.score = r.score;
  a.grade = r.grade;
  a.tone = mixtape_grade_tone(r.grade);
  if (!r.error && !r.details.empty())
    a.details = t("mixtape_details", {{"bpm", fmt_decimal(r.avg_bpm, 1)},
                                      {"energy", fmt_percent(r.avg_energy)},
                                      {"style", r.dominant_style.empty() ? std::string("?") : r.dominant_style}});
  return a;
}

std::optional<MixtapeChance> mixtape_chance(const Player& player, const ResidentClub* club,
                                            const std::vector<LibraryEntry>& draft) {
  // The club pointer may be null, and this check must stay ahead of its use below.
  if (!club || draft.empty()) return std::nullopt;
  MixtapeChance c;
  // The draft is graded for this club's own key, so the same draft can give another chance at
  // another club.
  c.pct = calc_resident_chance(player, *club, calc_mixtape_quality(draft, club->key()));
  // A chance of exactly 60 is Yellow and one of exactly 35 is Red.
  c.tone = c.pct > 60 ? Tone::Green : c.pct > 35 ? Tone::Yellow : Tone::Red;
  return c;
}

std::string mixtape_club_line(const std::string& club_id) {
  const ClubProfile& p = get_club_profile(club_id);
  std::string styles;
  // The separator goes in front of the second style, so one style stands without a comma and an
  // empty list gives an empty text.
  for (size_t i = 0; i < p.preferred.size() && i < 2; ++i) styles += (i ? ", " : "") + p.preferred[i];
  return t("mixtape_club_line", {{"min", p.bpm_min}, {"max", p.bpm_max}, {"styles", styles}});
}

ApplicationStatusLook application_status_look(const std::string& status) {
  // The table keeps text keys and not translated texts, since it is built once while the
  // translation is looked up on each call.
  static const struct {
    const char* status;
    const char* key;
    Tone tone;
  } rows[] = {
      {"pending", "mix_status_pending", Tone::Yellow},   {"invited", "mix_status_invited", Tone::Cyan},
      {"accepted", "mix_status_accepted", Tone::Green},  {"rejected", "mix_status_rejected", Tone::Red},
      {"probeset", "mix_status_probeset", Tone::Orange}, {"negotiating", "mix_status_negotiating", Tone::Gray3},
      {"open", "mix_status_open", Tone::Gray3},
  };
  for (const auto& r : rows)
    if (status == r.status) return {t(r.key), r.tone};
  // A status without a row is shown as its raw text instead of being hidden.
  return {status, Tone::Gray3};
}

bool mixtape_in_active_application(const Player& player, size_t index) {
  if (index >= player.mixtapes.size()) return false;
  const SavedMixtape& m = player.mixtapes[index];
  for (const ResidentApplication& a : player.resident_applications) {
    if (!a.mixtape || (a.status != "pending" && a.status != "open")) continue;
    // Names are compared when both ids are empty. If one side has an id and the other has none,
    // the ids differ and the mixtape does not match, even under the same name.
    const bool same = m.id.empty() && a.mixtape->id.empty() ? a.mixtape->name == m.name : a.mixtape->id == m.id;
    if (same) return true;
  }
  return false;
}

MixtapePageView mixtape_page_view(const GameState&, const Player& player) {
  MixtapePageView v;
  v.styles = mixtape_styles(player.music_library);
  for (size_t i = 0; i < player.mixtapes.size(); ++i) {
    const SavedMixtape& m = player.mixtapes[i];
    MixtapeCardView c;
    // The place in player.mixtapes, the same index mixtape_in_active_application takes; it no
    // longer fits once that list is reordered or shortened.
    c.index = i;
    c.name = m.name;
    c.grade_line = t("mixtape_grade_score", {{"grade", m.quality.grade}, {"score", m.quality.score}});
    c.tone = mixtape_grade_tone(m.quality.grade);
    c.info = t("mixtape_card_info",
               {{"n", static_cast<int64_t>(m.tracklist.size())}, {"bpm", fmt_tempo(m.quality.avg_bpm)}});
    v.saved.push_back(std::move(c));
  }
  for (const ResidentApplication& a : player.resident_applications) {
    // Both conditions are needed: an application that is "open" but already carries a mixtape
    // belongs to the sent rows.
    if (a.status == "open" && !a.mixtape)
      v.open.push_back({a.club_id, a.club_name});
    else
      v.sent.push_back({a.club_id, a.club_name, application_status_look(a.status)});
  }
  return v;
}

}  // namespace mv
