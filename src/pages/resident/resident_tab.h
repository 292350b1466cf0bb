#pragma once
// The residency page (tab id "resident"): the running residency contracts with a way
// to quit them, the applications on their way with the probe set to accept, and the
// clubs looking for a resident in this four-week cycle, each with its sound and an
// apply button. Everything it shows comes from `resident_page_view`; it keeps no state
// of its own and writes nothing while it is built.
#include <string>

#include "pages/page_base.h"

namespace mv {

class ScrollWidget;
struct ResidentClubCard;

class ResidentTab : public PageBase {
  Q_OBJECT
 public:
  explicit ResidentTab(const PageContext& ctx);
  void build() override;

  // The actions of the page's buttons.
  void apply(const std::string& club_id);
  void accept_probe_set(const std::string& club_id);
  // Asks first: a residency ended is gone.
  void quit(const std::string& club_id, const std::string& club_name);

  ScrollWidget* list = nullptr;

 private:
  QWidget* club_card(const ResidentClubCard& card);
};

}  // namespace mv
