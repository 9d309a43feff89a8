/*
 * Keeps the engine's class-wide clock: BeginFrame advances real and scaled time together, and
 * SetTimeScale guards the factor between them.
 */
#include "engine/core/time.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  // NaN compares false with everything, so the sign test alone would let it through and it would
  // then spread into time_ for good.
  if (!std::isfinite(scale) || scale < 0.0f) {
    LogWarning("Time.timeScale must be a finite number of at least 0, not " + std::to_string(scale));
    return;
  }
  timeScale_ = scale;
}

void Time::Describe(ClassBuilder<Time>& c) {
  c.Property("timeScale", &Time::timeScale, &Time::SetTimeScale)
      .Property("deltaTime", &Time::deltaTime)
      .Property("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .Property("fixedDeltaTime", &Time::fixedDeltaTime)
      .Property("time", &Time::time)
      .Property("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .Property("frameCount", &Time::frameCount);
}

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  fixedDeltaTime_ = 0.02f;
  time_ = 0.0;
  realtime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  inFixedStep_ = false;
}

void Time::BeginFrame(float realSeconds) {
  unscaledDeltaTime_ = realSeconds;
  // The scale is read once here, so a change during a frame alters deltaTime_ from the next frame
  // on. With realSeconds 0.02 and scale 0.5, time_ gains 0.01 and realtime_ 0.02.
  deltaTime_ = realSeconds * timeScale_;
  time_ += deltaTime_;
  realtime_ += realSeconds;
  ++frameCount_;
}

}  // namespace engine
