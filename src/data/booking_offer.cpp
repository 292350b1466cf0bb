// One gig offer: its field list.
#include "data/booking_offer.h"

#include <limits>
#include <optional>
#include <string_view>

#include "base/lang.h"
#include "data/saved_ranges.h"
#include "data/user_content.h"

namespace mv {

const FieldTable<BookingOffer>& fields_of(const BookingOffer*) {
  using R = BookingOffer;
  constexpr double WHOLE_LO = -9.2e18, WHOLE_HI = 9.2e18;
  const auto set = [](bool R::*m) { return [m](const R& o) { return o.*m; }; };
  static const FieldTable<R> table(
      {
          field::text("id", &R::id),
          field::text("venue_id", &R::venue_id),
          field::text("venue_name", &R::venue_name),
          field::text("city_id", &R::city_id),
          field::text("city_name", &R::city_name),
          field::opt_text("country", &R::country, Absent::Omit),
          field::whole("fee", &R::fee, WHOLE_LO, WHOLE_HI),
          field::opt_number("fee_gross", &R::fee_gross, Absent::Omit, WHOLE_LO, WHOLE_HI),
          field::opt_number("travel_cost", &R::travel_cost, Absent::Omit, WHOLE_LO, WHOLE_HI),
          field::whole("capacity", &R::capacity, WHOLE_LO, WHOLE_HI),
          field::weeks("ttl", &R::ttl),
          field::week("week", &R::week),
          field::flag("accepted", &R::accepted),
          field::flag("needs_travel", &R::needs_travel),
          // Flags that hold for few offers are written only when they do.
          field::flag("is_world_club", &R::is_world_club).only_if(set(&R::is_world_club)),
          field::flag("_custom_club", &R::_custom_club).only_if(set(&R::_custom_club)),
          field::flag("is_probe_gig", &R::is_probe_gig).only_if(set(&R::is_probe_gig)),
          field::text("probe_for", &R::probe_for).only_if(set(&R::is_probe_gig)),
          field::flag("is_probeset", &R::is_probeset).only_if(set(&R::is_probeset)),
          field::opt_record("app_ref", &R::app_ref).only_if(set(&R::is_probeset)),
          field::flag("seen", &R::seen).only_if(set(&R::seen)),
      },
      &R::extra);
  return table;
}

void to_json(Json& j, const BookingOffer& o) { j = fields_of(&o).write(o); }
void from_json(const Json& j, BookingOffer& o) { o = read_record<BookingOffer>(j); }

std::string venue_name_on_show(const std::string& venue_id, const std::string& kept) {
  if (venue_id.empty()) return kept;
  // Only the table's rows have names in both languages; a world club keeps the name it
  // was offered under.
  const auto named = [&](const std::vector<VenueRow>& rows) -> std::optional<std::string> {
    for (const VenueRow& row : rows)
      if (row.id == venue_id) {
        std::string name = loc_name(row);
        return name.empty() ? kept : name;
      }
    return std::nullopt;
  };
  if (auto name = named(*shared_venue_table())) return *name;
  // A user's club is named by the world's list, needed only where no name was kept.
  if (kept.empty() || kept == venue_id) return named(get_venues()).value_or(kept);
  return kept;
}

namespace {
// The mark a probe set's offer has always been saved with behind its club's name.
constexpr std::string_view SAVED_PROBE_MARK = " (Probe-Gig)";
}  // namespace

std::string offer_venue_name(const BookingOffer& offer) {
  if (!offer.is_probeset) return venue_name_on_show(offer.venue_id, offer.venue_name);
  std::string club = offer.venue_name;
  if (club.size() >= SAVED_PROBE_MARK.size() && club.ends_with(SAVED_PROBE_MARK))
    club.resize(club.size() - SAVED_PROBE_MARK.size());
  return t("offer_probe_set_name", {{"club", venue_name_on_show(offer.venue_id, club)}});
}

}  // namespace mv
