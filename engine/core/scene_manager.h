#pragma once
// Scenes: registered by name with a builder that makes their objects in code.
//
// A builder makes objects directly and may split the rest of its work into stages:
//   RegisterScene("GameMenu", [](SceneBuild& build) {
//     MakeCamera();                      // runs in the first step
//     build.Stage([] { MakeGarage(); }); // each stage is one further step
//   });
// LoadScene builds every step at the end of the current frame and switches at once.
// LoadSceneAsync runs one step per frame at the end of the frame and switches after the last;
// its progress is steps done / steps in all (the switch is the last step), so it reaches 1
// exactly when isDone becomes true. Until the switch the new scene's objects are not live;
// the old scene's objects are destroyed at the switch. Only class-wide state and the settings
// store cross a scene change.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneBuild {
 public:
  void Stage(std::function<void()> step) { stages_.push_back(std::move(step)); }

 private:
  friend class SceneManager;
  std::vector<std::function<void()>> stages_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool isDone_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;
  std::vector<std::string> RegisteredNames() const;

  // An unknown name logs "scene 'X' is not registered" and changes nothing (nullptr for async).
  bool LoadScene(std::string_view name);
  std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);
  // Builds and switches now; for the console and tests, between frames only.
  bool LoadSceneNow(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  bool isLoading() const { return static_cast<bool>(loading_); }

  // Called by the engine at the end of each frame.
  void EndOfFrame();

 private:
  struct Loading {
    std::string name;
    std::uint64_t serial = 0;
    bool async = false;
    bool builderRan = false;
    SceneBuild build;
    std::size_t stagesDone = 0;
    std::shared_ptr<AsyncOperation> operation;
  };
  bool Begin(std::string_view name, bool async);
  void Step(Loading& loading);
  void Switch();
  void UpdateProgress();
  void DropReplaced();

  World& world_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Loading> loading_;
  std::vector<std::unique_ptr<Loading>> replaced_;  // superseded loads, freed at the next step
  std::string activeName_;
  std::uint64_t nextSerial_ = 2;  // 1 is the scene that exists before any load
};

// Shorthands on the current engine's scene manager.
void RegisterScene(std::string name, SceneBuilder builder);
bool LoadScene(std::string_view name);
std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name);
const std::string& ActiveSceneName();

}  // namespace engine
