// What the menu does that the scenario console cannot see: sounds, adverts, links, sharing.

#include "game/menu/menu_manager.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/platform/adverts.h"
#include "engine/platform/platform.h"
#include "engine/platform/share.h"
#include "engine/platform/url_opener.h"
#include "engine/prefs/prefs_store.h"
#include "game/links.h"
#include "scenes/scene_list.h"

namespace lintas {
namespace {

// Loads the real menu scene with in-memory prefs and recording services. These are installed
// before the scene loads, so its objects never run without them. The engine is declared after the
// recorders and is therefore destroyed before them.
class MenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Use(store_.get());
    engine::Platform::Use({.urlOpener = &urls_, .share = &share_, .adverts = &adverts_});
    engine::Audio::Use(&audio_);
    RegisterScenes(engine_.scenes());
    ASSERT_TRUE(engine_.scenes().LoadSceneNow("GameMenu"));
    engine_.RunFrame(1.0f / 60);
    menu_ = engine::FindObjectOfType<MenuManager>();
    ASSERT_NE(menu_, nullptr);
  }
  // The global hooks point at members of this fixture, so they are cleared before those members
  // are destroyed.
  void TearDown() override {
    engine::Audio::Use(nullptr);
    engine::Platform::Use({});
    engine::Prefs::Use(nullptr);
  }
  // Counts only plays of the clip named "click", so other sounds do not disturb the numbers.
  std::size_t Clicks() const {
    std::size_t clicks = 0;
    for (const auto& play : audio_.plays()) clicks += play.clipName == "click";
    return clicks;
  }

  std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
  engine::RecordingUrlOpener urls_;
  engine::RecordingShareService share_;
  engine::CountingAdvertService adverts_;
  engine::RecordingAudioBackend audio_;
  engine::Engine engine_;
  MenuManager* menu_ = nullptr;
};

TEST_F(MenuManagerTest, ClicksAndAdvertsPerButton) {
  struct Case {
    const char* name;
    std::function<void(MenuManager&)> press;
    std::size_t clicks;
    int adverts;
  };
  const Case cases[] = {
      {"TombolPilihMenu", [](MenuManager& m) { m.TombolPilihMenu(); }, 1, 0},
      {"TombolGarage", [](MenuManager& m) { m.TombolGarage(); }, 1, 0},
      {"TombolRoute", [](MenuManager& m) { m.TombolRoute(); }, 1, 1},
      {"Play", [](MenuManager& m) { m.Play(); }, 2, 1},
      {"KePadang", [](MenuManager& m) { m.KePadang(); }, 1, 0},
      {"SetirTilt", [](MenuManager& m) { m.SetirTilt(); }, 2, 0},  // its own click and the menu's
      {"NextCar", [](MenuManager& m) { m.NextCar(); }, 1, 0},
      {"SelectCar on an owned bus", [](MenuManager& m) { m.SelectCar(); }, 1, 1},
  };
  for (const Case& c : cases) {
    // NextCar moves the selection, and SelectCar further down the table needs an owned bus, so
    // each case starts from bus 0.
    menu_->ID = 0;
    // All the cases press buttons on one menu, so the totals keep growing and only the difference
    // belongs to the case.
    const std::size_t clicksBefore = Clicks();
    const int advertsBefore = adverts_.interstitialRequests();
    c.press(*menu_);
    EXPECT_EQ(Clicks() - clicksBefore, c.clicks) << c.name;
    EXPECT_EQ(adverts_.interstitialRequests() - advertsBefore, c.adverts) << c.name;
  }
}

TEST_F(MenuManagerTest, SelectingALockedBusDoesNothingAudible) {
  menu_->NextCar();
  // Taken after NextCar, which clicks by itself; from here on a locked bus must add nothing.
  const std::size_t clicks = Clicks();
  menu_->SelectCar();
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(adverts_.interstitialRequests(), 0);
}

TEST_F(MenuManagerTest, LinksOpenTheirSettings) {
  menu_->RateUs();
  menu_->TombolMore();
  menu_->TombolInstagram();
  const LinkSettings links;
  // The list also fixes the order, one opened link per press.
  EXPECT_EQ(urls_.opened, (std::vector<std::string>{links.googleplay, links.developerid, links.instagram}));
}

TEST_F(MenuManagerTest, ShareWaitsForTheFrameEndAndSendsBodyThenUrl) {
  menu_->TombolShare();
  // The press only schedules the share; the request appears once a frame has run.
  EXPECT_TRUE(share_.requests.empty());
  engine_.RunFrame(1.0f / 60);
  ASSERT_EQ(share_.requests.size(), 1u);
  EXPECT_EQ(share_.requests[0].subject, "Best Game Android");
  // Body and link are joined with nothing between them.
  EXPECT_EQ(share_.requests[0].text, "Please Download Now" + LinkSettings{}.url);
  EXPECT_EQ(share_.requests[0].chooserTitle, "Share Via");
}

TEST_F(MenuManagerTest, GantiSceneSwitchesAtTheFrameEndWithAnAdvert) {
  menu_->GantiScene("Boot");
  // The advert is requested during the call, before the frame that changes the scene.
  EXPECT_EQ(adverts_.interstitialRequests(), 1);
  engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(engine_.scenes().activeSceneName(), "Boot");
}

}  // namespace
}  // namespace lintas
