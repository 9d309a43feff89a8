/*
 * Runs the main menu: its panels, the garage where buses are viewed and bought, the choice of
 * route and steering, and the start of a trip. Choices and money are stored in Prefs; totalMoney
 * is the working copy of the balance, and ID is the bus on show. Start loads both after the
 * first-run set-up, then shows the bus and its lock state. Play and ChooseRoute both start a trip
 * by showing the loading panel and running the LoadScene task. Buttons reach the methods under the
 * names given in Describe.
 */
#include "game/menu/menu_manager.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/text/number_format.h"
#include "game/links.h"
#include "game/menu/routes.h"
#include "game/save/keys.h"

namespace lintas {
namespace {

using engine::Prefs;

// Opening balance in rupiah, stored by FirstRunSetUp.
constexpr int kFirstRunCurrency = 1000000;

// An unassigned reference is skipped, so a scene may leave out panels it does not have.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void FirstRunSetUp() {
  // Without this return, each visit to the menu would put the balance back to the opening amount.
  // The marker also makes the second call, from Start, harmless after the one in Awake.
  if (Prefs::GetInt(keys::kFirstRun) == keys::kMarkerYes) return;
  Prefs::SetInt(keys::kFirstRun, keys::kMarkerYes);
  Prefs::SetInt(keys::CarOwned(0), keys::kMarkerYes);
  Prefs::SetInt(keys::kCurrency, kFirstRunCurrency);
  // Marks each part kind as owned for the first kBusesWithParts buses, including those the player
  // has yet to buy.
  for (int bus = 0; bus < keys::kBusesWithParts; ++bus) {
    for (std::string_view kind : keys::kPartKinds) Prefs::SetInt(keys::BusPart(bus, kind), keys::kMarkerYes);
  }
}

bool Owned(int bus) { return keys::IsMarkedYes(Prefs::GetInt(keys::CarOwned(bus))); }

}  // namespace

// The links are copied at construction, so Links::Use has to run before this component is created;
// a later call does not change these fields.
MenuManager::MenuManager() {
  const LinkSettings& links = Links::Current();
  url = links.url;
  developerid = links.developerid;
  googleplay = links.googleplay;
  instagram = links.instagram;
}

void MenuManager::Awake() { FirstRunSetUp(); }

void MenuManager::Start() {
  FirstRunSetUp();
  // Read after the set-up, so that a first run starts with the opening balance and not with 0.
  totalMoney = Prefs::GetInt(keys::kCurrency, 0);
  UpdateDisplay();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (Prefs::GetInt(keys::kPernahRate) == keys::kRatedYes) SetActive(CanvasRate, false);
  ID = Prefs::GetInt(keys::kCarId, 0);
  ShowBus();
  UpdateDisplay();
  // Comes after ShowBus, which may reset ID to 0; the lock and price then belong to the bus really
  // shown.
  RefreshLockAndPrice();
}

// Rewrites the label each frame, so a change made directly to totalMoney, for example through its
// reflected field, also appears.
void MenuManager::Update() { UpdateDisplay(); }

// ---- panels ----

void MenuManager::ShowPanels(bool menu, bool steering, bool garage, bool route) {
  SetActive(CanvasMenu, menu);
  SetActive(CanvasSteering, steering);
  SetActive(CanvasGarage, garage);
  SetActive(CanvasRoute, route);
}

void MenuManager::TombolPilihMenu() {
  ShowPanels(true, false, false, false);
  PlayAudio();
}

void MenuManager::TombolSteer() {
  ShowPanels(false, true, false, false);
  PlayAudio();
}

void MenuManager::TombolGarage() {
  ShowPanels(false, false, true, false);
  PlayAudio();
}

void MenuManager::TombolRoute() {
  ShowPanels(false, false, false, true);
  PlayAudio();
  engine::Platform::ShowInterstitial();
}

void MenuManager::TombolLoading() {
  // The garage panel keeps whatever state it has.
  SetActive(CanvasMenu, false);
  SetActive(CanvasSteering, false);
  SetActive(CanvasRoute, false);
  SetActive(CanvasLoading, true);
  PlayAudio();
}

