#pragma once
// The own-label section of the label page: before the player owns a label, the
// founding form with its three requirements; afterwards the label in six tabs (an
// overview, the demo tapes with their signing dialog, the signed artists, releases of
// the player's own tracks, vinyl pressings and marketing campaigns). Every action
// rebuilds the label page on this section, which opens on the overview again.
#include <QDialog>
#include <cstdint>
#include <string>

#include "pages/page_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;

namespace mv {

struct ActionResult;
struct DemoTapeView;

class OwnLabelTab : public QWidget {
  Q_OBJECT
 public:
  explicit OwnLabelTab(const PageContext& ctx, QWidget* parent = nullptr);
  void build();

  // The founding form (none while a label runs).
  QLineEdit* name_edit = nullptr;
  QComboBox* genre_box = nullptr;
  QPushButton* found_btn = nullptr;
  // The managed label's tabs (none on the founding form); each tab but the overview
  // is built when first opened.
  QTabWidget* tabs = nullptr;
  // The vinyl tab's track list.
  QComboBox* vinyl_track_box = nullptr;

  // The actions of the section's buttons.
  void found();
  // Opens the signing dialog for the pending tape at `demo_index`.
  void negotiate(const DemoTapeView& tape);
  void reject(size_t demo_index);
  void release(const std::string& track_title);
  void press(const std::string& tier_id);
  void start_campaign(const std::string& campaign_id);

 private:
  void finish(const ActionResult& r);
  void build_founding(QVBoxLayout* lay);
  void build_managed(QVBoxLayout* lay);
  void open_tab(int index);
  void fill_overview(QVBoxLayout* lay);
  void fill_demos(QVBoxLayout* lay);
  void fill_artists(QVBoxLayout* lay);
  void fill_tracks(QVBoxLayout* lay);
  void fill_vinyl(QVBoxLayout* lay);
  void fill_marketing(QVBoxLayout* lay);

  PageContext ctx;
};

// The negotiation over a demo tape: what the artist asks, an advance slider (500 to
// 25,000 in steps of 500, starting at the ask) and a label-cut slider (30 to 70 %,
// starting at 50). Accepted with the confirm button; the terms are read after.
class SigningDialog : public QDialog {
  Q_OBJECT
 public:
  SigningDialog(const DemoTapeView& tape, QWidget* parent);
  int64_t advance() const;
  int cut_pct() const;

  QSlider* advance_slider = nullptr;
  QSlider* cut_slider = nullptr;
  QLabel* advance_value = nullptr;
  QLabel* cut_value = nullptr;
  QPushButton* confirm = nullptr;
};

}  // namespace mv
