#include "engine/audio/recording_audio_backend.h"

#include "engine/core/time.h"

namespace engine {

VoiceId RecordingAudioBackend::Start(const VoiceDesc& voice) {
  const VoiceId id = nextVoice_++;
  plays_.push_back({id, voice.clip.name(), voice.oneShot, voice.volume, voice.pitch, voice.loop, paused_, Time::time()});
  playing_.insert(id);
  return id;
}

}  // namespace engine
