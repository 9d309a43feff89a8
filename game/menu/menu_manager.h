#pragma once
// MenuManager: the controller of the menu scene "GameMenu" — first-run set-up, the panels,
// the money label, the garage (catalogue, buying, choosing a bus), the route and steering
// buttons, loading "GamePlay" behind the bar, and the share, rate, more and social buttons.
//
// Lifecycle: Awake runs the first-run set-up (after the scene builder assigned the fields);
// Start reads the money and the chosen bus and shows them; Update refreshes the money label.
// Enabling or disabling the component does nothing else.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/image/texture2d.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lintas {

class MenuManager : public engine::Component {
 public:
  // Scene objects and assets, assigned by the scene.
  engine::Ref<engine::GameObject> CanvasMenu;
  engine::Ref<engine::GameObject> CanvasSteering;
  engine::Ref<engine::GameObject> CanvasGarage;
  engine::Ref<engine::GameObject> CanvasRoute;
  std::shared_ptr<engine::Material> newMaterialRef;  // not read by the menu
  engine::Ref<engine::GameObject> CanvasLoading;
  engine::Ref<engine::GameObject> CanvasRate;
  engine::Ref<engine::AudioSource> audioSource;  // taken from this object at Start
  engine::AudioClip kliksound;
  engine::Ref<engine::Image> loadingBar;
  std::shared_ptr<const engine::AsyncOperation> async;
  // The garage catalogue (bus templates) and their prices in rupiah, same indices.
  std::vector<engine::Ref<engine::GameObject>> vehicles;
  std::vector<int> Values;
  int ID = 0;
  int totalMoney = 0;
  engine::Ref<engine::Text> totalMoneyText;
  engine::Ref<engine::Transform> point;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Shop;
  engine::Ref<engine::GameObject> Buy;
  engine::Ref<engine::Text> vehiclePriceText;
  std::string subject = "Best Game Android";
  std::string body = "Please Download Now";
  std::string url;
  std::string developerid;
  std::string googleplay;
  std::string instagram;
  std::string log;
  std::shared_ptr<engine::Texture2D> texture;  // not read by the menu

  MenuManager();

  // Panels.
  void TombolPilihMenu();
  void TombolSteer();
  void TombolGarage();
  void TombolRoute();
  void TombolLoading();
  void Play();
  void GantiScene(const std::string& sceneName);
  void TombolShare();
  void RateUs();
  void TombolInstagram();
  void TombolMore();
  void PlayAudio();
  void UpdateDisplay();

  // Garage.
  void NextCar();
  void PrevCar();
  void SelectCar();
  void BuyCar();
  int GetMoney() const { return totalMoney; }
  void SetMoney(int value);
  void ChangeMoney(int value) { SetMoney(value); }

  // Routes and steering modes.
  void KeBandaaceh();
  void KeBandarLampung();
  void KeBengkulu();
  void KeBukitTinggi();
  void KeJambi();
  void KePadang();
  void KePalembang();
  void KePekanbaru();
  void KePematangSiantar();
  void KeSibolga();
  void SetirTombol();
  void SetirTilt();
  void SetirKiri();
  void SetirKanan();

  void Awake() override;
  void Start() override;
  void Update() override;

  // For the console: the click clip's name, and the load's progress (-1 before a load).
  std::string kliksoundName() const { return kliksound.name(); }
  float asyncProgress() const { return async ? async->progress() : -1.0f; }

  static void Describe(engine::ClassBuilder<MenuManager>& c);

 private:
  engine::Task LoadScene();
  engine::Task ShareAndroidText();
  void ShowPanels(bool menu, bool steering, bool garage, bool route);
  void ShowBus();
  void ReplaceShownBus();
  void RefreshLockAndPrice();
  void StepCar(int step);
  void ChooseRoute(std::string_view destination);
  void ChooseSteering(const char* mode);
};

}  // namespace lintas
