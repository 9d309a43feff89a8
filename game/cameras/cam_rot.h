#pragma once
// CamRot: a camera that circles the bus (the object tagged "Player") about `axis`, turning
// `rotationSpeed` degrees a second, and eases its distance to `radius` at `radiusSpeed`
// metres a second. It starts at the scene's radius and then closes to 11 metres, so a scene
// may open with a wide shot. The camera turns with the circle: it keeps facing the way it
// faced at the start, relative to the bus.
//
// If the bus it circles is destroyed, it circles whatever object is tagged "Player" next
// (looked for each frame until one is found).

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace lintas {

class CamRot : public engine::Component {
 public:
  static constexpr float kOrbitRadius = 11.0f;

  engine::Ref<engine::GameObject> cube;
  engine::Ref<engine::Transform> center;
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  glm::vec3 desiredPosition{0.0f};
  float radius = kOrbitRadius;  // metres
  float radiusSpeed = 0.5f;     // metres per second
  float rotationSpeed = 10.0f;  // degrees per second

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<CamRot>& c);

 private:
  bool FindCenter();
  glm::vec3 PointAtRadius() const;
};

}  // namespace lintas
