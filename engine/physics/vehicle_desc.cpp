#include "engine/physics/vehicle_desc.h"

namespace engine {

std::vector<WheelDesc> CoachWheels() {
  // Front axle 3.2 m ahead of the middle, rear axle 3.0 m behind it; the suspension tops sit
  // 0.75 m up, so with 0.35 m of spring, 0.5 m wheels and 0.12 m of sag the origin rests on the
  // ground.
  constexpr float kHalfTrack = 1.03f;
  constexpr float kTop = 0.75f;
  constexpr float kFront = 3.2f;
  constexpr float kRear = -3.0f;
  return {
      {.position = {-kHalfTrack, kTop, kFront}, .steered = true},
      {.position = {kHalfTrack, kTop, kFront}, .steered = true},
      {.position = {-kHalfTrack, kTop, kRear}, .driven = true, .handbrake = true},
      {.position = {kHalfTrack, kTop, kRear}, .driven = true, .handbrake = true},
  };
}

}  // namespace engine
