/*
 * Turns pointer events on the wheel image into a steering angle. The event listeners only record
 * the hold state and the latest pointer position; Update does the turning, the spring back and the
 * drawing once a frame. Start must have found the image and its centre first, since the angles are
 * measured from that centre. GetInput and GetAngle read the accumulated result without changing
 * it.
 */
#include "game/controls/setir.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace lintas {

float Setir::GetInput() const {
  // A wheel that cannot turn reports centred, which also avoids dividing by zero.
  if (maxAngle == 0.0f) return 0.0f;
  // Multiplying first keeps the halves exact (2.5 → 0.5, 7.5 → 1.5) so they round to even as
  // they should, instead of landing a hair above or below.
  const double hundredths = static_cast<double>(wheelAngle) * 100.0 / static_cast<double>(maxAngle);
  return static_cast<float>(std::nearbyint(hundredths) / 100.0);
}

// Floor rounds towards minus infinity, so -0.5 gives -1, not 0.
int Setir::GetAngle() const { return static_cast<int>(std::floor(wheelAngle)); }

// The angle has no side: offsets (3, 3) and (-3, 3) both give 45, so Update has to look at x to
// tell them apart. The clamp keeps rounding errors from taking acos outside its domain, and a
// pointer on the centre gives 0.
float Setir::PointerAngle(glm::vec2 screen) const {
  const glm::vec2 offset = screen - wheelCenter;
  const float length = glm::length(offset);
  if (length < 1e-6f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(offset.y / length, -1.0f, 1.0f)));
}

void Setir::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void Setir::Start() {
  if (!setir) {
    engine::LogError("Setir on '" + gameObject().name + "' has no wheel image; assign Setir.setir in the scene");
    return;
  }
  engine::GameObject& wheel = setir->gameObject();
  wheelRect = wheel.GetComponent<engine::RectTransform>();
  canvasGroup = wheel.GetComponent<engine::CanvasGroup>();
  // The centre is taken once, so moving the wheel image later would leave the angles measured from
  // its old place.
  if (wheelRect) wheelCenter = glm::vec2(wheelRect->position());
  SetAlpha(defaultAlpha);
  eventTrigger = wheel.GetComponent<engine::EventTrigger>();
  if (!eventTrigger) eventTrigger = wheel.AddComponent<engine::EventTrigger>();
  // The listeners hold a Ref and check it on each event, so they do nothing once it no longer
  // resolves.
  engine::Ref<Setir> self = *this;
  eventTrigger->AddListener(engine::EventTriggerType::PointerDown, [self](engine::PointerEventData& e) {
    Setir* wheel = self.get();
    if (!wheel) return;
    e.Use();
    wheel->isHold = true;
    wheel->touchPos = e.position;
    // Starting from the angle of the press means only movement after it turns the wheel, with no
    // jump to the finger.
    wheel->wheelTempAngle = wheel->PointerAngle(e.position);
  });
  eventTrigger->AddListener(engine::EventTriggerType::Drag, [self](engine::PointerEventData& e) {
    Setir* wheel = self.get();
    if (!wheel) return;
    e.Use();
    wheel->touchPos = e.position;
  });
  eventTrigger->AddListener(engine::EventTriggerType::EndDrag, [self](engine::PointerEventData&) {
    if (Setir* wheel = self.get()) wheel->isHold = false;
  });
}

void Setir::Update() {
  if (isHold && Interactable) {
    SetAlpha(activeAlpha);
    wheelNewAngle = PointerAngle(touchPos);
    // Near the centre a tiny movement swings the angle widely, so no turn is added there. The
    // previous angle is still updated below, so leaving the zone brings no jump.
    if (glm::distance(touchPos, wheelCenter) > centerDeadZoneRadius) {
      const float turned = wheelNewAngle - wheelTempAngle;
      // Going clockwise, the unsigned angle grows on the right and shrinks on the left: 80 to 90
      // on the right and 90 to 80 on the left both add 10.
      wheelAngle += touchPos.x > wheelCenter.x ? turned : -turned;
    }
    wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
    wheelTempAngle = wheelNewAngle;
  } else if (!isHold) {
    SetAlpha(defaultAlpha);
    if (std::abs(wheelAngle) > 1e-5f) {
      // The last step lands on 0 instead of overshooting: at speed 10, 25 goes to 15, 5, then 0.
      if (std::abs(wheelFreeSpeed) > std::abs(wheelAngle)) wheelAngle = 0.0f;
      else wheelAngle += wheelAngle > 0.0f ? -wheelFreeSpeed : wheelFreeSpeed;
    }
  }
  if (wheelRect) wheelRect->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}

void Setir::Describe(engine::ClassBuilder<Setir>& c) {
  c.Field("setir", &Setir::setir)
      .Field("maxAngle", &Setir::maxAngle)
      .Field("wheelFreeSpeed", &Setir::wheelFreeSpeed)
      .Field("centerDeadZoneRadius", &Setir::centerDeadZoneRadius)
      .Field("defaultAlpha", &Setir::defaultAlpha)
      .Field("activeAlpha", &Setir::activeAlpha)
      .Field("Interactable", &Setir::Interactable)
      .Field("wheelRect", &Setir::wheelRect)
      .Field("canvasGroup", &Setir::canvasGroup)
      .Field("wheelAngle", &Setir::wheelAngle)
      .Field("wheelTempAngle", &Setir::wheelTempAngle)
      .Field("wheelNewAngle", &Setir::wheelNewAngle)
      .Field("isHold", &Setir::isHold)
      .Field("wheelCenter", &Setir::wheelCenter)
      .Field("touchPos", &Setir::touchPos)
      .Field("eventTrigger", &Setir::eventTrigger)
      .Op("GetInput", &Setir::GetInput)
      .Op("GetAngle", &Setir::GetAngle)
      .Op("isPressed", &Setir::isPressed);
}

}  // namespace lintas
