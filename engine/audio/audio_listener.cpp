/*
 * Records the pause flag, then forwards it to the current backend; backends installed later read
 * the stored flag.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/reflection.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
  paused_ = paused;
  Audio::Backend().SetPaused(paused);
}

void AudioListener::Describe(ClassBuilder<AudioListener>& c) {
  c.Property("pause", &AudioListener::pause, &AudioListener::SetPause);
}

}  // namespace engine
