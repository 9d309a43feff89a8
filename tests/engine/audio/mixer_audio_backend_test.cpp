// The SDL2_mixer backend on SDL's dummy audio driver (a device that plays into nothing at the
// real rate) and on a driver that does not exist (a device that cannot be opened).

#include "engine/audio/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/log_capture.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(LINTAS_TEST_BINARY_DIR) / ".." / "assets" / "sounds";

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// Waits (up to a generous limit, for a loaded machine) until the voice has ended.
bool EndsWithinSeconds(const engine::MixerAudioBackend& mixer, engine::VoiceId voice, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (mixer.IsPlaying(voice)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

engine::VoiceDesc Voice(const char* file, bool loop = false, float pitch = 1.0f) {
  return {.clip = engine::AudioClip::FromFile(kSounds / file), .pitch = pitch, .loop = loop};
}

TEST(MixerAudioBackendTest, ADeviceThatCannotBeOpenedRunsSilentAndSaysSoOnce) {
  AudioDriver driver("no-such-driver");
  test_support::LogCapture log;
  engine::MixerAudioBackend mixer;
  EXPECT_FALSE(mixer.deviceOpen());
  const engine::VoiceId hum = mixer.Start(Voice("engine_hum.wav", true));
  const engine::VoiceId click = mixer.Start(Voice("click.wav"));
  EXPECT_NE(hum, 0u);
  EXPECT_NE(click, hum);
  EXPECT_TRUE(mixer.IsPlaying(hum));
  mixer.Stop(hum);
  EXPECT_FALSE(mixer.IsPlaying(hum));
  EXPECT_TRUE(mixer.IsPlaying(click));
  EXPECT_EQ(log.CountContaining("the game runs silent"), 1);
}

TEST(MixerAudioBackendTest, ClipsPlayEndLoopAndStop) {
  AudioDriver driver("dummy");
  engine::MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.deviceOpen());
  const engine::VoiceId click = mixer.Start(Voice("click.wav"));
  const engine::VoiceId again = mixer.Start(Voice("click.wav", false, 1.5f));  // overlapping, higher
  const engine::VoiceId hum = mixer.Start(Voice("engine_hum.wav", true, 0.8f));
  ASSERT_NE(click, 0u);
  ASSERT_NE(again, 0u);
  ASSERT_NE(hum, 0u);
  EXPECT_TRUE(mixer.IsPlaying(click));
  EXPECT_TRUE(mixer.IsPlaying(again));
  // The clicks are 50 ms long; the looped hum (1 s) goes on well past their end.
  EXPECT_TRUE(EndsWithinSeconds(mixer, click, 10.0));
  EXPECT_TRUE(EndsWithinSeconds(mixer, again, 10.0));
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_TRUE(mixer.IsPlaying(hum));
  mixer.Stop(hum);
  EXPECT_FALSE(mixer.IsPlaying(hum));
}

TEST(MixerAudioBackendTest, PausedVoicesStayPlayingUntilStopped) {
  AudioDriver driver("dummy");
  engine::MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.deviceOpen());
  mixer.SetPaused(true);
  const engine::VoiceId door = mixer.Start(Voice("door_open.wav"));  // 0.9 s
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(mixer.IsPlaying(door));  // held, not ended
  mixer.SetPaused(false);
  EXPECT_TRUE(EndsWithinSeconds(mixer, door, 10.0));
}

TEST(MixerAudioBackendTest, AMissingSoundFilePlaysNothingAndIsLoggedOnce) {
  AudioDriver driver("dummy");
  engine::MixerAudioBackend mixer;
  test_support::LogCapture log;
  EXPECT_EQ(mixer.Start(Voice("nothing-here.wav")), 0u);
  EXPECT_EQ(mixer.Start(Voice("nothing-here.wav")), 0u);
  EXPECT_EQ(log.CountContaining("nothing-here.wav"), 1);
}

}  // namespace

namespace {

TEST(MixerAudioBackendTest, ALoopingVoiceIsRetunedWhilePlaying) {
  AudioDriver driver("dummy");
  engine::MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.deviceOpen());
  const engine::VoiceId hum = mixer.Start(Voice("engine_hum.wav", true, 0.8f));
  ASSERT_NE(hum, 0u);
  for (float pitch : {0.5f, 1.0f, 1.7f, 100.0f, -3.0f, NAN}) {
    mixer.SetPitch(hum, pitch);  // out of range is held to the playable range, NaN ignored
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(mixer.IsPlaying(hum)) << pitch;
  }
  mixer.SetPitch(hum + 100, 1.2f);  // an unknown voice is ignored
  mixer.Stop(hum);
  EXPECT_FALSE(mixer.IsPlaying(hum));
  mixer.SetPitch(hum, 1.2f);  // and so is a stopped one
}

}  // namespace
