#pragma once
// ScenePass: draws the world's mesh renderers through one view (internal to engine/render).
//
// Batching: renderers that share a mesh and look the same (texture, colour, emission) are
// drawn in one instanced call, so a street of identical lamp posts or the scenery's kerbs
// cost one call each, whatever their number. Opaque batches first, then see-through ones
// (colour alpha below 1) back to front by their nearest instance. Lighting: the sun and
// ambient of RenderSettings, up to Light::kMaxLightsPerFrame point/spot lights nearest the
// camera, emission added unlit, exponential-squared fog towards the sky colour.

#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/render_stats.h"
#include "engine/render/view_setup.h"

namespace engine {

class TextureCache;
class World;

class ScenePass {
 public:
  explicit ScenePass(TextureCache& textures);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool usable() const { return program_ != 0; }
  // Draws into whatever framebuffer is bound, inside view.viewport.
  void Draw(const World& world, const ViewSetup& view, RenderStats& stats);
  // Frees the GPU copies of meshes that are gone; once a frame.
  void Collect();

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
  };
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  void SetLights(const World& world, const ViewSetup& view, RenderStats& stats);

  TextureCache& textures_;
  GLuint program_ = 0, instanceBuffer_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<glm::mat4> instances_;
};

}  // namespace engine
