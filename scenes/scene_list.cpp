/*
 * Ties each scene name to its builder. The lambdas drop the SceneBuild argument, which the
 * builders do not take, and registering only hands over these callbacks without building a scene.
 */
#include "scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "scenes/boot_scene.h"
#include "scenes/file_browser_demo_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/test_track_scene.h"

namespace lintas {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(kStartScene, [](engine::SceneBuild&) { BuildBootScene(); });
  scenes.Register("GameMenu", [](engine::SceneBuild&) { BuildMenuScene(); });
  scenes.Register("FileBrowserDemo", [](engine::SceneBuild&) { BuildFileBrowserDemoScene(); });
  scenes.Register(kTestTrackScene, [](engine::SceneBuild&) { BuildTestTrackScene(); });
}

}  // namespace lintas
