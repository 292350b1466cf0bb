/*
 * Sets up a bar of fixed height with a single label, and keeps the active page id and the badge
 * map that the window hands in.
 */
#include "app/navbar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/styles.h"
#include "app/widgets.h"

namespace mv {

NavBar::NavBar(QWidget* parent) : QWidget(parent) {
  setObjectName("navbar");
  setAttribute(Qt::WA_StyledBackground, true);
  setFixedHeight(48);
  setStyleSheet(
      QString("QWidget#navbar { background-color: #0A0A16; border-top: 1px solid %1; }").arg(colors().BORDER));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 16, 0);
  row->setSpacing(0);
  // The stretch pushes the label to the right edge, 16 pixels in.
  row->addStretch();
  _active_lbl = make_label(QString(), colors().GRAY2, 12, false, false);
  row->addWidget(_active_lbl);
}

void NavBar::set_active(const QString& tab_id) { _active_tab = tab_id; }

// The new map replaces the old one whole, so an id missing from it has no badge afterwards.
void NavBar::update_badges(const std::map<std::string, std::string>& badges) { _badges = badges; }

void NavBar::rebuild() {}

}  // namespace mv