// Starts a trip with the destination and ticket already stored, whereas ChooseRoute writes new
// ones first.
void MenuManager::Play() {
  TombolLoading();
  StartTask(LoadScene());
  PlayAudio();
  engine::Platform::ShowInterstitial();
}

void MenuManager::GantiScene(const std::string& sceneName) {
  // The qualifier is needed: a plain LoadScene would name the member task, which takes no argument
  // and loads GamePlay.
  engine::LoadScene(sceneName);
  engine::Platform::ShowInterstitial();
}

void MenuManager::TombolShare() { StartTask(ShareAndroidText()); }

void MenuManager::RateUs() {
  // Set when the button is pressed, whether or not the player goes on to rate; Start hides
  // CanvasRate from the next visit on.
  Prefs::SetInt(keys::kPernahRate, keys::kRatedYes);
  engine::Platform::OpenURL(googleplay);
}

void MenuManager::TombolInstagram() { engine::Platform::OpenURL(instagram); }

void MenuManager::TombolMore() { engine::Platform::OpenURL(developerid); }

void MenuManager::PlayAudio() {
  // The source is looked up in Start, so an object without an AudioSource component simply stays
  // silent.
  if (audioSource) audioSource->PlayOneShot(kliksound);
}

void MenuManager::UpdateDisplay() {
  if (!totalMoneyText) return;
  // Small and negative amounts show as plain numbers; the grouping pattern would print
  // nothing for 0.
  totalMoneyText->text = "Rp " + (totalMoney >= 51 ? engine::FormatNumber(totalMoney, "###,###,###,###")
                                                   : std::to_string(totalMoney));
}

engine::Task MenuManager::LoadScene() {
  // The callers have already shown the loading panel, so it is up for a second before the load
  // begins.
  co_await engine::WaitSeconds(1.0f);
  async = engine::LoadSceneAsync("GamePlay");
  if (!async) co_return;  // not registered: the scene manager has logged it
  while (!async->isDone()) {
    if (loadingBar) loadingBar->SetFillAmount(async->progress());
    // Hands control back once per pass; without it the loop would hold the thread and no frame
    // could be drawn while the scene loads.
    co_await engine::NextFrame();
  }
}

engine::Task MenuManager::ShareAndroidText() {
  co_await engine::EndOfFrame();
  // The url follows the body with nothing in between, so body has to end with its own space or
  // line break.
  engine::Platform::ShareText({.subject = subject, .text = body + url, .chooserTitle = "Share Via"});
}

// ---- garage ----

void MenuManager::ShowBus() {
  if (vehicles.empty()) {
    engine::LogError("the garage has no buses to show; give MenuManager.vehicles at least one");
    return;
  }
  if (ID < 0 || ID >= static_cast<int>(vehicles.size())) {
    engine::LogWarning("CarID " + std::to_string(ID) + " is outside the catalogue of " +
                       std::to_string(vehicles.size()) + " buses; showing bus 0");
    // Corrects the member only; the stored kCarId keeps its old value until StepCar or SelectCar
    // writes it.
    ID = 0;
  }
  if (!vehicles[ID] || !point) return;
  // The new object is not kept in a field. ReplaceShownBus finds it by the "Player" tag, so each
  // bus in vehicles needs that tag or the old one would stay on display.
  engine::Instantiate(*vehicles[ID], point->position(), point->rotation());
}

void MenuManager::RefreshLockAndPrice() {
  const bool owned = Owned(ID);
  SetActive(Lock, !owned);
  SetActive(Buy, !owned);
  // A bus without an entry in Values leaves the label as it was. This pattern prints 0 as "0", so
  // it needs no separate case like the one in UpdateDisplay.
  if (vehiclePriceText && ID >= 0 && ID < static_cast<int>(Values.size())) {
    vehiclePriceText->text = "Rp " + engine::FormatComposite("{0:#,0}", Values[ID]);
  }
}

void MenuManager::ReplaceShownBus() {
  // At once rather than at the end of the frame, so that two steps within one frame still
  // leave exactly one bus on display.
  if (engine::GameObject* shown = engine::FindWithTag("Player")) engine::DestroyImmediate(*shown);
  // Read back from Prefs, so the caller must store the new ID first; otherwise the previous bus
  // would return.
  ID = Prefs::GetInt(keys::kCarId, 0);
  ShowBus();
}

