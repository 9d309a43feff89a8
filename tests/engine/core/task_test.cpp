/*
 * Pins down when coroutine tasks start, resume and end, using a Tasker component whose methods are
 * small tasks, each built to show one rule. A test starts tasks, advances the engine with Frames()
 * and compares the notes, written as "frame:event", with an expected list. Update and LateUpdate
 * write notes too, which marks the phase in which a task resumed; TaskNotes drops them where the
 * phase does not matter. Guards among a task's locals raise flags when destroyed, so a test can
 * tell a task that was torn down from one that is merely waiting.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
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
using engine::CreateGameObject;
using engine::GameObject;
using engine::Task;
using engine::Time;

using Calls = std::vector<std::string>;

// Sixteen frames a second keeps every clock sum exact.
constexpr float kFrame = 1.0f / 16;

// Sets its flag when destroyed: shows that a stopped task's locals were cleaned up.
struct LocalsGuard {
  // Must point to a flag that outlives the task holding the guard.
  bool* gone;
  explicit LocalsGuard(bool* flag) : gone(flag) {}
  // A copy would raise the flag at its own end, while the task was still running.
  LocalsGuard(const LocalsGuard&) = delete;
  ~LocalsGuard() { *gone = true; }
};

// Stamps the text with the current frame, so "2:step" is a step taken in frame 2. Fixed expected
// numbers rely on the count being 0 when a test begins.
void Note(const std::string& what) { CallRecord::Add(std::to_string(Time::frameCount()), what); }

// A free-function task, its arguments taken by value.
Task WatchLocals(bool* gone, bool* alsoGone) {
  // The loop below has no exit, so these guards go only when the task is destroyed from outside.
  LocalsGuard a(gone);
  LocalsGuard b(alsoGone);
  for (;;) co_await engine::NextFrame();
}

// A task's clean-up that reaches into another object, as a fade that hides its panel on exit.
struct DeactivateOnExit {
  GameObject* target;
  // Deactivating the target stops the target's own tasks, so tearing down one task can stop others
  // while the first stop is still under way.
  ~DeactivateOnExit() { target->SetActive(false); }
};

class Tasker : public engine::Component {
 public:
  bool localsGone = false;
  bool childLocalsGone = false;
  bool ready = false;
  int steps = 0;
  engine::TaskHandle handle;
  std::function<void(Tasker&)> onUpdate;  // run once in the next Update

  void Update() override {
    Note("Update");
    // Emptied before the call, so the action runs once and may itself set a new onUpdate; the
    // local keeps the callable alive while it runs.
    if (auto action = std::exchange(onUpdate, nullptr)) action(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }

  // Started in frame 0 with a count of 2, it notes "0:begin", "1:step", "2:step" and "2:end": the
  // last step and the end share a frame.
  Task Frames(int count) {
    LocalsGuard guard(&localsGone);
    Note("begin");
    for (int i = 0; i < count; ++i) {
      co_await engine::NextFrame();
      ++steps;
      Note("step");
    }
    Note("end");
  }
  Task Forever() {
    LocalsGuard guard(&localsGone);
    for (;;) {
      co_await engine::NextFrame();
      ++steps;
    }
  }
  Task HidesOnExit(GameObject* target) {
    DeactivateOnExit cleanup{target};
    for (;;) {
      co_await engine::NextFrame();
      ++steps;
    }
  }
  Task WaitsForOthersToStop(Tasker* other) {
    // The condition has a side effect on purpose: it stops another component's tasks while the
    // engine is checking waits. Returning true ends the wait at the first check.
    co_await engine::WaitUntil([other] {
      other->StopAllTasks();
      return true;
    });
    Note("others stopped");
  }
  Task GameSeconds(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Note("game seconds");
  }
  Task RealSeconds(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    Note("real seconds");
  }
  Task AtEndOfFrame() {
    co_await engine::EndOfFrame();
    Note("end of frame");
    co_await engine::NextFrame();
    Note("next frame");
  }
  Task UntilReady() {
    // Captures this, so each check reads the current value of ready rather than the value at the
    // start.
    co_await engine::WaitUntil([this] { return ready; });
    Note("ready");
  }
  Task Child(int frames) {
    LocalsGuard guard(&childLocalsGone);
    Note("child begins");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    Note("child ends");
  }
  Task Parent(int childFrames) {
    LocalsGuard guard(&localsGone);
    Note("parent begins");
    co_await Child(childFrames);
    Note("parent resumes");
    // With 0 frames the child ends without ever waiting, which covers awaiting a task that
    // finishes at once: the parent goes on in the same frame.
    co_await Child(0);
    Note("parent ends");
  }
  Task StopsItself(bool all) {
    LocalsGuard guard(&localsGone);
    // StartTask runs the body up to its first wait before it returns the handle. Without this
    // wait, the StopTask below would use whatever handle held before the assignment.
    co_await engine::NextFrame();
    if (all) StopAllTasks();
    else StopTask(handle);
    Note("runs to its next wait");
    co_await engine::NextFrame();
    Note("never");
  }
  Task DestroysItsObject() {
    LocalsGuard guard(&localsGone);
    co_await engine::NextFrame();
    engine::DestroyImmediate(gameObject());
    Note("object gone");
    co_await engine::NextFrame();
    Note("never");
  }
  Task Throws() {
    LocalsGuard guard(&localsGone);
    // Waits first so that the throw comes from a resume inside a frame and not from within
    // StartTask.
    co_await engine::NextFrame();
    throw std::runtime_error("the bus broke down");
  }
};

class TaskTest : public ::testing::Test {
 protected:
  TaskTest() : tasker(CreateGameObject("Tasker").AddComponent<Tasker>()) { CallRecord::Clear(); }
  ~TaskTest() override { CallRecord::Clear(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  // Only what the tasks noted, without the Update/LateUpdate markers.
  static Calls TaskNotes() {
    // Take also empties the record, so each call returns only what was noted since the last one.
    Calls calls = CallRecord::Take();
    std::erase_if(calls, [](const std::string& c) { return c.ends_with(":Update") || c.ends_with(":LateUpdate"); });
    return calls;
  }

  // Declared before tasker because members are initialized in this order, and the engine must
  // exist when the constructor creates the object.
  engine::Engine engine_;
  // Refers to a component living in the engine's world; a test that destroys its object must not
  // use this reference afterwards.
  Tasker& tasker;
};

TEST_F(TaskTest, NextFrameResumesOncePerFrameBetweenUpdateAndLateUpdate) {
  tasker.StartTask(tasker.Frames(2));
  EXPECT_EQ(CallRecord::Take(), (Calls{"0:begin"})) << "a task runs at once up to its first wait";
  Frames(3);
  EXPECT_EQ(CallRecord::Take(), (Calls{"1:Update", "1:step", "1:LateUpdate", "2:Update", "2:step", "2:end",
                                       "2:LateUpdate", "3:Update", "3:LateUpdate"}));
  EXPECT_TRUE(tasker.localsGone);
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

TEST_F(TaskTest, ATaskStartedInUpdateWaitsForTheNextFrame) {
  Frames(1);
  // Tasks resume after Update, so frame 2 still has its resume phase ahead when this one starts.
  // The expected "3:step" shows that NextFrame skips that phase.
  tasker.onUpdate = [](Tasker& t) { t.StartTask(t.Frames(1)); };
  Frames(2);
  EXPECT_EQ(TaskNotes(), (Calls{"2:begin", "3:step", "3:end"}));
}

TEST_F(TaskTest, WaitSecondsCountsGameTime) {
  struct Case {
    float timeScale;
    int framesUntilDone;
  };
  // A frame adds 1/16 s times the scale to the game clock, so 0.25 s takes 4 frames at scale 1, 8
  // at 0.5 and 2 at 2. Each case runs one frame less first, to catch a wait that ends early.
  for (const Case c : {Case{1.0f, 4}, Case{0.5f, 8}, Case{2.0f, 2}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Time::SetTimeScale(c.timeScale);
    const long long start = Time::frameCount();
    tasker.StartTask(tasker.GameSeconds(0.25f));
    Frames(c.framesUntilDone - 1);
    EXPECT_TRUE(TaskNotes().empty());
    Frames(1);
    EXPECT_EQ(TaskNotes(), (Calls{std::to_string(start + c.framesUntilDone) + ":game seconds"}));
  }
}

TEST_F(TaskTest, AtTimeScaleZeroGameWaitsStandStillAndRealWaitsGoOn) {
  Time::SetTimeScale(0.0f);
  tasker.StartTask(tasker.GameSeconds(0.25f));
  tasker.StartTask(tasker.RealSeconds(0.25f));
  Frames(4);
  EXPECT_EQ(TaskNotes(), (Calls{"4:real seconds"}));
  // Forty more frames bring the count to 44 with no game time passed. At scale 1 the game wait
  // then needs its full four frames and ends in frame 48.
  Frames(40);
  EXPECT_TRUE(TaskNotes().empty());
  Time::SetTimeScale(1.0f);
  Frames(4);
  EXPECT_EQ(TaskNotes(), (Calls{"48:game seconds"}));
}

TEST_F(TaskTest, EndOfFrameComesAfterLateUpdate) {
  tasker.StartTask(tasker.AtEndOfFrame());
  Frames(2);
  EXPECT_EQ(CallRecord::Take(),
            (Calls{"1:Update", "1:LateUpdate", "1:end of frame", "2:Update", "2:next frame", "2:LateUpdate"}));

  tasker.onUpdate = [](Tasker& t) { t.StartTask(t.AtEndOfFrame()); };
  Frames(1);
  EXPECT_EQ(CallRecord::Take(), (Calls{"3:Update", "3:LateUpdate", "3:end of frame"}))
      << "started in Update, it ends the same frame";
}

TEST_F(TaskTest, WaitUntilResumesInTheFrameTheConditionHolds) {
  tasker.StartTask(tasker.UntilReady());
  Frames(3);
  EXPECT_TRUE(TaskNotes().empty());
  // Set during Update of frame 4; conditions are checked after Update, so the task resumes in that
  // same frame.
  tasker.onUpdate = [](Tasker& t) { t.ready = true; };
  Frames(1);
  EXPECT_EQ(TaskNotes(), (Calls{"4:ready"}));
}

TEST_F(TaskTest, AwaitingAChildTaskResumesWhenTheChildEnds) {
  tasker.StartTask(tasker.Parent(2));
  EXPECT_EQ(CallRecord::Take(), (Calls{"0:parent begins", "0:child begins"}));
  Frames(3);
  // The first child waits for frames 1 and 2. Its end, the parent's resume and the whole second
  // child then fall in frame 2, with no frame lost between them.
  EXPECT_EQ(TaskNotes(),
            (Calls{"2:child ends", "2:parent resumes", "2:child begins", "2:child ends", "2:parent ends"}));
  EXPECT_TRUE(tasker.localsGone);
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

TEST_F(TaskTest, StopTaskEndsItAndDestroysItsLocals) {
  tasker.handle = tasker.StartTask(tasker.Forever());
  ASSERT_TRUE(tasker.handle);
  Frames(2);
  EXPECT_EQ(tasker.steps, 2);
  tasker.StopTask(tasker.handle);
  EXPECT_TRUE(tasker.localsGone) << "a waiting task is torn down at once";
  Frames(2);
  EXPECT_EQ(tasker.steps, 2);

  // Stale and empty handles stop nothing.
  tasker.localsGone = false;
  const engine::TaskHandle stale = tasker.handle;
  tasker.handle = tasker.StartTask(tasker.Forever());
  // The stale handle must not match the newer task: if it did, steps would stay at 2 instead of
  // reaching 3.
  tasker.StopTask(stale);
  tasker.StopTask(engine::TaskHandle{});
  Frames(1);
  EXPECT_EQ(tasker.steps, 3);
  EXPECT_FALSE(tasker.localsGone);
}

TEST_F(TaskTest, StopAllTasksStopsOnlyThisComponentsTasks) {
  Tasker& other = CreateGameObject("Other").AddComponent<Tasker>();
  tasker.StartTask(tasker.Forever());
  tasker.StartTask(tasker.Frames(10));
  other.StartTask(other.Forever());
  Frames(1);
  tasker.StopAllTasks();
  EXPECT_TRUE(tasker.localsGone);
  Frames(2);
  // One step from each of the two tasks in frame 1. They share localsGone, so this sum is what
  // shows that both stopped; a survivor would have raised it to 4.
  EXPECT_EQ(tasker.steps, 2);
  EXPECT_EQ(other.steps, 3);
  EXPECT_FALSE(other.localsGone);
}

TEST_F(TaskTest, StoppingAParentStopsItsChild) {
  tasker.handle = tasker.StartTask(tasker.Parent(10));
  Frames(1);
  tasker.StopTask(tasker.handle);
  EXPECT_TRUE(tasker.localsGone);
  EXPECT_TRUE(tasker.childLocalsGone);
  // More frames than the child's ten, so a child still running would have noted its end.
  Frames(12);
  EXPECT_EQ(TaskNotes(), (Calls{"0:parent begins", "0:child begins"}));
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

TEST_F(TaskTest, ATasksCleanUpMayStopOtherTasks) {
  // Entries in the order b, a, c: the clean-up of a stops b, ahead of it.
  GameObject& bObject = CreateGameObject("B");
  Tasker& b = bObject.AddComponent<Tasker>();
  b.StartTask(b.Forever());
  // Stopping this task deactivates B, which removes an entry ahead of it in the list while its own
  // removal is in progress. The task of c, behind both, must be neither lost nor stopped.
  tasker.handle = tasker.StartTask(tasker.HidesOnExit(&bObject));
  Tasker& c = CreateGameObject("C").AddComponent<Tasker>();
  c.StartTask(c.Forever());
  Frames(1);

  tasker.StopTask(tasker.handle);
  EXPECT_TRUE(b.localsGone);
  EXPECT_FALSE(c.localsGone);
  Frames(2);
  EXPECT_EQ(tasker.steps, 1);
  EXPECT_EQ(c.steps, 3) << "an unrelated task goes on";
  EXPECT_EQ(engine::World::Current()->tasks().count(), 1u);
}

TEST_F(TaskTest, AConditionMayStopOtherTasks) {
  Tasker& first = CreateGameObject("First").AddComponent<Tasker>();
  first.StartTask(first.Forever());
  Tasker& watcher = CreateGameObject("Watcher").AddComponent<Tasker>();
  watcher.StartTask(watcher.WaitsForOthersToStop(&first));
  tasker.StartTask(tasker.Frames(1));
  Frames(2);
  EXPECT_TRUE(first.localsGone);
  // The condition removes the first entry during the pass over the tasks, yet the task behind the
  // watcher still gets its step in frame 1.
  EXPECT_EQ(TaskNotes(), (Calls{"0:begin", "1:others stopped", "1:step", "1:end"}));
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

TEST_F(TaskTest, TasksEndWithTheirComponentOrItsObjectsActivity) {
  struct Case {
    std::string name;
    std::function<void(Tasker&)> act;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"object destroyed", [](Tasker& t) { engine::Destroy(t.gameObject()); }, true},
      {"object destroyed at once", [](Tasker& t) { engine::DestroyImmediate(t.gameObject()); }, true},
      {"component destroyed", [](Tasker& t) { engine::Destroy(t); }, true},
      {"object deactivated", [](Tasker& t) { t.gameObject().SetActive(false); }, true},
      {"parent deactivated", [](Tasker& t) { t.gameObject().parent()->SetActive(false); }, true},
      {"component disabled", [](Tasker& t) { t.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = CreateGameObject("Parent");
    Tasker& t = CreateGameObject("Owner", &parent).AddComponent<Tasker>();
    engine::Ref<Tasker> ref(t);
    t.StartTask(t.Forever());
    t.StartTask(t.Child(100));
    Frames(1);
    // The flags outlive a destroyed component.
    bool gone = false;
    bool childGone = false;
    t.StartTask(WatchLocals(&gone, &childGone));
    c.act(t);
    // Destroy does not act at once, so a frame has to pass before the flags are read.
    Frames(1);
    EXPECT_EQ(gone, c.stops);
    EXPECT_EQ(childGone, c.stops);
    // False in the cases that destroyed the component; its own flag can be read only in the
    // others.
    if (ref) {
      EXPECT_EQ(ref->localsGone, c.stops);
    }
    // Also ends the task that survives a disabled component. This has to happen inside the loop
    // body, since that task's guards point to the locals gone and childGone.
    engine::DestroyImmediate(parent);
    EXPECT_TRUE(gone) << "destroying the object ends every task";
  }
}

TEST_F(TaskTest, ATaskMayStopItselfWhileRunning) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "StopAllTasks" : "StopTask");
    tasker.localsGone = false;
    tasker.handle = tasker.StartTask(tasker.StopsItself(all));
    // The stop takes effect only at the next wait, so the task still writes one note after asking
    // for it. The two extra frames below would reveal a resume past that wait.
    Frames(1);
    EXPECT_TRUE(tasker.localsGone);
    Frames(2);
    const Calls notes = TaskNotes();
    ASSERT_EQ(notes.size(), 1u);
    // Compares the ending only, as the two rounds run in different frames: 1 and 4.
    EXPECT_TRUE(notes[0].ends_with(":runs to its next wait"));
    EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
  }
}

TEST_F(TaskTest, ATaskMayDestroyItsOwnObject) {
  tasker.StartTask(tasker.DestroysItsObject());
  // From here on only the Ref is used, because tasker no longer refers to a live component once
  // the task has run.
  engine::Ref<Tasker> ref(tasker);
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(TaskNotes(), (Calls{"1:object gone"}));
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

TEST_F(TaskTest, AnExceptionIsLoggedAndEndsOnlyThatTask) {
  core_test::LogCapture log;
  Tasker& other = CreateGameObject("Other").AddComponent<Tasker>();
  other.StartTask(other.Forever());
  tasker.StartTask(tasker.Throws());
  Frames(3);
  // A single message over three frames: the failed task is not resumed again, while the other one
  // steps in all three.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"a task ended with an exception: the bus broke down"}));
  EXPECT_TRUE(tasker.localsGone);
  EXPECT_EQ(other.steps, 3);
  EXPECT_EQ(engine::World::Current()->tasks().count(), 1u);
}

TEST_F(TaskTest, AnInactiveObjectCannotStartATask) {
  core_test::LogCapture log;
  tasker.gameObject().SetActive(false);
  // Calling Frames(1) only creates the task; its body would begin inside StartTask. As the start
  // is refused, no guard is ever made and localsGone stays false.
  const engine::TaskHandle handle = tasker.StartTask(tasker.Frames(1));
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.CountContaining("cannot start a task on Tasker of 'Tasker'"), 1u);
  EXPECT_TRUE(CallRecord::Take().empty()) << "the task never ran";
  EXPECT_FALSE(tasker.localsGone);
  EXPECT_EQ(engine::World::Current()->tasks().count(), 0u);
}

}  // namespace
