/*
 * Draws the 3D part of one view with instancing. Draw clears the view's rectangle, then Gather
 * walks the object tree and groups renderers that share mesh, texture and colours into batches,
 * each drawn with a single call. Upload keeps a GPU copy of each mesh between frames, and Collect
 * drops the copies whose mesh is gone. SetLights fills the shader's light arrays for the view.
 * Opaque batches are drawn first, then see-through ones from far to near.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// The model matrix comes per instance and fills attribute locations 3 to 6. Normals use the
// inverse transpose, so they stay perpendicular to the surface under uneven scaling.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Lights each pixel with ambient, sun and up to 8 lamps; the array size 8 must match SetLights. A
// lamp fades as (1 - (d/range)^2)^2, so at half its range 0.5625 is left and at full range
// nothing. A spot fades in from the cone's edge to 35 percent of the way, in cosine, towards its
// axis. Emission is added after the lighting but is still fogged. With fog density 0.004, 250
// units away leaves exp(-1), about 37 percent, of the object's own colour.
const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosition[8];   // xyz, w = range
uniform vec4 uLightColour[8];     // rgb x intensity, w = 1 for a spot
uniform vec4 uLightDirection[8];  // xyz, w = cos of the half cone
out vec4 fragColour;
void main() {
  vec4 base = texture(uTexture, vUv) * uColour;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColour * max(dot(n, -uSunDirection), 0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float reach = clamp(1.0 - (d * d) / (uLightPosition[i].w * uLightPosition[i].w), 0.0, 1.0);
    float strength = reach * reach;
    if (uLightColour[i].w > 0.5) {
      float cosOuter = uLightDirection[i].w;
      float cosInner = mix(cosOuter, 1.0, 0.35);
      strength *= smoothstep(cosOuter, cosInner, dot(-l, uLightDirection[i].xyz));
    }
    light += uLightColour[i].rgb * strength * max(dot(n, l), 0.0);
  }
  vec3 colour = base.rgb * light + uEmission;
  float fog = uFogDensity * length(vWorld - uCamera);
  colour = mix(uFogColour, colour, clamp(exp(-fog * fog), 0.0, 1.0));
  fragColour = vec4(colour, base.a);
}
)";

// Compares colour values rather than material pointers, so objects with separate but equal-looking
// materials share a batch. The raw pointers serve for identity and ordering; Batch holds the
// owning ones.
struct BatchKey {
  const Mesh* mesh;
  const Texture2D* texture;
  std::array<float, 7> look;  // colour rgba, emission rgb
  auto tie() const { return std::tie(mesh, texture, look); }
  bool operator<(const BatchKey& o) const { return tie() < o.tie(); }
};

// Shares ownership of the mesh and texture, so both outlive the drawing of the view.
struct Batch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Texture2D> texture;
  Colour colour;
  Colour emission;
  std::vector<glm::mat4> models;
  // Smallest distance from the camera to an object's origin in this batch; the huge start value
  // lets the first object replace it.
  float nearest = 1e30f;
};

// An inactive object or a template cuts off its whole subtree, while a disabled renderer hides
// just itself. As parents are checked on the way down, activeSelf is enough here.
void Gather(const GameObject& object, glm::vec3 camera, std::map<BatchKey, Batch>& batches) {
  if (!object.activeSelf() || object.isTemplate()) return;
  if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->enabled()) {
    std::shared_ptr<const Mesh> mesh = renderer->mesh ? renderer->mesh : PrimitiveMesh(renderer->shape);
    const Material* m = renderer->material.get();
    const Colour colour = m ? m->color : Colour{};
    const Colour emission = m ? m->emissionColor : Colour{0, 0, 0, 1};
    std::shared_ptr<Texture2D> texture = m ? m->mainTexture : nullptr;
    const BatchKey key{mesh.get(), texture.get(), {colour.r, colour.g, colour.b, colour.a, emission.r, emission.g, emission.b}};
    Batch& batch = batches[key];
    // The lookup above inserts an empty batch for a new key; its null mesh shows that it still has
    // to be filled.
    if (!batch.mesh) batch = Batch{mesh, texture, colour, emission, {}, 1e30f};
    const glm::mat4 model = object.transform().localToWorldMatrix();
    batch.models.push_back(model);
    // Column 3 of the model matrix is the object's world position.
    batch.nearest = std::min(batch.nearest, glm::length(glm::vec3(model[3]) - camera));
  }
  for (const GameObject* child : object.children()) Gather(*child, camera, batches);
}

}  // namespace

ScenePass::ScenePass(TextureCache& textures) : textures_(textures) {
  program_ = gl::BuildProgram("scene", kVertex, kFragment);
  glGenBuffers(1, &instanceBuffer_);
}

ScenePass::~ScenePass() {
  for (auto& [key, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  if (program_) glDeleteProgram(program_);
}

// Returns the GPU copy of a mesh, uploading it when it is new or its revision has changed, or null
// when there is nothing to draw. Copies are found by the mesh's address, which may be reused after
// a mesh is freed, so the weak owner is compared as well.
ScenePass::GpuMesh* ScenePass::Upload(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  GpuMesh& gpu = meshes_[mesh.get()];
  // Mesh revisions start at 1 and are bumped from there, so 0 does not match and forces the
  // upload.
  if (gpu.vao && gpu.owner.lock() != mesh) gpu.revision = 0;  // a new mesh at an old address
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  gpu.owner = mesh;
  if (gpu.revision == mesh->revision) return &gpu;
  // The vertex array records the index buffer binding and the attribute layout, so it must be
  // bound before both are set.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  gpu.revision = mesh->revision;
  return &gpu;
}

// Frees the GPU copies whose mesh no longer has an owner. The cache holds weak references, so it
// does not keep meshes alive itself.
void ScenePass::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    it = meshes_.erase(it);
  }
}

// Picks the lights nearest to this view's camera and uploads them. The program must already be in
// use, since glUniform calls act on the current one.
void ScenePass::SetLights(const World& world, const ViewSetup& view, RenderStats& stats) {
  std::vector<const Light*> lights;
  for (GameObject* object : world.ObjectsInHierarchyOrder()) {
    if (!object->activeInHierarchy()) continue;
    const Light* light = object->GetComponent<Light>();
    if (light && light->enabled() && light->intensity > 0.0f && light->range > 0.0f) lights.push_back(light);
  }
  const auto distance = [&view](const Light* l) { return glm::length(l->transform().position() - view.position); };
  // Stable, so lights at equal distance keep their hierarchy order and the choice does not flicker
  // between frames.
  std::stable_sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) { return distance(a) < distance(b); });
  if (lights.size() > static_cast<std::size_t>(Light::kMaxLightsPerFrame)) lights.resize(Light::kMaxLightsPerFrame);
  // Sized like the shader's arrays; Light::kMaxLightsPerFrame must not exceed 8, or the loop below
  // would write past the end.
  std::array<glm::vec4, 8> position{}, colour{}, direction{};
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const Light& l = *lights[i];
    position[i] = glm::vec4(l.transform().position(), l.range);
    colour[i] = glm::vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                          l.type == LightType::Spot ? 1.0f : 0.0f);
    // spotAngle is the full cone: 60 degrees gives a half angle of 30 and a cosine of about 0.866.
    // Point lights get a value too, which the shader ignores.
    const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
    direction[i] = glm::vec4(glm::normalize(l.transform().forward()), std::cos(half));
  }
  glUniform1i(glGetUniformLocation(program_, "uLightCount"), static_cast<GLint>(lights.size()));
  glUniform4fv(glGetUniformLocation(program_, "uLightPosition"), 8, glm::value_ptr(position[0]));
  glUniform4fv(glGetUniformLocation(program_, "uLightColour"), 8, glm::value_ptr(colour[0]));
  glUniform4fv(glGetUniformLocation(program_, "uLightDirection"), 8, glm::value_ptr(direction[0]));
  // A frame may have several views, so the largest count is kept: views with 3 and 5 lights report
  // 5.
  stats.lights = std::max(stats.lights, static_cast<int>(lights.size()));
}

void ScenePass::Draw(const World& world, const ViewSetup& view, RenderStats& stats) {
  if (!program_) return;
  const SkyState sky = RenderSettings::Sky();
  glViewport(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
             static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
  // glClear ignores the viewport, so the scissor confines clearing to this view and leaves other
  // cameras' areas untouched.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
            static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
  const Colour clear = view.skyClear ? sky.sky : view.background;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  const GLbitfield clearBits = (view.clearColour ? GL_COLOR_BUFFER_BIT : 0) | (view.clearDepth ? GL_DEPTH_BUFFER_BIT : 0);
  if (clearBits) glClear(clearBits);
  glDisable(GL_SCISSOR_TEST);

  std::map<BatchKey, Batch> batches;
  for (const GameObject* root : world.roots()) Gather(*root, view.position, batches);
  // The clear above has already happened, so an empty world still shows its background.
  if (batches.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see mesh.h: clockwise from outside
  glUseProgram(program_);
  const glm::mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(program_, "uSunDirection"), 1, glm::value_ptr(sky.sunDirection));
  glUniform3f(glGetUniformLocation(program_, "uSunColour"), sky.sunColour.r, sky.sunColour.g, sky.sunColour.b);
  glUniform3f(glGetUniformLocation(program_, "uAmbient"), sky.ambient.r, sky.ambient.g, sky.ambient.b);
  glUniform3fv(glGetUniformLocation(program_, "uCamera"), 1, glm::value_ptr(view.position));
  glUniform3f(glGetUniformLocation(program_, "uFogColour"), sky.fog.r, sky.fog.g, sky.fog.b);
  // Density 0 makes the shader's fog factor exp(0) = 1, which leaves colours unchanged.
  glUniform1f(glGetUniformLocation(program_, "uFogDensity"), RenderSettings::fog() ? RenderSettings::fogDensity() : 0.0f);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  SetLights(world, view, stats);
  const GLint colourAt = glGetUniformLocation(program_, "uColour");
  const GLint emissionAt = glGetUniformLocation(program_, "uEmission");

  std::vector<Batch*> order;
  instances_.clear();
  // Pointers into the map stay valid because no batch is added or removed from here on.
  for (auto& [key, batch] : batches) {
    order.push_back(&batch);
    instances_.insert(instances_.end(), batch.models.begin(), batch.models.end());
  }
  // Opaque batches go first so that see-through ones blend over them and are hidden where
  // something solid is in front.
  std::stable_partition(order.begin(), order.end(), [](const Batch* b) { return b->colour.a >= 1.0f; });
  const auto firstClear = std::find_if(order.begin(), order.end(), [](const Batch* b) { return b->colour.a < 1.0f; });
  // Blending depends on order, so the farthest batch goes first. Sorting is per batch, by its
  // nearest object; instances within a batch keep the order of the tree walk.
  std::sort(firstClear, order.end(), [](const Batch* a, const Batch* b) { return a->nearest > b->nearest; });
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(glm::mat4)), instances_.data(),
               GL_STREAM_DRAW);
  // Each batch's matrices sit where the map order put them.
  std::map<const Batch*, std::size_t> firstInstance;
  // Batches of 3, 1 and 2 objects start at instances 0, 3 and 4. The drawing order has been
  // rearranged, so each start is looked up by batch.
  std::size_t next = 0;
  for (auto& [key, batch] : batches) {
    firstInstance[&batch] = next;
    next += batch.models.size();
  }
  glActiveTexture(GL_TEXTURE0);
  for (const Batch* batch : order) {
    GpuMesh* gpu = Upload(batch->mesh);
    if (!gpu) continue;
    const bool clear = batch->colour.a < 1.0f;
    if (clear) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives
      // 0.5 + 1 * 0.5 = 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // See-through surfaces are still tested against depth but do not write it, so they cannot
      // hide others drawn later.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    glBindVertexArray(gpu->vao);
    // Batches that share a mesh also share its vertex array, so the instance attributes are
    // pointed at this batch's matrices each time.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = firstInstance[batch] * sizeof(glm::mat4);
    // A mat4 attribute takes four vec4 slots. For a batch starting at instance 3, base is 192
    // bytes and column 1 begins at 208.
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(3 + column);
      glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
      // Divisor 1 moves on to the next matrix once per instance instead of once per vertex.
      glVertexAttribDivisor(3 + column, 1);
    }
    glBindTexture(GL_TEXTURE_2D, textures_.Get(batch->texture));
    glUniform4f(colourAt, batch->colour.r, batch->colour.g, batch->colour.b, batch->colour.a);
    glUniform3f(emissionAt, batch->emission.r, batch->emission.g, batch->emission.b);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch->models.size()));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(batch->models.size());
  }
  glBindVertexArray(0);
  // Depth writes must be on again before the next clear, because glClear leaves the depth buffer
  // alone while they are masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
