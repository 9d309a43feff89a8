#include "game/catalogue/drivable_bus.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/render/light.h"
#include "engine/platform/application_folder.h"
#include "game/catalogue/bus_model.h"
#include "game/catalogue/engine_sound.h"
#include "game/controls/vehicle_tombol_input.h"

namespace lintas {
namespace {

using engine::GameObject;

// A 12 m coach weighs about 13.5 t; shorter and longer buses scale with their length.
constexpr float kKilogramsPerMetre = 13500.0f / 12.0f;
constexpr float kDoubleDeckKilograms = 2500.0f;
constexpr float kWheelRadius = 0.5f;
constexpr float kSuspensionTop = 0.75f;  // with the default springs the origin rests on the ground

struct Axle {
  float z;
  bool steered;
  bool driven;
};

// Overhangs grow with the length as on real buses: 2.8 m ahead of the front axle and 3.0 m
// behind the rear one on a 12 m coach; a third axle trails behind the driven one.
std::vector<Axle> AxlesOf(const BusDesc& model) {
  const float half = model.lengthMetres / 2.0f;
  const float front = half - model.lengthMetres * (2.8f / 12.0f);
  const float rear = -half + model.lengthMetres * (3.0f / 12.0f);
  std::vector<Axle> axles{{front, true, false}, {rear, false, true}};
  if (model.axles == 3) axles.push_back({rear - 1.35f, false, false});
  return axles;
}

// The model's wheel "WheelNS" goes under a pivot that the vehicle places and spins; the wheel
// itself keeps the local roll that stands its cylinder on edge.
engine::Ref<GameObject> WheelPivot(GameObject& bus, const std::string& wheelName, glm::vec3 at) {
  GameObject& pivot = engine::CreateGameObject(wheelName + "Pivot", &bus);
  pivot.transform().localPosition = at;
  for (GameObject* child : bus.children()) {
    if (child->name != wheelName) continue;
    child->SetParent(&pivot, false);
    child->transform().localPosition = glm::vec3(0.0f);
    break;
  }
  return pivot;
}

void AddVehicle(GameObject& bus, const BusDesc& model) {
  engine::VehicleDesc desc;
  desc.wheels.clear();
  const float halfTrack = model.widthMetres / 2.0f - 0.22f;
  const std::vector<Axle> axles = AxlesOf(model);
  for (std::size_t a = 0; a < axles.size(); ++a) {
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 top{side * halfTrack, kSuspensionTop, axles[a].z};
      const std::string name = "Wheel" + std::to_string(a) + (side < 0 ? "L" : "R");
      desc.wheels.push_back({.position = top,
                             .radiusMeters = kWheelRadius,
                             .steered = axles[a].steered,
                             .driven = axles[a].driven,
                             .handbrake = axles[a].driven,
                             .visual = WheelPivot(bus, name, top - glm::vec3(0.0f, kSuspensionTop - kWheelRadius, 0.0f))});
    }
  }
  bus.AddComponent<engine::VehicleController>().desc = std::move(desc);
}

// Two headlamps, off until something switches them on (the driver's light switch, the night).
void AddHeadlamps(GameObject& bus, const BusDesc& model) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject& lamp = engine::CreateGameObject(side < 0 ? "HeadlampL" : "HeadlampR", &bus);
    lamp.transform().localPosition = {side * (model.widthMetres / 2.0f - 0.35f), 1.0f, model.lengthMetres / 2.0f + 0.1f};
    lamp.transform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});  // dipped a little towards the road
    auto& light = lamp.AddComponent<engine::Light>();
    light.type = engine::LightType::Spot;
    light.color = {1.0f, 0.95f, 0.8f, 1.0f};
    light.intensity = 2.5f;
    light.range = 45.0f;
    light.spotAngle = 55.0f;
    light.SetEnabled(false);
  }
}

}  // namespace

GameObject& BuildDrivableBusTemplate(const BusDesc& model) {
  GameObject& bus = BuildBusTemplate(model);
  auto& body = bus.AddComponent<engine::Rigidbody>();
  body.mass = kKilogramsPerMetre * model.lengthMetres + (model.doubleDeck ? kDoubleDeckKilograms : 0.0f);
  body.centerOfMass = {0.0f, 1.0f, 0.1f};  // low, where the engine, axles and floor are

  GameObject& shell = engine::CreateGameObject("BodyCollider", &bus);
  shell.tag = "Player";
  const float bottom = 0.45f;
  auto& box = shell.AddComponent<engine::BoxCollider>();
  box.size = {model.widthMetres, model.heightMetres - bottom, model.lengthMetres};
  box.center = {0.0f, bottom + (model.heightMetres - bottom) / 2.0f, 0.0f};

  AddVehicle(bus, model);
  AddHeadlamps(bus, model);
  auto& hum = bus.AddComponent<engine::AudioSource>();
  hum.clip = engine::AudioClip::FromFile(engine::ApplicationDataFolder() / "sounds" / "engine_hum.wav", "engine_hum");
  hum.loop = true;
  hum.volume = 0.6f;
  bus.AddComponent<EngineSound>();
  bus.AddComponent<VehicleTombolInput>();
  return bus;
}

const BusDesc& BusForCarId(int carId) {
  const auto catalogue = BusCatalogue();
  if (carId >= 0 && static_cast<std::size_t>(carId) < catalogue.size()) return catalogue[carId];
  engine::LogWarning("CarID " + std::to_string(carId) + " is not a bus of the catalogue; driving '" + catalogue[0].name +
                     "' instead");
  return catalogue[0];
}

}  // namespace lintas
