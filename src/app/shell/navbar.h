#pragma once
// The navigation bar at the bottom of the main window: four group buttons, each
// opening its list of pages upwards on mouse hover, the active page marked, small
// badges for news, and the active page's label at the right end. Groups, pages and
// their order come from the page table. The bar only emits page ids; the window
// switches pages.
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace mv {

struct NavGroup {
  std::string label;   // translated now
  QString color;       // theme colour value
  QString color_name;  // "ORANGE", "CYAN", "PURPLE" or "YELLOW"
  struct Page {
    std::string id, label, desc;  // label and description translated now
  };
  std::vector<Page> pages;
};

// The four groups in the current language (Spielen, Karriere, Entwicklung, Info), each
// with its pages in the page table's order.
std::vector<NavGroup> get_nav_groups();
// The first group of a fresh table with this colour; an empty group when none has it.
NavGroup nav_group_by_color(const QString& color);

// One group's list of pages, shown above its button.
class DropdownPanel : public QFrame {
  Q_OBJECT
 public:
  DropdownPanel(const NavGroup& group, const QString& active_tab, const std::map<std::string, std::string>& badges,
                QWidget* parent = nullptr);
  static constexpr int kCloseMs = 180;

  // Starts / stops the close timer (ui_ms(kCloseMs)); when it runs out the panel hides.
  void start_close();
  void stop_close();
  const QString& color() const { return _color; }

  std::map<std::string, std::string> _badges;
  QTimer* _close_timer = nullptr;
  QString _color;

 signals:
  void sig_tab(const QString& tab_id);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// A group button that tells the bar when the mouse enters or leaves it.
class NavGroupButton : public QPushButton {
  Q_OBJECT
 public:
  NavGroupButton(const QString& color, int index, QWidget* parent = nullptr);
  QString _color;  // the group's colour: which group it opens
  int _index = 0;

 signals:
  void entered(NavGroupButton* self);
  void left(NavGroupButton* self);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

class NavBar : public QWidget {
  Q_OBJECT
 public:
  explicit NavBar(QWidget* parent = nullptr);
  ~NavBar() override;
  // Marks the group that holds the id and shows the page's label at the right end; a
  // page that no group lists (remix) leaves every group inactive and shows its own name.
  void set_active(const QString& tab_id);
  const QString& active_tab() const { return _active_tab; }
  // Takes the map tab id -> badge text; a group with a badged page gets "  ●".
  void update_badges(const std::map<std::string, std::string>& badges);
  // Relabels the groups, the active page's name and the badge marks after a language change.
  void rebuild();

  // Opens the panel of a group button (the mouse entered it).
  void _open_dropdown(NavGroupButton* btn);
  // The mouse left a group button: the open panel starts closing.
  void _leave_button(NavGroupButton* btn);

  QString _active_tab;
  QPointer<DropdownPanel> _dropdown;
  std::vector<NavGroupButton*> _nav_btns;
  std::map<std::string, std::string> _badges;
  QLabel* _active_lbl = nullptr;

 signals:
  void sig_tab(const QString& tab_id);

 private:
  void restyle_buttons();
  std::vector<std::string> group_labels_;
};

}  // namespace mv
