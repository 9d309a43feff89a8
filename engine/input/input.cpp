/*
 * Collects device events and turns them into the key, button, touch and axis state that game code
 * polls. Key, button and touch events wait in a queue; BeginFrame clears last frame's one-frame
 * state and applies it, and ApplyFed applies later arrivals and eases the keyboard axes. Pointer
 * position, acceleration and analog values skip the queue and take effect when fed. Everything
 * lives in one shared InputState, without locking.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseButtons = 3;
// At this rate a keyboard axis takes a third of a second to go from rest to full.
constexpr float kKeyAxisUnitsPerSecond = 3.0f;

// The kind decides what code means: a key, a mouse button or a finger id. Only touch events use
// phase and position.
struct FedEvent {
  enum Kind { Key, MouseButton, TouchEvent } kind;
  int code = 0;
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
};

struct KeyAxis {
  KeyCode negative, negativeAlt, positive, positiveAlt;
};

// The held arrays last until a matching release, while the down and up arrays and motion cover a
// single frame.
struct InputState {
  std::array<bool, kKeyCount> held{}, down{}, up{};
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  glm::vec2 mousePosition{0.0f};
  glm::vec3 acceleration{0.0f};
  std::vector<Touch> touches;
  std::vector<FedEvent> fed;
  std::map<std::string, float, std::less<>> analog;       // held device values
  std::map<std::string, float, std::less<>> motion;       // this frame's motion
  std::map<std::string, float, std::less<>> motionFed;    // motion fed for the next frame
  std::map<std::string, float, std::less<>> smoothed;     // eased keyboard axes
  std::map<std::string, float, std::less<>> virtualAxes;
};

// Built on first use, so it does not depend on the initialisation order of other globals.
InputState& State() {
  static InputState state;
  return state;
}

const std::map<std::string, KeyAxis, std::less<>>& KeyAxes() {
  static const std::map<std::string, KeyAxis, std::less<>> axes = {
      {"Horizontal", {KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D}},
      {"Vertical", {KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W}},
      {"Jump", {KeyCode::None, KeyCode::None, KeyCode::Space, KeyCode::None}},
      {"Submit", {KeyCode::None, KeyCode::None, KeyCode::Return, KeyCode::None}},
  };
  return axes;
}

bool Held(KeyCode key) { return key != KeyCode::None && State().held[static_cast<int>(key)]; }

// Opposite keys cancel to 0, and holding both keys of one side still counts as 1.
float KeyTarget(const KeyAxis& axis) {
  float value = 0.0f;
  if (Held(axis.negative) || Held(axis.negativeAlt)) value -= 1.0f;
  if (Held(axis.positive) || Held(axis.positiveAlt)) value += 1.0f;
  return value;
}

// Uses find rather than operator[], so asking for an unknown axis reads 0 and adds no entry.
float Lookup(const std::map<std::string, float, std::less<>>& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? 0.0f : it->second;
}

// The fed device value wins when it is further from rest than the keys.
float Combine(float keys, float analog) { return std::abs(analog) > std::abs(keys) ? analog : keys; }

void Apply(const FedEvent& e) {
  InputState& s = State();
  switch (e.kind) {
    case FedEvent::Key: {
      // A repeat of the current state is ignored, so a held key that is fed again does not report
      // a new press. Press and release in one batch set both down and up, though held ends false.
      if (e.code <= 0 || e.code >= kKeyCount || s.held[e.code] == e.down) return;
      s.held[e.code] = e.down;
      (e.down ? s.down : s.up)[e.code] = true;
      return;
    }
    case FedEvent::MouseButton: {
      if (e.code < 0 || e.code >= kMouseButtons || s.mouseHeld[e.code] == e.down) return;
      s.mouseHeld[e.code] = e.down;
      (e.down ? s.mouseDown : s.mouseUp)[e.code] = true;
      return;
    }
    case FedEvent::TouchEvent: {
      auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.code; });
      if (e.phase == TouchPhase::Began || it == s.touches.end()) {
        // A new Began for a finger still listed replaces the old touch, so one finger id has one
        // entry.
        if (it != s.touches.end()) s.touches.erase(it);
        s.touches.push_back(Touch{e.code, e.position, glm::vec2(0.0f), TouchPhase::Began});
        return;
      }
      const bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
      if (ending && it->phase == TouchPhase::Began) {
        s.fed.push_back(e);  // a tap shorter than a frame ends next frame, so its Began is seen
        return;
      }
      // Adds up over a frame: moves from x 10 to 13 and then 18 give a delta of 8. BeginFrame sets
      // it back to zero.
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      if (ending) it->phase = e.phase;
      else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      return;
    }
  }
}

// The queue is swapped out before the walk, because Apply may put a short tap's end back into it;
// that event then waits for the next call instead of being met again here.
void ApplyQueue() {
  std::vector<FedEvent> fed;
  fed.swap(State().fed);
  for (const FedEvent& e : fed) Apply(e);
}

void EaseKeyAxes() {
  InputState& s = State();
  // Unscaled time, so the axes keep easing at the same pace whatever the game's time scale. At
  // 0.02 s the step is 0.06.
  const float step = kKeyAxisUnitsPerSecond * Time::unscaledDeltaTime();
  for (const auto& [name, axis] : KeyAxes()) {
    const float target = KeyTarget(axis);
    float& value = s.smoothed[name];
    // Going from -0.5 towards 1, the value jumps to 0 and climbs from there. Letting go gives
    // target 0 and glides back instead.
    if (target != 0.0f && value * target < 0.0f) value = 0.0f;  // reversing starts from rest
    // The min and max stop the value exactly on the target, so it does not overshoot and swing
    // around it.
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
  }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::None && State().down[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::None && State().up[static_cast<int>(key)]; }

float Input::GetAxisRaw(std::string_view axis) {
  InputState& s = State();
  // For a keyboard axis the stronger source wins: keys at 1 beat a stick at 0.4, and the stick
  // counts when no key is held. Ties go to the keys.
  if (auto it = KeyAxes().find(axis); it != KeyAxes().end()) return Combine(KeyTarget(it->second), Lookup(s.analog, axis));
  // Other axes add this frame's motion to the held device value, and the sum is not clamped.
  return Lookup(s.motion, axis) + Lookup(s.analog, axis);
}

// Differs from GetAxisRaw only for keyboard axes, where the eased value replaces the immediate -1,
// 0 or 1.
float Input::GetAxis(std::string_view axis) {
  InputState& s = State();
  if (KeyAxes().count(axis)) return Combine(Lookup(s.smoothed, axis), Lookup(s.analog, axis));
  return GetAxisRaw(axis);
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

// A bad index is logged and answered with a static default touch, so the returned reference stays
// valid. A reference to a real touch holds only until the touch list changes.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    LogError("Input.GetTouch(" + std::to_string(index) + ") with " + std::to_string(touches.size()) + " touches");
    return none;
  }
  return touches[index];
}

const std::vector<Touch>& Input::touches() { return State().touches; }
glm::vec2 Input::mousePosition() { return State().mousePosition; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && State().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && State().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && State().mouseUp[b]; }
glm::vec3 Input::acceleration() { return State().acceleration; }

void Input::FeedKey(KeyCode key, bool down) {
  // Takes effect at the next BeginFrame or ApplyFed, not at once; buttons and touches wait in the
  // same queue, in the order fed.
  State().fed.push_back(FedEvent{FedEvent::Key, static_cast<int>(key), down});
}
void Input::FeedMouseButton(int button, bool down) {
  State().fed.push_back(FedEvent{FedEvent::MouseButton, button, down});
}
void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pixels) {
  State().fed.push_back(FedEvent{FedEvent::TouchEvent, fingerId, false, phase, pixels});
}
void Input::FeedMousePosition(glm::vec2 pixels) { State().mousePosition = pixels; }
void Input::FeedAcceleration(glm::vec3 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;  // a sensor glitch; keep the last reading
  State().acceleration = g;
}

void Input::FeedAxis(std::string_view axis, float value) {
  if (!std::isfinite(value)) return;
  // Stays in force until another value is fed, so a device must feed 0 when it returns to rest.
  State().analog[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::FeedAxisMotion(std::string_view axis, float delta) {
  if (!std::isfinite(delta)) return;
  // Deltas add up between frames: 0.2 and then 0.3 read as 0.5 in the next frame, and BeginFrame
  // then drops them.
  State().motionFed[std::string(axis)] += delta;
}

void Input::Reset() {
  State() = InputState();
  VirtualInput::Reset();
}

// Clears the one-frame flags before applying the queue, or new presses would be wiped along with
// the old ones.
void Input::BeginFrame() {
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  // Runs before the queue is applied, so an ended touch stays visible for the frame in which it
  // ended.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // What was fed since the last frame becomes this frame's motion; the old motion is discarded by
  // the clear.
  s.motion.swap(s.motionFed);
  s.motionFed.clear();
  ApplyQueue();
}

// Unlike BeginFrame, leaves the down and up flags standing, so late events join the current frame.
// Call it once per frame, as each call moves the eased axes by a full time step.
void Input::ApplyFed() {
  ApplyQueue();
  EaseKeyAxes();
}

void VirtualInput::SetAxis(std::string_view axis, float value) {
  if (!std::isfinite(value)) {
    LogWarning("ignoring a non-finite value for the virtual axis '" + std::string(axis) + "'");
    return;
  }
  State().virtualAxes[std::string(axis)] = std::clamp(value, -1.0f, 1.0f);
}

float VirtualInput::GetVirtualAxis(std::string_view axis) { return Lookup(State().virtualAxes, axis); }

float VirtualInput::GetAxis(std::string_view axis) {
  const float value = GetVirtualAxis(axis);
  // A virtual axis at exactly 0 counts as unused and lets the real devices through.
  return value != 0.0f ? value : Input::GetAxis(axis);
}

void VirtualInput::Reset() { State().virtualAxes.clear(); }

}  // namespace engine
