/*
 * Builds a driving course from coloured primitives and colliders. The ground and the ramps carry
 * collision meshes of their own, with the visible shapes parented to them, while the plateau and
 * cones collide through boxes on the visible object itself. The bus is made from the stored car id
 * and passed with the camera rig to the HUD, which connects them to the speed readout and the
 * camera button, so both must exist before it.
 */
#include "scenes/test_track_scene.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_mesh.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/cameras/camera_controller.h"
#include "game/catalogue/drivable_bus.h"
#include "game/save/keys.h"
#include "scenes/control_panels.h"
#include "scenes/lamps_at_night.h"
#include "scenes/speed_readout.h"
#include "scenes/ui_kit.h"

namespace lintas {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::PrimitiveShape;

constexpr Colour kGrass{0.32f, 0.5f, 0.24f, 1.0f};
constexpr Colour kAsphalt{0.22f, 0.22f, 0.24f, 1.0f};
constexpr Colour kConcrete{0.55f, 0.55f, 0.52f, 1.0f};
constexpr Colour kPaint{0.95f, 0.95f, 0.9f, 1.0f};
constexpr Colour kCone{1.0f, 0.45f, 0.05f, 1.0f};

constexpr float kHillX = 40.0f;
constexpr float kHillWidth = 14.0f;
constexpr float kHillRun = 100.0f;  // 10 m up over 100 m
constexpr float kHillRise = 10.0f;
constexpr float kPlateau = 30.0f;

// The centre is a world position even under a parent, while the size is a local scale and so
// equals metres only under unscaled parents. A caller that needs a local placement overwrites it
// afterwards, as Ramp does.
GameObject& Shape(GameObject* parent, std::string name, PrimitiveShape shape, glm::vec3 centre, glm::vec3 size,
                  Colour colour) {
  GameObject& object = engine::CreatePrimitive(std::move(name), shape, colour, parent);
  object.transform().SetPosition(centre);
  object.transform().localScale = size;
  return object;
}

void Ground() {
  GameObject& ground = engine::CreateGameObject("Ground");
  ground.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({1200.0f, 1200.0f}, 20.0f);
  Shape(&ground, "Grass", PrimitiveShape::Plane, {0.0f, 0.0f, 0.0f}, {1200.0f, 1.0f, 1200.0f}, kGrass);
  // Overlapping flat surfaces sit 0.01 apart in height, grass at 0, asphalt at 0.01 and paint at
  // 0.02, because surfaces at the same height would flicker through each other.
  Shape(&ground, "Straight", PrimitiveShape::Plane, {0.0f, 0.01f, 50.0f}, {12.0f, 1.0f, 700.0f}, kAsphalt);
  for (int i = 0; i < 35; ++i) {
    // Dashes 8 m long every 20 m: the first covers z = -299 to -291, and the last, at -295 + 34 *
    // 20 = 385, covers 381 to 389, still on the straight.
    Shape(&ground, "Lane" + std::to_string(i), PrimitiveShape::Plane, {0.0f, 0.02f, -295.0f + i * 20.0f},
          {0.2f, 1.0f, 8.0f}, kPaint);
  }
  Shape(&ground, "SkidPad", PrimitiveShape::Cylinder, {-90.0f, 0.005f, 50.0f}, {80.0f, 0.01f, 80.0f}, kConcrete);
}

// One side of the hill: a ramp rising along +Z from `foot`, turned by `yawDegrees`.
void Ramp(GameObject& hill, std::string name, glm::vec3 foot, float yawDegrees) {
  GameObject& ramp = engine::CreateGameObject(name, &hill);
  ramp.transform().SetPosition(foot);
  ramp.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  ramp.AddComponent<engine::MeshCollider>().mesh = engine::RampMesh(kHillWidth, kHillRun, kHillRise);
  const float pitch = -glm::degrees(std::atan(kHillRise / kHillRun));  // a negative pitch lifts +Z
  // The slab follows the slope and not the ground beneath it: about 100.5 m for a 100 m run, at a
  // pitch of about -5.7 degrees.
  const float length = std::hypot(kHillRun, kHillRise);
  GameObject& surface = Shape(&ramp, name + "Surface", PrimitiveShape::Cube, {0.0f, 0.0f, 0.0f},
                              {kHillWidth, 0.1f, length}, kConcrete);
  // Replaces the world position set by Shape with the middle of the slope in the ramp's own space,
  // so the slab turns with the ramp. Lowering it by half its 0.1 thickness brings its top face
  // level with the collision mesh.
  surface.transform().localPosition = {0.0f, kHillRise / 2.0f - 0.05f, kHillRun / 2.0f};
  surface.transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

void Hill() {
  GameObject& hill = engine::CreateGameObject("Hill");
  Ramp(hill, "RampUp", {kHillX, 0.0f, 0.0f}, 0.0f);
  // Centred at z = 115 and y = 5, the block covers z = 100 to 130 and tops out at 10, flush with
  // the upper ends of both ramps.
  GameObject& top = Shape(&hill, "Plateau", PrimitiveShape::Cube, {kHillX, kHillRise / 2.0f, kHillRun + kPlateau / 2.0f},
                          {kHillWidth, kHillRise, kPlateau}, kConcrete);
  top.AddComponent<engine::BoxCollider>();  // unit box, scaled with the object
  // The foot is at the far end, z = 230; turned by 180 degrees the ramp rises back towards -Z and
  // meets the plateau at 130.
  Ramp(hill, "RampDown", {kHillX, 0.0f, 2.0f * kHillRun + kPlateau}, 180.0f);
}

// A slalom along the straight's right half, and a ring round the skid pad. Cones are light
// bodies, so the bus can knock them over.
void Cones() {
  GameObject& cones = engine::CreateGameObject("Cones");
  auto cone = [&cones](int index, glm::vec3 at) {
    // Half the 0.7 height plus 0.01, so the box starts just clear of the ground instead of
    // overlapping it.
    GameObject& c = Shape(&cones, "Cone" + std::to_string(index), PrimitiveShape::Cylinder, at + glm::vec3(0, 0.36f, 0),
                          {0.4f, 0.7f, 0.4f}, kCone);
    c.AddComponent<engine::BoxCollider>();
    c.AddComponent<engine::Rigidbody>().mass = 4.0f;
  };
  int n = 0;
  // Cones stand every 25 m from z = -150 to 25, alternating between x = 2.5 and -2.5. The counter
  // n runs on into the ring, so names stay unique from Cone0 to Cone19.
  for (int i = 0; i < 8; ++i) cone(n++, {i % 2 == 0 ? 2.5f : -2.5f, 0.0f, -150.0f + i * 25.0f});
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.0f * i);
    // A radius of 42 puts the ring 2 m outside the pad's edge.
    cone(n++, {-90.0f + 42.0f * std::cos(a), 0.0f, 50.0f + 42.0f * std::sin(a)});
  }
}

