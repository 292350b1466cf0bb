#pragma once
// The records of residencies: graded mixtapes, the clubs looking for a resident,
// applications and running contracts. The player keeps their lists as saved JSON
// (`mixtapes`, `resident_applications`, `resident_contracts`); the residency
// system (systems/career/residency/residency.h) reads and writes them through these records.
//
// Reading is tolerant: a missing key or a wrong type gives the field's default;
// keys a record does not know are kept in `extra` and written back.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/field_list.h"
#include "data/library_entry.h"

namespace mv {

// The grade of a mixtape for one club's sound.
struct MixtapeResult {
  int score = 0;            // 0-100
  std::string grade = "F";  // "S", "A", "B", "C", "D" or "F"
  // The six part scores as whole numbers, in the order "BPM-Kohärenz",
  // "Genre-Match", "Energie-Kurve", "Club-BPM-Match", "Seltenheit", "Länge".
  std::vector<std::pair<std::string, int>> details;
  double avg_bpm = 0.0;     // one decimal
  double avg_energy = 0.0;  // two decimals
  std::string dominant_style;
  std::optional<std::string> error;  // "Zu wenige Tracks" for a tracklist too short to grade
  Json extra = Json::object();

  // The part score of that name; 0 when absent.
  int detail(const std::string& name) const;
};
void to_json(Json& j, const MixtapeResult& r);
void from_json(const Json& j, MixtapeResult& r);
const FieldTable<MixtapeResult>& fields_of(const MixtapeResult*);

struct SavedMixtape {
  // Given when it is saved; the applications it is sent with carry it along, so a
  // mixtape is told apart from another of the same name. Older saves have none.
  std::string id;
  std::string name;
  std::vector<LibraryEntry> tracklist;
  MixtapeResult quality;  // graded when saved, for the club chosen then
  int week = 0;           // game week it was made
  Json extra = Json::object();
};
void to_json(Json& j, const SavedMixtape& m);
void from_json(const Json& j, SavedMixtape& m);
const FieldTable<SavedMixtape>& fields_of(const SavedMixtape*);

// A club that may take a resident.
struct ResidentClub {
  std::string club_id;
  std::string club_name;
  int min_stage = 0;
  double min_rep = 0;
  double base_fee = 0;  // fee range per night, euros
  double max_fee = 0;
  std::string personality = "fair";  // "generous", "fair", "tough" or "very_tough"
  int prestige = 1;                  // 1-5
  std::string city;                  // the club's city id
  // The user's clubs only.
  std::string id, club_name_de, club_name_en;
  std::vector<std::string> styles;
  std::optional<std::pair<int, int>> bpm_range;
  bool custom = false;  // saved as "_custom"
  // A club urgently looking: true and "URGENT", with raised fees.
  bool urgent = false;
  std::string urgent_text;
  Json extra = Json::object();

  // `id`, else `club_id`.
  const std::string& key() const { return id.empty() ? club_id : id; }
};
void to_json(Json& j, const ResidentClub& c);
void from_json(const Json& j, ResidentClub& c);
const FieldTable<ResidentClub>& fields_of(const ResidentClub*);

// An application for a residency; its status moves open -> pending -> probeset ->
// invited -> negotiating -> accepted, or ends "rejected".
struct ResidentApplication {
  std::string club_id;
  std::string club_name;
  ResidentClub club_data;
  std::optional<SavedMixtape> mixtape;  // none while no mixtape is sent
  std::string status = "open";
  std::optional<int> week_sent, response_week, invite_week;
  std::optional<double> probe_crowd;
  std::optional<std::string> probe_result;
  Json extra = Json::object();
};
void to_json(Json& j, const ResidentApplication& a);
void from_json(const Json& j, ResidentApplication& a);
const FieldTable<ResidentApplication>& fields_of(const ResidentApplication*);

struct ResidentContract {
  std::string club_id;
  std::string club_name;
  double fee = 0;  // euros per night
  int since_week = 0;
  Json extra = Json::object();
};
void to_json(Json& j, const ResidentContract& c);
void from_json(const Json& j, ResidentContract& c);
const FieldTable<ResidentContract>& fields_of(const ResidentContract*);

}  // namespace mv
