// The 3D view as drawn: meshes through the default view, emission, lights, the sky by the
// hour, batching of look-alike renderers.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "render_test_support.h"

namespace {

using engine::Rgba8;
using render_test::RenderTest;

// A cube of `size` at `position`, in front of the default view (which looks at the origin).
engine::MeshRenderer& Cube(glm::vec3 position, float size, std::shared_ptr<engine::Material> material) {
  engine::GameObject& object = engine::CreateGameObject("Cube");
  object.transform().localPosition = position;
  object.transform().localScale = glm::vec3(size);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.material = std::move(material);
  return renderer;
}

int Brightness(Rgba8 p) { return p.r + p.g + p.b; }

TEST_F(RenderTest, AnEmissiveCubeShowsItsColourInTheMiddleOfTheView) {
  auto glow = engine::MakeMaterial("Glow", {0.0f, 0.0f, 0.0f, 1.0f});
  glow->emissionColor = {1.0f, 0.0f, 0.0f, 1.0f};
  engine::RenderSettings::SetFog(false);
  Cube({0, 1.4f, 0}, 2.0f, glow);
  Draw();
  const Rgba8 centre = At(render_test::kWidth / 2, render_test::kHeight / 2);
  EXPECT_EQ(centre.r, 255);
  EXPECT_LT(centre.g, 40);
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
}

TEST_F(RenderTest, TheSkyIsDarkAtNightAndBrightAtNoon) {
  engine::RenderSettings::SetTimeOfDay(12.0f);
  Draw();
  const int noon = Brightness(At(5, 5));
  engine::RenderSettings::SetTimeOfDay(23.0f);
  Draw();
  const int night = Brightness(At(5, 5));
  EXPECT_GT(noon, 400);
  EXPECT_LT(night, 100);
}

TEST_F(RenderTest, APointLightLightsAGreyCubeAtNight) {
  engine::RenderSettings::SetTimeOfDay(23.0f);
  engine::RenderSettings::SetFog(false);
  Cube({0, 1.4f, 0}, 2.0f, engine::MakeMaterial("Grey", {0.8f, 0.8f, 0.8f, 1.0f}));
  Draw();
  const int dark = Brightness(At(render_test::kWidth / 2, render_test::kHeight / 2));
  engine::GameObject& lamp = engine::CreateGameObject("Lamp");
  lamp.transform().localPosition = {0.0f, 2.0f, -3.0f};  // between the view and the cube
  auto& light = lamp.AddComponent<engine::Light>();
  light.color = {1.0f, 0.9f, 0.7f, 1.0f};
  light.intensity = 2.0f;
  light.range = 15.0f;
  Draw();
  const int lit = Brightness(At(render_test::kWidth / 2, render_test::kHeight / 2));
  EXPECT_GT(lit, dark + 150);
  EXPECT_EQ(renderer_->lastFrame().lights, 1);
}

TEST_F(RenderTest, LookAlikeRenderersAreDrawnInOneCall) {
  auto kerb = engine::MakeMaterial("Kerb", {0.6f, 0.6f, 0.6f, 1.0f});
  for (int i = 0; i < 40; ++i) Cube({static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)}, 0.5f, kerb);
  // Another material with the same look joins the batch; a different colour does not.
  Cube({0, 3, 0}, 0.5f, engine::MakeMaterial("Kerb copy", {0.6f, 0.6f, 0.6f, 1.0f}));
  Cube({1, 3, 0}, 0.5f, engine::MakeMaterial("Red", {1.0f, 0.0f, 0.0f, 1.0f}));
  Draw();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 2);
  EXPECT_EQ(renderer_->lastFrame().meshInstances, 42);
}

TEST_F(RenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  auto white = engine::MakeMaterial("White", {1, 1, 1, 1});
  Cube({0, 1.4f, 0}, 2.0f, white).gameObject().SetActive(false);
  Cube({0, 1.4f, 0}, 2.0f, white).SetEnabled(false);
  Draw();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 0);
}

TEST_F(RenderTest, CamerasDrawIntoTheirViewportRectsAndTargets) {
  auto glow = engine::MakeMaterial("Glow", {0, 0, 0, 1});
  glow->emissionColor = {0, 1, 0, 1};
  Cube({0, 0, 5}, 1.0f, glow);
  engine::GameObject& left = engine::CreateGameObject("Left");
  auto& camera = left.AddComponent<engine::Camera>();
  camera.rect = {0.0f, 0.0f, 0.5f, 1.0f};
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0, 0, 1, 1};
  engine::GameObject& map = engine::CreateGameObject("Map");
  auto& mapCamera = map.AddComponent<engine::Camera>();
  mapCamera.targetTexture = std::make_shared<engine::RenderTexture>();
  Draw();
  // The cube straight ahead shows in the middle of the left half; the right half is not drawn
  // by any screen camera and stays black.
  EXPECT_EQ(At(render_test::kWidth / 4, render_test::kHeight / 2).g, 255);
  EXPECT_EQ(At(5, 5), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(At(render_test::kWidth - 5, 5), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 2);  // the cube once per camera
  ASSERT_EQ(renderer_->views().size(), 2u);
  EXPECT_TRUE(renderer_->views().front().target);
}

}  // namespace
