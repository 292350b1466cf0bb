#include "app/shortcuts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "app/game_link.h"
#include "app/morvane_app.h"

namespace mv {

const std::vector<std::pair<char, std::string>>& shortcut_table() {
  static const std::vector<std::pair<char, std::string>> table = {
      {'W', "plan"},      {'B', "booking"},  {'S', "shop"},         {'P', "produktion"},
      {'D', "dashboard"}, {'N', "netzwerk"}, {'F', "finanzen"},     {'T', "tour"},
      {'L', "label"},     {'R', "remix"},    {'A', "achievements"}, {'M', "markt"},
  };
  return table;
}

namespace {

// Return ends the week, but only once no widget wanted the key: a key press reaches
// the window when the widget with the focus passed it on. A text field fires its
// own Return first and then passes the key on, which the window leaves alone; a
// window shortcut would take the key before the field ever saw it.
class ReturnKey : public QObject {
 public:
  explicit ReturnKey(MorvaneApp* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (window_->gs()) window_->_end_week_if_no_input();
    return true;
  }

 private:
  MorvaneApp* window_;
};

}  // namespace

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
  w->installEventFilter(new ReturnKey(w));
}

}  // namespace mv
