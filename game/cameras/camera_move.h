#pragma once
// CameraMove: a touch-driven orbit round `target` (the garage's bus). One finger turns it, two
// fingers spreading apart move it away and closing bring it nearer (by `pinchSpeed`), and the
// scroll wheel zooms. It responds only while `canDrag` is set and it has a target and a camera.
// The pitch `y` is held within `yMinLimit`..`yMaxLimit` degrees; `distance` within
// `minDistance`..`maxDistance` from the next frame after a pinch.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace lintas {

class CameraMove : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 1.5f;
  int cameraSpeed = 5;  // share of the way moved each frame, held within 0..1: 1 or more jumps there
  float xSpeed = 175.0f;
  float ySpeed = 75.0f;
  float pinchSpeed = 0.0f;
  float lastDist = 0.0f;  // pixels between the fingers at the last pinch frame
  float curDist = 0.0f;
  int yMinLimit = 10;  // degrees
  int yMaxLimit = 80;
  int xLimMin = -90;  // kept for the scenes; nothing limits the yaw
  int xLimMax = 140;
  float minDistance = 0.5f;
  float maxDistance = 1.5f;
  float x = 0.0f;  // yaw, degrees
  float y = 0.0f;  // pitch, degrees
  engine::Touch touch;
  bool canDrag = false;
  float newXValue = -15.0f;  // yaw taken 0.3 s after the start
  float yOffset = 0.0f;      // metres added to the target's height

  void Start() override;
  void Update() override;

  // -360..360 folded once, then clamped to min..max.
  static float ClampAngle(float angle, float min, float max);

  static void Describe(engine::ClassBuilder<CameraMove>& c);

 private:
  engine::Task TakeStartingYaw();
  void Zoom();
  void Turn();
  void Pinch();
};

}  // namespace lintas
