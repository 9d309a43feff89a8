#pragma once
// The windowed run: an SDL window with the renderer, the devices, the mixer and the desktop
// platform services around the engine, then the game (or a script, a screenshot run, or the
// render benchmark). Returns the process exit code.

#include <functional>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace lintas::app {

// `runScript` runs options.scriptPath against the engine and gives its exit code.
int RunWindowed(engine::Engine& engine, const Options& options, const std::function<int()>& runScript);

}  // namespace lintas::app
