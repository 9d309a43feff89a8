/*
 * Turns a component's settings into voices of the current audio backend. Play and PlayOneShot
 * first ask CanPlay, then pass the backend a description with cleaned volume and pitch and keep
 * the returned ids in voices_. Stop, SetPitch and isPlaying work only through those ids, so a
 * voice whose id is lost can no longer be controlled from here.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

// The finite test comes first because clamping a NaN would return the NaN. So 1.5 becomes 1, while
// infinity becomes 0, not 1.
float SafeVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
float SafePitch(float pitch) { return std::isfinite(pitch) ? pitch : 1.0f; }

}  // namespace

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  AudioBackend& backend = Audio::Backend();
  // Must come before the id is overwritten, or the old voice would play on with nothing left to
  // stop it.
  backend.Stop(voices_.clip);
  voices_.clip = backend.Start({.clip = clip, .volume = SafeVolume(volume), .pitch = SafePitch(pitch), .loop = loop});
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (!CanPlay(shot, "PlayOneShot")) return;
  AudioBackend& backend = Audio::Backend();
  // Forgets one-shots that have ended, so the list does not grow with every shot played.
  std::erase_if(voices_.oneShots, [&backend](VoiceId voice) { return !backend.IsPlaying(voice); });
  // The product is clamped, not its factors: volume 0.5 with scale 3 gives 1.5 and plays at 1.
  const VoiceId voice = backend.Start(
      {.clip = shot, .volume = SafeVolume(volume * volumeScale), .pitch = SafePitch(pitch), .oneShot = true});
  if (voice != 0) voices_.oneShots.push_back(voice);
}

void AudioSource::SetPitch(float factor) {
  pitch = SafePitch(factor);
  if (voices_.clip != 0 && loop) Audio::Backend().SetPitch(voices_.clip, pitch);
}

void AudioSource::Stop() {
  AudioBackend& backend = Audio::Backend();
  backend.Stop(voices_.clip);
  voices_.clip = 0;
  for (VoiceId voice : voices_.oneShots) backend.Stop(voice);
  voices_.oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const AudioBackend& backend = Audio::Backend();
  return backend.IsPlaying(voices_.clip) ||
         std::any_of(voices_.oneShots.begin(), voices_.oneShots.end(),
                     [&backend](VoiceId voice) { return backend.IsPlaying(voice); });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const AudioClip& sound, const char* operation) const {
  if (!isActiveAndEnabled()) {
    LogWarning(std::string("AudioSource.") + operation + " on '" + gameObject().name +
               "': the source is disabled or its object inactive, so nothing plays");
    return false;
  }
  if (!sound) {
    LogWarning(std::string("AudioSource.") + operation + " on '" + gameObject().name + "': no clip to play");
    return false;
  }
  return true;
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Property("clip", &AudioSource::clipName)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
