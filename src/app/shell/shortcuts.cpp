#include "app/shell/shortcuts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "app/flows/window_services.h"
#include "pages/page_table.h"
#include "ui_shell/game_link.h"

namespace mv {

std::vector<std::pair<char, std::string>> shortcut_table() {
  std::vector<std::pair<char, std::string>> table;
  for (const PageRow& row : page_table())
    if (row.shortcut) table.emplace_back(row.shortcut, row.id);
  return table;
}

namespace {

// Return ends the week, but only once no widget wanted the key: a key press reaches
// the window when the widget with the focus passed it on. A text field fires its
// own Return first and then passes the key on, which the window leaves alone; a
// window shortcut would take the key before the field ever saw it.
class ReturnKey : public QObject {
 public:
  ReturnKey(QWidget* window, WindowServices& services) : QObject(window), window_(window), services_(services) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (services_.game()) services_.end_week_if_no_input();
    return true;
  }

 private:
  QWidget* window_;
  WindowServices& services_;
};

}  // namespace

void setup_shortcuts(QWidget& window, WindowServices& services) {
  WindowServices* s = &services;
  for (const auto& [letter, tab] : shortcut_table()) {
    auto* sc = new QShortcut(QKeySequence(QString(QChar(letter))), &window);
    sc->setContext(Qt::WindowShortcut);
    const std::string id = tab;
    QObject::connect(sc, &QShortcut::activated, &window, [s, id] {
      if (is_playing(s->game())) s->switch_tab(id, false);
    });
  }
  window.installEventFilter(new ReturnKey(&window, services));
}

}  // namespace mv
