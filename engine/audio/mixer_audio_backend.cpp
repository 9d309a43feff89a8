/*
 * Plays voices on SDL_mixer channels. Start loads or resamples the clip, takes a free channel and
 * notes the voice id in channelVoice_, which Stop and IsPlaying search to get back from an id to
 * its channel. Looping voices also get a LiveLoop, shared with the audio thread, which resamples
 * the clip buffer by buffer. Chunks and their samples stay cached until the destructor, since
 * channels read them while playing. Without a device, ids are merely kept in silentVoices_.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"
#include "engine/platform/application_folder.h"

namespace engine {
namespace {

constexpr int kStartChannels = 32;
constexpr float kMinPitch = 0.1f, kMaxPitch = 4.0f;

// A path that exists from the working directory wins. Otherwise the result is only a candidate
// beside the program, and Load checks that it is a file. The error_code overload keeps a failed
// lookup from throwing.
std::filesystem::path Resolve(const std::filesystem::path& path) {
  std::error_code error;
  if (path.is_absolute() || std::filesystem::exists(path, error)) return path;
  return ApplicationDataFolder().parent_path() / path;
}

}  // namespace

// The channel plays the clip itself, looping, and this effect overwrites every buffer with
// the clip read at `speed`, so the pitch can change between buffers without a restart.
// The effect runs on the audio thread: `speed` is the one value the game thread writes;
// `at` (the read position in frames) belongs to the audio thread.
struct MixerAudioBackend::LiveLoop {
  const std::int16_t* samples = nullptr;
  std::size_t frames = 0;
  int channels = 2;
  double at = 0.0;
  std::atomic<float> speed{1.0f};

  static void Effect(int, void* stream, int bytes, void* data) {
    LiveLoop& loop = *static_cast<LiveLoop*>(data);
    if (loop.frames == 0) return;
    auto* out = static_cast<std::int16_t*>(stream);
    // Bytes to frames: 4096 bytes of 16-bit stereo are 1024 frames.
    const std::size_t outFrames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * loop.channels);
    // Relaxed order is enough because no other data is handed over through speed. One read per
    // buffer keeps the pitch constant within it.
    const double speed = loop.speed.load(std::memory_order_relaxed);
    const double length = static_cast<double>(loop.frames);
    for (std::size_t f = 0; f < outFrames; ++f) {
      const std::size_t i = std::min(static_cast<std::size_t>(loop.at), loop.frames - 1);
      // The neighbour of the last frame is frame 0, so the seam of the loop is interpolated like
      // any other place.
      const std::size_t j = (i + 1) % loop.frames;
      const double t = loop.at - static_cast<double>(i);
      for (int c = 0; c < loop.channels; ++c) {
        const double a = loop.samples[i * loop.channels + c], b = loop.samples[j * loop.channels + c];
        out[f * loop.channels + c] = static_cast<std::int16_t>(a + (b - a) * t);
      }
      loop.at += speed;
      // Keeps the overshoot so the loop stays in time: with 100 frames, 101.5 continues at 1.5.
      // fmod also copes with a clip so short that one step passes its end more than once.
      if (loop.at >= length) loop.at = std::fmod(loop.at, length);
    }
  }
};

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("no sound: the audio system could not start (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    LogWarning(std::string("no sound: the audio device could not be opened (") + Mix_GetError() + "); the game runs silent");
    // Undone here because the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  // Takes what the device really delivers. channels_ is the frame size for all resampling below,
  // so it must match the layout of the loaded chunks.
  Mix_QuerySpec(&frequency_, &format, &channels_);
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
  open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Has to come first: playing channels still read the chunks freed below and the LiveLoop
  // objects.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : pitched_) {
    if (chunk) Mix_FreeChunk(chunk);  // the samples are ours (pitchedSamples_)
  }
  for (auto& [path, chunk] : clips_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures are cached as null too, so a missing file is looked up and logged once. The key is the
// path as given, not the resolved one.
Mix_Chunk* MixerAudioBackend::Load(const std::filesystem::path& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  const std::filesystem::path file = Resolve(path);
  std::error_code error;
  Mix_Chunk* chunk = nullptr;
  if (!std::filesystem::is_regular_file(file, error)) LogWarning("sound file not found: " + file.string());
  else if (!(chunk = Mix_LoadWAV(file.c_str()))) LogWarning("sound file " + file.string() + " cannot be played: " + Mix_GetError());
  clips_[path] = chunk;
  return chunk;
}

// The clip resampled so that it plays `pitch` times as fast (and as high).
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
  Mix_Chunk* chunk = Load(clip.path());
  // The sign is dropped and the pitch rounded to hundredths, which limits the number of cached
  // copies: 1.257 gives 126, -2 gives 200, and 0 is raised to 0.1 and gives 10.
  const int step = static_cast<int>(std::lround(std::clamp(std::abs(pitch), kMinPitch, kMaxPitch) * 100.0f));
  if (!chunk || step == 100) return chunk;
  const auto key = std::make_pair(clip.path(), step);
  if (auto it = pitched_.find(key); it != pitched_.end()) return it->second;
  const int frameSamples = channels_;
  const auto* source = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  const std::size_t frames = chunk->alen / (sizeof(std::int16_t) * static_cast<std::size_t>(frameSamples));
  const double speed = step / 100.0;
  // Faster means shorter: 1000 frames at step 200 become 500, at step 50 they become 2000.
  const std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(frames) / speed));
  std::vector<unsigned char> bytes(outFrames * sizeof(std::int16_t) * static_cast<std::size_t>(frameSamples));
  auto* out = reinterpret_cast<std::int16_t*>(bytes.data());
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * speed;
    const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 1);
    // Output frame 3 at speed 1.5 reads position 4.5, halfway between frames 4 and 5. Unlike in
    // LiveLoop the last frame is its own neighbour, because these copies are played once and do
    // not wrap.
    const std::size_t j = std::min(i + 1, frames - 1);
    const double t = at - static_cast<double>(i);
    for (int c = 0; c < frameSamples; ++c) {
      const double a = source[i * frameSamples + c], b = source[j * frameSamples + c];
      out[f * frameSamples + c] = static_cast<std::int16_t>(a + (b - a) * t);
    }
  }
  // The chunk only points at these bytes. Moving a vector keeps its buffer, so earlier chunks stay
  // valid when pitchedSamples_ grows.
  pitchedSamples_.push_back(std::move(bytes));
  std::vector<unsigned char>& kept = pitchedSamples_.back();
  Mix_Chunk* made = Mix_QuickLoad_RAW(kept.data(), static_cast<Uint32>(kept.size()));
  pitched_[key] = made;
  return made;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  // 0 marks an unused channel in channelVoice_, so searching for it would find a channel that
  // belongs to no voice.
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

// Returns 0 when nothing was started; ids begin at 1, so 0 is never a real voice.
VoiceId MixerAudioBackend::Start(const VoiceDesc& voice) {
  if (!voice.clip) return 0;
  if (!open_) {
    const VoiceId id = nextVoice_++;
    silentVoices_.insert(id);
    return id;
  }
  // A looping clip is resampled as it plays, so SetPitch can retune it; anything else plays a
  // copy resampled once for its pitch.
  const bool live = voice.loop && !voice.oneShot;
  Mix_Chunk* chunk = live ? Load(voice.clip.path()) : ChunkFor(voice.clip, voice.pitch);
  if (!chunk) return 0;
  const int channel = PlayOnFreeChannel(*chunk, live ? -1 : 0);
  if (channel < 0) {
    LogWarning("sound '" + voice.clip.name() + "' not played: " + Mix_GetError());
    return 0;
  }
  const VoiceId id = nextVoice_++;
  if (live) liveLoops_[id] = StartLiveLoop(channel, *chunk, voice);
  // From 0..1 to the mixer's 0..128: a volume of 0.5 becomes 64.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Mix_Pause(-1) in SetPaused reaches only channels active at that moment, so a voice started
  // during the pause is paused here.
  if (paused_) Mix_Pause(channel);
  // Overwrites the id of a voice that ended on this channel, which from then on counts as not
  // playing.
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

// Doubles the mixing channels when every one is busy.
int MixerAudioBackend::PlayOnFreeChannel(Mix_Chunk& chunk, int loops) {
  int channel = Mix_PlayChannel(-1, &chunk, loops);
  if (channel >= 0) return channel;
  // The voice table grows with the channels, 32 to 64 for example, so that every channel number
  // remains a valid index. If the second try fails as well, the caller gets -1.
  channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
  return Mix_PlayChannel(-1, &chunk, loops);
}

std::unique_ptr<MixerAudioBackend::LiveLoop> MixerAudioBackend::StartLiveLoop(int channel, const Mix_Chunk& chunk,
                                                                               const VoiceDesc& voice) {
  auto loop = std::make_unique<LiveLoop>();
  loop->samples = reinterpret_cast<const std::int16_t*>(chunk.abuf);
  loop->channels = channels_;
  loop->frames = chunk.alen / (sizeof(std::int16_t) * static_cast<std::size_t>(channels_));
  loop->speed = std::clamp(std::abs(voice.pitch), kMinPitch, kMaxPitch);
  // The effect keeps this raw pointer. The object is on the heap, so its address holds while
  // ownership moves into liveLoops_.
  if (Mix_RegisterEffect(channel, &LiveLoop::Effect, nullptr, loop.get()) == 0) {
    LogWarning("sound '" + voice.clip.name() + "' plays at one pitch: " + Mix_GetError());
  }
  return loop;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (!open_) {
    silentVoices_.erase(voice);
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);  // also drops the channel's effect, under the audio lock
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
  // Only after the halt, since until then the audio thread may be reading this object.
  liveLoops_.erase(voice);
}

void MixerAudioBackend::SetPitch(VoiceId voice, float pitch) {
  // Voices that are not live loops have no entry and keep the pitch they started with.
  auto it = liveLoops_.find(voice);
  if (it == liveLoops_.end() || !std::isfinite(pitch)) return;
  it->second->speed.store(std::clamp(std::abs(pitch), kMinPitch, kMaxPitch), std::memory_order_relaxed);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (!open_) return silentVoices_.count(voice) > 0;
  const int channel = ChannelOf(voice);
  // Mix_Playing also counts paused channels, so a voice held by the pause is still playing.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace engine
