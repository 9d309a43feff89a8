/*
 * Checks which voices an AudioSource starts and stops on the audio backend in use. The fixture
 * installs a backend that records plays, and tests compare its full list of plays with the voices
 * still playing. Sources come from MakeSource and are then driven by switching the object or
 * component on and off, or by direct calls. The pause flag and the installed backend are shared
 * state, so the fixture resets both around each test.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetPause(false);
    engine::Audio::Use(&backend_);
  }
  void TearDown() override {
    AudioListener::SetPause(false);
    // Members are destroyed in reverse order, so backend_ goes before engine_. Detaching it here
    // keeps a source that is still alive from reaching a backend that has gone.
    engine::Audio::Use(nullptr);
  }

  // A source whose settings are in place before its object first becomes live, as a scene
  // builder leaves it.
  AudioSource& MakeSource(const std::string& name, AudioClip clip, bool playOnAwake) {
    GameObject& object = engine::CreateGameObject(name);
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.playOnAwake = playOnAwake;
    // Going live is what starts the clip, so with playOnAwake set the play is already recorded
    // when this returns.
    object.SetActive(true);
    return source;
  }

  engine::Engine engine_;
  engine::RecordingAudioBackend backend_;
  const AudioClip klik_ = AudioClip::FromFile("assets/audio/klik.wav");
  const AudioClip musik_ = AudioClip::FromFile("assets/audio/lagu.ogg", "musik");
};

TEST_F(AudioSourceTest, PlaysWhenEnabledEachTimeAndStopsWhenDisabled) {
  // Two frames of 0.25 s bring the clock to the 0.5 s expected as the play's time.
  engine_.RunFrame(0.25f);
  engine_.RunFrame(0.25f);
  AudioSource& silent = MakeSource("silent", klik_, false);
  AudioSource& music = MakeSource("music", musik_, true);
  ASSERT_EQ(backend_.plays().size(), 1u);
  EXPECT_EQ(backend_.plays()[0].clipName, "musik");
  EXPECT_FALSE(backend_.plays()[0].oneShot);
  EXPECT_DOUBLE_EQ(backend_.plays()[0].timeSeconds, 0.5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(silent.isPlaying());

  music.gameObject().SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(backend_.playingVoices().empty());

  // Reactivating makes the second play and re-enabling the third. Disabling in between ends the
  // second voice, so three plays leave one voice sounding.
  music.gameObject().SetActive(true);
  music.SetEnabled(false);
  music.SetEnabled(true);
  EXPECT_EQ(backend_.plays().size(), 3u);
  EXPECT_EQ(backend_.playingVoices().size(), 1u);

  // The source is destroyed while playing, without being disabled first, and must still end its
  // voice.
  engine::DestroyImmediate(music.gameObject());
  EXPECT_TRUE(backend_.playingVoices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOtherUntilStop) {
  AudioSource& source = MakeSource("menu", musik_, false);
  source.volume = 0.5f;
  source.loop = true;
  source.Play();
  source.PlayOneShot(klik_);
  source.PlayOneShot(klik_, 0.5f);
  EXPECT_EQ(backend_.playingVoices().size(), 3u);

  source.Play();  // restarts the clip only
  EXPECT_EQ(backend_.playingVoices().size(), 3u);
  // The list keeps ended plays, so it has four entries for three sounding voices: the clip, two
  // one-shots and the restarted clip.
  const auto& plays = backend_.plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_FALSE(backend_.IsPlaying(plays[0].voice));
  EXPECT_TRUE(backend_.IsPlaying(plays[1].voice));
  EXPECT_TRUE(backend_.IsPlaying(plays[2].voice));
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[1].loop) << "a one-shot never loops";
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  // The call's scale multiplies the source's volume, 0.5 × 0.5 = 0.25; without a scale the
  // one-shot above keeps the 0.5.
  EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend_.playingVoices().empty());
}

TEST_F(AudioSourceTest, IsPlayingWhileAnyOneShotSounds) {
  // With no clip set, isPlaying can rest on the one-shots alone.
  AudioSource& source = MakeSource("menu", AudioClip(), false);
  source.PlayOneShot(klik_);
  source.PlayOneShot(klik_);
  const auto& plays = backend_.plays();
  ASSERT_EQ(plays.size(), 2u);
  backend_.Stop(plays[0].voice);  // as when the first click's sound ends
  EXPECT_TRUE(source.isPlaying());
  backend_.Stop(plays[1].voice);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsEverySoundAndReachesANewBackend) {
  AudioSource& source = MakeSource("menu", klik_, false);
  AudioListener::SetPause(true);
  EXPECT_TRUE(backend_.paused());
  source.Play();
  ASSERT_EQ(backend_.plays().size(), 1u);
  EXPECT_TRUE(backend_.plays()[0].startedPaused);
  EXPECT_TRUE(source.isPlaying()) << "a held sound carries on after the pause";

  engine::RecordingAudioBackend other;
  engine::Audio::Use(&other);
  // The pause was set before this backend was installed, so installing it must pass the state on.
  EXPECT_TRUE(other.paused());

  const engine::FieldInfo* pause = engine::ClassInfo::Of<AudioListener>().FindField("pause");
  ASSERT_NE(pause, nullptr);
  // The setter gets no object because the flag belongs to the class, and a change made this way
  // must reach the backend just as SetPause does.
  ASSERT_TRUE(pause->setter(nullptr, engine::Value::Bool(false)));
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_FALSE(other.paused());
  // `other` is a local, so it must not stay installed when the test ends.
  engine::Audio::Use(&backend_);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
  AudioSource& source = MakeSource("menu", AudioClip(), true);
  std::vector<std::string> log;
  const engine::LogListenerId id = engine::SubscribeLog([&log](const engine::LogMessage& m) { log.push_back(m.text); });
  source.Play();
  source.PlayOneShot(AudioClip());
  // With a clip in place, being disabled is the one reason left to refuse the next two calls.
  source.clip = klik_;
  source.SetEnabled(false);
  source.Play();
  source.PlayOneShot(klik_);
  engine::UnsubscribeLog(id);

  EXPECT_TRUE(backend_.plays().empty());
  // One message for each refused call, two for the missing clip and two for the disabled source.
  // Waking came before the subscription, so nothing from it is counted.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find("AudioSource.Play on 'menu': no clip"), std::string::npos) << log[0];
  EXPECT_NE(log[3].find("AudioSource.PlayOneShot on 'menu': the source is disabled"), std::string::npos) << log[3];
}

TEST_F(AudioSourceTest, AnInstantiatedCopyKeepsTheSettingsButNotTheOriginalsSounds) {
  AudioSource& original = MakeSource("horn", klik_, false);
  original.volume = 0.3f;
  original.Play();
  GameObject& copyObject = engine::Engine::Current()->world().Instantiate(original.gameObject());
  AudioSource* copy = copyObject.GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, klik_);
  EXPECT_FLOAT_EQ(copy->volume, 0.3f);
  // The source was made with playOnAwake off, so a playing copy would mean the original's voice
  // had been copied along with the settings.
  EXPECT_FALSE(copy->isPlaying());
  // If the two shared a voice, this would silence the original.
  copy->Stop();
  EXPECT_TRUE(original.isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndNonNumbersAreSafe) {
  struct VolumeCase {
    float volume;
    float pitch;
    float playedVolume;
    float playedPitch;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Volume is held to 0 to 1, so 2 plays at 1 and -1 at 0. A NaN volume plays at 0 and a NaN pitch
  // at 1.
  const std::vector<VolumeCase> cases = {
      {0.4f, 1.5f, 0.4f, 1.5f},
      {2.0f, 1.0f, 1.0f, 1.0f},
      {-1.0f, 1.0f, 0.0f, 1.0f},
      {nan, nan, 0.0f, 1.0f},
  };
  AudioSource& source = MakeSource("menu", klik_, false);
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.volume);
    source.volume = c.volume;
    source.pitch = c.pitch;
    source.Play();
    EXPECT_FLOAT_EQ(backend_.plays().back().volume, c.playedVolume);
    EXPECT_FLOAT_EQ(backend_.plays().back().pitch, c.playedPitch);
  }
}

}  // namespace
