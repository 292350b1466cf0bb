#pragma once
// The navigation bar at the bottom of the main window. This is its frame: the active
// page mark, the badge map and the signal; the page groups and their drop-down lists
// build on it.
#include <QWidget>
#include <map>
#include <string>

class QLabel;

namespace mv {

class NavBar : public QWidget {
  Q_OBJECT
 public:
  explicit NavBar(QWidget* parent = nullptr);
  // Marks the page with this id as the active one.
  void set_active(const QString& tab_id);
  const QString& active_tab() const { return _active_tab; }
  // Takes the map tab id -> badge text.
  void update_badges(const std::map<std::string, std::string>& badges);
  // Relabels after a language change.
  void rebuild();

  QString _active_tab;
  std::map<std::string, std::string> _badges;
  QLabel* _active_lbl = nullptr;

 signals:
  void sig_tab(const QString& tab_id);
};

}  // namespace mv
