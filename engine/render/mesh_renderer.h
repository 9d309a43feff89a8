#pragma once
// MeshRenderer: draws one primitive shape with a material, scaled by the object's Transform.
// Shapes are unit sized and centred on the object: a Cube spans -0.5..0.5 on each axis, a
// Cylinder stands along Y with diameter 1 and height 1, a Sphere has diameter 1, a Plane lies
// in XZ spanning -0.5..0.5. A renderer given its own `mesh` (an extrusion, merged scenery)
// draws that instead of the shape.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveShape { Cube, Cylinder, Sphere, Plane };

constexpr auto DescribeEnum(PrimitiveShape) {
  return std::array{std::pair{"Cube", PrimitiveShape::Cube}, std::pair{"Cylinder", PrimitiveShape::Cylinder},
                    std::pair{"Sphere", PrimitiveShape::Sphere}, std::pair{"Plane", PrimitiveShape::Plane}};
}

class MeshRenderer final : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Cube;
  std::shared_ptr<Material> material;  // none: drawn in plain white
  std::shared_ptr<const Mesh> mesh;    // none: the primitive `shape`

  static void Describe(ClassBuilder<MeshRenderer>& c) { c.Field("shape", &MeshRenderer::shape); }
};

class GameObject;

// A new object drawn as `shape` in a material of its own, named after the object; place and
// scale it through its Transform.
GameObject& CreatePrimitive(std::string name, PrimitiveShape shape, Colour colour, GameObject* parent = nullptr);

}  // namespace engine
