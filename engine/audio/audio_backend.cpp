/*
 * Sends audio calls to the installed backend or a silent fallback, passing on the pause state
 * whenever one takes over.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/recording_audio_backend.h"

namespace engine {
namespace {

// Never destroyed, so a source stopping during static destruction still finds it.
RecordingAudioBackend& StandIn() {
  static RecordingAudioBackend* const standIn = [] {
    auto* made = new RecordingAudioBackend();
    made->SetPaused(AudioListener::pause());
    return made;
  }();
  return *standIn;
}

}  // namespace

AudioBackend::~AudioBackend() {
  // Destroying a backend that was already replaced must not uninstall its successor.
  if (Audio::installed_ != this) return;
  Audio::installed_ = nullptr;
  StandIn().SetPaused(AudioListener::pause());
}

void Audio::Use(AudioBackend* backend) {
  installed_ = backend;
  Backend().SetPaused(AudioListener::pause());
}

AudioBackend& Audio::Backend() { return installed_ ? *installed_ : StandIn(); }

}  // namespace engine
