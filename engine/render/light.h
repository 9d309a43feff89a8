#pragma once
// Light: a point or spot lamp (a headlight, a street lamp) lighting the meshes around it.
//
// A point light shines all round from the object's position; a spot light shines along the
// object's forward (+Z) within spotAngle (the full cone, degrees). Both fade smoothly to
// nothing at `range` metres. The renderer uses at most kMaxLightsPerFrame enabled lights on
// active objects a frame, the ones nearest the camera; the sun is separate (RenderSettings).

#include <array>
#include <utility>

#include "engine/core/colour.h"
#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace engine {

enum class LightType { Point, Spot };
constexpr auto DescribeEnum(LightType) {
  return std::array{std::pair{"Point", LightType::Point}, std::pair{"Spot", LightType::Spot}};
}

class Light final : public Component {
 public:
  static constexpr int kMaxLightsPerFrame = 8;

  LightType type = LightType::Point;
  Colour color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;     // metres
  float spotAngle = 30.0f;  // degrees, full cone

  static void Describe(ClassBuilder<Light>& c) {
    c.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
  }
};

}  // namespace engine
