#pragma once
// Shared set-up for the render tests: a headless engine, an offscreen 320 x 240 GL surface
// (EGL surfaceless, drawn by llvmpipe), a renderer, and a canvas at scale 1 so canvas units
// are pixels, with a black backdrop so anything drawn on it shows as ink.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/image/texture2d.h"
#include "engine/platform/screen.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "tests/support/ui_place.h"

namespace render_test {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using test_support::Place;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    surface_ = engine::OffscreenSurface::Create(kWidth, kHeight, &error);
    ASSERT_TRUE(surface_) << "no offscreen GL: " << error;
    renderer_ = engine::Renderer::Create();
    ASSERT_TRUE(renderer_);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::RenderSettings::Reset();
  }
  void TearDown() override {
    renderer_.reset();
    surface_.reset();
    engine::Screen::Reset();
    engine::RenderSettings::Reset();
  }

  engine::GameObject& Canvas() {
    if (!canvas_) {
      canvas_ = &engine::CreateUiObject("Canvas");
      canvas_->AddComponent<engine::Canvas>();
      Box("Backdrop", *canvas_, {0, 0}, {kWidth, kHeight}, {0, 0, 0, 1});
    }
    return *canvas_;
  }
  engine::Image& Box(const std::string& name, engine::GameObject& parent, glm::vec2 lowerLeft, glm::vec2 size,
                     engine::Colour colour) {
    engine::GameObject& object = engine::CreateUiObject(name, &parent);
    Place(object, lowerLeft, size);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.color = colour;
    return image;
  }

  // Draws the world and reads the picture back.
  void Draw() {
    surface_->Bind();
    renderer_->RenderFrame(engine_.world(), kWidth, kHeight);
    pixels_ = renderer_->ReadPixels(kWidth, kHeight);
  }
  engine::Rgba8 At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * kWidth + x); }
  static bool Ink(engine::Rgba8 p) { return p.r > 40 || p.g > 40 || p.b > 40; }
  // Pixels with ink inside [x0, x1) x [y0, y1), or outside it when `outside`.
  int CountInk(int x0, int y0, int x1, int y1, bool outside = false) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        if (in != outside && Ink(At(x, y))) ++count;
      }
    }
    return count;
  }

  engine::Engine engine_;
  std::unique_ptr<engine::OffscreenSurface> surface_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::vector<engine::Rgba8> pixels_;
  engine::GameObject* canvas_ = nullptr;
};

}  // namespace render_test
