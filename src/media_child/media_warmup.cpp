// The media back end's warm-up program. The game starts it, without arguments, as it
// starts, when Qt Multimedia has a back end and the program stands beside the game.
// It only makes Qt load its media back end, as the game's first media player would:
// on a player's first run GStreamer then loads every one of its plugins to write its
// plugin registry (~/.cache/gstreamer-1.0), which takes seconds on a busy machine.
// Done here, in a process of its own, that time never holds the game's window; the
// game makes its first media player once this program has ended, and GStreamer then
// only reads the registry written here. Exit code 0 when the back end answered, 1
// when it knows no format to decode. It opens no window and needs no display.
#include <QCoreApplication>
#include <QMediaFormat>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty() ? 1 : 0;
}
