#pragma once
// MixerAudioBackend: sound through SDL2_mixer — WAV clips on 32 mixing channels (more are
// added when they run out), volume per voice, pitch by resampling the clip (cached per
// clip and pitch step of 1/100), loops, and one pause for everything. A looping clip is
// resampled as it plays instead, so its pitch can follow SetPitch without restarting.
//
// A clip's file is read when it is first played; a relative path is looked for under the
// working directory, then next to the program (where the build puts assets/). A file that
// cannot be read is logged once and plays nothing. When the audio device cannot be opened
// the backend runs silent: it says so once in the log and then behaves as if sounds played
// (a voice "plays" until it is stopped), so the game goes on unchanged.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  VoiceId Start(const VoiceDesc& voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetPaused(bool paused) override;

  // False when running silent.
  bool deviceOpen() const { return open_; }

 private:
  struct LiveLoop;
  int PlayOnFreeChannel(Mix_Chunk& chunk, int loops);
  std::unique_ptr<LiveLoop> StartLiveLoop(int channel, const Mix_Chunk& chunk, const VoiceDesc& voice);
  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  Mix_Chunk* Load(const std::filesystem::path& path);
  int ChannelOf(VoiceId voice) const;

  bool open_ = false;
  bool paused_ = false;
  int frequency_ = 44100;
  int channels_ = 2;
  VoiceId nextVoice_ = 1;
  std::vector<VoiceId> channelVoice_;               // voice on each mixing channel, 0: none
  std::map<std::filesystem::path, Mix_Chunk*> clips_;  // null: the file could not be read
  std::map<std::pair<std::filesystem::path, int>, Mix_Chunk*> pitched_;
  std::vector<std::vector<unsigned char>> pitchedSamples_;
  std::set<VoiceId> silentVoices_;
  // Looping voices resampled on the audio thread; an entry lives until its voice is stopped.
  std::map<VoiceId, std::unique_ptr<LiveLoop>> liveLoops_;
};

}  // namespace engine
