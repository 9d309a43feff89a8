#pragma once
#include "app/options.h"

namespace lintas::app {

// Sets up the log, the settings store and the engine, then runs the game in a window,
// headless, or a
// scenario script. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace lintas::app
