#pragma once
// The application's data folder: the installed, read-only assets the game ships with.

#include <filesystem>

namespace engine {

// `configured` when it is not empty (a packaged build that keeps its assets elsewhere), else
// the "assets" folder next to the running program. When the program's own path cannot be
// read, the failure is logged and the folder is looked for under the working directory.
std::filesystem::path ApplicationDataFolder(const std::filesystem::path& configured = {});

}  // namespace engine
