#pragma once
// The main window's keyboard shortcuts: the letter keys of the page table open their
// pages, Return ends the week. They act only while the main window is the active window
// and a game is being played; a text field with the focus takes letters as typed text.
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace mv {

class WindowServices;

// (key letter, page id) of every page with a letter key, in the page table's order.
std::vector<std::pair<char, std::string>> shortcut_table();

// Creates the shortcuts on `window` (once, at construction); they act through `services`.
void setup_shortcuts(QWidget& window, WindowServices& services);

}  // namespace mv
