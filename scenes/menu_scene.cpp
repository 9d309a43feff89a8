/*
 * Builds the menu's object tree in code and hands the pieces to one MenuManager: the panels, texts
 * and images go into its fields, and the buttons call its methods through a Ref, except two that
 * only hide their own box. The controller is created first because the callbacks need that Ref.
 * The steering, garage, route and loading panels and the shop box are switched off once built; the
 * main panel and the rate prompt are left active here.
 */
#include "scenes/menu_scene.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/application_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/text.h"
#include "game/catalogue/bus_catalogue.h"
#include "game/catalogue/bus_model.h"
#include "game/menu/menu_manager.h"
#include "game/menu/routes.h"
#include "scenes/ui_kit.h"

namespace lintas {
namespace {

using engine::GameObject;
using engine::Ref;
using ui_kit::CaptionedButton;
using ui_kit::Label;

constexpr glm::vec2 kWide{360.0f, 64.0f};
constexpr glm::vec2 kSmall{200.0f, 56.0f};

// A button that calls `operation` on the menu controller when it still exists.
std::function<void()> Call(Ref<MenuManager> menu, void (MenuManager::*operation)()) {
  // The Ref is captured by value and resolved at each press, not when the button is built, so a
  // press after the controller has gone does nothing.
  return [menu, operation] {
    if (MenuManager* m = menu.get()) (m->*operation)();
  };
}

GameObject& Panel(GameObject& canvas, const char* name, const char* title) {
  GameObject& panel = ui_kit::FullPanel(canvas, name);
  // On the 720-high reference canvas the title's top edge lies at 300 + 35 = 335, which is 25
  // below the canvas edge at 360.
  Label(panel, "Title", title, {0.0f, 300.0f}, {1000.0f, 70.0f}, 44);
  return panel;
}

// The wide buttons step down by 80 and are 64 high, leaving 16 between them. The bottom row steps
// by 230 with buttons 200 wide, leaving 30, and is centred on x = 0.
void BuildMainPanel(GameObject& panel, Ref<MenuManager> menu) {
  CaptionedButton(panel, "PlayButton", "Play", {0.0f, 150.0f}, kWide, Call(menu, &MenuManager::Play));
  CaptionedButton(panel, "GarageButton", "Garage", {0.0f, 70.0f}, kWide, Call(menu, &MenuManager::TombolGarage));
  CaptionedButton(panel, "RouteButton", "Routes", {0.0f, -10.0f}, kWide, Call(menu, &MenuManager::TombolRoute));
  CaptionedButton(panel, "SteeringButton", "Steering", {0.0f, -90.0f}, kWide, Call(menu, &MenuManager::TombolSteer));
  CaptionedButton(panel, "ShareButton", "Share", {-345.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolShare));
  CaptionedButton(panel, "RateButton", "Rate", {-115.0f, -250.0f}, kSmall, Call(menu, &MenuManager::RateUs));
  CaptionedButton(panel, "MoreButton", "More games", {115.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolMore));
  CaptionedButton(panel, "SocialButton", "Social", {345.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolInstagram));
}

void BuildSteeringPanel(GameObject& panel, Ref<MenuManager> menu) {
  // Paired with kSteeringModes by index: the mode gives the object name and caption, this array
  // the method. Both must keep the same order, and this one needs at least as many entries,
  // because the loop's bound comes from kSteeringModes alone.
  void (MenuManager::*const operations[])() = {&MenuManager::SetirTombol, &MenuManager::SetirTilt,
                                               &MenuManager::SetirKiri, &MenuManager::SetirKanan};
  for (std::size_t i = 0; i < kSteeringModes.size(); ++i) {
    const SteeringMode& mode = kSteeringModes[i];
    // Buttons 240 wide at a pitch of 270 leave gaps of 30; i = 0 to 3 gives x = -405, -135, 135
    // and 405, a row centred on the panel.
    const float x = -405.0f + 270.0f * static_cast<float>(i);
    CaptionedButton(panel, std::string(mode.operation), std::string(mode.caption), {x, 40.0f}, {240.0f, 120.0f},
                    Call(menu, operations[i]));
  }
  CaptionedButton(panel, "BackButton", "Back", {0.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolPilihMenu));
}

void BuildRoutePanel(GameObject& panel, Ref<MenuManager> menu) {
  // The same index pairing, here with kRoutes: reordering or extending the routes means changing
  // this array in step, or a city's button would call another city's method.
  void (MenuManager::*const operations[])() = {
      &MenuManager::KeBandaaceh, &MenuManager::KeBandarLampung, &MenuManager::KeBengkulu, &MenuManager::KeBukitTinggi,
      &MenuManager::KeJambi,     &MenuManager::KePadang,        &MenuManager::KePalembang, &MenuManager::KePekanbaru,
      &MenuManager::KePematangSiantar, &MenuManager::KeSibolga};
  for (std::size_t i = 0; i < kRoutes.size(); ++i) {
    // Five columns and two rows: i = 0 to 4 runs from x = -440 to 440 at y = 110, and i = 5 starts
    // again at -440 with y = -20. The layout holds ten buttons; i = 10 would land on top of i = 5.
    const float x = -440.0f + 220.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 110.0f : -20.0f;
    CaptionedButton(panel, std::string(kRoutes[i].operation), std::string(kRoutes[i].city), {x, y}, {205.0f, 100.0f},
                    Call(menu, operations[i]));
  }
  CaptionedButton(panel, "BackButton", "Back", {0.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolPilihMenu));
}

// The garage leaves the middle of the screen clear for the bus on display.
void BuildGaragePanel(GameObject& canvas, MenuManager& manager, Ref<MenuManager> menu) {
  // Created directly and not through ui_kit::FullPanel, which adds a coloured Image over the whole
  // area. The anchors below still stretch the rect across the canvas, so child positions work as
  // on the other panels.
  GameObject& panel = engine::CreateUiObject("CanvasGarage", &canvas);
  engine::RectOf(panel)->anchorMin = {0.0f, 0.0f};
  engine::RectOf(panel)->anchorMax = {1.0f, 1.0f};
  engine::RectOf(panel)->sizeDelta = {0.0f, 0.0f};
  Label(panel, "Title", "Garage", {0.0f, 300.0f}, {1000.0f, 70.0f}, 44);
  CaptionedButton(panel, "PrevButton", "<", {-560.0f, 0.0f}, {100.0f, 120.0f}, Call(menu, &MenuManager::PrevCar));
  CaptionedButton(panel, "NextButton", ">", {560.0f, 0.0f}, {100.0f, 120.0f}, Call(menu, &MenuManager::NextCar));
  manager.vehiclePriceText = Label(panel, "Price", "", {0.0f, -170.0f}, {600.0f, 50.0f}, 36);
  CaptionedButton(panel, "SelectButton", "Select", {-220.0f, -250.0f}, kSmall, Call(menu, &MenuManager::SelectCar));
  // CaptionedButton returns the Button component, while Buy takes the object that carries it, so
  // the whole button with its caption can be handled as one.
  manager.Buy = CaptionedButton(panel, "BuyButton", "Buy", {0.0f, -250.0f}, kSmall, Call(menu, &MenuManager::BuyCar)).gameObject();
  CaptionedButton(panel, "BackButton", "Back", {220.0f, -250.0f}, kSmall, Call(menu, &MenuManager::TombolPilihMenu));
  GameObject& lock = ui_kit::Box(panel, "Lock", {0.0f, 200.0f}, {220.0f, 60.0f}, {0.6f, 0.1f, 0.1f, 0.9f});
  Label(lock, "Caption", "LOCKED", {0.0f, 0.0f}, {220.0f, 60.0f}, 30);
  manager.Lock = lock;

  GameObject& shop = ui_kit::Box(panel, "Shop", {0.0f, 0.0f}, {620.0f, 300.0f}, {0.1f, 0.1f, 0.14f, 0.96f});
  Label(shop, "Message", "Not enough money for this bus.\nDrive passengers to earn more.", {0.0f, 50.0f},
        {580.0f, 140.0f}, 28);
  // The callback outlives this function, so it holds a Ref it can test at each press instead of
  // the local reference.
  Ref<GameObject> shopRef = shop;
  CaptionedButton(shop, "CloseButton", "Close", {0.0f, -90.0f}, kSmall, [shopRef] {
    if (shopRef) shopRef->SetActive(false);
  });
  shop.SetActive(false);
  manager.Shop = shop;
  manager.CanvasGarage = panel;
  panel.SetActive(false);
}

void BuildLoadingPanel(GameObject& canvas, MenuManager& manager) {
  GameObject& panel = ui_kit::FullPanel(canvas, "CanvasLoading", {0.04f, 0.07f, 0.13f, 1.0f});
  Label(panel, "Title", "Loading...", {0.0f, 60.0f}, {900.0f, 80.0f}, 48);
  // The back is 820 by 36 and the bar 800 by 24 around the same centre, which leaves a border of
  // 10 at the sides and 6 above and below.
  ui_kit::Box(panel, "BarBack", {0.0f, -60.0f}, {820.0f, 36.0f}, {0.15f, 0.18f, 0.25f, 1.0f});
  GameObject& bar = ui_kit::Box(panel, "LoadingBar", {0.0f, -60.0f}, {800.0f, 24.0f}, ui_kit::kButtonColour);
  auto& image = *bar.GetComponent<engine::Image>();
  // Progress is shown by the fill amount, not by the width: the rect stays 800 wide, 0.0 shows
  // none of it and 0.5 would show 400.
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Horizontal;
  image.SetFillAmount(0.0f);
  manager.loadingBar = image;
  manager.CanvasLoading = panel;
  panel.SetActive(false);
}

void BuildRatePrompt(GameObject& canvas, MenuManager& manager, Ref<MenuManager> menu) {
  GameObject& prompt = ui_kit::Box(canvas, "CanvasRate", {0.0f, 0.0f}, {640.0f, 300.0f}, {0.08f, 0.12f, 0.22f, 0.97f});
  Label(prompt, "Message", "Enjoying Lintas?\nRate it in the store.", {0.0f, 55.0f}, {600.0f, 130.0f}, 30);
  Ref<GameObject> promptRef = prompt;
  // Shares RateUs with the main panel's button. Unlike "Later", this callback does not hide the
  // prompt itself, so hiding it on this path is up to RateUs.
  CaptionedButton(prompt, "RateButton", "Rate", {-120.0f, -90.0f}, kSmall, Call(menu, &MenuManager::RateUs));
  CaptionedButton(prompt, "CloseButton", "Later", {120.0f, -90.0f}, kSmall, [promptRef] {
    if (promptRef) promptRef->SetActive(false);
  });
  manager.CanvasRate = prompt;
}

}  // namespace

void BuildMenuScene() {
  ui_kit::EventSystem();

  GameObject& controller = engine::CreateGameObject("MenuManager");
  controller.AddComponent<engine::AudioSource>();
  MenuManager& manager = controller.AddComponent<MenuManager>();
  Ref<MenuManager> menu = manager;
  manager.kliksound = engine::AudioClip::FromFile(engine::ApplicationDataFolder() / "sounds" / "click.wav", "click");

  GameObject& point = engine::CreateGameObject("BusPoint");
  point.transform().SetEulerAngles({0.0f, 150.0f, 0.0f});
  manager.point = point.transform();
  // vehicles and Values are parallel lists: the same index in both means the same catalogue model.
  // Push to both in one pass, and skip a model in both or in neither.
  for (const BusDesc& model : BusCatalogue()) {
    manager.vehicles.push_back(BuildBusTemplate(model));
    manager.Values.push_back(model.priceRupiah);
  }

  GameObject& canvas = ui_kit::Canvas("Canvas");
  GameObject& main = Panel(canvas, "CanvasMenu", "LINTAS");
  BuildMainPanel(main, menu);
  manager.CanvasMenu = main;
  GameObject& steering = Panel(canvas, "CanvasSteering", "Steering");
  BuildSteeringPanel(steering, menu);
  manager.CanvasSteering = steering;
  steering.SetActive(false);
  BuildGaragePanel(canvas, manager, menu);
  GameObject& route = Panel(canvas, "CanvasRoute", "Choose your destination");
  BuildRoutePanel(route, menu);
  manager.CanvasRoute = route;
  route.SetActive(false);
  BuildLoadingPanel(canvas, manager);
  BuildRatePrompt(canvas, manager, menu);
  // Parented to the canvas and not to a panel, so hiding a panel does not hide the money.
  manager.totalMoneyText = Label(canvas, "Money", "", {-40.0f, -40.0f}, {480.0f, 50.0f}, 34, engine::TextAnchor::MiddleRight);
  engine::RectTransform& money = *engine::RectOf(manager.totalMoneyText->gameObject());
  // Moves the origin of the position given above to the canvas's top right corner. With the pivot
  // there too, (-40, -40) puts the text's right and top edges 40 units inside the canvas, whatever
  // the screen's shape.
  money.anchorMin = money.anchorMax = money.pivot = {1.0f, 1.0f};
}

}  // namespace lintas
