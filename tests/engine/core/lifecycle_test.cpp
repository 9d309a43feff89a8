/*
 * Pins down the order of component callbacks within a frame and the number of fixed steps a frame
 * takes. LifeRecorder logs its callbacks to the shared CallRecord and StepCounter counts them and
 * samples the clock, while the tests drive RunFrame with chosen frame lengths. A fixed step is
 * 0.02 s and leftover time carries over to the next frame, so whether a 0.01 s frame contains a
 * step depends on the frames before it. Tests about other callbacks therefore strip the fixed
 * steps before comparing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using core_test::CallRecord;
using core_test::kFrameSeconds;
using engine::CreateGameObject;
using engine::GameObject;
using engine::Time;

using Calls = std::vector<std::string>;

// Reports every callback as "object:Callback".
class LifeRecorder : public engine::Component {
 public:
  // Run inside Update, once, when set.
  std::function<void(LifeRecorder&)> onUpdate;

  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override {
    Add("Update");
    // Emptying onUpdate first makes the action run once. It also moves the action into a local, so
    // the action can destroy this component without destroying the function being executed;
    // nothing here may touch members after the call.
    if (auto action = std::exchange(onUpdate, nullptr)) action(*this);
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

  // Never finishes by itself: it logs once per frame, and the entries stop when the component is
  // destroyed.
  engine::Task AtEndOfFrames() {
    for (;;) {
      co_await engine::EndOfFrame();
      Add("EndOfFrame");
    }
  }

 private:
  void Add(const char* what) { CallRecord::Add(gameObject().name, what); }
};

// Counts the steps and checks the clock as it sees it.
class StepCounter : public engine::Component {
 public:
  int fixedSteps = 0;
  int updates = 0;
  // Starts at a value no frame yields, so "never called" differs from a delta of 0.
  float deltaInFixed = -1.0f;
  float deltaInUpdate = -1.0f;
  void FixedUpdate() override {
    ++fixedSteps;
    deltaInFixed = Time::deltaTime();
  }
  void Update() override {
    ++updates;
    deltaInUpdate = Time::deltaTime();
  }
};

// The calls since the last take, without the fixed steps (for tests about everything else).
Calls TakeWithoutFixedSteps() {
  Calls calls = CallRecord::Take();
  std::erase_if(calls, [](const std::string& c) { return c.ends_with(":FixedUpdate"); });
  return calls;
}

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { CallRecord::Clear(); }
  ~LifecycleTest() override { CallRecord::Clear(); }

  engine::Engine engine_;
};

TEST_F(LifecycleTest, ACompleteLifeInFrameOrder) {
  GameObject& bus = CreateGameObject("Bus");
  LifeRecorder& recorder = bus.AddComponent<LifeRecorder>();
  EXPECT_EQ(CallRecord::Take(), (Calls{"Bus:Awake", "Bus:OnEnable"})) << "a live object wakes at AddComponent";
  recorder.StartTask(recorder.AtEndOfFrames());

  // 0.05 s holds two steps of 0.02 s and leaves 0.01 s, which with the next 0.05 s makes 0.06 s,
  // or three steps.
  engine_.RunFrame(0.05f);  // two fixed steps
  EXPECT_EQ(CallRecord::Take(), (Calls{"Bus:Start", "Bus:FixedUpdate", "Bus:FixedUpdate", "Bus:Update",
                                       "Bus:LateUpdate", "Bus:EndOfFrame"}));
  engine_.RunFrame(0.05f);  // three fixed steps, and no second Start
  EXPECT_EQ(CallRecord::Take(), (Calls{"Bus:FixedUpdate", "Bus:FixedUpdate", "Bus:FixedUpdate", "Bus:Update",
                                       "Bus:LateUpdate", "Bus:EndOfFrame"}));

  // Only queues the destruction: the object still gets its Update, LateUpdate and end-of-frame
  // task in the next frame before OnDisable and OnDestroy.
  engine::Destroy(bus);
  engine_.RunFrame(0.01f);  // no fixed step; the destroy comes after the end-of-frame tasks
  EXPECT_EQ(CallRecord::Take(),
            (Calls{"Bus:Update", "Bus:LateUpdate", "Bus:EndOfFrame", "Bus:OnDisable", "Bus:OnDestroy"}));
  engine_.RunFrame(0.05f);
  EXPECT_TRUE(CallRecord::Take().empty());
}

TEST_F(LifecycleTest, ActiveAndEnabledFlagsDriveOnEnableAndOnDisable) {
  GameObject& parent = CreateGameObject("Parent");
  GameObject& bus = CreateGameObject("Bus", &parent);
  LifeRecorder& recorder = bus.AddComponent<LifeRecorder>();
  // Uses up the one-time Start, so that the rows below show just the effects of their own act.
  engine_.RunFrame(kFrameSeconds);
  CallRecord::Clear();

  struct Step {
    std::string name;
    std::function<void()> act;
    Calls expected;  // from the act and the frame that follows it
  };
  // The rows run in order on the same objects, each from the state the last one left, and the
  // destroying row must stay last because the others use bus and recorder. OnEnable and OnDisable
  // follow the combined state: component enabled, object active, parent active. Disabling twice,
  // or enabling while the object is inactive, leaves that state unchanged, hence the empty lists.
  const std::vector<Step> steps = {
      {"deactivate the object", [&] { bus.SetActive(false); }, {"Bus:OnDisable"}},
      {"activate it again", [&] { bus.SetActive(true); }, {"Bus:OnEnable", "Bus:Update", "Bus:LateUpdate"}},
      {"disable the component", [&] { recorder.SetEnabled(false); }, {"Bus:OnDisable"}},
      {"disable it twice", [&] { recorder.SetEnabled(false); }, {}},
      {"deactivate while disabled", [&] { bus.SetActive(false); }, {}},
      {"enable while inactive", [&] { recorder.SetEnabled(true); }, {}},
      {"activate", [&] { bus.SetActive(true); }, {"Bus:OnEnable", "Bus:Update", "Bus:LateUpdate"}},
      {"deactivate the parent", [&] { parent.SetActive(false); }, {"Bus:OnDisable"}},
      {"activate the parent", [&] { parent.SetActive(true); }, {"Bus:OnEnable", "Bus:Update", "Bus:LateUpdate"}},
      {"destroy at once", [&] { engine::DestroyImmediate(bus); }, {"Bus:OnDisable", "Bus:OnDestroy"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    engine_.RunFrame(0.01f);
    EXPECT_EQ(TakeWithoutFixedSteps(), step.expected);
  }
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstActivated) {
  GameObject& bus = CreateGameObject("Bus");
  bus.SetActive(false);
  bus.AddComponent<LifeRecorder>();
  engine_.RunFrame(0.01f);
  EXPECT_TRUE(TakeWithoutFixedSteps().empty());

  bus.SetActive(true);
  EXPECT_EQ(TakeWithoutFixedSteps(), (Calls{"Bus:Awake", "Bus:OnEnable"}));
  engine_.RunFrame(0.01f);
  EXPECT_EQ(TakeWithoutFixedSteps(), (Calls{"Bus:Start", "Bus:Update", "Bus:LateUpdate"}));

  // Destroying an object that never woke calls nothing.
  GameObject& sleeper = CreateGameObject("Sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<LifeRecorder>();
  engine::DestroyImmediate(sleeper);
  EXPECT_TRUE(TakeWithoutFixedSteps().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowTheScaledClock) {
  GameObject& counter = CreateGameObject("Counter");
  StepCounter& steps = counter.AddComponent<StepCounter>();
  std::vector<int> perFrame;
  for (int i = 0; i < 6; ++i) {
    const int before = steps.fixedSteps;
    engine_.RunFrame(0.05f);
    perFrame.push_back(steps.fixedSteps - before);
  }
  // A frame of 0.05 s is worth 2.5 steps: 2 run and 0.01 s is kept, then 0.06 s gives 3 and leaves
  // nothing, and so on.
  EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3, 2, 3}));
  EXPECT_FLOAT_EQ(steps.deltaInFixed, 0.02f) << "inside FixedUpdate deltaTime is the fixed step";
  EXPECT_FLOAT_EQ(steps.deltaInUpdate, 0.05f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LifecycleTest, AnObjectMayDestroyItselfInUpdate) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> destroy;
    Calls expected;
  };
  // A queued destroy lets A finish the frame, LateUpdate included. An immediate one puts OnDisable
  // and OnDestroy inside A's Update, ahead of B's, and the walk must go on to B although the entry
  // it was at has gone.
  const std::vector<Case> cases = {
      {"at the end of the frame", [](GameObject& o) { engine::Destroy(o); },
       {"A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate", "A:OnDisable", "A:OnDestroy"}},
      {"at once", [](GameObject& o) { engine::DestroyImmediate(o); },
       {"A:Update", "A:OnDisable", "A:OnDestroy", "B:Update", "B:LateUpdate"}},
      {"its component at once",
       [](GameObject& o) { engine::World::Current()->DestroyImmediate(*o.GetComponent<LifeRecorder>()); },
       {"A:Update", "A:OnDisable", "A:OnDestroy", "B:Update", "B:LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& a = CreateGameObject("A");
    // The third case destroys the component but leaves object A alive, so the cleanup below asks
    // the Ref whether A still needs destroying; the plain reference a may dangle by then.
    const engine::Ref<GameObject> aRef = a.ref();
    LifeRecorder& self = a.AddComponent<LifeRecorder>();
    GameObject& b = CreateGameObject("B");
    b.AddComponent<LifeRecorder>();
    engine_.RunFrame(0.01f);
    CallRecord::Clear();

    self.onUpdate = [&c](LifeRecorder& r) { c.destroy(r.gameObject()); };
    engine_.RunFrame(0.01f);
    EXPECT_EQ(TakeWithoutFixedSteps(), c.expected);
    engine_.RunFrame(0.01f);
    EXPECT_EQ(TakeWithoutFixedSteps(), (Calls{"B:Update", "B:LateUpdate"}));
    engine::DestroyImmediate(b);
    if (aRef) engine::DestroyImmediate(*aRef);
    CallRecord::Clear();
  }
}

TEST_F(LifecycleTest, AnObjectDestroyedInUpdateGetsNoMoreCalls) {
  GameObject& a = CreateGameObject("A");
  LifeRecorder& killer = a.AddComponent<LifeRecorder>();
  GameObject& b = CreateGameObject("B");
  b.AddComponent<LifeRecorder>();
  engine_.RunFrame(0.01f);
  CallRecord::Clear();

  // A was created first and updates first, so B is destroyed before its turn and must be skipped
  // by the walk already under way.
  killer.onUpdate = [&b](LifeRecorder&) { engine::DestroyImmediate(b); };
  engine_.RunFrame(0.01f);
  EXPECT_EQ(TakeWithoutFixedSteps(), (Calls{"A:Update", "B:OnDisable", "B:OnDestroy", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsAddedDuringUpdateJoinTheNextWalk) {
  GameObject& a = CreateGameObject("A");
  LifeRecorder& spawner = a.AddComponent<LifeRecorder>();
  engine_.RunFrame(0.01f);
  CallRecord::Clear();

  std::vector<engine::Ref<StepCounter>> crowd;
  spawner.onUpdate = [&crowd](LifeRecorder&) {
    CreateGameObject("New").AddComponent<LifeRecorder>();
    // Enough to make every per-frame list grow while it is being walked.
    for (int i = 0; i < 500; ++i) crowd.push_back(&CreateGameObject("Crowd").AddComponent<StepCounter>());
  };
  engine_.RunFrame(0.01f);
  // New misses the Update walk in progress, but its Start still runs before the LateUpdate walk,
  // which it joins in the same frame.
  EXPECT_EQ(TakeWithoutFixedSteps(),
            (Calls{"A:Update", "New:Awake", "New:OnEnable", "New:Start", "A:LateUpdate", "New:LateUpdate"}));
  for (const auto& c : crowd) ASSERT_EQ(c->updates, 0);

  engine_.RunFrame(0.01f);
  EXPECT_EQ(TakeWithoutFixedSteps(), (Calls{"A:Update", "New:Update", "A:LateUpdate", "New:LateUpdate"}));
  for (const auto& c : crowd) ASSERT_EQ(c->updates, 1);
}

TEST_F(LifecycleTest, ComponentsAddedAndRemovedDuringUpdateOnTheSameObject) {
  GameObject& a = CreateGameObject("A");
  LifeRecorder& recorder = a.AddComponent<LifeRecorder>();
  engine_.RunFrame(0.01f);
  CallRecord::Clear();

  recorder.onUpdate = [](LifeRecorder& r) {
    GameObject& self = r.gameObject();
    StepCounter& added = self.AddComponent<StepCounter>();
    engine::Destroy(added);  // gone at the end of this frame, before it ever updates
    self.AddComponent<StepCounter>();
  };
  engine_.RunFrame(0.01f);
  engine_.RunFrame(0.01f);
  const auto counters = engine::FindObjectsOfType<StepCounter>();
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0]->updates, 1);
  // Four slots: the transform, the recorder, the emptied one at index 2 and the kept counter.
  EXPECT_EQ(a.components().size(), 4u) << "the destroyed component leaves an empty slot";
  EXPECT_EQ(a.components()[2], nullptr);
}

TEST(FixedSteps, TotalsMatchTheGameTime) {
  struct Case {
    float frameSeconds;
    float timeScale;
    int frames;
  };
  // Covers frames longer and shorter than a step, an exact match, and slowed, doubled and stopped
  // time. For example, 120 frames of 0.05 s at scale 0.5 make 3 s of game time, or 150 steps.
  const std::vector<Case> cases = {
      {0.05f, 1, 101},  {1.0f / 60, 1, 600}, {1.0f / 30, 1, 301}, {0.02f, 1, 250},
      {0.01f, 1, 333},  {0.0125f, 1, 97},    {0.1f, 1, 77},       {0.05f, 0.5f, 120},
      {1.0f / 60, 2, 181}, {1.0f / 60, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frames of " + std::to_string(c.frameSeconds) + " s at scale " + std::to_string(c.timeScale));
    engine::Engine engine;
    StepCounter& steps = CreateGameObject("Counter").AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.frameSeconds);
    const double elapsed = Time::time();
    EXPECT_NEAR(elapsed, c.frames * c.frameSeconds * c.timeScale, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), c.frames * c.frameSeconds, 1e-4);
    EXPECT_EQ(Time::frameCount(), c.frames);
    // The 1e-7 is a fraction of a step that absorbs rounding: a sum that comes out at 249.99999999
    // steps counts as 250 instead of being floored to 249.
    const int owed = static_cast<int>(std::floor(elapsed / static_cast<double>(Time::fixedDeltaTime()) + 1e-7));
    EXPECT_EQ(steps.fixedSteps, owed);
    EXPECT_EQ(steps.updates, c.frames) << "Update runs every frame, whatever the scale";
  }
}

TEST(FixedSteps, ALongOrBrokenFrameIsBounded) {
  engine::Engine engine;
  StepCounter& steps = CreateGameObject("Counter").AddComponent<StepCounter>();
  engine.RunFrame(5.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3);
  // The frame is cut to a third of a second, worth 16.67 steps, so 16 run.
  EXPECT_EQ(steps.fixedSteps, 16);
  for (const float broken : {std::nanf(""), -1.0f, INFINITY}) {
    engine.RunFrame(broken);
    EXPECT_EQ(Time::deltaTime(), 0.0f) << broken;
  }
  // The broken frames still count and still call Update, with a delta of 0: one long frame plus
  // three broken ones.
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_EQ(steps.updates, 4);
}

TEST(FixedSteps, TimeScaleRefusesNegativeAndNonFiniteValues) {
  engine::Engine engine;
  core_test::LogCapture log;
  // Each refused value must leave this one in force and log one error, which gives the three
  // messages counted below.
  Time::SetTimeScale(0.5f);
  for (const float bad : {-1.0f, std::nanf(""), INFINITY}) Time::SetTimeScale(bad);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(log.CountContaining("Time.timeScale must be a finite number of at least 0"), 3u);
}

}  // namespace
