/*
 * Turns exceptions nobody caught into a readable entry on stderr and, once the hook is installed,
 * in the crash log. They arrive by two ways: notify() catches those thrown while an event is
 * handled, and on_terminate() gets those that end the program. Both pass through
 * report_uncaught(), which has describe_error() name the type and message.
 */
#include "app/crash_hook.h"

#include <cxxabi.h>

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/home_config.h"

namespace mv {

namespace {
bool g_installed = false;
std::terminate_handler g_previous_terminate = nullptr;

std::string demangle(const char* name) {
  if (!name) return "unknown";
  int status = 0;
  // __cxa_demangle allocates with malloc, so the result has to go back through std::free.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

[[noreturn]] void on_terminate() {
  // Null when terminate was called without an exception; then nothing is reported.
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
    // Something thrown that is no std::exception, such as an int, has only its type to show.
    return demangle(abi::__cxa_current_exception_type() ? abi::__cxa_current_exception_type()->name() : nullptr) +
           ": (no message)";
  }
}

void report_uncaught(const std::string& where, std::exception_ptr error) {
  std::string trace = "Uncaught error " + where + "\n" + describe_error(error) + "\n";
  std::fprintf(stderr, "[Crash] %s", trace.c_str());
  std::fflush(stderr);
  if (g_installed) append_crash_entry(trace);  // a log that cannot be written changes nothing
}

void install_crash_hook() {
  // A second call must not save on_terminate as its own predecessor, or it would call itself
  // without end.
  if (!g_installed) g_previous_terminate = std::set_terminate(on_terminate);
  g_installed = true;
  std::printf("[Start] Crash-Log: %s\n", crash_log_path().c_str());
  std::fflush(stdout);
}

bool crash_hook_installed() { return g_installed; }

MorvaneApplication::MorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
    // The event counts as unhandled and the event loop goes on.
    return false;
  }
}

}  // namespace mv
