#pragma once
// SdlInput: the desktop's devices fed into Input.
//
//   keyboard     keys by name (Input's KeyCode); the named axes follow from the keys. The
//                Android back button arrives as Escape, the game's back key.
//   mouse        the left, right and middle buttons and the position (the UI's mouse pointer);
//                motion as "Mouse X"/"Mouse Y" (0.1 per pixel, y up), the wheel as
//                "Mouse ScrollWheel" (notches). With mouseAsTouch the left button is a single
//                touch (finger 0) instead, as a phone would see it. Mouse events that SDL
//                makes up from touches are ignored: the touches themselves arrive.
//   touch        every finger by a small id (the lowest free from 0), pixels, origin
//                bottom-left.
//   controller   left stick (and the d-pad) "Horizontal"/"Vertical", triggers forward/back
//                on "Vertical", right stick "Mouse X"/"Mouse Y"; A Return (Submit), X Space
//                (Jump), B and Back Escape. Unplugging one mid-drive lets go of everything it
//                held.
//   tilt         the first accelerometer, in g, as Input::acceleration.

#include <map>
#include <memory>
#include <set>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

struct SdlInputDesc {
  bool mouseAsTouch = false;
};

class SdlInput {
 public:
  explicit SdlInput(SdlInputDesc desc = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // `pixelsPerPoint` and `heightPixels` turn SDL's window points (y down) into Screen pixels.
  // True when the event was an input event.
  bool HandleEvent(const SDL_Event& event, glm::vec2 pixelsPerPoint, glm::ivec2 drawablePixels);
  // Once a frame, after the events: the controllers' held values.
  void FeedHeldValues();
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  struct Controller;
  void OpenController(int deviceIndex);
  void CloseController(int instanceId);
  int FingerId(long long sdlFinger, bool allocate);

  SdlInputDesc desc_;
  std::map<int, std::unique_ptr<Controller>> controllers_;  // by SDL instance id
  std::map<long long, int> fingers_;
  std::set<int> usedFingerIds_;
  void* accelerometer_ = nullptr;  // SDL_Sensor
};

}  // namespace engine
