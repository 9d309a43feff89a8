/*
 * Builds a bus from cubes and cylinders sized by its catalogue entry. BuildBusTemplate makes the
 * root, derives the floor and body height that the other parts are placed by, and hangs each part
 * on the root, with the wheels and view points last. In the bus's own space +Z is the front, +X
 * the right side, and height 0 the bottom of the wheels. A current World must exist before the
 * call.
 */
#include "game/catalogue/bus_model.h"

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/cameras/bus_view_points.h"

namespace lintas {
namespace {

using engine::Colour;
using engine::GameObject;
using engine::PrimitiveShape;

constexpr Colour kGlass{0.12f, 0.16f, 0.2f, 1.0f};
// See-through, so the driver's and the conductor's views look out of it.
constexpr Colour kWindscreen{0.12f, 0.16f, 0.2f, 0.3f};
constexpr Colour kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Colour kLamp{1.0f, 0.98f, 0.85f, 1.0f};
constexpr Colour kTailLamp{0.7f, 0.05f, 0.05f, 1.0f};

// The size goes into the part's own scale, never the root's, so no part stretches another or
// shifts the view points.
GameObject& Part(GameObject& parent, std::string name, PrimitiveShape shape, glm::vec3 centre, glm::vec3 size,
                 Colour colour) {
  GameObject& part = engine::CreatePrimitive(std::move(name), shape, colour, &parent);
  part.transform().localPosition = centre;
  part.transform().localScale = size;
  return part;
}

void AddWheels(GameObject& bus, const BusDesc& model, float radius) {
  const float halfTrack = model.widthMetres / 2.0f - 0.25f;
  const float front = model.lengthMetres / 2.0f - 2.0f;
  // For a length of 13.5 m the front axle is at 4.75 and the rear at -4.15. A third axle goes 1.4
  // m ahead of the rear one, at -2.75.
  const float rear = -model.lengthMetres / 2.0f + 2.6f;
  std::vector<float> axles{front, rear};
  if (model.axles == 3) axles.push_back(rear + 1.4f);
  for (std::size_t a = 0; a < axles.size(); ++a) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject& wheel = Part(bus, "Wheel" + std::to_string(a) + (side < 0 ? "L" : "R"), PrimitiveShape::Cylinder,
                               {side * halfTrack, radius, axles[a]}, {radius * 2, 0.3f, radius * 2}, kTyre);
      // The cylinder stands along Y, so a quarter turn about Z lays it across the bus; the middle
      // size above is therefore the tyre's width.
      wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
  }
}

}  // namespace

GameObject& BuildBusTemplate(const BusDesc& model) {
  GameObject& bus = engine::World::Current()->CreateTemplate(model.name);
  bus.tag = "Player";
  const float wheelRadius = 0.5f;
  const float floor = wheelRadius + 0.15f;
  // A 3.5 m bus has its floor at 0.65 and a body 2.7 m high, ending at 3.35. The roof slab fills
  // 3.3 to 3.5, covering the gap up to the full height.
  const float bodyHeight = model.heightMetres - floor - 0.15f;
  const float l = model.lengthMetres, w = model.widthMetres;
  const float bodyCentre = floor + bodyHeight / 2.0f;

  Part(bus, "Body", PrimitiveShape::Cube, {0, bodyCentre, 0}, {w, bodyHeight, l}, model.body);
  Part(bus, "Roof", PrimitiveShape::Cube, {0, model.heightMetres - 0.1f, 0}, {w - 0.1f, 0.2f, l - 0.4f}, model.roof);
  // Slightly larger than the body, so it stands 1 cm proud on each side; faces in the same plane
  // would flicker.
  Part(bus, "Stripe", PrimitiveShape::Cube, {0, floor + 0.6f, 0}, {w + 0.02f, 0.25f, l + 0.02f}, model.stripe);
  const int decks = model.doubleDeck ? 2 : 1;
  for (int deck = 0; deck < decks; ++deck) {
    // Two decks put the bands at 0.42 and 0.78 of the body height. Each is 0.22 high, so they
    // cover 0.31 to 0.53 and 0.67 to 0.89 and do not meet.
    const float bandY = floor + bodyHeight * (decks == 1 ? 0.68f : 0.42f + 0.36f * deck);
    Part(bus, "Windows" + std::to_string(deck), PrimitiveShape::Cube, {0, bandY, -0.3f},
         {w + 0.03f, bodyHeight * (decks == 1 ? 0.34f : 0.22f), l - 1.6f}, kGlass);
  }
  Part(bus, "Windscreen", PrimitiveShape::Cube, {0, floor + bodyHeight * 0.62f, l / 2.0f}, {w - 0.2f, bodyHeight * 0.5f, 0.05f}, kWindscreen);
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "L" : "R";
    // Centred 2 cm beyond the front face, so the lamp shows in front of both body and stripe.
    Part(bus, "Headlight" + s, PrimitiveShape::Cube, {side * (w / 2 - 0.35f), floor + 0.35f, l / 2 + 0.02f}, {0.4f, 0.2f, 0.05f}, kLamp);
    Part(bus, "TailLight" + s, PrimitiveShape::Cube, {side * (w / 2 - 0.2f), floor + 0.5f, -l / 2 - 0.02f}, {0.2f, 0.5f, 0.05f}, kTailLamp);
    Part(bus, "Mirror" + s, PrimitiveShape::Cube, {side * (w / 2 + 0.25f), floor + bodyHeight * 0.7f, l / 2 - 0.2f}, {0.08f, 0.4f, 0.2f}, kTyre);
  }
  AddWheels(bus, model, wheelRadius);
  // Takes the same dimensions as the parts, so the view points match the body built here.
  AddBusViewPoints(bus, {.lengthMetres = l, .widthMetres = w, .heightMetres = model.heightMetres});
  return bus;
}

}  // namespace lintas
