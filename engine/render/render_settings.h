#pragma once
// RenderSettings: the scene's light and air, class-wide — the time of day that places the sun
// and colours the sky, the fog and the ambient light. Kept across scene changes; the console
// reaches it as `RenderSettings` (`set RenderSettings.timeOfDay 21`).
//
// The sun rises at 6:00 in the east (+X), stands highest at 12:00 towards the south (-Z) and
// sets at 18:00 in the west; between 18:00 and 6:00 a faint bluish moonlight stands in.

#include <glm/vec3.hpp>

#include "engine/core/colour.h"

namespace engine {

template <class T> class ClassBuilder;

struct SkyState {
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels (unit)
  Colour sunColour;                           // already scaled by its strength
  Colour ambient;
  Colour sky;
  Colour fog;
};

class RenderSettings {
 public:
  static float timeOfDay() { return hours_; }
  // Hours, wrapped into 0..24; a non-finite value is refused with a log line.
  static void SetTimeOfDay(float hours);
  static bool fog() { return fog_; }
  static void SetFog(bool on) { fog_ = on; }
  // Exponential-squared fog: per metre.
  static float fogDensity() { return fogDensity_; }
  static void SetFogDensity(float perMetre);

  static SkyState Sky() { return SkyAt(hours_); }
  static SkyState SkyAt(float hours);

  static void Reset();
  static void Describe(ClassBuilder<RenderSettings>& c);

 private:
  static inline float hours_ = 12.0f;
  static inline bool fog_ = true;
  static inline float fogDensity_ = 0.004f;
};

}  // namespace engine
