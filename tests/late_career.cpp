#include "late_career.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/career/network.h"
#include "systems/career/network_actions.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skills.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"
#include "systems/music/charts.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"
#include "systems/music/studio.h"
#include "systems/music/studio_actions.h"
#include "systems/week/plan_actions.h"
#include "systems/week/sim_driver.h"
#include "systems/week/week_plan.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"

namespace mvtest {

namespace {

using mv::ActionResult;
using mv::GameState;
using mv::Player;

constexpr int kWeeks = 520;
constexpr size_t kRecords = 500;

// An action the career script takes; a refusal is printed, and the fixture's own test
// finds what is missing at the end.
bool done(const ActionResult& r, const char* what) {
  if (!r.ok) std::printf("[LateCareer] %s: %s\n", what, r.key.c_str());
  return r.ok;
}

std::vector<mv::LibraryEntry> record_library() {
  const char* styles[] = {"Techno", "House", "Minimal", "Acid", "Deep House", "Industrial"};
  std::vector<mv::LibraryEntry> out;
  for (size_t i = 0; i < kRecords; ++i) {
    mv::LibraryEntry e;
    e.id = "late" + std::to_string(i);
    e.title = "Record " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i % 40);
    e.style = styles[i % 6];
    e.genre = e.style;
    e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
    e.bpm = 118.0 + static_cast<double>(i % 30);
    e.energy = 0.6;
    e.hype = 0.2 + static_cast<double>(i % 7) / 10.0;
    e.year = std::to_string(1995 + i % 30);
    out.push_back(std::move(e));
  }
  return out;
}

// One studio session with the default decisions; the new track, or none.
mv::Track* produce(GameState& gs, Player& p) {
  const mv::StudioSetup setup = mv::studio_setup(gs, p);
  mv::ProductionOutcome out = mv::finish_production(gs, p, setup, 0.8, mv::StudioDecisions{});
  return done(out.result, "production") ? out.track : nullptr;
}

void keep_afloat(Player& p) { p.money = std::max(p.money, 60000.0); }

// The human's career moves of the week `w` (0-based week of the script).
class CareerScript {
 public:
  CareerScript(GameState& gs, Player& p) : gs_(gs), p_(p) {}

  void week(int w) {
    keep_afloat(p_);
    p_.rt.post_done_this_week = w % 3 == 0;  // a social post every third week
    if (w == 0) start();
    if (w % 5 == 2) studio_week(w);
    if (w % 13 == 4) unlock_skills();
    if (w == 60) meet_contacts();
    if (w == 80) unlock_merch();
    if (w >= 90 && w % 20 == 10) take_remix();
    if (w >= 90 && w % 20 == 12) hand_in_remix();
    if (w >= 440) label_contract_week(w);  // late, so a contract runs at the end
    if (w >= 150) own_label_week(w);
    // A tour from the twentieth week of every sixty on, in the first weeks no booked gig holds.
    if (w >= 200 && w % 60 == 20) tour_wanted_ = true;
    if (tour_wanted_ && book_tour()) tour_wanted_ = false;
    if (w >= 240) residency_week(w);
    if (w >= 260 && w % 50 == 10) plan_own_event();
    if (w == kWeeks - 10) take_loans();  // late, so the loans are still open at the end
    keep_afloat(p_);
  }

  bool tour_wanted() const { return tour_wanted_; }

  // The end of the script: the label's waiting demos signed and a chart of full length.
  void finish() {
    if (mv::OwnLabel* label = mv::get_own_label(p_))
      for (size_t i = 0; i < label->demo_tapes.size() && label->artists.size() < 3; ++i)
        if (label->demo_tapes[i].status == "pending") done(sign(i), "signing");
    fill_chart();
  }

 private:
  void start() {
    p_.music_library = record_library();
    if (gs_.chart_system) {
      const std::vector<mv::LibraryEntry> first(p_.music_library.begin(), p_.music_library.begin() + 100);
      gs_.chart_system->build_from_library(first);  // as a new game seeds it from a catalog
    }
    const auto distributors = mv::get_distributor_catalog();
    if (!distributors.empty()) p_.distributor = distributors.front().id;  // no action to sign one yet
    done(mv::set_plan_hours(gs_, p_, mv::PlanActivity::Production, 15), "plan");
    done(mv::set_plan_hours(gs_, p_, mv::PlanActivity::Social, 10), "plan");
    mv::init_network_for_player(p_);
    mv::init_remix_system(p_);
  }

