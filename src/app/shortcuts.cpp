#include "app/shortcuts.h"

#include <QKeySequence>
#include <QShortcut>

#include "app/game_link.h"
#include "app/morvane_app.h"
#include "tabs/page_registry.h"

namespace mv {

std::vector<std::pair<char, std::string>> shortcut_table() {
  std::vector<std::pair<char, std::string>> table;
  for (const PageRow& row : page_registry())
    if (row.shortcut) table.emplace_back(row.shortcut, row.id);
  return table;
}

void setup_shortcuts(MorvaneApp& app) {
  MorvaneApp* w = &app;
  for (const auto& [letter, tab] : shortcut_table()) {
    auto* sc = new QShortcut(QKeySequence(QString(QChar(letter))), w);
    sc->setContext(Qt::WindowShortcut);
    const std::string id = tab;
    QObject::connect(sc, &QShortcut::activated, w, [w, id] {
      if (is_playing(w->gs())) w->switch_tab(id);
    });
  }
  auto* ret = new QShortcut(QKeySequence(Qt::Key_Return), w);
  ret->setContext(Qt::WindowShortcut);
  QObject::connect(ret, &QShortcut::activated, w, [w] {
    if (w->gs()) w->_end_week_if_no_input();
  });
}

}  // namespace mv
