#pragma once
// The remix page (tab id "remix"; also the studio page's third inner page): the open
// remix commissions to accept or decline, the last finished remixes, and the one being
// worked on with its four decisions, the waveform mini-game and the hand-in. The
// decisions and the mini-game's run live only as long as the page; every rebuild
// starts them afresh. The page writes nothing to the player while it is built.
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "pages/page_base.h"
#include "systems/music/remix.h"

class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace mv {

struct RemixActiveView;
struct RemixOfferCard;
struct RemixPageView;
struct RemixSubmission;
class WaveCanvas;

class RemixTab : public PageBase {
  Q_OBJECT
 public:
  explicit RemixTab(const PageContext& ctx);
  void build() override;

  // The actions of the page's buttons.
  void accept(const std::string& offer_id);
  void decline(const std::string& offer_id);
  // Starts (or restarts) a mini-game run.
  void start_run();
  void submit();

  const RemixDecisions& decisions() const { return decisions_; }

  WaveCanvas* canvas = nullptr;
  QPushButton* start_btn = nullptr;
  QPushButton* submit_btn = nullptr;
  QLabel* score_lbl = nullptr;

 private:
  QWidget* build_offers_column(const RemixPageView& view, QWidget* parent);
  QWidget* offer_card(const RemixOfferCard& card);
  void build_active(QVBoxLayout* lay, const RemixActiveView& view);
  // One group of a decision row: its label and one button per (value, text).
  QLayout* choice_group(const char* label_key, std::string RemixDecisions::*field,
                        const std::vector<std::pair<std::string, QString>>& options);
  void update_score();
  void finish_run();
  void show_result(const RemixSubmission& s);

  RemixDecisions decisions_;
};

}  // namespace mv