void MenuManager::StepCar(int step) {
  // Cast before subtracting: an empty list gives -1, where the unsigned size would wrap round to a
  // huge number. With 5 buses last is 4, and a step from 4 stays at 4, as there is no wrap to bus
  // 0.
  const int last = static_cast<int>(vehicles.size()) - 1;
  if (step > 0 && ID < last) ++ID;
  if (step < 0 && ID > 0) --ID;
  Prefs::SetInt(keys::kCarId, ID);
  ReplaceShownBus();
  RefreshLockAndPrice();
  PlayAudio();
}

void MenuManager::NextCar() { StepCar(+1); }
void MenuManager::PrevCar() { StepCar(-1); }

void MenuManager::SelectCar() {
  // A bus that is not owned cannot be selected; the press has no effect and the garage stays open.
  if (!Owned(ID)) return;
  Prefs::SetInt(keys::kCarId, ID);
  TombolRoute();
}

void MenuManager::BuyCar() {
  if (ID < 0 || ID >= static_cast<int>(Values.size())) {
    engine::LogError("no price for bus " + std::to_string(ID) + "; MenuManager.Values must match the catalogue");
    return;
  }
  // Values runs parallel to vehicles, so the same ID picks both the bus and its price.
  const int price = Values[ID];
  // An exact balance is enough: 500 buys a bus priced 500 and leaves 0. With less, the Shop panel
  // opens and nothing is stored.
  if (totalMoney < price) {
    SetActive(Shop, true);
    return;
  }
  Prefs::SetInt(keys::CarOwned(ID), keys::kMarkerYes);
  SetMoney(-price);
  SetActive(Lock, false);
  SetActive(Buy, false);
  UpdateDisplay();
}

// Adds to the balance, despite the name: with 1000000 in hand, SetMoney(-250000) leaves 750000. It
// does not check for a negative result, so BuyCar compares the price first.
void MenuManager::SetMoney(int value) {
  totalMoney += value;
  UpdateDisplay();
  Prefs::SetInt(keys::kCurrency, totalMoney);
}

// ---- routes and steering ----

void MenuManager::ChooseRoute(std::string_view destination) {
  const Route& route = RouteTo(destination);
  TombolLoading();
  // Both values are stored before the task starts, so they are in place when GamePlay loads. The
  // id saved is the route's own, not the text passed in.
  Prefs::SetString(keys::kTujuan, route.id);
  Prefs::SetInt(keys::kTiket, route.ticketRupiah);
  StartTask(LoadScene());
}

// These strings are the ids RouteTo looks up, so they have to match the route table.
void MenuManager::KeBandaaceh() { ChooseRoute("bandaaceh"); }
void MenuManager::KeBandarLampung() { ChooseRoute("bandarlampung"); }
void MenuManager::KeBengkulu() { ChooseRoute("bengkulu"); }
void MenuManager::KeBukitTinggi() { ChooseRoute("bukittinggi"); }
void MenuManager::KeJambi() { ChooseRoute("jambi"); }
void MenuManager::KePadang() { ChooseRoute("padang"); }
void MenuManager::KePalembang() { ChooseRoute("palembang"); }
void MenuManager::KePekanbaru() { ChooseRoute("pekanbaru"); }
void MenuManager::KePematangSiantar() { ChooseRoute("pematangsiantar"); }
void MenuManager::KeSibolga() { ChooseRoute("sibolga"); }

void MenuManager::ChooseSteering(const char* mode) {
  Prefs::SetString(keys::kSetir, mode);
  PlayAudio();
  TombolPilihMenu();
}

// These four strings are what gets stored under kSetir; after a change of spelling, choices saved
// earlier would still hold the old one.
void MenuManager::SetirTombol() { ChooseSteering("Tombol"); }
void MenuManager::SetirTilt() { ChooseSteering("Tilt"); }
void MenuManager::SetirKiri() { ChooseSteering("Kiri"); }
void MenuManager::SetirKanan() { ChooseSteering("Kanan"); }

