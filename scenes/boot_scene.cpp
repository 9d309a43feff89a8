/*
 * Builds the opening screen: a backdrop with the titles and an empty progress bar, then a Loading
 * component that is handed the bar's transform and its speed.
 */
#include "scenes/boot_scene.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menu/loading.h"
#include "scenes/ui_kit.h"

namespace lintas {

void BuildBootScene() {
  ui_kit::EventSystem();
  engine::GameObject& canvas = ui_kit::Canvas("Canvas");
  engine::GameObject& backdrop = ui_kit::FullPanel(canvas, "Backdrop", {0.04f, 0.07f, 0.13f, 1.0f});
  ui_kit::Label(backdrop, "Title", "LINTAS", {0.0f, 120.0f}, {900.0f, 140.0f}, 96);
  ui_kit::Label(backdrop, "Subtitle", "Bus Sumatra", {0.0f, 30.0f}, {900.0f, 60.0f}, 36);
  // Ten units wider than the bar at each end and six taller above and below, so it shows as a
  // frame; it is made first so that the bar lies over it.
  ui_kit::Box(backdrop, "BarBack", {0.0f, -160.0f}, {820.0f, 36.0f}, {0.15f, 0.18f, 0.25f, 1.0f});
  engine::GameObject& bar = ui_kit::Box(backdrop, "Bar", {0.0f, -160.0f}, {800.0f, 24.0f}, ui_kit::kButtonColour);
  auto& image = *bar.GetComponent<engine::Image>();
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Horizontal;
  image.SetFillAmount(0.0f);

  auto& loading = engine::CreateGameObject("Loading").AddComponent<Loading>();
  loading.itsLoadingbar = bar.transform();
  loading.nilaiKecepatan = 50.0f;  // 100 / 50: about two seconds
}

}  // namespace lintas