  // A track every fifth week; most go out at once, one in four waits for a demo.
  void studio_week(int w) {
    if (!mv::can_start_studio(gs_, p_).ok) return;
    mv::Track* t = produce(gs_, p_);
    if (!t || w % 4 == 2) return;
    if (mv::get_own_label(p_) && w % 3 == 0)
      done(mv::release_on_own_label(gs_, p_, t->title), "own-label release");
    else
      done(mv::release_own_track(gs_, p_, *t).result, "release");
  }

  void unlock_skills() {
    for (const mv::SkillRow& row : mv::SKILLS())
      if (mv::can_unlock_skill(gs_, p_, row.id).ok) mv::unlock_skill(gs_, p_, row.id);
  }

  void meet_contacts() {
    for (const mv::ContactView& c : mv::network_view(gs_, p_).meetable)
      if (done(mv::meet_contact_at(gs_, p_, c.index), "meeting"))
        done(mv::care_for_contact_at(gs_, p_, c.index), "care");
  }

  void unlock_merch() {  // no action for it yet
    p_.merch_unlocked = true;
    p_.merch_items = {"shirt", "hoodie", "cap"};
    p_.merch_income_weekly = 250.0;
  }

  void take_remix() {
    for (const mv::RemixOffer* offer : mv::open_remix_offers(p_)) {
      const std::string id = offer->id;
      if (mv::accept_remix(gs_, p_, id).ok) return;
    }
  }

  void hand_in_remix() {
    if (!p_.active_remix) return;
    mv::RemixDecisions d;
    d.minigame_score = 80.0;
    done(mv::submit_remix(gs_, p_, d).result, "remix hand-in");
  }

  // Demos of unreleased tracks, the best first, to the labels of the player's stage
  // until one offers a contract; again when a contract has run out.
  void label_contract_week(int w) {
    if (mv::active_label_contract(p_)) return;
    for (size_t i = 0; i < p_.label_demos.size(); ++i)
      if (p_.label_demos[i].status == "offer" && mv::can_accept_label_offer(gs_, p_, i).ok) {
        done(mv::accept_label_offer(gs_, p_, i), "label offer");
        return;
      }
    if (w % 2 != 0) return;
    std::vector<const mv::Track*> demos;
    for (const auto& t : p_.tracks)
      if (t && !t->released) demos.push_back(t.get());
    std::sort(demos.begin(), demos.end(),
              [](const mv::Track* a, const mv::Track* b) { return a->quality > b->quality; });
    for (const mv::Track* t : demos)
      for (const mv::LabelRow& row : mv::LABEL_ROSTER())
        if (mv::can_submit_label_demo(gs_, p_, row.id, t->title).ok) {
          done(mv::submit_label_demo(gs_, p_, row.id, t->title), "label demo");
          return;
        }
  }

  void own_label_week(int w) {
    mv::OwnLabel* label = mv::get_own_label(p_);
    if (!label) {
      if (mv::can_found_own_label(gs_, p_).ok) done(mv::found_own_label(gs_, p_, "NACHTWERK", "Techno"), "label");
      return;
    }
    if (w % 7 == 0)
      for (size_t i = 0; i < label->demo_tapes.size(); ++i)
        if (label->demo_tapes[i].status == "pending") {
          if (label->artists.size() < 4) done(sign(i), "signing");
          break;
        }
    if (w % 26 == 5 || w == kWeeks - 3)  // a pressing runs its weeks: one more near the end
      for (auto it = p_.tracks.rbegin(); it != p_.tracks.rend(); ++it)
        if (*it && (*it)->released) {
          const auto& tiers = mv::VINYL_TIERS();
          done(mv::press_label_vinyl(gs_, p_, tiers[static_cast<size_t>(w / 26) % tiers.size()].id(), (*it)->title),
               "pressing");
          break;
        }
    if (w % 40 == 15) {
      const auto& campaigns = mv::DIGITAL_CAMPAIGNS();
      const std::string& id = campaigns[static_cast<size_t>(w / 40) % campaigns.size()].id();
      if (mv::can_start_label_campaign(gs_, p_, id).ok) done(mv::start_label_campaign(gs_, p_, id), "campaign");
    }
  }

  // True once a tour runs; a tour over the weeks of a booked gig is refused, so the
  // script tries again in the weeks after.
  bool book_tour() {
    if (mv::on_tour(p_)) return true;
    const auto& templates = mv::TOUR_TEMPLATES();
    for (auto it = templates.rbegin(); it != templates.rend(); ++it)
      if (mv::book_tour(gs_, p_, it->id).ok) return true;  // the largest the stage allows
    return false;
  }

