#pragma once
// AudioSource: plays sounds from its object — its own clip, one voice at a time, and any
// number of overlapping one-shots (the click of a button pressed twice quickly).
//
// The settings are read when a sound starts; changing them later affects the next start,
// except SetPitch, which also retunes a looping clip while it plays.
// A source plays only while it is enabled on a live object: disabling it, hiding its object,
// leaving the scene or destroying it stops everything it plays. A copy made by Instantiate
// has the settings and is silent until it plays.

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1.0f;  // 0..1; other values are clamped, non-numbers count as 0
  float pitch = 1.0f;   // playback speed factor; a non-number counts as 1
  bool loop = false;
  // Plays `clip` each time the source becomes enabled on a live object (the scene starts, the
  // object is shown, the component enabled), when it has a clip.
  bool playOnAwake = true;

  // Starts `clip` from its beginning, ending the clip's previous play; one-shots go on.
  void Play();
  // Plays `shot` once over whatever is playing, at volume × volumeScale, never looping.
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);
  // pitch = `factor`, and a looping clip that is playing follows at once (an engine's hum).
  void SetPitch(float factor);
  // Ends the clip and every one-shot of this source.
  void Stop();
  // The clip or a one-shot still sounds (or is held by the pause).
  bool isPlaying() const;

  std::string clipName() const { return clip.name(); }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<AudioSource>& c);

 private:
  // What this source has started. Not copied: a copy has played nothing yet.
  struct Voices {
    VoiceId clip = 0;
    std::vector<VoiceId> oneShots;

    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) = delete;
  };

  bool CanPlay(const AudioClip& sound, const char* operation) const;

  Voices voices_;
};

}  // namespace engine
