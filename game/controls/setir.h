#pragma once
// Setir: the on-screen steering wheel. It follows one finger round the wheel's centre,
// accumulates the turned angle up to ±maxAngle, springs back by wheelFreeSpeed degrees a frame
// when released, rotates the image to match, and gives the router a value in -1..1.
//
// Pointer angle of a point p: the unsigned angle in degrees (0..180) between (0, 1) and
// p - wheelCenter. The wheel is released only by the end of a drag: a tap leaves it held.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace lintas {

class Setir : public engine::Component {
 public:
  engine::Ref<engine::Image> setir;
  float maxAngle = 500.0f;
  float wheelFreeSpeed = 10.0f;       // degrees per frame, not per second
  float centerDeadZoneRadius = 5.0f;  // screen pixels
  float defaultAlpha = 0.5f;
  float activeAlpha = 1.0f;
  bool Interactable = true;
  engine::Ref<engine::RectTransform> wheelRect;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float wheelAngle = 0.0f;  // degrees, positive clockwise (to the right)
  float wheelTempAngle = 0.0f;
  float wheelNewAngle = 0.0f;
  bool isHold = false;
  glm::vec2 wheelCenter{0.0f};
  glm::vec2 touchPos{0.0f};
  engine::Ref<engine::EventTrigger> eventTrigger;

  // wheelAngle / maxAngle in hundredths, an exact half going to the even neighbour.
  float GetInput() const;
  int GetAngle() const;  // wheelAngle rounded down
  bool isPressed() const { return isHold; }

  float PointerAngle(glm::vec2 screen) const;

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<Setir>& c);

 private:
  void SetAlpha(float alpha);
};

}  // namespace lintas
