/*
 * Numbers voices from 1 and records how each was started; later pitch changes are kept apart, so
 * the records stay as they were.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/core/time.h"

namespace engine {

VoiceId RecordingAudioBackend::Start(const VoiceDesc& voice) {
  const VoiceId id = nextVoice_++;
  plays_.push_back({id, voice.clip.name(), voice.oneShot, voice.volume, voice.pitch, voice.loop, paused_, Time::time()});
  playing_.insert(id);
  return id;
}

float RecordingAudioBackend::pitchOf(VoiceId voice) const {
  if (auto it = pitches_.find(voice); it != pitches_.end()) return it->second;
  for (const AudioPlayRecord& play : plays_) {
    if (play.voice == voice) return play.pitch;
  }
  // Reached only for an id that was never started.
  return 1.0f;
}

}  // namespace engine
