#pragma once
// The engine clock. Class-wide, read anywhere on the main thread; only the engine advances it.
//
// Each frame advances real time by the frame's length and game time by that length times
// timeScale. At timeScale 0 game time stands still: no fixed step runs and game-time waits do
// not finish, while Update, real time and real-time waits go on. Inside FixedUpdate,
// deltaTime() is the fixed step.

namespace engine {

template <class T> class ClassBuilder;

class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static double time() { return time_; }  // game seconds since the engine started
  static double realtimeSinceStartup() { return realtime_; }
  static long long frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  // Negative or non-finite scales are refused with a log line.
  static void SetTimeScale(float scale);

  static void Describe(ClassBuilder<Time>& c);

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(float realSeconds);

  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double time_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline long long frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
