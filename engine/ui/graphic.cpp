/*
 * Finds the RectTransform a graphic is laid out by, afresh on each call, and warns on Awake when
 * its object has none.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!rectTransform()) {
    LogWarning("the " + classInfo().name() + " on '" + gameObject().name +
               "' has no RectTransform, so it is neither drawn nor hit; make UI objects with CreateUiObject");
  }
}

}  // namespace engine
