#pragma once
#include <filesystem>

namespace engine {

// The folder where the game keeps its settings store and log: $LINTAS_HOME when set, else
// $XDG_DATA_HOME/lintas, else ~/.local/share/lintas. Not created here.
std::filesystem::path PersistentDataFolder();

}  // namespace engine
