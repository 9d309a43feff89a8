/*
 * Draws the world's UI graphics as textured, coloured triangles in the order of the draw list.
 * Draw sets the GL state and, for each item, selects its clip before DrawItem turns the image or
 * text into vertices through Emit. Vertices gather in vertices_ until the texture or clip changes,
 * when Flush sends them in one call; any state change that affects queued triangles must therefore
 * come after a Flush. Nested masks are built in the stencil buffer, so the bound framebuffer needs
 * one for clipping to work. stats_, texture_ and clip_ are set up anew by each Draw that has
 * items.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/render/font_cache.h"
#include "engine/render/gl_program.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Positions arrive in screen pixels with the origin at the lower left. On a screen 800 wide, x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5 in clip space.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv) * vColour; }
)";

glm::vec4 ToVec(const Colour& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Where a ray from `from` (inside or on the rect) along `direction` leaves the rect.
glm::vec2 ExitPoint(const Rect& r, glm::vec2 from, glm::vec2 direction) {
  // Each side the ray heads for gives a distance, and the smallest is the side it meets first.
  // Directions almost parallel to a side skip it, which avoids dividing by nearly zero.
  float t = 1e30f;
  if (direction.x > 1e-7f) t = std::min(t, (r.x + r.width - from.x) / direction.x);
  if (direction.x < -1e-7f) t = std::min(t, (r.x - from.x) / direction.x);
  if (direction.y > 1e-7f) t = std::min(t, (r.y + r.height - from.y) / direction.y);
  if (direction.y < -1e-7f) t = std::min(t, (r.y - from.y) / direction.y);
  // Rounding can put the start a hair outside the rect; the clamp stops the ray from going
  // backwards.
  return from + direction * std::max(t, 0.0f);
}

// The pivot, the first angle (degrees, counter-clockwise from +x) and the sweep of a radial fill.
struct RadialSetup {
  glm::vec2 pivot;
  float start;
  float range;
};

RadialSetup Radial(const Image& image, const Rect& r) {
  // The origin indexes the four-entry tables below, so it is kept within 0 to 3.
  const int origin = std::clamp(image.fillOrigin, 0, 3);
  const glm::vec2 lo = r.min(), hi = r.max(), mid = r.center();
  switch (image.fillMethod) {
    case FillMethod::Radial90: {
      const glm::vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};  // BL, TL, TR, BR
      const float quadrant[4] = {0.0f, 270.0f, 180.0f, 90.0f};
      // A clockwise fill starts at the far end of the same quadrant: from the bottom-left corner
      // the rect spans 0 to 90 degrees, so the fill starts at 90 and runs down to 0.
      return {corners[origin], quadrant[origin] + (image.fillClockwise ? 90.0f : 0.0f), 90.0f};
    }
    case FillMethod::Radial180: {
      const glm::vec2 edges[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};  // B, L, T, R
      const float half[4] = {0.0f, 270.0f, 180.0f, 90.0f};
      return {edges[origin], half[origin] + (image.fillClockwise ? 180.0f : 0.0f), 180.0f};
    }
    default: {
      // A full circle starts at the same angle in both directions. The origins run B, R, T, L here
      // but B, L, T, R for the half circle, so origin 1 means right here and left there.
      const float from[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // B, R, T, L
      return {mid, from[origin], 360.0f};
    }
  }
}

}  // namespace

// Turns shapes in a graphic's local space into screen vertices with one colour, and queues them on
// the pass. It keeps references to the pass and the matrix, so it must not outlive them. The
// caller chooses the texture before emitting, since queued triangles belong to the current one.
struct UiPass::Emit {
  UiPass& pass;
  const glm::mat3& toScreen;
  glm::vec2 offset;
  glm::vec4 colour;
  Rect r;
  glm::vec2 uvMin, uvMax;

  Vertex At(glm::vec2 local, glm::vec2 uv) const {
    // The offset is added before the transform, so an outline's distance scales and turns with its
    // graphic.
    const glm::vec3 s = toScreen * glm::vec3(local + offset, 1.0f);
    return {{s.x, s.y}, uv, colour};
  }
  glm::vec2 UvOf(glm::vec2 local) const {
    // The lower bound on the size avoids a division by zero for a flat rect.
    const glm::vec2 t = (local - r.min()) / glm::max(r.size(), glm::vec2(1e-6f));
    return uvMin + t * (uvMax - uvMin);
  }
  void Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) const {
    // Drops empty or inverted quads, such as the slices of a missing border.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Vertex a = At(lo, uvLo), b = At({hi.x, lo.y}, {uvHi.x, uvLo.y}), c = At(hi, uvHi),
                 d = At({lo.x, hi.y}, {uvLo.x, uvHi.y});
    pass.Triangle(a, b, c);
    pass.Triangle(a, c, d);
  }
  void Fan(glm::vec2 centre, const std::vector<glm::vec2>& rim) const {
    for (std::size_t i = 1; i < rim.size(); ++i) {
      pass.Triangle(At(centre, UvOf(centre)), At(rim[i - 1], UvOf(rim[i - 1])), At(rim[i], UvOf(rim[i])));
    }
  }
};

UiPass::UiPass(TextureCache& textures, FontCache& fonts) : textures_(textures), fonts_(fonts) {
  // On failure program_ stays 0 and Draw does nothing.
  program_ = gl::BuildProgram("ui", kVertex, kFragment);
  if (!program_) return;
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout and the buffer each attribute reads, but not the
  // GL_ARRAY_BUFFER binding itself. Draw therefore binds vbo_ again for the uploads in Flush.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void UiPass::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) { vertices_.insert(vertices_.end(), {a, b, c}); }

void UiPass::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Passing the whole batch to glBufferData gives the buffer new storage, so the driver need not
  // wait for earlier draws still reading the old data. Draw must have bound the program, vertex
  // array and buffer by now.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats_->drawCalls;
  vertices_.clear();
}

void UiPass::UseTexture(GLuint texture) {
  if (texture == texture_) return;
  // The queued triangles were made for the old texture, so they go out before texture_ changes.
  Flush();
  texture_ = texture;
}

// Clip k of the chain is drawn where the stencil already holds k, raising it to k + 1; what
// ends up at the chain's length is inside every mask.
void UiPass::UseClip(const UiDrawList& list, int clip) {
  if (clip == clip_) return;
  // Pending triangles must be drawn under the old stencil test before any of it is altered.
  Flush();
  clip_ = clip;
  if (clip < 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  std::vector<int> chain;
  // The walk goes from the innermost clip to its outermost parent; reversing it lets the masks be
  // drawn from the outside in.
  for (int at = clip; at >= 0; at = list.clips[static_cast<std::size_t>(at)].parent) chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  glEnable(GL_STENCIL_TEST);
  // glClear obeys the stencil write mask, so the mask is opened first.
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  // Masks write to the stencil alone and must not show up as white rects.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  const GLuint previous = texture_;
  // Assigned directly because the queue is empty after the Flush above; white is used just for the
  // masks, and the caller's texture is put back afterwards.
  texture_ = textures_.white();
  for (std::size_t k = 0; k < chain.size(); ++k) {
    const UiClip& c = list.clips[static_cast<std::size_t>(chain[k])];
    Emit e{*this, c.frame.localToScreen, glm::vec2(0.0f), glm::vec4(1.0f), c.frame.rect, glm::vec2(0.0f), glm::vec2(1.0f)};
    e.Quad(c.frame.rect.min(), c.frame.rect.max(), glm::vec2(0.0f), glm::vec2(1.0f));
    // Quad only queues vertices, so the test set here applies to this mask when Flush draws it.
    // With two nested masks, the outer raises 0 to 1, the inner raises 1 to 2 inside it, and the
    // content is then drawn where the stencil equals 2.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(k), 0xFF);
    Flush();
  }
  texture_ = previous;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Contents only read the stencil; raising it while drawing would make later items under the same
  // clip fail the test.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(chain.size()), 0xFF);
}

void UiPass::DrawImage(const UiDrawItem& item, const Image& image, glm::vec2 offset, glm::vec4 colour) {
  const Sprite* sprite = image.sprite.get();
  UseTexture(sprite ? textures_.Get(sprite->texture) : textures_.white());
  Rect r = item.frame.rect;
  glm::vec2 uvMin(0.0f), uvMax(1.0f);
  glm::vec2 texSize(1.0f);
  if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
    texSize = {static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
    // The sprite's rect is in texture pixels: 32 to 64 in a texture 128 wide gives u from 0.25 to
    // 0.5.
    uvMin = sprite->rect.min() / texSize;
    uvMax = sprite->rect.max() / texSize;
  }
  if (image.preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
    const float aspect = sprite->rect.width / sprite->rect.height;
    // The larger size of that aspect which still fits is kept and centred. A 2:1 sprite in a 300
    // by 100 rect becomes 200 by 100, with 50 free on either side.
    const glm::vec2 size = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height) : glm::vec2(r.width, r.width / aspect);
    r = Rect{r.center().x - size.x / 2, r.center().y - size.y / 2, size.x, size.y};
  }
  Emit e{*this, item.frame.localToScreen, offset, colour, r, uvMin, uvMax};

  if (image.type == ImageType::Sliced && sprite && glm::dot(sprite->border, sprite->border) > 0.0f) {
    const float unitsPerPixel = 100.0f / std::max(sprite->pixelsPerUnit, 1e-3f);
    glm::vec4 b = sprite->border * unitsPerPixel;  // left, bottom, right, top in local units
    // Borders too wide for the rect shrink together. Left and right borders of 30 each in a width
    // of 40 are scaled by 2/3 to 20 each, which leaves the middle column no width.
    const float fitX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    b *= glm::vec4(fitX, fitY, fitX, fitY);
    const std::array<float, 4> xs = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const std::array<float, 4> ys = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the border in sprite pixels, not the fitted one, so a shrunken corner still
    // shows its whole image.
    const std::array<float, 4> us = {uvMin.x, uvMin.x + sprite->border.x / texSize.x, uvMax.x - sprite->border.z / texSize.x, uvMax.x};
    const std::array<float, 4> vs = {uvMin.y, uvMin.y + sprite->border.y / texSize.y, uvMax.y - sprite->border.w / texSize.y, uvMax.y};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) e.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
    return;
  }
  // A sliced image without a border ends up here too and is simply stretched.
  if (image.type != ImageType::Filled) {
    e.Quad(r.min(), r.max(), uvMin, uvMax);
    return;
  }
  const float fill = image.fillAmount();
  if (fill <= 0.0f) return;
  if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
    const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo = r.min(), hi = r.max();
    // Origin 0 grows from the left or bottom, other values from the right or top. At a fill of
    // 0.25, a width of 200 shows 50 units, and UvOf crops the picture to match instead of
    // squeezing it.
    if (image.fillOrigin == 0) hi[axis] = lo[axis] + r.size()[axis] * fill;
    else lo[axis] = hi[axis] - r.size()[axis] * fill;
    e.Quad(lo, hi, e.UvOf(lo), e.UvOf(hi));
    return;
  }
  // Radial: a fan from the pivot through the rim points at the sweep's ends and the rect's
  // corners inside the sweep, so the filled part is exact at any amount.
  const RadialSetup radial = Radial(image, r);
  const float sign = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = radial.range * fill;
  // Steps are degrees travelled from the start in the fill's direction, so both directions can
  // share the sorting and the test against the sweep.
  std::vector<float> steps = {0.0f, sweep};
  for (glm::vec2 corner : {r.min(), glm::vec2(r.x, r.y + r.height), r.max(), glm::vec2(r.x + r.width, r.y)}) {
    const glm::vec2 d = corner - radial.pivot;
    // A corner that is itself the pivot has no direction, as with a quarter fill.
    if (glm::dot(d, d) < 1e-10f) continue;
    const float angle = std::atan2(d.y, d.x) / kDegrees;
    // fmod keeps the sign of its first argument, so a second round brings the result into 0 to
    // 360. Counter-clockwise from 270, a corner at 45 gives -225 and then 135.
    const float u = std::fmod(std::fmod(sign * (angle - radial.start), 360.0f) + 360.0f, 360.0f);
    if (u > 0.0f && u < sweep) steps.push_back(u);
  }
  // Fan joins neighbouring rim points, so they must follow the sweep. A square quarter fill at
  // 0.75 has steps 0, 45 and 67.5, making two triangles that meet at the far corner.
  std::sort(steps.begin(), steps.end());
  std::vector<glm::vec2> rim;
  for (float u : steps) {
    const float a = (radial.start + sign * u) * kDegrees;
    rim.push_back(ExitPoint(r, radial.pivot, {std::cos(a), std::sin(a)}));
  }
  e.Fan(radial.pivot, rim);
}

void UiPass::DrawText(const UiDrawItem& item, const Text& text, glm::vec2 offset, glm::vec4 colour) {
  if (text.text.empty() || !fonts_.usable()) return;
  const glm::mat3& m = item.frame.localToScreen;
  // The square root of the determinant's size is the mean scale: doubling both axes gives 4 and so
  // 2, while rotation and mirroring leave it unchanged.
  const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  // Written as a negation so that a NaN scale is turned away as well.
  if (!(scale > 1e-4f)) return;
  // Glyphs are requested at their size on screen: font size 14 at scale 1.5 gives 21 pixels.
  const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
  const FontMetrics metrics = fonts_.Metrics(text.fontStyle, pixels);
  const Rect& r = item.frame.rect;
  // The metrics are in screen pixels, so the rect is scaled to pixels too, and line breaks follow
  // the widths of the glyphs really drawn.
  const TextBlock block = LayoutText(DecodeUtf8(text.text), metrics, r.size() * scale, text.alignment, text.wrap);
  UseTexture(fonts_.texture());
  Emit e{*this, m, offset, colour, r, glm::vec2(0.0f), glm::vec2(1.0f)};
  for (const LaidGlyph& g : block.glyphs) {
    const AtlasGlyph& glyph = fonts_.Glyph(text.fontStyle, pixels, g.code);
    if (glyph.size.x <= 0.0f) continue;
    // Dividing by the scale takes pens and glyph sizes back to local units, because Emit applies
    // the full transform again.
    const glm::vec2 lo = r.min() + (g.pen + glyph.offset) / scale;
    e.Quad(lo, lo + glyph.size / scale, glyph.uvMin, glyph.uvMax);
  }
}

void UiPass::DrawItem(const UiDrawItem& item) {
  const float alpha = item.group.alpha;
  if (!item.visible || alpha <= 0.0f) return;
  const auto* image = dynamic_cast<const Image*>(item.graphic);
  const auto* text = image ? nullptr : dynamic_cast<const Text*>(item.graphic);
  // Other kinds of graphic are neither drawn nor counted.
  if (!image && !text) return;
  ++stats_->uiItems;
  auto draw = [&](glm::vec2 offset, glm::vec4 colour) {
    if (image) DrawImage(item, *image, offset, colour);
    else DrawText(item, *text, offset, colour);
  };
  if (const Outline* outline = item.graphic->gameObject().GetComponent<Outline>(); outline && outline->enabled()) {
    glm::vec4 colour = ToVec(outline->effectColor, alpha);
    if (outline->useGraphicAlpha) colour.a *= item.graphic->color.a;
    const glm::vec2 d = outline->effectDistance;
    // Four copies shifted along the diagonals go first, so the graphic lies on top of its outline.
    // A distance of (1, -1) places them at (1, -1), (-1, -1), (1, 1) and (-1, 1).
    for (glm::vec2 o : {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)}) draw(o, colour);
  }
  draw(glm::vec2(0.0f), ToVec(item.graphic->color, alpha));
}

void UiPass::Draw(const World& world, int width, int height, RenderStats& stats) {
  if (!program_) return;
  const UiDrawList list = BuildUiDrawList(world);
  if (list.items.empty()) return;
  stats_ = &stats;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: half-transparent over empty
  // leaves 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  texture_ = textures_.white();
  // These cached values must match the GL state set here, since UseClip and UseTexture skip their
  // work when nothing seems to change.
  clip_ = -1;
  glDisable(GL_STENCIL_TEST);
  for (const UiDrawItem& item : list.items) {
    UseClip(list, item.clip);
    DrawItem(item);
  }
  // The last batch is still queued, and it must go out while the clip is in force and stats_ is
  // set.
  Flush();
  glDisable(GL_STENCIL_TEST);
  glBindVertexArray(0);
  // The stats belong to the caller, so the pointer is not kept beyond this call.
  stats_ = nullptr;
}

}  // namespace engine
