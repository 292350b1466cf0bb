#pragma once
// The studio page (tab id "produktion"): the production page with the studio status,
// the genre and style for the next session, the start of the studio mini-game, the
// unreleased tracks with their release and the last released tracks with their chart
// promotion; beside it the mixtape and remix pages as inner tabs. An inner page that
// rebuilds itself rebuilds the studio page on that inner page, so its actions keep the
// player in the studio.
#include <QString>
#include <memory>
#include <vector>

#include "pages/page_base.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace mv {

class Chooser;
class PaintedParagraph;
class Track;

class ProductionTab : public PageBase {
  Q_OBJECT
 public:
  explicit ProductionTab(const PageContext& ctx);
  ~ProductionTab() override;
  void build() override;

  QTabWidget* tabs = nullptr;
  Chooser* genre_box = nullptr;
  Chooser* style_box = nullptr;
  QLabel* bpm_hint = nullptr;
  QPushButton* start_btn = nullptr;
  QLabel* start_hint = nullptr;
  PaintedParagraph* status_lbl = nullptr;
  PaintedParagraph* hours_lbl = nullptr;

  // The actions of the page's buttons.
  void save_and_start();
  void release(Track& track);
  void promote(const Track& track);

 private:
  // Lays the production page out into `page` (already placed in the tab widget).
  void fill_production_content(QWidget* page);
  // Builds the inner mixtape or remix page the first time its tab is opened.
  void open_inner_tab(int index);
  QWidget* build_status_strip();
  void add_choice_rows(QVBoxLayout* lay);
  void add_unreleased(QVBoxLayout* lay);
  void add_released(QVBoxLayout* lay);
  QWidget* unreleased_card(Track& track);
  QWidget* released_card(const Track& track);
  void update_bpm_hint();

  // The window's services as the inner pages see them (see the file's comment); they
  // outlive the inner pages, which the destructor removes first.
  std::vector<std::unique_ptr<ShellActions>> inner_shells_;
};

}  // namespace mv
