#pragma once
// The label page (tab id "label"): four sections behind a row of buttons, the digital
// distributor subscription, demo submissions to the roster labels with their offers,
// the running label contract (recoup progress, clauses, the album and termination),
// and the player's own label. A section button shows its section in place; every
// action rebuilds the page on the section it was taken in, which the window keeps as
// the page's last section.
#include <QString>
#include <array>
#include <string>

#include "pages/page_base.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace mv {

class Chooser;
struct ActionResult;
class ScrollWidget;

class LabelTab : public PageBase {
  Q_OBJECT
 public:
  explicit LabelTab(const PageContext& ctx);
  void build() override;

  // Shows a section ("distributor", "demo", "contract", "own_label") in the content
  // frame, dropping what the section before it showed.
  void show_section(const std::string& section);
  const std::string& section() const { return section_; }
  QPushButton* section_button(const std::string& section) const;

  // The actions of the page's buttons.
  void subscribe(const std::string& dist_id);
  void cancel_subscription();
  void send_demo();
  void accept_offer(size_t index);
  void decline_offer(size_t index);
  void deliver_album();
  // Asks before a penalty is paid; a free termination needs no question.
  void terminate();

  // The demo form (none while the form gives way to a notice).
  Chooser* track_box = nullptr;
  Chooser* label_box = nullptr;
  QPushButton* send_btn = nullptr;

 private:
  // Shows the result; a success rebuilds the page on the same section.
  void finish(const ActionResult& r);
  void fill_distributor(ScrollWidget* list);
  void fill_demo(ScrollWidget* list);
  void fill_contract(ScrollWidget* list);
  QWidget* offer_card(size_t demo_index);

  std::string section_;
  std::array<QPushButton*, 4> buttons_{};
  QVBoxLayout* content_lay_ = nullptr;
  QWidget* section_widget_ = nullptr;
};

}  // namespace mv
