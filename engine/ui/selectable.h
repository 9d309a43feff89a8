#pragma once
// Selectable: the base of the controls the player works (Button, Toggle, InputField,
// Dropdown, Slider, Scrollbar).
//
// A press on a selectable that is interactable makes it the event system's selected object;
// a press on anything else clears the selection (see EventSystem). A control that is not
// interactable still catches the pointer, so a press on a switched-off button does not reach
// whatever lies beneath it, but it does nothing.
//
// The renderer tints targetGraphic's colour by CurrentTint(): normalColor, pressedColor while
// a pointer holds it down, disabledColor while it is not interactable.

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/uncopied.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Colour normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Colour pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Colour disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

  // Its own flag, enabled on an active object, and not switched off by a canvas group above.
  bool IsInteractable() const;
  bool isPointerDown() const { return pointerDown_.value; }
  bool isSelected() const;
  Colour CurrentTint() const;
  // Makes this the current event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  // The event system tells the control when it gains and loses the selection.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Derived classes that override OnDisable call this one.
  void OnDisable() override { pointerDown_.value = false; }

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  template <class T> static void DescribeSelectable(ClassBuilder<T>& c) {
    c.Field("interactable", static_cast<bool T::*>(&Selectable::interactable))
        .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic));
  }

 private:
  Uncopied<bool> pointerDown_;
};

}  // namespace engine
