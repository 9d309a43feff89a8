/*
 * Loads scenes by name, one at a time: a request records a Loading, and EndOfFrame runs its
 * builder and stages and then switches the active scene. A plain load does all of that in one
 * call, while an async one takes a single step per call. A newer request replaces the unfinished
 * one, whose state waits in replaced_ until DropReplaced, since its own builder may be the caller.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::Begin(std::string_view name, bool async) {
  // An unknown name is refused before anything changes, so a load in progress carries on.
  if (!IsRegistered(name)) {
    LogError("scene '" + std::string(name) + "' is not registered");
    return false;
  }
  if (loading_) {
    LogWarning("loading scene '" + std::string(name) + "' replaces the unfinished load of '" + loading_->name + "'");
    world_.DestroyScene(loading_->serial);
    // A builder or stage of that load may be running now (it asked for this one): keep its
    // state until the step returns.
    replaced_.push_back(std::move(loading_));
  }
  loading_ = std::make_unique<Loading>();
  loading_->name = std::string(name);
  // The world is told the serial, not the name, so dropping a replaced load leaves a new load of
  // the same scene alone.
  loading_->serial = nextSerial_++;
  loading_->async = async;
  if (async) {
    loading_->operation = std::make_shared<AsyncOperation>();
    loading_->operation->sceneName_ = std::string(name);
  }
  return true;
}

bool SceneManager::LoadScene(std::string_view name) { return Begin(name, false); }

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Begin(name, true)) return nullptr;
  return loading_->operation;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  if (!Begin(name, false)) return false;
  // If the builder asks for another scene, that load stays pending for the next EndOfFrame and the
  // result is still true.
  EndOfFrame();
  return true;
}

void SceneManager::Step(Loading& loading) {
  world_.BeginSceneBuild(loading.serial);
  if (!loading.builderRan) {
    loading.builderRan = true;
    builders_.find(loading.name)->second(loading.build);
  } else if (loading.stagesDone < loading.build.stages_.size()) {
    // Run the stage from a moved-out copy: a stage may not add stages, but it may load.
    std::function<void()> stage = loading.build.stages_[loading.stagesDone];
    ++loading.stagesDone;
    stage();
  }
  world_.EndSceneBuild();
}

void SceneManager::UpdateProgress() {
  if (!loading_ || !loading_->operation) return;
  // The two extra units are the builder and the switch: with 3 stages the builder gives 1/5 = 0.2
  // and the last stage 4/5 = 0.8, leaving 1.0 to Switch.
  const std::size_t total = 1 + loading_->build.stages_.size() + 1;
  const std::size_t done = (loading_->builderRan ? 1 : 0) + loading_->stagesDone;
  loading_->operation->progress_ = static_cast<float>(done) / static_cast<float>(total);
}

void SceneManager::Switch() {
  // Emptied before activation, so a load requested from within it would count as new rather than
  // replace this one.
  std::unique_ptr<Loading> loaded = std::move(loading_);
  activeName_ = loaded->name;
  world_.ActivateScene(loaded->serial);
  if (loaded->operation) {
    loaded->operation->progress_ = 1.0f;
    loaded->operation->isDone_ = true;
  }
}

void SceneManager::DropReplaced() {
  // Objects a replaced builder made after asking for another scene go with it.
  for (const auto& replaced : replaced_) world_.DestroyScene(replaced->serial);
  replaced_.clear();
}

void SceneManager::EndOfFrame() {
  DropReplaced();
  if (!loading_) return;
  Loading* loading = loading_.get();
  if (!loading->async) {
    while (!loading->builderRan || loading->stagesDone < loading->build.stages_.size()) {
      Step(*loading);
      // The old Loading is still alive in replaced_, so a new one cannot share its address and
      // comparing pointers is enough.
      if (loading_.get() != loading) {  // the builder asked for another scene
        DropReplaced();
        return;
      }
    }
    Switch();
    return;
  }
  // The switch takes a call of its own: with 3 stages it comes on the fifth.
  const bool allBuilt = loading->builderRan && loading->stagesDone == loading->build.stages_.size();
  if (allBuilt) {
    Switch();
    return;
  }
  Step(*loading);
  if (loading_.get() == loading) UpdateProgress();
  else DropReplaced();
}

void RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current()->scenes().Register(std::move(name), std::move(builder));
}
bool LoadScene(std::string_view name) { return Engine::Current()->scenes().LoadScene(name); }
std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name) {
  return Engine::Current()->scenes().LoadSceneAsync(name);
}
const std::string& ActiveSceneName() { return Engine::Current()->scenes().activeSceneName(); }

}  // namespace engine
