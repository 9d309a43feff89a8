/*
 * Keeps the light and air settings and works out the sky from the hour. The setters that take
 * numbers refuse bad ones with a warning and keep the old value. SkyAt depends on its argument
 * alone: it turns the hour into the sun's height and blends direction, colours and ambient light
 * from that.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

Colour Mix(const Colour& a, const Colour& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

Colour Scale(const Colour& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

constexpr Colour kDaySky{0.46f, 0.66f, 0.9f, 1.0f};
constexpr Colour kDuskSky{0.85f, 0.5f, 0.32f, 1.0f};
constexpr Colour kNightSky{0.02f, 0.03f, 0.08f, 1.0f};
constexpr Colour kNoonSun{1.0f, 0.97f, 0.9f, 1.0f};
constexpr Colour kLowSun{1.0f, 0.55f, 0.3f, 1.0f};
constexpr Colour kMoon{0.35f, 0.42f, 0.6f, 1.0f};

}  // namespace

void RenderSettings::SetTimeOfDay(float hours) {
  if (!std::isfinite(hours)) {
    LogWarning("RenderSettings.timeOfDay must be a finite number of hours; it stays " + std::to_string(hours_));
    return;
  }
  // The inner fmod keeps the sign, so a day is added and wrapped again: -3 gives 21, 27 gives 3
  // and 24 gives 0.
  hours_ = std::fmod(std::fmod(hours, 24.0f) + 24.0f, 24.0f);
}

void RenderSettings::SetFogDensity(float perMetre) {
  if (!std::isfinite(perMetre) || perMetre < 0.0f) {
    LogWarning("RenderSettings.fogDensity must be 0 or more; it stays " + std::to_string(fogDensity_));
    return;
  }
  fogDensity_ = perMetre;
}

SkyState RenderSettings::SkyAt(float hours) {
  // The sun's angle round its path: 0 at sunrise, pi at sunset.
  const float angle = (hours - 6.0f) / 12.0f * std::numbers::pi_v<float>;
  const float height = std::sin(angle);  // -1..1
  const glm::vec3 towardsSun = glm::normalize(glm::vec3(std::cos(angle), height * 0.9f + 0.0001f, -0.45f));
  SkyState sky;
  const float day = std::clamp(height * 4.0f + 0.3f, 0.0f, 1.0f);  // 0 night .. 1 day, soft at dawn
  const float low = 1.0f - std::clamp(height * 2.5f, 0.0f, 1.0f);  // reddening near the horizon
  // The sun still lights the scene slightly below the horizon; at 6:00 the height is 0 and it
  // shines in its low colour at 0.15 strength.
  if (height > -0.05f) {
    sky.sunDirection = -towardsSun;
    sky.sunColour = Scale(Mix(kNoonSun, kLowSun, low), std::clamp(height * 3.0f + 0.15f, 0.0f, 1.0f));
  } else {
    // The moon takes the opposite path, so it is up at night.
    sky.sunDirection = glm::normalize(glm::vec3(towardsSun.x, -towardsSun.y, towardsSun.z)) * -1.0f;
    sky.sunColour = Scale(kMoon, 0.35f);
  }
  // Night blends into dusk by the day factor, then into the day sky, which takes over fully from a
  // height of one third.
  sky.sky = Mix(Mix(kNightSky, kDuskSky, day), kDaySky, std::clamp(height * 3.0f, 0.0f, 1.0f));
  sky.ambient = Scale(Mix(kNightSky, sky.sky, 0.5f), 0.3f + 0.4f * day);
  // The fixed bluish colour makes up 80 percent of the ambient light at night and none of it by
  // full day.
  sky.ambient = Mix(Colour{0.05f, 0.06f, 0.1f, 1.0f}, sky.ambient, day * 0.8f + 0.2f);
  // Fog shares the sky's colour, so distant objects fade into the sky.
  sky.fog = sky.sky;
  return sky;
}

// These values repeat the initial ones in the header; change both together.
void RenderSettings::Reset() {
  hours_ = 12.0f;
  fog_ = true;
  fogDensity_ = 0.004f;
}

void RenderSettings::Describe(ClassBuilder<RenderSettings>& c) {
  c.Property("timeOfDay", &RenderSettings::timeOfDay, &RenderSettings::SetTimeOfDay)
      .Property("fog", &RenderSettings::fog, &RenderSettings::SetFog)
      .Property("fogDensity", &RenderSettings::fogDensity, &RenderSettings::SetFogDensity);
}

}  // namespace engine
