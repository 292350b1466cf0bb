#pragma once
// The mixtape page (tab id "mixtape"; also the studio page's second inner page): a
// tracklist of up to twenty records put together from the collection, its grade and
// chance for a club looking for a resident, the saved mixtapes and the applications
// they are sent with. The tracklist and the choosers live only as long as the page;
// a rebuild starts them afresh. The page writes nothing to the player while it is
// built.
#include <string>
#include <vector>

#include "data/library_entry.h"
#include "data/residency_records.h"
#include "pages/page_base.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

class Chooser;
class ScrollWidget;
struct MixtapeCardView;
struct MixtapePageView;

class MixtapeTab : public PageBase {
  Q_OBJECT
 public:
  explicit MixtapeTab(const PageContext& ctx);
  void build() override;

  // The actions of the page's buttons.
  void add_track(size_t library_index);
  void remove_track(size_t position);
  void save();
  void remove_mixtape(size_t index);
  void send(const std::string& club_id, size_t mixtape_index);

  const std::vector<LibraryEntry>& tracklist() const { return tracklist_; }
  // The club chosen, none with the placeholder item.
  const ResidentClub* selected_club() const;

  Chooser* style_box = nullptr;
  Chooser* club_box = nullptr;
  QLabel* tracklist_head = nullptr;
  QLabel* score_lbl = nullptr;
  QLabel* grade_lbl = nullptr;
  QLabel* details_lbl = nullptr;
  QLabel* club_lbl = nullptr;
  QLabel* chance_lbl = nullptr;
  QLineEdit* name_edit = nullptr;
  QPushButton* save_btn = nullptr;
  ScrollWidget* collection = nullptr;
  ScrollWidget* tracks = nullptr;
  ScrollWidget* saved = nullptr;
  ScrollWidget* apps = nullptr;
  // The saved list's chooser of open applications and the applications list's chooser
  // of saved mixtapes (none while their list offers nothing to choose).
  Chooser* send_choice = nullptr;
  Chooser* submit_choice = nullptr;

 private:
  void build_collection_column(QHBoxLayout* columns, const std::vector<std::string>& styles);
  void build_tracklist_column(QHBoxLayout* columns);
  void build_residency_column(QHBoxLayout* columns);
  void rebuild_library();
  void rebuild_tracklist();
  void update_analyse();
  void update_chance();
  void update_club_info();
  // The saved mixtapes and the applications, from one reading of the player.
  void rebuild_lists();
  void rebuild_saved(const MixtapePageView& v);
  void rebuild_apps(const MixtapePageView& v);
  void tracklist_changed();
  Chooser* add_chooser_row(ScrollWidget* list, const QString& caption, const char* name = nullptr);
  // The club of the application the saved cards send to; empty without one.
  std::string send_target() const;
  QWidget* saved_card(const MixtapeCardView& card);
  QWidget* open_application_card(const std::string& club_id, const std::string& club_name);

  std::vector<LibraryEntry> tracklist_;
  std::vector<ResidentClub> clubs_;
};

}  // namespace mv
