#include "services/crash_hook.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "base/console.h"
#include "services/home_config.h"
#include "services/menu_frames.h"

namespace mv {

namespace {
bool g_installed = false;
std::terminate_handler g_previous_terminate = nullptr;

std::string demangle(const char* name) {
  if (!name) return "unknown";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// The crash log's path, kept as plain bytes so that a signal handler can open it
// without allocating.
char g_log_path[4096] = {0};

void write_all(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGBUS:
      return "SIGBUS";
    default:
      return "fatal signal";
  }
}

// A fatal signal leaves one line on the console and in the crash log, then ends the
// process as the signal would have. Only calls that are safe inside a signal handler.
extern "C" void on_fatal_signal(int sig) {
  const char* name = signal_name(sig);
  write_all(STDERR_FILENO, "[Crash] Fatal signal ");
  write_all(STDERR_FILENO, name);
  write_all(STDERR_FILENO, "\n");
  if (g_log_path[0] != 0) {
    const int fd = ::open(g_log_path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      write_all(fd, "\n=== CRASH (fatal signal) ===\nThe game ended on signal ");
      write_all(fd, name);
      write_all(fd, "\n");
      ::close(fd);
    }
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The log's path as the handler needs it (set again at every install: the home folder
// may have changed, as it does between tests).
void remember_log_path() {
  const std::string path = crash_log_path();
  if (path.size() < sizeof(g_log_path)) std::memcpy(g_log_path, path.c_str(), path.size() + 1);
}

void install_signal_handlers() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

[[noreturn]] void on_terminate() {
  if (std::exception_ptr e = std::current_exception()) report_uncaught("outside the event loop", e);
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}
}  // namespace

std::string describe_error(std::exception_ptr error) {
  if (!error) return "unknown error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return demangle(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return demangle(abi::__cxa_current_exception_type() ? abi::__cxa_current_exception_type()->name() : nullptr) +
           ": (no message)";
  }
}

void report_uncaught(const std::string& where, std::exception_ptr error) {
  std::string trace = "Uncaught error " + where + "\n" + describe_error(error) + "\n";
  console_error(log_start(), "[Crash] " + trace.substr(0, trace.size() - 1));
  if (g_installed) append_crash_entry(trace);  // a log that cannot be written changes nothing
}

void install_crash_hook() {
  if (!g_installed) {
    g_previous_terminate = std::set_terminate(on_terminate);
    install_signal_handlers();
  }
  remember_log_path();
  g_installed = true;
  console_line(log_start(), "[Start] Crash-Log: " + crash_log_path());
}

MorvaneApplication::MorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A widget with a window of its own (a video widget, as in the editor's preview) needs
  // its ancestors to have one too, but not their other children: by default Qt gives
  // every sibling and every later child of those ancestors (each page a window shows
  // afterwards) a window of its own, and each such window costs a page switch its own
  // round trips to the window system.
  setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

MorvaneApplication::~MorvaneApplication() { reset_menu_pictures(); }

bool MorvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    std::string where = "while handling event " + std::to_string(event ? static_cast<int>(event->type()) : -1);
    if (receiver) {
      where += std::string(" for ") + receiver->metaObject()->className();
      const QString name = receiver->objectName();
      if (!name.isEmpty()) where += " \"" + name.toStdString() + "\"";
    }
    report_uncaught(where, std::current_exception());
    return false;
  }
}

}  // namespace mv
