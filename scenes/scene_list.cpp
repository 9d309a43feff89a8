#include "scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace lintas {

void RegisterScenes(engine::SceneManager& scenes) {
  // The start scene is empty until the menu lands: the game starts, keeps its store and log,
  // and waits.
  scenes.Register(kStartScene, [](engine::SceneBuild&) { engine::CreateGameObject("Boot"); });
}

}  // namespace lintas
