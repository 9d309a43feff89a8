#pragma once
// Input: the state of keys, named axes, the mouse and touches for the current frame.
//
// Devices (the window's event pump), the scenario console and tests feed events with the
// Feed* functions; events fed between frames or during the input poll take effect in the frame
// being polled, so a key fed once is "down" for exactly one frame.
//
// Named axes, each -1..1 unless said otherwise:
//   "Horizontal"  Left/A -1, Right/D +1, or a controller's stick (FeedAxis)
//   "Vertical"    Down/S -1, Up/W +1, or a controller's stick
//   "Jump"        Space 1;  "Submit"  Return 1
//   "Mouse X", "Mouse Y", "Mouse ScrollWheel"  this frame's motion, unbounded
// GetAxis eases keyboard values towards their target at 3 units per second (and snaps to 0
// when the direction reverses); GetAxisRaw does not. Fed analog values are used as they are.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0.0f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static float GetAxis(std::string_view axis);
  static float GetAxisRaw(std::string_view axis);

  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();
  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // In g (1 = gravity); (0, 0, -1) lying flat, face up. Zero when no sensor.
  static glm::vec3 acceleration();

  static void FeedKey(KeyCode key, bool down);
  static void FeedAxis(std::string_view axis, float value);  // an analog device value, held
  static void FeedAxisMotion(std::string_view axis, float delta);  // mouse motion, this frame
  static void FeedMouseButton(int button, bool down);
  static void FeedMousePosition(glm::vec2 pixels);
  static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pixels);
  static void FeedAcceleration(glm::vec3 g);

  // ---- engine ----
  static void Reset();
  // Ends last frame's edges and applies what was fed since.
  static void BeginFrame();
  // Applies events fed during the poll of this frame and eases the key axes; once per frame,
  // after the devices' poll.
  static void ApplyFed();
};

// Axes set by on-screen controls (axis buttons, the tilt component) and by the console.
// GetAxis gives the virtual value while it is non-zero, else the device's named axis, so
// keyboard and on-screen controls both work.
class VirtualInput {
 public:
  // Non-finite values are ignored with a log line; others are clamped to -1..1.
  static void SetAxis(std::string_view axis, float value);
  static float GetVirtualAxis(std::string_view axis);
  static float GetAxis(std::string_view axis);
  static void Reset();
};

}  // namespace engine
