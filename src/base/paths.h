#pragma once
// Where the game's files live: the program folder and its assets, the user-data
// directory and the files in the player's home folder.
#include <string>

namespace mv {

// Folder of the running program (the executable's folder).
std::string program_dir();
// Shipped assets: "<program folder>/assets", or the source tree's assets when the
// program runs from a build folder without them.
std::string assets_dir();
std::string asset_path(const std::string& relative);
// The player's home folder ($HOME).
std::string home_dir();
std::string home_path(const std::string& name);

// Whether the program runs packaged (an installed build).
bool is_frozen();
// The shipped default user-data folder.
std::string bundle_userdata_dir();
// The user-data directory, created when missing; packaged, it is ~/.morvane_userdata,
// seeded once per run with the shipped defaults that it lacks.
std::string userdata_dir();
// Full path of a file in the user-data directory (the directory itself for "").
std::string userdata_path(const std::string& filename = "");
// The player's own studio pictures and venue videos, "<user-data directory>/assets":
// a file there takes the place of the shipped asset of the same name. Never the
// program's own assets folder.
std::string user_assets_dir();
// Copies the shipped default files the target lacks; once per process.
void seed_defaults(const std::string& target);

// Test hooks: point the user-data directory / the program folder elsewhere and
// forget that seeding happened.
void set_userdata_dir_override(const std::string& dir);
void set_program_dir_override(const std::string& dir);
void reset_seed_flag_for_tests();

}  // namespace mv
