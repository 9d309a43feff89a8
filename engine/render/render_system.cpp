/*
 * Passes the current world to the renderer, and draws nothing while paused or without a world.
 */
#include "engine/render/render_system.h"

#include "engine/core/world.h"
#include "engine/platform/screen.h"

namespace engine {

void RenderSystem::Render() {
  if (paused_) return;
  if (const World* world = World::Current()) renderer_.RenderFrame(*world, Screen::width(), Screen::height());
}

}  // namespace engine
