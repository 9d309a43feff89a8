/*
 * Checks generated meshes by geometry rather than by listing vertices. A shared helper walks the
 * index list three at a time and compares each triangle's winding with its normals and with the
 * direction away from the origin. The primitives and the extruded square go through it; the
 * concave outline is judged by its cap area instead, since the helper holds only for convex,
 * centred shapes.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.h"
#include "tests/support/log_capture.h"

namespace {

// Every triangle's winding agrees with its normals and the normals point away from the centre
// (all the shapes here are convex and centred on the origin).
void ExpectOutwardAndWoundAlike(const engine::Mesh& mesh) {
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product points to the side from which a, b, c run anticlockwise, so it gives the
    // direction the winding faces.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The comparison is strict, so a triangle with no area fails too: its cross product is zero.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << mesh.name << " triangle " << i / 3;
    // The three positions add up to three times the triangle's centre, which points outward from
    // the origin.
    EXPECT_GE(glm::dot(a.position + b.position + c.position, face), 0.0f) << mesh.name << " triangle " << i / 3;
  }
}

TEST(MeshTest, PrimitivesAreClosedOutwardFacingAndUnitSized) {
  for (engine::PrimitiveShape shape : {engine::PrimitiveShape::Cube, engine::PrimitiveShape::Cylinder,
                                       engine::PrimitiveShape::Sphere}) {
    const auto mesh = engine::PrimitiveMesh(shape);
    SCOPED_TRACE(mesh->name);
    ExpectOutwardAndWoundAlike(*mesh);
    for (const auto& v : mesh->vertices) {
      EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
      EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
      EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
    }
  }
  // Six faces of two triangles, three indices each.
  EXPECT_EQ(engine::PrimitiveMesh(engine::PrimitiveShape::Cube)->indices.size(), 36u);
}

TEST(MeshTest, AnExtrudedOutlineHasCapsAndSidesEitherWinding) {
  const std::vector<glm::vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (bool reversed : {false, true}) {
    std::vector<glm::vec2> outline = square;
    if (reversed) std::reverse(outline.begin(), outline.end());
    const auto mesh = engine::MakeExtrusion(outline, 2.0f);
    // Two caps of two triangles and four sides of two make 12 triangles, or 36 indices.
    EXPECT_EQ(mesh->indices.size(), 3u * (2 * 2 + 4 * 2));
    ExpectOutwardAndWoundAlike(*mesh);
  }
}

TEST(MeshTest, AConcaveOutlineIsTriangulatedWithoutFillingItsNotch) {
  // An L: the notch's corner (1.5, 1.5) must stay outside every cap triangle.
  const std::vector<glm::vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const auto mesh = engine::MakeExtrusion(ell, 1.0f);
  float capArea = 0.0f;
  for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
    const auto& a = mesh->vertices[mesh->indices[i]].position;
    const auto& b = mesh->vertices[mesh->indices[i + 1]].position;
    const auto& c = mesh->vertices[mesh->indices[i + 2]].position;
    // Only cap triangles have one z throughout; side triangles join the two ends. Half the cross
    // product's length is the triangle's area.
    if (a.z == b.z && b.z == c.z) capArea += glm::length(glm::cross(b - a, c - a)) * 0.5f;
  }
  // The L is 2 x 1 plus 1 x 1. Bridging the notch from (2, 1) to (1, 2) would add 0.5 to each cap
  // and give 7.
  EXPECT_NEAR(capArea, 2 * 3.0f, 1e-4f);  // two caps of area 3
}

TEST(MeshTest, AnOutlineWithoutAreaGivesAnEmptyMeshAndALogLine) {
  test_support::LogCapture log;
  const auto mesh = engine::MakeExtrusion({{0, 0}, {1, 1}}, 1.0f, "Stick");
  EXPECT_TRUE(mesh->indices.empty());
  EXPECT_TRUE(log.Contains("MakeExtrusion('Stick')"));
}

}  // namespace