  // A mixtape to a club of the player's city, and the club's base fee once the probe
  // gig went well; again after a refusal.
  void residency_week(int w) {
    if (!mv::get_resident_contracts(p_).empty()) return;
    // An invitation comes with a probe-gig offer, which the player books first when a
    // slot is free: the week's other offers could fill its slots and let it pass.
    for (const mv::ResidentApplication& a : mv::get_resident_applications(p_)) {
      if (a.status == "probeset")
        for (const mv::BookingOffer& o : p_.booking_offers)
          if (o.is_probe_gig && o.probe_for == a.club_id && !o.accepted) {
            if (mv::can_accept_offer(gs_, p_, o.id).ok) done(mv::accept_offer(gs_, p_, o.id), "probe gig");
            break;
          }
      if (a.status == "negotiating")
        done(mv::conclude_residency(gs_, p_, a.club_id, a.club_data.base_fee), "residency");
      if (a.status == "pending" || a.status == "probeset" || a.status == "invited" || a.status == "negotiating") return;
    }
    if (w % 6 != 0) return;
    const std::vector<mv::LibraryEntry> tracklist(p_.music_library.begin() + (w % 40),
                                                  p_.music_library.begin() + (w % 40) + 8);
    if (!done(mv::save_mixtape(gs_, p_, "Late Night " + std::to_string(w), tracklist), "mixtape")) return;
    const size_t tape = p_.mixtapes.size() - 1;
    for (const mv::ResidentClub& club : mv::get_available_resident_clubs(p_))
      if (club.city == p_.current_city.value_or(mv::HOME_CITY) && mv::send_mixtape(gs_, p_, club.club_id, tape).ok)
        return;
  }

  void plan_own_event() {
    const auto open = mv::event_formats_open(p_);
    if (open.empty()) return;
    done(mv::plan_event(gs_, p_, open.back()->id), "own event");
  }

  void take_loans() {
    for (const mv::LoanOption& o : mv::get_loan_options())
      mv::apply_for_loan(gs_, p_, o.id);  // each kind the stage and reputation allow
  }

  // The weekly move keeps at most 150 entries and lets faded ones go; the chart is
  // topped up with catalog entries to its full length, as a catalog of thousands
  // keeps it.
  void fill_chart() {
    if (!gs_.chart_system) return;
    auto& entries = gs_.chart_system->entries;
    for (size_t i = 100; entries.size() < static_cast<size_t>(mv::CHART_MAX_ENTRIES); ++i) {
      const mv::LibraryEntry& rec = p_.music_library[i % p_.music_library.size()];
      mv::ChartEntry e;
      e.title = rec.title;
      e.artist = rec.artist;
      e.genre = rec.genre;
      e.hype = 0.05 + static_cast<double>(i % 10) / 100.0;
      e.owner = "library";
      e.release_year = 2000 + static_cast<int>(i % 25);
      e.chart_score = e.hype;
      entries.push_back(std::move(e));
    }
  }

  // Signs the pending demo at `i` for the advance the artist asks, on the sliders' steps.
  mv::ActionResult sign(size_t i) {
    const mv::OwnLabel* label = mv::get_own_label(p_);
    const int64_t asked = label->demo_tapes[i].advance_offer;
    const int64_t advance = std::clamp(asked / mv::SIGNING_ADVANCE_STEP * mv::SIGNING_ADVANCE_STEP,
                                       mv::SIGNING_ADVANCE_MIN, mv::SIGNING_ADVANCE_MAX);
    return mv::sign_label_artist(gs_, p_, i, advance, 50);
  }

  GameState& gs_;
  bool tour_wanted_ = false;
  Player& p_;
};

}  // namespace

std::unique_ptr<GameState> late_career_game() { return late_career_game(kWeeks); }

std::unique_ptr<GameState> late_career_game(int weeks) {
  mv::rng().seed(11);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  Player& p = *gs->current_player();
  CareerScript script(*gs, p);
  for (int w = 0; w < weeks && gs->phase == "playing"; ++w) {
    script.week(w);
    // While a tour waits for free weeks, the player takes no new gigs.
    mv::SimOptions week_opt = opt;
    if (script.tour_wanted()) week_opt.gigs_per_week = 0;
    mv::play_sim_week(*gs, week_opt);
  }
  script.finish();
  return gs;
}

}  // namespace mvtest
