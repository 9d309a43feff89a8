#pragma once
// Scaffolding for the physics tests: a headless engine with a physics system, object builders,
// a component that records the trigger contacts it is given, and the coach of the test track.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_contact.h"
#include "engine/physics/vehicle_controller.h"

namespace physics_test {

constexpr float kFixedSeconds = 0.02f;

struct Contact {
  engine::TriggerPhase phase;
  std::string tag;
  std::string name;
  bool operator==(const Contact&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Contact& c) {
  static const char* kPhases[] = {"Enter", "Stay", "Exit"};
  return out << kPhases[static_cast<int>(c.phase)] << "(" << c.tag << "/" << c.name << ")";
}

// Records every trigger contact of its object, reading the other collider's tag and name at once
// (as game code does).
class ContactRecorder final : public engine::Component {
 public:
  std::vector<Contact> contacts;
  void OnTriggerEnter(engine::Collider& other) override { Record(engine::TriggerPhase::Enter, other); }
  void OnTriggerStay(engine::Collider& other) override { Record(engine::TriggerPhase::Stay, other); }
  void OnTriggerExit(engine::Collider& other) override { Record(engine::TriggerPhase::Exit, other); }

  // The contacts without the stays, which come every step.
  std::vector<Contact> Changes() const {
    std::vector<Contact> out;
    for (const Contact& c : contacts) {
      if (c.phase != engine::TriggerPhase::Stay) out.push_back(c);
    }
    return out;
  }
  int Count(engine::TriggerPhase phase) const {
    int n = 0;
    for (const Contact& c : contacts) n += c.phase == phase;
    return n;
  }

 private:
  void Record(engine::TriggerPhase phase, engine::Collider& other) {
    contacts.push_back({phase, other.gameObject().tag, other.gameObject().name});
  }
};

inline Contact Enter(std::string tag, std::string name) { return {engine::TriggerPhase::Enter, std::move(tag), std::move(name)}; }
inline Contact Exit(std::string tag, std::string name) { return {engine::TriggerPhase::Exit, std::move(tag), std::move(name)}; }

// One engine with a physics system; tests run one at a time.
struct PhysicsWorld {
  explicit PhysicsWorld(engine::PhysicsDesc desc = {}) : physics(engine.AddSystem<engine::PhysicsSystem>(desc)) {}

  void Seconds(float seconds, float frameSeconds = 1.0f / 60.0f) {
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    for (int i = 0; i < frames; ++i) engine.RunFrame(frameSeconds);
  }
  // Exactly one fixed step per frame.
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(kFixedSeconds);
  }

  engine::Engine engine;
  engine::PhysicsSystem& physics;
};

inline engine::GameObject& Object(std::string name, glm::vec3 position, engine::GameObject* parent = nullptr,
                                  std::string tag = "Untagged") {
  engine::GameObject& object = engine::CreateGameObject(std::move(name), parent);
  object.tag = std::move(tag);
  object.transform().SetPosition(position);
  return object;
}

inline engine::BoxCollider& Box(engine::GameObject& object, glm::vec3 size, bool isTrigger = false) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = isTrigger;
  return box;
}

inline engine::Rigidbody& Body(engine::GameObject& object, float massKg = 1.0f) {
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.mass = massKg;
  return body;
}

// A static flat ground of triangles, its top at y = 0.
inline engine::GameObject& Ground(float sizeMeters = 400.0f) {
  engine::GameObject& ground = Object("Ground", {0.0f, 0.0f, 0.0f});
  ground.AddComponent<engine::MeshCollider>().mesh = engine::FlatGroundMesh({sizeMeters, sizeMeters});
  return ground;
}

// The test track's coach: 12 m long, 13.5 t, a box body whose centre of mass sits well below
// the box's middle, on the default VehicleDesc.
inline engine::GameObject& Coach(glm::vec3 position, float yawDegrees = 0.0f) {
  engine::GameObject& coach = Object("Coach", position, nullptr, "Player");
  coach.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  auto& body = Body(coach, 13500.0f);
  body.centerOfMass = {0.0f, 1.0f, 0.1f};
  engine::GameObject& shell = Object("Body", position, &coach);
  shell.transform().localPosition = {0.0f, 0.0f, 0.0f};
  Box(shell, {2.5f, 2.9f, 12.0f}).center = {0.0f, 1.9f, 0.1f};
  coach.AddComponent<engine::VehicleController>();
  return coach;
}

}  // namespace physics_test
