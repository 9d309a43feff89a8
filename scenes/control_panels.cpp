/*
 * Assembles the driving scene's touch controls and shows the set that matches the stored steering
 * mode. BuildControlPanels makes four inactive panels under one stretched parent, filling them
 * from shared helpers that place pedals and wheel on either half of the screen.
 * ShowControlPanelForStoredMode then looks a panel up by name among that parent's children and
 * activates it, so it needs the object the builder returned.
 */
#include "scenes/control_panels.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/tilt_input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/axis_button.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/controls/car_input.h"
#include "game/controls/control_panel_choice.h"
#include "game/controls/kontrol_input.h"
#include "game/controls/sembunyi_ui.h"
#include "game/controls/setir.h"
#include "game/save/keys.h"
#include "scenes/control_artwork.h"
#include "scenes/ui_kit.h"

namespace lintas {
namespace {

using engine::GameObject;

constexpr engine::Colour kPedal{0.2f, 0.22f, 0.25f, 0.85f};
constexpr engine::Colour kGas{0.15f, 0.5f, 0.2f, 0.85f};
constexpr engine::Colour kReverse{0.75f, 0.4f, 0.08f, 0.85f};
constexpr engine::Colour kBrake{0.6f, 0.12f, 0.1f, 0.85f};

// Positions are from the canvas centre in 1280×720 reference pixels; `side` mirrors them.
GameObject& AxisPad(GameObject& parent, std::string name, std::string caption, glm::vec2 centre, glm::vec2 size,
                    engine::Colour colour, std::string axis, float value) {
  // The pad's behaviour is entirely in its axis name and value: two pads on one axis with opposite
  // values, such as "Horizontal" -1 and 1, form a left and right pair.
  GameObject& pad = ui_kit::Box(parent, std::move(name), centre, size, colour);
  auto& button = pad.AddComponent<engine::AxisButton>();
  button.axisName = std::move(axis);
  button.axisValue = value;
  ui_kit::Label(pad, "Caption", std::move(caption), {0.0f, 0.0f}, size, 22);
  return pad;
}

// Gas (or, in reverse, the reverse pedal), brake, gear and handbrake, on the `side` (+1 right).
void Pedals(GameObject& panel, float side) {
  // Both pedals occupy the same rectangle, so only one of them may be active at a time; the
  // forward one starts active to match the drive face set on the gear button below. With side 1
  // the pedal spans x 510 to 620, inside the half-width of 640.
  GameObject& maju = AxisPad(panel, "Maju", "GAS", {side * 565.0f, -220.0f}, {110.0f, 200.0f}, kGas, "Vertical", 1.0f);
  GameObject& mundur =
      AxisPad(panel, "Mundur", "MUNDUR", {side * 565.0f, -220.0f}, {110.0f, 200.0f}, kReverse, "Vertical", -1.0f);
  mundur.SetActive(false);
  // The brake sends the same "Vertical" -1 as the reverse pedal, but has its own place and stays
  // active whichever of the two pedals is showing.
  AxisPad(panel, "Rem", "REM", {side * 435.0f, -245.0f}, {110.0f, 150.0f}, kBrake, "Vertical", -1.0f);
  AxisPad(panel, "RemTangan", "P", {side * 435.0f, -105.0f}, {90.0f, 70.0f}, kPedal, "Jump", 1.0f);

  GameObject& gearButton = ui_kit::Box(panel, "Gigi", {side * 565.0f, -45.0f}, {90.0f, 90.0f}, {1, 1, 1, 1});
  auto& gear = gearButton.AddComponent<CarInput>();
  gear.ReverseSprite_D = GearDriveSprite();
  gear.ReverseSprite_R = GearReverseSprite();
  gear.ReverseTarget = gearButton.GetComponent<engine::Image>();
  // The starting picture has to agree with the active pedal: drive face, forward pedal.
  gear.ReverseTarget->sprite = gear.ReverseSprite_D;
  gear.Maju = maju;
  gear.Mundur = mundur;
  // The click handler holds a Ref and checks it on each click, so a click after the component is
  // gone does nothing.
  engine::Ref<CarInput> toggle = gear;
  auto& button = gearButton.AddComponent<engine::Button>();
  button.targetGraphic = gearButton.GetComponent<engine::Image>();
  button.onClick.AddListener([toggle] {
    if (CarInput* g = toggle.get()) g->ToggleReverse();
  });
}

// Side -1 centres the wheel at x = -420 and side 1 at 420. A panel with a wheel passes the
// opposite side to Pedals; with the same side the 300-unit wheel would cover the brake pad at 435.
void Wheel(GameObject& panel, float side) {
  GameObject& wheel = ui_kit::Box(panel, "Setir", {side * 420.0f, -150.0f}, {300.0f, 300.0f}, {1, 1, 1, 1});
  wheel.tag = "Setir";
  wheel.GetComponent<engine::Image>()->sprite = SteeringWheelSprite();
  wheel.AddComponent<engine::CanvasGroup>();
  wheel.AddComponent<engine::EventTrigger>();
  // Setir turns the wheel's own image, which is why the picture is a separate sprite with a mark
  // at the top.
  wheel.AddComponent<Setir>().setir = wheel.GetComponent<engine::Image>();
}

// Makes an empty panel stretched over the whole parent, with its fade button at the top left.
// Callers add the controls afterwards, while the panel is already inactive.
GameObject& Panel(GameObject& kontrol, std::string_view name) {
  GameObject& panel = engine::CreateUiObject(std::string(name), &kontrol);
  engine::RectTransform& rect = *engine::RectOf(panel);
  // Anchors at opposite corners with a zero size delta make the rectangle follow the parent's
  // size.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  panel.AddComponent<engine::CanvasGroup>();
  engine::Ref<SembunyiUi> fade = panel.AddComponent<SembunyiUi>();
  ui_kit::CaptionedButton(panel, "Sembunyi", "UI", {-585.0f, 315.0f}, {80.0f, 56.0f}, [fade] {
    if (SembunyiUi* f = fade.get()) f->ValueChange();
  });
  panel.SetActive(false);
  return panel;
}

}  // namespace

GameObject& BuildControlPanels(GameObject& canvas) {
  GameObject& kontrol = engine::CreateUiObject("Kontrol", &canvas);
  engine::RectTransform& rect = *engine::RectOf(kontrol);
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  kontrol.AddComponent<engine::TiltInput>().SetEnabled(false);  // KontrolInput switches it on in "Tilt"

  GameObject& tombol = Panel(kontrol, kKontrolTombol);
  AxisPad(tombol, "Kiri", "<", {-545.0f, -245.0f}, {140.0f, 140.0f}, kPedal, "Horizontal", -1.0f);
  AxisPad(tombol, "Kanan", ">", {-385.0f, -245.0f}, {140.0f, 140.0f}, kPedal, "Horizontal", 1.0f);
  Pedals(tombol, 1.0f);

  GameObject& tilt = Panel(kontrol, kKontrolTilt);
  tilt.AddComponent<KontrolInput>();
  Pedals(tilt, 1.0f);

  GameObject& kiri = Panel(kontrol, kKontrolSetirKiri);
  Wheel(kiri, -1.0f);
  Pedals(kiri, 1.0f);

  GameObject& kanan = Panel(kontrol, kKontrolSetirKanan);
  Wheel(kanan, 1.0f);
  Pedals(kanan, -1.0f);
  return kontrol;
}

void ShowControlPanelForStoredMode(GameObject& kontrol) {
  const auto name = ControlPanelForMode(engine::Prefs::GetString(keys::kSetir));
  // An unknown mode leaves every panel as it was, which after building means none is visible.
  if (!name) return;
  for (GameObject* panel : kontrol.children()) {
    // Nothing is hidden here, so this relies on the other panels still being inactive; a second
    // call after the mode changed would leave two panels showing.
    if (panel->name == *name) panel->SetActive(true);
  }
}

}  // namespace lintas
