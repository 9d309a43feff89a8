#pragma once
// AudioListener: pausing all audio at once (the pause panel). Class-wide, so it lasts across
// scene changes; the console reaches it as `AudioListener.pause`.
//
// While paused every voice is held where it is and new ones start held; sources still count as
// playing, and carry on when the pause ends.

namespace engine {

template <class T> class ClassBuilder;

class AudioListener {
 public:
  static bool pause() { return paused_; }
  static void SetPause(bool paused);

  static void Describe(ClassBuilder<AudioListener>& c);

 private:
  static inline bool paused_ = false;
};

}  // namespace engine