void MenuManager::Describe(engine::ClassBuilder<MenuManager>& c) {
  // The strings are the names by which the fields are found, so renaming a member does not require
  // changing its string. The click sound and the running load are exposed through accessor methods
  // rather than as the members themselves.
  c.Field("CanvasMenu", &MenuManager::CanvasMenu)
      .Field("CanvasSteering", &MenuManager::CanvasSteering)
      .Field("CanvasGarage", &MenuManager::CanvasGarage)
      .Field("CanvasRoute", &MenuManager::CanvasRoute)
      .Field("CanvasLoading", &MenuManager::CanvasLoading)
      .Field("CanvasRate", &MenuManager::CanvasRate)
      .Field("audioSource", &MenuManager::audioSource)
      .Property("kliksound", &MenuManager::kliksoundName)
      .Field("loadingBar", &MenuManager::loadingBar)
      .Property("async", &MenuManager::asyncProgress)
      .Field("vehicles", &MenuManager::vehicles)
      .Field("Values", &MenuManager::Values)
      .Field("ID", &MenuManager::ID)
      .Field("totalMoney", &MenuManager::totalMoney)
      .Field("totalMoneyText", &MenuManager::totalMoneyText)
      .Field("point", &MenuManager::point)
      .Field("Lock", &MenuManager::Lock)
      .Field("Shop", &MenuManager::Shop)
      .Field("Buy", &MenuManager::Buy)
      .Field("vehiclePriceText", &MenuManager::vehiclePriceText)
      .Field("subject", &MenuManager::subject)
      .Field("body", &MenuManager::body)
      .Field("url", &MenuManager::url)
      .Field("developerid", &MenuManager::developerid)
      .Field("googleplay", &MenuManager::googleplay)
      .Field("instagram", &MenuManager::instagram)
      .Field("log", &MenuManager::log);
  // Helpers such as StepCar, ChooseRoute and the LoadScene task are left out, so callers by name
  // go through the argument-free methods that wrap them.
  c.Op("TombolPilihMenu", &MenuManager::TombolPilihMenu)
      .Op("TombolSteer", &MenuManager::TombolSteer)
      .Op("TombolGarage", &MenuManager::TombolGarage)
      .Op("TombolRoute", &MenuManager::TombolRoute)
      .Op("TombolLoading", &MenuManager::TombolLoading)
      .Op("Play", &MenuManager::Play)
      .Op("GantiScene", &MenuManager::GantiScene)
      .Op("TombolShare", &MenuManager::TombolShare)
      .Op("RateUs", &MenuManager::RateUs)
      .Op("TombolInstagram", &MenuManager::TombolInstagram)
      .Op("TombolMore", &MenuManager::TombolMore)
      .Op("PlayAudio", &MenuManager::PlayAudio)
      .Op("UpdateDisplay", &MenuManager::UpdateDisplay)
      .Op("NextCar", &MenuManager::NextCar)
      .Op("PrevCar", &MenuManager::PrevCar)
      .Op("SelectCar", &MenuManager::SelectCar)
      .Op("BuyCar", &MenuManager::BuyCar)
      .Op("GetMoney", &MenuManager::GetMoney)
      .Op("SetMoney", &MenuManager::SetMoney)
      .Op("ChangeMoney", &MenuManager::ChangeMoney)
      .Op("KeBandaaceh", &MenuManager::KeBandaaceh)
      .Op("KeBandarLampung", &MenuManager::KeBandarLampung)
      .Op("KeBengkulu", &MenuManager::KeBengkulu)
      .Op("KeBukitTinggi", &MenuManager::KeBukitTinggi)
      .Op("KeJambi", &MenuManager::KeJambi)
      .Op("KePadang", &MenuManager::KePadang)
      .Op("KePalembang", &MenuManager::KePalembang)
      .Op("KePekanbaru", &MenuManager::KePekanbaru)
      .Op("KePematangSiantar", &MenuManager::KePematangSiantar)
      .Op("KeSibolga", &MenuManager::KeSibolga)
      .Op("SetirTombol", &MenuManager::SetirTombol)
      .Op("SetirTilt", &MenuManager::SetirTilt)
      .Op("SetirKiri", &MenuManager::SetirKiri)
      .Op("SetirKanan", &MenuManager::SetirKanan);
}

}  // namespace lintas