engine::VehicleController& Bus() {
  const BusDesc& model = BusForCarId(engine::Prefs::GetInt(keys::kCarId));
  // glm::quat takes w first, so this is the identity rotation and the bus keeps the template's
  // heading.
  GameObject& bus = engine::Instantiate(BuildDrivableBusTemplate(model), {0.0f, 0.05f, -280.0f}, glm::quat(1, 0, 0, 0));
  bus.AddComponent<LampsAtNight>();
  // The template must carry a VehicleController, as the result is dereferenced directly.
  return *bus.GetComponent<engine::VehicleController>();
}

// The rig finds the bus by its "Player" tag when the scene starts.
CameraController& CameraRig() {
  GameObject& object = engine::CreateGameObject("Main Camera");
  object.tag = engine::Camera::kMainCameraTag;
  object.transform().SetPosition({0.0f, 6.0f, -300.0f});
  engine::Camera& camera = object.AddComponent<engine::Camera>();
  // From the starting position the farthest ground corners are about 1082 m away, within this
  // range.
  camera.farClipPlane = 1500.0f;
  return object.AddComponent<CameraController>();
}

void Hud(engine::VehicleController& bus, CameraController& rig) {
  GameObject& canvas = ui_kit::Canvas("Canvas");
  GameObject& kontrol = BuildControlPanels(canvas);
  ShowControlPanelForStoredMode(kontrol);
  GameObject& dash = ui_kit::Box(canvas, "Dashboard", {0.0f, 320.0f}, {260.0f, 56.0f}, ui_kit::kPanelColour);
  auto& readout = dash.AddComponent<SpeedReadout>();
  readout.vehicle = bus;
  // This text stands until the readout's first update replaces it.
  readout.label = ui_kit::Label(dash, "Speed", "0 km/h  N", {0.0f, 0.0f}, {260.0f, 56.0f}, 30);
  engine::Ref<CameraController> camera = rig;
  ui_kit::CaptionedButton(canvas, "Kamera", "KAMERA", {570.0f, 315.0f}, {120.0f, 56.0f}, [camera] {
    if (CameraController* c = camera.get()) c->NextCameraMode();
  });
}

}  // namespace

void BuildTestTrackScene() {
  ui_kit::EventSystem();
  Ground();
  Hill();
  Cones();
  // Kept as a statement of its own because C++ does not fix the order in which arguments are
  // evaluated; this way the bus is in the world before the rig is created.
  engine::VehicleController& bus = Bus();
  Hud(bus, CameraRig());
}

}  // namespace lintas
