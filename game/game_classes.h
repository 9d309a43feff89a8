#pragma once

namespace lintas {

// Makes the game's class-wide classes reachable by name (the console, object dumps).
void RegisterGameClasses();

}  // namespace lintas
