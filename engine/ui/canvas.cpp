/*
 * Works out how many screen pixels one canvas unit covers and whether a canvas is the root of its
 * branch. The scale is computed afresh from the settings and the current screen size on each call,
 * so nothing has to be told about a resize.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Canvas::ScaleFactor() const {
  float scale = scaleFactor;
  if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    const float logWidth = std::log2(Screen::width() / referenceResolution.x);
    const float logHeight = std::log2(Screen::height() / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms makes doubling and halving cancel out. With a reference of 800 x 600
    // on a 1600 x 600 screen the logs are 1 and 0, so match 0 gives 2, match 1 gives 1 and match
    // 0.5 gives about 1.41.
    scale = std::exp2(logWidth + (logHeight - logWidth) * match);
  }
  if (std::isfinite(scale) && scale > 0.0f) return scale;
  // Called for every element on every walk: say it once per bad value, not once per call.
  static float lastReported = 0.0f;
  const float reported = std::isfinite(scale) ? scale : -1.0f;
  if (reported != lastReported) {
    LogWarning("the Canvas on '" + gameObject().name + "' has no usable scale (scale factor " +
               std::to_string(scaleFactor) + ", reference resolution " + std::to_string(referenceResolution.x) +
               " x " + std::to_string(referenceResolution.y) + "); drawing it at scale 1");
    lastReported = reported;
  }
  return 1.0f;
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent because the canvas's own RectTransform must not count.
  for (const GameObject* at = gameObject().parent(); at; at = at->parent()) {
    if (at->GetComponent<RectTransform>()) return false;
  }
  return true;
}

void Canvas::Awake() {
  RegisterStaticClass<Screen>();
  if (!gameObject().GetComponent<RectTransform>()) {
    LogWarning("the Canvas on '" + gameObject().name +
               "' has no RectTransform, so nothing under it is laid out or drawn; make UI objects with CreateUiObject");
  }
}

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
