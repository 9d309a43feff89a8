/*
 * Creates a renderer whose font folder does not exist, then draws a box and a label to show that
 * the missing font costs an error in the log but not the frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace {

TEST(FontTest, AMissingFontFileIsAnErrorNamingThePathAndTheRestStillDraws) {
  std::string error;
  auto surface = engine::OffscreenSurface::Create(render_test::kWidth, render_test::kHeight, &error);
  ASSERT_TRUE(surface) << error;
  engine::Engine engine;
  engine::Screen::SetSize(render_test::kWidth, render_test::kHeight);
  // Capture has to start before the renderer is created, because that is when the missing font is
  // reported.
  test_support::LogCapture log;
  auto renderer = engine::Renderer::Create({.fontFolder = "/nonexistent/fonts"});
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(log.Contains("font file not found: /nonexistent/fonts/DejaVuSans.ttf"));

  engine::GameObject& canvas = engine::CreateUiObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& box = engine::CreateUiObject("Box", &canvas);
  render_test::Place(box, {0, 0}, {50, 50});
  box.AddComponent<engine::Image>().color = {0, 1, 0, 1};
  engine::GameObject& label = engine::CreateUiObject("Label", &canvas);
  render_test::Place(label, {100, 100}, {100, 40});
  label.AddComponent<engine::Text>().text = "no font";
  surface->Bind();
  renderer->RenderFrame(engine.world(), render_test::kWidth, render_test::kHeight);
  const auto pixels = renderer->ReadPixels(render_test::kWidth, render_test::kHeight);
  // Pixels are stored row by row, so this is column 25 of row 25, the middle of the 50 x 50 box.
  EXPECT_EQ(pixels[25 * render_test::kWidth + 25], (engine::Rgba8{0, 255, 0, 255}));
  engine::Screen::Reset();
}

}  // namespace
