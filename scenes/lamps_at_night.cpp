/*
 * Compares the time of day with two thresholds on each update and, only when the answer changes,
 * switches the Light components on the bus's direct children and recolours the emission of its
 * lamp meshes. Start applies the state without comparing, so on_ matches the scene before Update
 * begins to rely on it.
 */
#include "scenes/lamps_at_night.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace lintas {
namespace {

constexpr engine::Colour kHeadGlow{1.0f, 0.95f, 0.75f, 1.0f};
constexpr engine::Colour kTailGlow{0.9f, 0.05f, 0.03f, 1.0f};
constexpr engine::Colour kDark{0.0f, 0.0f, 0.0f, 1.0f};

void Glow(engine::GameObject& bus, std::string_view prefix, engine::Colour colour) {
  for (engine::GameObject* part : bus.children()) {
    if (!part->name.starts_with(prefix)) continue;
    engine::MeshRenderer* renderer = part->GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->material) renderer->material->emissionColor = colour;
  }
}

}  // namespace

bool LampsAtNight::IsNight() const {
  const float hours = engine::RenderSettings::timeOfDay();
  // The night runs past midnight, hence the "or": with dusk at 18 and dawn at 6, 23.0 passes the
  // first test, 2.5 the second and 12.0 neither.
  return hours >= duskHours || hours < dawnHours;
}

void LampsAtNight::Update() {
  const bool night = IsNight();
  if (night != on_) Apply(night);
}

void LampsAtNight::Apply(bool on) {
  on_ = on;
  engine::GameObject& bus = gameObject();
  for (engine::GameObject* child : bus.children()) {
    if (engine::Light* light = child->GetComponent<engine::Light>()) light->SetEnabled(on);
  }
  Glow(bus, "Headlight", on ? kHeadGlow : kDark);
  Glow(bus, "TailLight", on ? kTailGlow : kDark);
}

void LampsAtNight::Describe(engine::ClassBuilder<LampsAtNight>& c) {
  c.Field("duskHours", &LampsAtNight::duskHours)
      .Field("dawnHours", &LampsAtNight::dawnHours)
      .Property("lampsOn", &LampsAtNight::lampsOn);
}

}  // namespace lintas
