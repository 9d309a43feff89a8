/*
 * Translates SDL events and polled device state into calls on Input. HandleEvent feeds keys,
 * buttons, pointer and touches as they arrive and returns false for event types it has no case
 * for. FeedHeldValues, meant to run once per frame, reads sticks, triggers and the accelerometer.
 * The two share controllers_, keyed by SDL instance id, where button events leave the d-pad state
 * that the frame pass picks up. Positions are turned from SDL's y-down into y-up pixels on the
 * way.
 */
#include "engine/platform/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kStickDeadZone = 0.15f;
constexpr float kRightStickPerFrame = 0.5f;  // "Mouse X" per frame at full deflection
constexpr int kMouseFinger = 0;

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
  // The three range mappings need KeyCode to list its letters, digits and function keys in SDL's
  // order without gaps: SDLK_c becomes A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

std::optional<KeyCode> KeyFromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Escape;
    default: return std::nullopt;
  }
}

float Stick(Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kStickDeadZone) return 0.0f;
  // Rescales what lies beyond the dead zone to the full range, so the value grows from 0 at its
  // edge instead of jumping to 0.15, and still reaches 1: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
  return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

}  // namespace

// One open game controller. It owns the SDL handle and closes it when destroyed; heldKeys lists
// the keys its buttons hold down, so that they can be let go if it is unplugged.
struct SdlInput::Controller {
  SDL_GameController* handle = nullptr;
  std::string name;
  std::set<KeyCode> heldKeys;
  bool dpad[4] = {};  // left, right, down, up
  ~Controller() {
    if (handle) SDL_GameControllerClose(handle);
  }
};

SdlInput::SdlInput(SdlInputDesc desc) : desc_(desc) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    LogWarning(std::string("game controllers and sensors are not available: ") + SDL_GetError());
    return;
  }
  // Takes the first accelerometer that opens; other kinds of sensor are passed over. With none,
  // accelerometer_ stays null and no acceleration is fed.
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) break;
  }
}

SdlInput::~SdlInput() {
  // Controllers and sensor are closed while their subsystems still run; the members' own
  // destructors would come only after the quit below.
  controllers_.clear();
  if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void SdlInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) {
    LogWarning(std::string("a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // The device index is just a position in SDL's current device list. Button and removal events
  // carry the instance id, so that is the key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  // Already open: SDL counts opens of the same device, so this close undoes only the one just
  // made.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(handle);
    return;
  }
  auto controller = std::make_unique<Controller>();
  controller->handle = handle;
  const char* name = SDL_GameControllerName(handle);
  controller->name = name ? name : "unnamed";
  Log("game controller connected: " + controller->name);
  controllers_[id] = std::move(controller);
}

void SdlInput::CloseController(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  // No button-up will come from a device that is gone, so its held keys are released here.
  for (KeyCode key : it->second->heldKeys) Input::FeedKey(key, false);
  Log("game controller removed: " + it->second->name);
  controllers_.erase(it);
  // FeedHeldValues feeds no axes once the map is empty, so the last values are cleared here. While
  // another controller remains, the next frame's pass overwrites them.
  if (controllers_.empty()) {
    Input::FeedAxis("Horizontal", 0.0f);
    Input::FeedAxis("Vertical", 0.0f);
    Input::FeedAxis("Camera X", 0.0f);
    Input::FeedAxis("Camera Y", 0.0f);
  }
}

// Maps SDL's finger id to the lowest free small number: with 0 and 1 down, lifting 0 lets the next
// finger take 0 again. An unknown finger gives -1 unless `allocate` is set.
int SdlInput::FingerId(long long sdlFinger, bool allocate) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 0;
  while (usedFingerIds_.count(id)) ++id;
  usedFingerIds_.insert(id);
  fingers_[sdlFinger] = id;
  return id;
}

