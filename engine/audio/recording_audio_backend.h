#pragma once
// RecordingAudioBackend: plays nothing and keeps every voice started, in order, with the game
// time it started at. Without samples no clip has a length, so a voice plays until stopped.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct AudioPlayRecord {
  VoiceId voice = 0;
  std::string clipName;
  bool oneShot = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool startedPaused = false;
  double timeSeconds = 0.0;  // Time::time() when started
};

class RecordingAudioBackend : public AudioBackend {
 public:
  VoiceId Start(const VoiceDesc& voice) override;
  void Stop(VoiceId voice) override { playing_.erase(voice); }
  bool IsPlaying(VoiceId voice) const override { return playing_.contains(voice); }
  void SetPitch(VoiceId voice, float pitch) override {
    if (playing_.contains(voice)) pitches_[voice] = pitch;
  }
  void SetPaused(bool paused) override { paused_ = paused; }

  // The pitch a voice plays at now: the last SetPitch, else the one it started with.
  float pitchOf(VoiceId voice) const;

  bool paused() const { return paused_; }
  const std::vector<AudioPlayRecord>& plays() const { return plays_; }
  const std::set<VoiceId>& playingVoices() const { return playing_; }

 private:
  std::vector<AudioPlayRecord> plays_;
  std::set<VoiceId> playing_;
  std::map<VoiceId, float> pitches_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine
