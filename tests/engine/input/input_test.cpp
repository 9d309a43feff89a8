/*
 * Feeds keys, mouse, touches and axes to the engine and checks what Input and VirtualInput report.
 * The usual order is feed, run a frame, then read: the frame turns the fed events into held
 * states, one-frame edges, touch phases and eased axes. Virtual axes are the exception and can be
 * read as soon as they are set. The input state is reached through static calls, so it belongs to
 * no test object, and starting a new engine is what clears it.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::VirtualInput;

// At 1/60 s a frame, keyboard axes move 3/60 = 0.05 a frame.
constexpr float kFrame = 1.0f / 60;
constexpr float kEasePerFrame = 3.0f * kFrame;

// GoogleTest builds a new fixture for each test, so each one gets its own engine and starts with
// no keys held and no touches left over from the test before.
class InputTest : public ::testing::Test {
 protected:
  void Frame() { engine_.RunFrame(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  engine::Engine engine_;
};

struct KeyState {
  bool held, down, up;
  // Comparing the three flags as one value makes a test state the whole key, so an edge that is
  // set when it should not be also fails.
  friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState StateOf(KeyCode key) { return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)}; }

// GoogleTest finds this by its name and argument type and uses it in failure messages in place of
// a dump of raw bytes.
void PrintTo(const KeyState& s, std::ostream* out) {
  *out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

TEST_F(InputTest, AKeyIsDownOneFrameHeldUntilReleasedAndUpOneFrame) {
  struct Step {
    std::string name;
    int feed;  // +1 press, -1 release, 0 nothing
    KeyState expected;
  };
  // The rows are consecutive frames of one story and depend on their order. A second press while
  // the key is held, as keyboard repeat produces, must not raise the down edge again.
  const std::vector<Step> steps = {
      {"before", 0, {false, false, false}},
      {"pressed", +1, {true, true, false}},
      {"held", 0, {true, false, false}},
      {"still held", 0, {true, false, false}},
      {"pressed again while held", +1, {true, false, false}},
      {"released", -1, {false, false, true}},
      {"after", 0, {false, false, false}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // A feed of 0 sends nothing at all, which shows that the held state lasts by itself until a
    // release arrives.
    if (step.feed != 0) Input::FeedKey(KeyCode::Return, step.feed > 0);
    Frame();
    EXPECT_EQ(StateOf(KeyCode::Return), step.expected);
    // Space is not fed here, so this catches an event landing on the wrong key.
    EXPECT_EQ(StateOf(KeyCode::Space), (KeyState{false, false, false}));
  }
}

TEST_F(InputTest, APressAndReleaseInOneFrameIsSeenAsBoth) {
  Input::FeedKey(KeyCode::Space, true);
  Input::FeedKey(KeyCode::Space, false);
  Frame();
  // The key is up both before and after this frame, so comparing held states between frames would
  // miss the tap. Both edges have to come from the events themselves.
  EXPECT_EQ(StateOf(KeyCode::Space), (KeyState{false, true, true}));
  Frame();
  EXPECT_EQ(StateOf(KeyCode::Space), (KeyState{false, false, false}));
}

TEST_F(InputTest, NamedAxesReadArrowsAndLetters) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical, jump, submit;
  };
  // Opposite keys cancel to 0 whichever pair they come from, and two keys for the same side still
  // give 1 in size, not 2.
  const std::vector<Case> cases = {
      {{}, 0, 0, 0, 0},
      {{KeyCode::RightArrow}, 1, 0, 0, 0},
      {{KeyCode::LeftArrow}, -1, 0, 0, 0},
      {{KeyCode::D}, 1, 0, 0, 0},
      {{KeyCode::A}, -1, 0, 0, 0},
      {{KeyCode::UpArrow}, 0, 1, 0, 0},
      {{KeyCode::W}, 0, 1, 0, 0},
      {{KeyCode::DownArrow}, 0, -1, 0, 0},
      {{KeyCode::S}, 0, -1, 0, 0},
      {{KeyCode::LeftArrow, KeyCode::D}, 0, 0, 0, 0},
      {{KeyCode::A, KeyCode::LeftArrow}, -1, 0, 0, 0},
      {{KeyCode::W, KeyCode::D}, 1, 1, 0, 0},
      {{KeyCode::Space}, 0, 0, 1, 0},
      {{KeyCode::Return}, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (KeyCode k : c.held) keys += std::string(engine::KeyName(k)) + " ";
    SCOPED_TRACE("held: " + keys);
    for (KeyCode k : c.held) Input::FeedKey(k, true);
    Frame();
    // One frame after the press the raw value is already at its full size; only GetAxis eases.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), c.jump);
    EXPECT_EQ(Input::GetAxisRaw("Submit"), c.submit);
    // The rows share one engine, so keys left down would carry into the next row. Easing from 1 to
    // rest takes 20 frames at 0.05 each, and 40 leaves a margin.
    for (KeyCode k : c.held) Input::FeedKey(k, false);
    Frames(40);  // let the eased values settle at rest
  }
  EXPECT_EQ(Input::GetAxisRaw("No Such Axis"), 0.0f);
}

TEST_F(InputTest, GetAxisEasesAtThreeUnitsASecond) {
  Input::FeedKey(KeyCode::RightArrow, true);
  std::vector<float> rising;
  // The target is reached after 20 frames of 0.05; the two extra frames check that the value stays
  // there.
  for (int i = 0; i < 22; ++i) {
    Frame();
    rising.push_back(Input::GetAxis("Horizontal"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  }
  for (int i = 0; i < 22; ++i) {
    // Frame 1 expects 0.05 and frame 10 expects 0.5; from frame 20 on the minimum holds the
    // expectation at 1.
    EXPECT_NEAR(rising[i], std::min(1.0f, (i + 1) * kEasePerFrame), 1e-5f) << "frame " << i + 1;
  }
  // This comparison is exact because the last step has to land on the target itself, without
  // leftover rounding from the sums.
  EXPECT_EQ(rising.back(), 1.0f) << "it stops at the target";

  // Releasing eases back towards rest.
  Input::FeedKey(KeyCode::RightArrow, false);
  Frames(4);
  // Four frames after the release the value is 1 - 4 * 0.05 = 0.8.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 4 * kEasePerFrame, 1e-5f);

  // Reversing starts from rest, not from the old side.
  Input::FeedKey(KeyCode::LeftArrow, true);
  Frame();
  // The value goes from 0.8 to -0.05 in a single frame: it drops to 0 and then takes one step.
  // Easing on from the old side would give 0.75.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -kEasePerFrame, 1e-5f);
  Frames(30);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, EasingRunsOnRealTimeAtTimeScaleZero) {
  engine::Time::SetTimeScale(0.0f);
  Input::FeedKey(KeyCode::W, true);
  Frames(10);
  // Ten frames give 0.5. Easing on scaled time would leave the axis at 0 for as long as the game
  // is paused.
  EXPECT_NEAR(Input::GetAxis("Vertical"), 10 * kEasePerFrame, 1e-5f);
}

TEST_F(InputTest, AnAnalogAxisWinsWhenItIsFurtherFromRest) {
  struct Case {
    std::string name;
    bool rightHeld;
    float analog;
    float expected;
  };
  // Distance from 0 decides, not sign: with the right key at 1, a stick at 0.3 loses, and a stick
  // at -1 is equally far out, so the keys keep it.
  const std::vector<Case> cases = {
      {"stick alone", false, -0.4f, -0.4f},
      {"stick beyond 1 is clamped", false, 3.0f, 1.0f},
      {"keys beat a smaller stick", true, 0.3f, 1.0f},
      {"keys win a tie", true, -1.0f, 1.0f},
      {"stick at rest leaves the keys", true, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::FeedKey(KeyCode::RightArrow, c.rightHeld);
    Input::FeedAxis("Horizontal", c.analog);
    // An analog value is fed once and stays until the next feed. Thirty frames are more than the
    // 20 the keys need to ease in fully, so GetAxis and GetAxisRaw can be held to the same number.
    Frames(30);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected, 1e-6f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-6f);
  }
  Input::FeedAxis("Horizontal", NAN);
  // The last row left the right key held and the stick at 0, so 1 is the value the keys give.
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "a broken device value is ignored";

  // While the keys are still easing in, a stick further out wins in GetAxis only.
  Input::FeedKey(KeyCode::RightArrow, false);
  Input::FeedAxis("Horizontal", 0.0f);
  Frames(40);
  Input::FeedKey(KeyCode::RightArrow, true);
  Input::FeedAxis("Horizontal", -0.5f);
  // After four frames the keys have eased to only 0.2, so the stick at -0.5 is further out in
  // GetAxis. The raw key value is already 1 and beats it there.
  Frames(4);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-6f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseMotionCountsForOneFrame) {
  Input::FeedAxisMotion("Mouse X", 3.0f);
  Input::FeedAxisMotion("Mouse X", 2.0f);
  Input::FeedAxisMotion("Mouse ScrollWheel", -1.0f);
  Frame();
  // Motion within a frame adds up, 3 + 2 = 5, and is not clamped to 1 as a stick is. It is a
  // distance moved, so with no new motion the next frame reads 0.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 5.0f);
  EXPECT_EQ(Input::GetAxisRaw("Mouse ScrollWheel"), -1.0f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, VirtualAxesAreClampedAndFallBackToTheDevice) {
  std::vector<std::string> log;
  const engine::LogListenerId listener =
      engine::SubscribeLog([&log](const engine::LogMessage& m) { log.push_back(m.text); });

  struct Case {
    float set;
    float expected;
  };
  // No frame runs between setting and reading, so a virtual axis must take effect at once.
  for (const Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-7.0f, -1.0f}, Case{-0.25f, -0.25f}}) {
    VirtualInput::SetAxis("Horizontal", c.set);
    EXPECT_EQ(VirtualInput::GetVirtualAxis("Horizontal"), c.expected) << c.set;
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), c.expected) << c.set;
  }
  VirtualInput::SetAxis("Horizontal", NAN);
  VirtualInput::SetAxis("Horizontal", INFINITY);
  // Infinity is refused like NaN, not clamped to 1, and the last good value stays in place.
  EXPECT_EQ(VirtualInput::GetVirtualAxis("Horizontal"), -0.25f);
  // One message for each refused value; the clamped values in the loop above were accepted without
  // a message.
  EXPECT_EQ(log.size(), 2u);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "ignoring a non-finite value for the virtual axis 'Horizontal'");

  // At 0 the device's axis shows through, so keys and on-screen buttons both steer.
  VirtualInput::SetAxis("Horizontal", 0.0f);
  Input::FeedKey(KeyCode::LeftArrow, true);
  Frames(40);
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
  VirtualInput::SetAxis("Horizontal", 0.3f);
  // A virtual value other than 0 wins outright, even though the held key puts the device axis at
  // -1, further from rest. This differs from the contest between stick and keys.
  EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.3f);
  EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
  engine::UnsubscribeLog(listener);
}

// A plain test without the fixture, because it needs two engines one after the other; the inner
// block destroys the first before the second is made.
TEST(InputReset, ANewEngineStartsWithNothingHeld) {
  {
    engine::Engine first;
    Input::FeedKey(KeyCode::A, true);
    Input::FeedTouch(3, TouchPhase::Began, {1, 1});
    VirtualInput::SetAxis("Vertical", 1.0f);
    first.RunFrame(kFrame);
    // These asserts prove there was something to clear, without which the checks on the second
    // engine would pass for no reason.
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    ASSERT_EQ(Input::touchCount(), 1);
  }
  engine::Engine second;
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(VirtualInput::GetVirtualAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndAreThenRemoved) {
  struct Step {
    std::string name;
    std::vector<std::pair<TouchPhase, glm::vec2>> feed;
    int count;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
  };
  // The delta covers the whole frame, not the last event: moving from (100, 200) through (110,
  // 200) to (130, 190) gives (30, -10). A finger with no event in a frame turns Stationary with a
  // delta of 0.
  const std::vector<Step> steps = {
      {"began", {{TouchPhase::Began, {100, 200}}}, 1, TouchPhase::Began, {100, 200}, {0, 0}},
      {"stationary", {}, 1, TouchPhase::Stationary, {100, 200}, {0, 0}},
      {"moved twice", {{TouchPhase::Moved, {110, 200}}, {TouchPhase::Moved, {130, 190}}}, 1, TouchPhase::Moved,
       {130, 190}, {30, -10}},
      {"still again", {}, 1, TouchPhase::Stationary, {130, 190}, {0, 0}},
      {"ended", {{TouchPhase::Ended, {131, 190}}}, 1, TouchPhase::Ended, {131, 190}, {1, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (const auto& [phase, at] : step.feed) Input::FeedTouch(7, phase, at);
    Frame();
    ASSERT_EQ(Input::touchCount(), step.count);
    // The argument is a position in the list of current touches, not a finger id, so finger 7 is
    // found at 0.
    const engine::Touch& t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, step.phase);
    EXPECT_EQ(t.position, step.position);
    EXPECT_EQ(t.deltaPosition, step.delta);
  }
  Frame();
  EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone the frame after";
}

TEST_F(InputTest, ATapShorterThanAFrameIsStillSeenToBegin) {
  Input::FeedTouch(4, TouchPhase::Began, {40, 60});
  Input::FeedTouch(4, TouchPhase::Ended, {42, 60});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // A touch has one phase per frame, unlike a key with its separate edges, so the end waits for
  // the next frame. Its position waits too: (40, 60) is reported now and (42, 60) with the end.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(40, 60));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(42, 60));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
  Input::FeedTouch(1, TouchPhase::Began, {10, 10});
  Input::FeedTouch(2, TouchPhase::Began, {50, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 2 is fed first this time, yet finger 1 keeps index 0: the order of events in a frame
  // does not reorder the list.
  Input::FeedTouch(2, TouchPhase::Canceled, {50, 50});
  Input::FeedTouch(1, TouchPhase::Moved, {12, 10});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  // A canceled touch is removed one frame later, just like an ended one, and the finger left
  // behind is not disturbed.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  int errors = 0;
  const engine::LogListenerId listener = engine::SubscribeLog([&errors](const engine::LogMessage& m) {
    errors += m.severity == engine::LogSeverity::Error;
  });
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads an empty touch";
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
  // Each bad index is reported as an error besides returning the empty touch. The fingers here
  // were 1 and 2, so an id of 0 cannot be one of them.
  EXPECT_EQ(errors, 2);
  // The listener writes to a local counter through a reference, so it has to be gone before the
  // test returns.
  engine::UnsubscribeLog(listener);
}

TEST_F(InputTest, MouseButtonsHaveEdgesLikeKeys) {
  Input::FeedMouseButton(0, true);
  Input::FeedMousePosition({320, 240});
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 240));
  Frame();
  // The down edge lasts one frame even though the button has not been released yet.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Button numbers outside the range, on either side, read as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
}

}  // namespace
