#pragma once
// Engine: the world, the scenes, the clock and the frame loop.
//
// One frame (RunFrame):
//   1. the clock advances (Time)
//   2. input poll (systems' PollInput)
//   3. fixed steps, as many as the scaled time owes (none at time scale 0), each:
//        FixedUpdate of every component -> systems' StepPhysics -> systems' DeliverContacts
//   4. Update
//   5. tasks resumed after update
//   6. LateUpdate
//   7. rendering (systems' Render)
//   8. tasks waiting for the end of the frame
//   9. deferred destroys
//  10. pending scene switch or the next step of an asynchronous load
//
// Layers above the core (physics, rendering, input devices) plug in as systems, owned here.

#include <memory>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  virtual void StepPhysics(float fixedSeconds) { (void)fixedSeconds; }
  virtual void DeliverContacts() {}
  virtual void Render() {}
};

struct EngineDesc {
  float fixedDeltaSeconds = 0.02f;
  // A frame longer than this (a stall, a breakpoint) is counted as this long, so the fixed
  // steps that follow it stay bounded.
  float maxDeltaSeconds = 1.0f / 3.0f;
};

class Engine {
 public:
  explicit Engine(EngineDesc desc = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }

  template <class S, class... Args> S& AddSystem(Args&&... args) {
    systems_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
    return static_cast<S&>(*systems_.back());
  }
  template <class S> S* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    }
    return nullptr;
  }

  void RunFrame(float realSeconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void RunFixedSteps();

  EngineDesc desc_;
  World world_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace engine
