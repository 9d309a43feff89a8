/*
 * Registers Keuangan with the engine's reflection as a static class.
 */
#include "game/game_classes.h"

#include "engine/core/reflection.h"
#include "game/save/keuangan.h"

namespace lintas {

void RegisterGameClasses() { engine::RegisterStaticClass<Keuangan>(); }

}  // namespace lintas
