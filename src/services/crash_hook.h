#pragma once
// Keeps the program alive through errors in event handlers: the application object
// catches every exception that an event handler lets out, prints it and, once the
// crash hook is installed, appends it to the crash log; the event loop goes on.
#include <QApplication>
#include <exception>
#include <string>

namespace mv {

class MorvaneApplication : public QApplication {
  Q_OBJECT
 public:
  // Keeps the window's widgets without windows of their own beside a native one.
  MorvaneApplication(int& argc, char** argv);
  // Ends the application's own background work (the menu's frame decode) while Qt is
  // still whole: a decode still reading a picture when Qt's image readers are torn
  // down would crash the program on its way out.
  ~MorvaneApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;
};

// From now on uncaught errors are written to the crash log; also hooks std::terminate,
// so an error outside the event loop is logged before the process ends, and the fatal
// signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS), which leave one line in the log
// and then end the process as before.
// Prints "[Start] Crash-Log: " and the log's path.
void install_crash_hook();
// Prints one uncaught error and, with the hook installed, appends it to the crash log
// (a failure to write is ignored). `where` names the place it was caught.
void report_uncaught(const std::string& where, std::exception_ptr error);
// "<type>: <message>" of an error, the type name demangled.
std::string describe_error(std::exception_ptr error);

}  // namespace mv
