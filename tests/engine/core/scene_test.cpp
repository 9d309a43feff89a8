/*
 * Drives a real engine through scene loads and compares the calls its objects receive with exact
 * lists. The fixture registers "Menu" and the staged "Play"; their builders make objects with a
 * SceneProbe, which writes its lifecycle calls to the shared CallRecord as "object:call". A test
 * loads scenes, runs frames by hand and takes the record, so the order of calls matters as much as
 * their content. The record and awakeCount are not part of the engine, so the fixture resets them
 * before each test.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using core_test::CallRecord;
using core_test::kFrameSeconds;
using engine::CreateGameObject;
using engine::GameObject;
using engine::Ref;

using Calls = std::vector<std::string>;

// Records what its Awake sees: the field the builder set after AddComponent, and whether
// another object of the same scene (named by the builder) is already findable.
class SceneProbe : public engine::Component {
 public:
  static inline int awakeCount = 0;  // class-wide: crosses scene changes
  int route = 0;
  std::string lookFor;

  // Reads route here rather than when the component is added, so the builder's number in the text
  // proves that Awake was held back until the builder had set its fields.
  void Awake() override {
    ++awakeCount;
    std::string seen = "Awake route " + std::to_string(route);
    // An empty lookFor adds nothing, so tests that do not search can expect plain "Awake route 1";
    // with lookFor "Second" the text ends in " finds Second" or " misses Second".
    if (!lookFor.empty()) seen += engine::FindWithTag(lookFor) ? " finds " + lookFor : " misses " + lookFor;
    CallRecord::Add(gameObject().name, seen);
  }
  void OnEnable() override { CallRecord::Add(gameObject().name, "OnEnable"); }
  void Update() override { CallRecord::Add(gameObject().name, "Update"); }
  void OnDestroy() override { CallRecord::Add(gameObject().name, "OnDestroy"); }
};

// Sets route after AddComponent has returned, so call it where Awake is still pending, as in a
// builder. The returned object lets the caller add a tag or reach the probe.
GameObject& MakeProbe(const std::string& name, int route) {
  GameObject& object = CreateGameObject(name);
  object.AddComponent<SceneProbe>().route = route;
  return object;
}

class SceneTest : public ::testing::Test {
 protected:
  // engine_ is a member and so is already built when this body runs. Registering only stores the
  // builders; no probe exists until a test loads a scene.
  SceneTest() {
    CallRecord::Clear();
    SceneProbe::awakeCount = 0;
    engine_.scenes().Register("Menu", [](engine::SceneBuild&) { MakeProbe("MenuProbe", 1); });
    engine_.scenes().Register("Play", [](engine::SceneBuild& build) {
      MakeProbe("PlayProbe", 2);
      build.Stage([] { MakeProbe("Stage1", 21); });
      build.Stage([] { MakeProbe("Stage2", 22); });
      // Only the last stage carries the tag, so finding "Finish" means that the whole scene is
      // live.
      build.Stage([] { MakeProbe("Stage3", 23).tag = "Finish"; });
    });
  }
  // This body runs before engine_ is destroyed, so the constructor has to clear the record as
  // well.
  ~SceneTest() override { CallRecord::Clear(); }

  engine::Engine engine_;
};

TEST_F(SceneTest, LoadSceneNowWakesTheSceneWithTheBuildersFields) {
  ASSERT_TRUE(engine_.scenes().LoadSceneNow("Menu"));
  EXPECT_EQ(engine_.scenes().activeSceneName(), "Menu");
  EXPECT_EQ(CallRecord::Take(), (Calls{"MenuProbe:Awake route 1", "MenuProbe:OnEnable"}));
  engine_.RunFrame(kFrameSeconds);
  EXPECT_EQ(CallRecord::Take(), (Calls{"MenuProbe:Update"}));
}

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
  engine_.scenes().LoadSceneNow("Menu");
  // Refs turn false once their target is destroyed, so they can still be tested after the switch,
  // when a plain pointer could not.
  Ref<GameObject> menuProbe = engine::World::Current()->FindByName("MenuProbe")->ref();
  Ref<SceneProbe> menuPart = menuProbe->GetComponent<SceneProbe>();
  engine_.RunFrame(kFrameSeconds);
  CallRecord::Clear();

  ASSERT_TRUE(engine::LoadScene("Play"));
  EXPECT_EQ(engine::ActiveSceneName(), "Menu") << "nothing changes until the end of the frame";
  EXPECT_TRUE(menuProbe);
  engine_.RunFrame(kFrameSeconds);
  // The old scene gets its Update in the frame of the switch and is destroyed before a new probe
  // wakes. New probes wake in build order, each enabled right after its own Awake, and get no
  // Update in this frame.
  EXPECT_EQ(CallRecord::Take(), (Calls{"MenuProbe:Update", "MenuProbe:OnDestroy", "PlayProbe:Awake route 2",
                                       "PlayProbe:OnEnable", "Stage1:Awake route 21", "Stage1:OnEnable",
                                       "Stage2:Awake route 22", "Stage2:OnEnable", "Stage3:Awake route 23",
                                       "Stage3:OnEnable"}));
  EXPECT_EQ(engine::ActiveSceneName(), "Play");
  EXPECT_FALSE(menuProbe);
  EXPECT_FALSE(menuPart);
  EXPECT_EQ(engine::World::Current()->FindByName("MenuProbe"), nullptr);
  EXPECT_NE(engine::FindWithTag("Finish"), nullptr);
  // PlayProbe and one probe from each of the three stages; a surviving menu probe would make it
  // five.
  EXPECT_EQ(engine::FindObjectsOfType<SceneProbe>().size(), 4u);
}

TEST_F(SceneTest, ObjectsMadeBeforeAnyLoadGoWithTheFirstSwitch) {
  Ref<GameObject> early = CreateGameObject("Early").ref();
  // Switches before it returns, so the early object is gone without a frame being run.
  engine_.scenes().LoadSceneNow("Menu");
  EXPECT_FALSE(early);
}

TEST_F(SceneTest, LoadSceneAsyncReportsHonestProgress) {
  engine_.scenes().LoadSceneNow("Menu");
  Ref<GameObject> menuProbe = engine::World::Current()->FindByName("MenuProbe")->ref();

  const std::shared_ptr<const engine::AsyncOperation> loading = engine::LoadSceneAsync("Play");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->sceneName(), "Play");
  EXPECT_EQ(loading->progress(), 0.0f);
  EXPECT_FALSE(loading->isDone());

  // The builder, three stages and the switch: one step a frame.
  const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  std::vector<float> seen;
  // Five steps make each worth 1/5, so frame 2 ends at 0.4. "Finish" is built in frame 4, at 0.8,
  // yet can be found only after the switch in frame 5.
  for (std::size_t frame = 0; frame < expected.size(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame + 1));
    engine_.RunFrame(kFrameSeconds);
    seen.push_back(loading->progress());
    const bool last = frame + 1 == expected.size();
    EXPECT_EQ(loading->isDone(), last);
    EXPECT_EQ(engine::ActiveSceneName(), last ? "Play" : "Menu");
    EXPECT_EQ(static_cast<bool>(menuProbe), !last) << "the old scene runs until the switch";
    EXPECT_EQ(engine::FindWithTag("Finish") != nullptr, last) << "the new scene is not live before the switch";
    EXPECT_EQ(engine_.scenes().isLoading(), !last);
  }
  ASSERT_EQ(seen.size(), expected.size());
  // Fractions such as 0.2 have no exact binary form, hence the tolerance; the final value must be
  // exactly 1.
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i + 1;
  EXPECT_EQ(seen.back(), 1.0f);
  // One Awake for the menu and four for "Play": going live wakes no probe twice.
  EXPECT_EQ(SceneProbe::awakeCount, 5);
}

TEST_F(SceneTest, AnUnregisteredSceneChangesNothing) {
  engine_.scenes().LoadSceneNow("Menu");
  Ref<GameObject> menuProbe = engine::World::Current()->FindByName("MenuProbe")->ref();
  core_test::LogCapture log;

  EXPECT_FALSE(engine::LoadScene("Nowhere"));
  EXPECT_EQ(engine::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(engine_.scenes().LoadSceneNow("Nowhere"));
  engine_.RunFrame(kFrameSeconds);
  // One message for each of the three refused calls. The frame run after them adds none, so a
  // refused request does not stay pending.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>(3, "scene 'Nowhere' is not registered")));
  EXPECT_EQ(engine::ActiveSceneName(), "Menu");
  EXPECT_TRUE(menuProbe);
  EXPECT_FALSE(engine_.scenes().isLoading());
  EXPECT_FALSE(engine_.scenes().IsRegistered("Nowhere"));
  EXPECT_EQ(engine_.scenes().RegisteredNames(), (std::vector<std::string>{"Menu", "Play"}));
}

TEST_F(SceneTest, ClassWideStateCrossesASwitchAndInstanceStateDoesNot) {
  engine_.scenes().LoadSceneNow("Menu");
  engine::World::Current()->FindByName("MenuProbe")->GetComponent<SceneProbe>()->route = 99;
  // Loading the active scene again rebuilds it: the new probe has the builder's 1 instead of 99,
  // while awakeCount goes from 1 to 2.
  engine_.scenes().LoadSceneNow("Menu");
  EXPECT_EQ(SceneProbe::awakeCount, 2);
  EXPECT_EQ(engine::World::Current()->FindByName("MenuProbe")->GetComponent<SceneProbe>()->route, 1);
}

TEST_F(SceneTest, ADisabledComponentWakesButIsNotEnabled) {
  engine_.scenes().Register("Quiet", [](engine::SceneBuild&) {
    // Disabled inside the builder, before the probe wakes. Awake ignores the flag, but OnEnable
    // and Update wait until it is set to true.
    MakeProbe("Quiet", 5).GetComponent<SceneProbe>()->SetEnabled(false);
  });
  engine_.scenes().LoadSceneNow("Quiet");
  EXPECT_EQ(CallRecord::Take(), (Calls{"Quiet:Awake route 5"}));
  engine_.RunFrame(kFrameSeconds);
  EXPECT_TRUE(CallRecord::Take().empty());
  engine::World::Current()->FindByName("Quiet")->GetComponent<SceneProbe>()->SetEnabled(true);
  engine_.RunFrame(kFrameSeconds);
  EXPECT_EQ(CallRecord::Take(), (Calls{"Quiet:OnEnable", "Quiet:Update"}));
}

TEST_F(SceneTest, AwakeFindsTheOtherObjectsOfItsScene) {
  engine_.scenes().Register("Linked", [](engine::SceneBuild&) {
    GameObject& first = MakeProbe("First", 1);
    // "First" wakes before "Second", so its search succeeds only if the builder has finished
    // making and tagging both objects before the first Awake.
    first.GetComponent<SceneProbe>()->lookFor = "Second";
    GameObject& second = MakeProbe("Second", 2);
    second.tag = "Second";
    second.GetComponent<SceneProbe>()->lookFor = "First";
    first.tag = "First";
  });
  engine_.scenes().LoadSceneNow("Linked");
  const Calls calls = CallRecord::Take();
  EXPECT_EQ(calls, (Calls{"First:Awake route 1 finds Second", "First:OnEnable", "Second:Awake route 2 finds First",
                          "Second:OnEnable"}));
}

TEST_F(SceneTest, ABuilderMayRedirectToAnotherScene) {
  engine_.scenes().Register("Boot", [](engine::SceneBuild& build) {
    // The builder goes on after asking for another scene, but what it makes is dropped: the orphan
    // never wakes and the stage leaves nothing in the world.
    engine::LoadScene("Menu");
    MakeProbe("Orphan", 0);
    build.Stage([] { MakeProbe("NeverBuilt", 0); });
  });
  core_test::LogCapture log;
  EXPECT_TRUE(engine_.scenes().LoadSceneNow("Boot"));
  engine_.RunFrame(kFrameSeconds);
  EXPECT_EQ(engine::ActiveSceneName(), "Menu");
  EXPECT_NE(engine::World::Current()->FindByName("MenuProbe"), nullptr);
  EXPECT_EQ(engine::World::Current()->FindByName("NeverBuilt"), nullptr);
  EXPECT_FALSE(engine_.scenes().isLoading());
  for (const GameObject* root : engine::World::Current()->roots()) EXPECT_NE(root->name, "Orphan");
  EXPECT_EQ(SceneProbe::awakeCount, 1) << "only the menu's probe woke";
}

TEST_F(SceneTest, ATemplateDiesWithItsScene) {
  Ref<GameObject> kept;
  // Captures kept by reference, so this builder must not run after the test body has returned.
  engine_.scenes().Register("WithTemplate", [&kept](engine::SceneBuild&) {
    GameObject& row = engine::World::Current()->CreateTemplate("Row");
    row.AddComponent<SceneProbe>().route = 7;
    kept = row.ref();
  });
  engine_.scenes().LoadSceneNow("WithTemplate");
  ASSERT_TRUE(kept);
  GameObject& copy = engine::Instantiate(*kept, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // The copy takes 7 from the template, not the class default of 0.
  EXPECT_EQ(copy.GetComponent<SceneProbe>()->route, 7);
  engine_.scenes().LoadSceneNow("Menu");
  EXPECT_FALSE(kept);
}

}  // namespace
