#pragma once
// The set planner: one DJ set per booking (every accepted gig and every residency),
// built from the player's record library and judged against the venue's sound by
// the shared set score. Rules live in systems/gigs/set_planner.h and systems/gigs/sets.h; the
// page keeps the set being edited until it is saved (save button) or cleared (clear
// button, stored at once). The library list is filled in portions as it scrolls, so
// a large collection costs nothing until it is looked at.
#include <string>
#include <vector>

#include "data/library_entry.h"
#include "pages/common/track_card.h"
#include "pages/page_base.h"
#include "systems/gigs/set_planner.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mv {

class Chooser;

class ScrollWidget;

class SetPlannerTab : public PageBase {
  Q_OBJECT
 public:
  explicit SetPlannerTab(const PageContext& ctx);
  void build() override;

  // Library cards built at once, and per portion while scrolling.
  static constexpr size_t kLibraryPortion = 12;
  // The delay before a typed search text filters the library (interface delay).
  static constexpr int kSearchDelayMs = 200;

  // ---- actions
  // "+ SET" on the library card of that library position.
  void add_track(size_t library_index);
  // "✕" on the set card at that position.
  void remove_track(size_t set_index);
  void save_current();
  void clear_set();
  // A style filter button ("" for "all").
  void set_style(const std::string& style);
  // The booking drop-down.
  void choose_booking(int index);
  // Filters the library with the field's text now (the field waits kSearchDelayMs).
  void apply_search();

  // ---- what the page shows (tests)
  const std::vector<PlannerBooking>& bookings() const { return bookings_; }
  const std::vector<LibraryEntry>& current_set() const { return set_; }
  const std::vector<size_t>& candidates() const { return candidates_; }
  const std::string& style_filter() const { return filter_; }
  size_t library_cards_shown() const { return shown_; }
  // Builds the next portion of library cards: the scroll bar near its end, the
  // "more" button at the list's end and a list that does not fill its view call it.
  void show_more_library();

  Chooser* booking_box = nullptr;
  QLineEdit* search = nullptr;
  QLabel* heading = nullptr;
  QLabel* venue_line = nullptr;
  QLabel* score_line = nullptr;
  QLabel* warn_line = nullptr;
  QLabel* count_line = nullptr;
  ScrollWidget* set_list = nullptr;
  ScrollWidget* lib_list = nullptr;
  std::vector<QPushButton*> filter_btns;

 private:
  void refresh_set();
  // `search`: the text the library is filtered with.
  void refresh_lib(const QString& search);
  void mark_filter_buttons();
  QWidget* set_card(const LibraryEntry& track, size_t pos);
  QWidget* lib_card(const LibraryEntry& track, size_t library_index);
  TrackCard::Content card_content(const LibraryEntry& track) const;
  const PlannerBooking* booking() const;

  std::vector<PlannerBooking> bookings_;
  int selected_ = 0;
  std::vector<LibraryEntry> set_;
  VenueProfile profile_;
  std::string filter_;
  QString lib_search_;
  std::vector<size_t> candidates_;
  size_t shown_ = 0;
  QPushButton* more_btn_ = nullptr;
  QTimer* search_timer_ = nullptr;
  KeyBadgeSkill key_skill_;
  // The longest key badge at that skill: the cards' key column is as wide on every card.
  QString widest_key_;
};

}  // namespace mv