bool SdlInput::HandleEvent(const SDL_Event& e, glm::vec2 pixelsPerPoint, glm::ivec2 drawable) {
  const auto toPixels = [&](float x, float y) {
    // SDL counts y in points from the top. With a drawable 1000 pixels high and 2 pixels per
    // point, y = 100 becomes 1000 - 200 = 800.
    return glm::vec2(x * pixelsPerPoint.x, static_cast<float>(drawable.y) - y * pixelsPerPoint.y);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      if (auto key = KeyFromSdl(e.key.keysym.sym)) Input::FeedKey(*key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches. The finger cases handle those, so they are
      // skipped here to avoid feeding one touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const glm::vec2 at = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Input::FeedMousePosition(at);
      // Motion is scaled to pixels first: 20 points at 2 pixels per point give 20 * 2 * 0.1 = 4.
      // The y axis is negated because SDL's yrel grows downwards.
      Input::FeedAxisMotion("Mouse X", static_cast<float>(e.motion.xrel) * pixelsPerPoint.x * kMouseAxisPerPixel);
      Input::FeedAxisMotion("Mouse Y", -static_cast<float>(e.motion.yrel) * pixelsPerPoint.y * kMouseAxisPerPixel);
      if (desc_.mouseAsTouch && (e.motion.state & SDL_BUTTON_LMASK)) Input::FeedTouch(kMouseFinger, TouchPhase::Moved, at);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 at = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Input::FeedMousePosition(at);
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) return true;
      if (button == 0 && desc_.mouseAsTouch) {
        // Holds id 0 while the button is down, so a real finger landing meanwhile is given 1.
        if (down) usedFingerIds_.insert(kMouseFinger);
        else usedFingerIds_.erase(kMouseFinger);
        // In this mode the left button reaches Input as a touch only; FeedMouseButton is not
        // called for it.
        Input::FeedTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, at);
        return true;
      }
      Input::FeedMouseButton(button, down);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With a flipped ("natural") direction SDL reports the opposite sign, and the -1 turns it
      // back.
      const float notches = static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      Input::FeedAxisMotion("Mouse ScrollWheel", notches);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates run from 0 to 1 across the window, so they scale by the drawable and
      // not by pixelsPerPoint: y = 0.25 on 720 pixels gives 540.
      const glm::vec2 at(e.tfinger.x * static_cast<float>(drawable.x), (1.0f - e.tfinger.y) * static_cast<float>(drawable.y));
      const int id = FingerId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
      // A move or lift of a finger whose press was not seen here has no id and is dropped.
      if (id < 0) return true;
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      Input::FeedTouch(id, phase, at);
      if (e.type == SDL_FINGERUP) {
        fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
        usedFingerIds_.erase(id);
      }
      return true;
    }
    // `which` is a device index in the added event but an instance id in the removed one, as the
    // two methods expect.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = controllers_.find(e.cbutton.which);
      if (it == controllers_.end()) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      Controller& c = *it->second;
      const int pad = e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT    ? 0
                      : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? 1
                      : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? 2
                      : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP    ? 3 : -1;
      // The d-pad feeds no key. Its state is kept for FeedHeldValues, which treats it as a stick
      // at full deflection.
      if (pad >= 0) c.dpad[pad] = down;
      if (auto key = KeyFromButton(e.cbutton.button)) {
        if (down) c.heldKeys.insert(*key);
        else c.heldKeys.erase(*key);
        Input::FeedKey(*key, down);
      }
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: return true;  // read as held values each frame
    default: return false;
  }
}

void SdlInput::FeedHeldValues() {
  if (accelerometer_) {
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(accelerometer_), data, 3) == 0) {
      // SDL gives the reaction to gravity in m/s^2 (y up at rest); Input wants the pull in g.
      Input::FeedAcceleration(glm::vec3(-data[0], -data[1], -data[2]) / SDL_STANDARD_GRAVITY);
    }
  }
  if (controllers_.empty()) return;
  float horizontal = 0.0f, vertical = 0.0f, lookX = 0.0f, lookY = 0.0f;
  // The value of larger magnitude wins, sign included: 0.4 against -0.7 gives -0.7. Several
  // sources for one axis therefore do not add up past 1.
  const auto stronger = [](float a, float b) { return std::abs(b) > std::abs(a) ? b : a; };
  for (const auto& [id, c] : controllers_) {
    SDL_GameController* h = c->handle;
    horizontal = stronger(horizontal, Stick(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_LEFTX)));
    vertical = stronger(vertical, -Stick(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_LEFTY)));
    // The right trigger drives forward and the left one back; both fully pulled cancel out to 0.
    const float triggers = (static_cast<float>(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) -
                            static_cast<float>(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_TRIGGERLEFT))) / 32767.0f;
    vertical = stronger(vertical, std::clamp(triggers, -1.0f, 1.0f));
    horizontal = stronger(horizontal, (c->dpad[1] ? 1.0f : 0.0f) - (c->dpad[0] ? 1.0f : 0.0f));
    vertical = stronger(vertical, (c->dpad[3] ? 1.0f : 0.0f) - (c->dpad[2] ? 1.0f : 0.0f));
    lookX = stronger(lookX, Stick(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_RIGHTX)));
    lookY = stronger(lookY, -Stick(SDL_GameControllerGetAxis(h, SDL_CONTROLLER_AXIS_RIGHTY)));
  }
  // Fed even when 0, so that a stick let go brings its axis back to the centre.
  Input::FeedAxis("Horizontal", horizontal);
  Input::FeedAxis("Vertical", vertical);
  // The right stick: held values for what turns at a rate (the orbit view), motion for what
  // follows the mouse.
  Input::FeedAxis("Camera X", lookX);
  Input::FeedAxis("Camera Y", lookY);
  if (lookX != 0.0f) Input::FeedAxisMotion("Mouse X", lookX * kRightStickPerFrame);
  if (lookY != 0.0f) Input::FeedAxisMotion("Mouse Y", lookY * kRightStickPerFrame);
}

}  // namespace engine
