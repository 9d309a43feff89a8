#pragma once
// Screen: the size of the drawing surface in pixels, class-wide.
//
// The window layer sets it when the window opens or is resized; headless runs keep the
// defaults (1280 x 720 at 96 dots per inch). The UI lays its canvases out from it every time
// a rect is asked for, so a change takes effect at once. Main thread only.
//
// The scenario console reaches it as `Screen` (`Screen.width`, `call Screen SetSize 1920 1080`)
// once RegisterStaticClass<Screen>() has run; the UI registers it when a Canvas wakes.

namespace engine {

template <class T> class ClassBuilder;

class Screen {
 public:
  static constexpr int kHeadlessWidth = 1280;
  static constexpr int kHeadlessHeight = 720;
  static constexpr float kHeadlessDpi = 96.0f;

  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }

  // Sizes below 1 pixel are refused with a log line and change nothing.
  static void SetSize(int widthPixels, int heightPixels);
  // 0 means "unknown", as on devices that do not report it; negative or non-finite is refused.
  static void SetDpi(float dotsPerInch);
  // Back to the headless defaults (tests, a fresh engine).
  static void Reset();

  static void Describe(ClassBuilder<Screen>& c);

 private:
  static inline int width_ = kHeadlessWidth;
  static inline int height_ = kHeadlessHeight;
  static inline float dpi_ = kHeadlessDpi;
};

}  // namespace engine
