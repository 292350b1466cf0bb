// Entry point of the game.
#include <QApplication>
#include <QMainWindow>

#include "base/lang.h"
#include "base/paths.h"

int main(int argc, char** argv) {
  qputenv("QT_ACCESSIBILITY", "0");
  mv::userdata_dir();
  mv::load_language();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Morvane");
  QMainWindow w;
  w.setWindowTitle(QString::fromStdString(mv::t("app_title")));
  w.resize(1280, 800);
  w.show();
  return app.exec();
}
