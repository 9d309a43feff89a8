/*
 * Drives one engine at a time through its frames. RunFrame sets the clock, feeds input, runs the
 * fixed steps that are due, then updates, renders and cleans up; time left over from the fixed
 * steps waits in fixedAccumulator_.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {
Engine* gCurrentEngine = nullptr;
}

Engine::Engine(EngineDesc desc) : desc_(desc), scenes_(world_) {
  assert(!gCurrentEngine && "one engine at a time");
  gCurrentEngine = this;
  Time::Reset();
  Time::fixedDeltaTime_ = desc_.fixedDeltaSeconds;
  Input::Reset();
}

Engine::~Engine() {
  // Tasks end first, while the systems and the world they may use still exist.
  world_.tasks().StopAll();
  systems_.clear();
  gCurrentEngine = nullptr;
}

Engine* Engine::Current() { return gCurrentEngine; }

void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime_;
  // Small tolerance so that frames that are a whole number of steps long do not drift by one.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedStep_ = true;
    world_.RunFixedUpdate();
    for (auto& system : systems_) system->StepPhysics(Time::fixedDeltaTime_);
    for (auto& system : systems_) system->DeliverContacts();
    Time::inFixedStep_ = false;
  }
}

void Engine::RunFrame(float realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0f) realSeconds = 0.0f;
  Time::BeginFrame(std::min(realSeconds, desc_.maxDeltaSeconds));
  Input::BeginFrame();
  for (auto& system : systems_) system->PollInput();
  Input::ApplyFed();
  RunFixedSteps();
  world_.RunUpdate();
  world_.tasks().ResumeAfterUpdate();
  world_.RunLateUpdate();
  for (auto& system : systems_) system->Render();
  world_.tasks().ResumeAtEndOfFrame();
  world_.FlushDestroys();
  scenes_.EndOfFrame();
  // Covers destroys requested during the scene step just above.
  world_.FlushDestroys();
}

}  // namespace engine
