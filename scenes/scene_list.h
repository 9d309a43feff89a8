#pragma once

namespace engine {
class SceneManager;
}

namespace lintas {

// The scene the game opens with.
inline constexpr const char* kStartScene = "Boot";

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace lintas
