#pragma once
// The shell's own pictures: the settings and credits pages, refused buttons and what
// their clicks say, the guarding questions and the dashboard of a long game.
#include <QString>
#include <string>

namespace mvshots {

// Their name for the driver's filter ("ShellShots.…").
std::string shell_shots_name();

// Takes them into `dir` in German and English, in a home of their own and the look the
// game's start sets; 0 when every picture was written.
int take_shell_shots(const QString& dir);

}  // namespace mvshots
