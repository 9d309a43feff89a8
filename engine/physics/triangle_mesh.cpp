/*
 * Builds flat and sloped ground as regular triangle grids. The public functions check their sizes,
 * turn lengths into cell counts and pass Grid a height function; bad input logs an error and gives
 * an empty mesh, not a null pointer.
 */
#include "engine/physics/triangle_mesh.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

int Cells(float lengthMeters, float cellMeters) {
  // Rounding up keeps cells no larger than asked: 10 m in 3 m cells gives 4 cells of 2.5 m. The
  // minimum of 1 matters because Grid divides by the count.
  return std::max(1, static_cast<int>(std::ceil(lengthMeters / cellMeters)));
}

// A grid of nx by nz cells over [x0, x0 + width] x [0, length], with height(z); each cell two
// triangles wound so that (b - a) x (c - a) points up.
std::shared_ptr<TriangleMesh> Grid(float x0, float width, float z0, float length, int nx, int nz, float (*height)(float, float),
                                   float heightParameter) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices.reserve(static_cast<std::size_t>(nx + 1) * (nz + 1));
  for (int iz = 0; iz <= nz; ++iz) {
    const float z = z0 + length * iz / nz;
    for (int ix = 0; ix <= nx; ++ix) {
      // The height function gets the distance from the grid's near edge, not the world z, so
      // moving z0 does not change the profile.
      mesh->vertices.push_back({x0 + width * ix / nx, height(z - z0, heightParameter), z});
    }
  }
  // Row by row, matching the order the vertices were pushed: with nx = 4, vertex (1, 2) is 2 * 5 +
  // 1 = 11.
  auto at = [nx](int ix, int iz) { return static_cast<std::uint32_t>(iz * (nx + 1) + ix); };
  mesh->indices.reserve(static_cast<std::size_t>(nx) * nz * 6);
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      // Both triangles share the diagonal from (ix + 1, iz) to (ix, iz + 1). Swapping two indices
      // in either would turn its face downwards.
      mesh->indices.insert(mesh->indices.end(), {at(ix, iz), at(ix, iz + 1), at(ix + 1, iz)});
      mesh->indices.insert(mesh->indices.end(), {at(ix + 1, iz), at(ix, iz + 1), at(ix + 1, iz + 1)});
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<const TriangleMesh> FlatGroundMesh(glm::vec2 sizeMeters, float cellMeters) {
  if (!Positive(sizeMeters.x) || !Positive(sizeMeters.y) || !Positive(cellMeters)) {
    LogError("FlatGroundMesh needs a positive size and cell, got " + std::to_string(sizeMeters.x) + " x " +
             std::to_string(sizeMeters.y) + " in cells of " + std::to_string(cellMeters) + "; the mesh is empty");
    return std::make_shared<TriangleMesh>();
  }
  return Grid(-0.5f * sizeMeters.x, sizeMeters.x, -0.5f * sizeMeters.y, sizeMeters.y, Cells(sizeMeters.x, cellMeters),
              Cells(sizeMeters.y, cellMeters), [](float, float) { return 0.0f; }, 0.0f);
}

std::shared_ptr<const TriangleMesh> RampMesh(float widthMeters, float lengthMeters, float riseMeters, float cellMeters) {
  if (!Positive(widthMeters) || !Positive(lengthMeters) || !std::isfinite(riseMeters) || !Positive(cellMeters)) {
    LogError("RampMesh needs a positive width, length and cell and a finite rise; the mesh is empty");
    return std::make_shared<TriangleMesh>();
  }
  // The ramp starts at z = 0 with height 0. A rise of 2 m over 10 m passes a slope of 0.2, so the
  // height at z = 5 is 1 m; a negative rise slopes down. The slope travels as a parameter because
  // a capturing lambda cannot become a plain function pointer.
  return Grid(-0.5f * widthMeters, widthMeters, 0.0f, lengthMeters, Cells(widthMeters, cellMeters),
              Cells(lengthMeters, cellMeters), [](float z, float slope) { return z * slope; }, riseMeters / lengthMeters);
}

}  // namespace engine
