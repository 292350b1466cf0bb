#pragma once
// The events page: the player's own events. The planned ones as cards with their play
// week and a cancel button that asks first (it costs a fee), the last three played
// with their verdict and profit, and the formats the stage opens, each with its
// break-even and a booking button, for the support act chosen in the drop-down. The
// figures and the buttons follow the drop-down at once; booking and cancelling go
// through the core's plan_event and cancel_planned_event and rebuild the page.
#include <string>
#include <vector>

#include "pages/page_base.h"

namespace mv {

class Chooser;
class LineCard;

struct EventFormatCard;
struct PlannedEventCard;
struct PlayedEventCard;

class EventsTab : public PageBase {
  Q_OBJECT
 public:
  explicit EventsTab(const PageContext& ctx);
  void build() override;

  // The support act chosen in the drop-down; "" for none.
  std::string support_act() const;
  // A format card's booking button, with the act chosen now.
  void book(const std::string& format_id);
  // A planned event's cancel button: asks first, since it costs a fee.
  void cancel(size_t index);

 private:
  QWidget* planned_card(const PlannedEventCard& c);
  QWidget* played_card(const PlayedEventCard& c);
  QWidget* format_card(const EventFormatCard& c);
  // Puts the figures and verdicts for the act chosen now on the format cards.
  void follow_support();

  // A format card: its break-even (third line) and its booking button follow the act.
  struct FormatParts {
    std::string id;
    LineCard* card = nullptr;
  };
  Chooser* support_ = nullptr;
  std::vector<FormatParts> formats_;
};

}  // namespace mv
