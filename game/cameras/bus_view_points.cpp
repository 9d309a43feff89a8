#include "game/cameras/bus_view_points.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/cameras/vehicle_view_config.h"

namespace lintas {
namespace {

// A coach's floor is high: the driver's eyes are about 2.3 m above the road, a standing
// conductor's about 2.4 m.
constexpr float kDriverEyeMetres = 2.3f;
constexpr float kConductorEyeMetres = 2.4f;

engine::Transform& Point(engine::GameObject& bus, std::string name, glm::vec3 local, float yawDegrees) {
  engine::GameObject& point = engine::CreateGameObject(std::move(name), &bus);
  point.transform().localPosition = local;
  point.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  return point.transform();
}

}  // namespace

VehicleViewConfig& AddBusViewPoints(engine::GameObject& bus, const BusViewSize& size) {
  const float front = size.lengthMetres / 2.0f;
  const float side = size.widthMetres / 2.0f;
  auto& config = bus.AddComponent<VehicleViewConfig>();
  config.lookAtPoint = Point(bus, "LookAtPoint", {0.0f, size.heightMetres * 0.45f, 0.0f}, 0.0f);
  config.driverView = Point(bus, "DriverView", {side - 0.6f, kDriverEyeMetres, front - 1.0f}, 0.0f);
  // By the front door, turned a little towards the driver and the road ahead.
  config.kenekView = Point(bus, "KenekView", {-side + 0.5f, kConductorEyeMetres, front - 1.8f}, 12.0f);
  config.viewDistance = size.lengthMetres + 4.0f;
  config.viewHeight = size.heightMetres + 1.6f;
  config.viewDamping = 3.0f;
  config.viewMinDistance = front + 2.0f;
  config.viewMinHeight = 1.5f;
  return config;
}

}  // namespace lintas
