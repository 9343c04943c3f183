#pragma once
// Runs the game as the command line asks: sets up the stored settings, the
// trace, the input and the engine, loads the start scene and drives frames.
#include "app/command_line.h"

namespace snapjaw {

/// The process exit status: 0 normal end, 2 bad arguments or bad data.
int RunGame(const Options& options);

/// The assets folder: $SNAPJAW_ASSETS, else "assets" next to the program or
/// up to two folders above it, else the source tree's.
std::string FindAssetsFolder();

}  // namespace snapjaw
