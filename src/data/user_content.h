#pragma once
// The player's own content (written by the in-game editor) laid over the
// built-in tables by id. A change of a user file is seen at the next access; an
// unchanged file is not read again.
#include <memory>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/tables.h"

namespace mv {

// A row of "custom_styles.json" (or a plain text in the older form: no tempo range).
struct CustomStyle {
  std::string name;
  int bpm_lo = 125;
  int bpm_hi = 145;
  std::vector<std::string> aliases;
  bool has_range = true;  // false for the older plain-text form
};

// The field lists of the user's rows: the keys the editor's forms edit, with their
// kinds, ranges and labels. Reading a row is tolerant (see get_equipment_catalog).
const FieldTable<EquipmentRow>& fields_of(const EquipmentRow*);
const FieldTable<SoftwareRow>& fields_of(const SoftwareRow*);
const FieldTable<DistributorRow>& fields_of(const DistributorRow*);
const FieldTable<RandomEventRow>& fields_of(const RandomEventRow*);
const FieldTable<VenueRow>& fields_of(const VenueRow*);
const FieldTable<CustomStyle>& fields_of(const CustomStyle*);

// Rows of a user-data file; an empty array when missing, unreadable or not a list.
Json load_custom(const std::string& filename);
// Writes a list to a user-data file (indent 2, UTF-8 as is, atomic); false on failure.
bool save_custom(const std::string& filename, const Json& rows);

// Built-in table merged with its user file: a built-in id is replaced in place
// (the user row whole), anything else is appended; rows that are not objects are
// skipped. Rows are parsed field by field: a text field of another type is "", a
// number field takes numbers and numeric texts ("450") and is 0 otherwise (whole
// numbers drop the fraction). Defaults of user rows: event type "neutral",
// distributor royalty 1.0, venue capacity 100, base_fee 100, risk 0.05.
// Each table is built once per change of its file (modification time, size, inode)
// and handed out as a copy, or shared by the shared_ forms (the lookups of a week).
std::vector<EquipmentRow> get_equipment_catalog();
std::vector<SoftwareRow> get_software_catalog();
std::vector<DistributorRow> get_distributor_catalog();
std::shared_ptr<const std::vector<EquipmentRow>> shared_equipment_catalog();
std::shared_ptr<const std::vector<SoftwareRow>> shared_software_catalog();
std::shared_ptr<const std::vector<DistributorRow>> shared_distributor_catalog();
// Merged when a game state is made; that list serves the whole game.
std::vector<RandomEventRow> get_random_events();
// Built-in venues merged with "custom_venues.json", shared while that file is unchanged
// (no user club among them).
std::shared_ptr<const std::vector<VenueRow>> shared_venue_table();
// Built-in venues merged with "custom_venues.json", then every user club as a venue.
std::vector<VenueRow> get_venues();

// The user's styles; `ok` is false when the file could not be read as a whole (not
// parsable, not a list, a record whose name is not a text or whose tempo bounds are
// not numbers), which gives no user styles at all. Plain texts are styles without a
// tempo range; "aliases" of another type than text count as none.
std::vector<CustomStyle> load_custom_styles(bool* ok = nullptr);
// The built-in and user style names merged with `catalog_genres`, without repeats and
// sorted by character code. Enters the user styles' tempo ranges into the tempo
// table. The game asks `get_all_genres` (systems/music/catalog.h), which hands in the
// music catalog's styles.
std::vector<std::string> merge_known_genres(const std::vector<std::string>& catalog_genres);

}  // namespace mv
