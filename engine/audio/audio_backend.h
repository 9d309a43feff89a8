#pragma once
// AudioBackend: what plays the sound. Sources start, stop and ask after voices (one sounding
// clip each); the listener's pause holds all of them. Installed class-wide with Audio::Use
// before any source plays; with none installed a silent recording backend stands in.
//
// Voice ids are never reused by a backend, so a source may ask about a voice long gone; 0 is
// no voice. Main thread only.

#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceDesc {
  AudioClip clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed factor
  bool loop = false;
  bool oneShot = false;  // a PlayOneShot sound, overlapping the source's clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend();
  // Starts the voice, held at once while audio is paused. 0 when it cannot play (logged).
  virtual VoiceId Start(const VoiceDesc& voice) = 0;
  // Unknown and finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // True from Start until the voice is stopped or its clip ends, held voices included.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // A new speed for a looping voice while it plays (an engine's hum following its revs); other
  // voices keep the pitch they started with. Unknown voices are ignored.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetPaused(bool paused) = 0;
};

class Audio {
 public:
  // Not owned; stays installed until the next Use or until it is destroyed. The new backend is
  // told whether audio is paused.
  static void Use(AudioBackend* backend);
  static AudioBackend& Backend();

 private:
  friend class AudioBackend;
  static inline AudioBackend* installed_ = nullptr;
};

}  // namespace engine
