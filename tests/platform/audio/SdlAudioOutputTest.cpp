/*
 * Checks the audio system against SDL's device output, with the driver picked through an
 * environment variable so that no real hardware is needed. With a device open, its own thread
 * renders the voices in real time; without one, stepping the world does. The tests cover both and
 * the change from one to the other, and also the forms that begin opening the device or making the
 * bank ahead of use. The voices live in the mixer, so they outlast a change of output.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Sets SDL_AUDIODRIVER for as long as it lives.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string, since the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // A variable that was not set before is removed again, which is not the same as leaving it
    // empty.
    if (old_) {
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  // A copy would put the old value back a second time, possibly while another one is still in
  // force.
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(SdlAudioOutputTest, TheDeviceThreadMixesTheVoicesAndClosesCleanly) {
  // Declared before the world, so it is destroyed after it and the driver name holds for the
  // world's whole life.
  const AudioDriver dummy("dummy");
  WorldOptions options;
  options.audioDevice = true;
  TestWorld world(options);
  AudioSystem& audio = world->GetAudio();
  ASSERT_TRUE(audio.IsDeviceOpen());
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Info, "Audio: playing through the \"dummy\" driver at 48000 Hz"));

  const VoiceHandle voice = Audio::Play("thud");
  EXPECT_TRUE(Audio::IsPlaying(voice));
  world.Step(100);  // the game's clock plays no part with a device
  // The device renders in real time on its own thread; a generous wait, not a measure of speed.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Ends as soon as the sound is over; the time limit only keeps a device that never renders from
  // hanging the test.
  while (Audio::IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(Audio::IsPlaying(voice)) << "played through on the device";

  Audio::Play("burst");
  // Called while the burst is still sounding, so the mixer passes from the device's thread to the
  // game's clock with a voice in it.
  audio.UseSilentOutput();
  EXPECT_FALSE(audio.IsDeviceOpen());
  EXPECT_EQ(audio.GetMixer().GetBusyCount(), 1) << "voices carry over to the silent output";
  // With the device closed, frames move the sound on again, and a second of them is enough to
  // finish it.
  world.Step(60);
  EXPECT_EQ(audio.GetMixer().GetBusyCount(), 0);
  EXPECT_TRUE(audio.OpenDevice()) << "and the device opens again";
}

TEST(SdlAudioOutputTest, WithoutADeviceTheWorldWarnsAndRunsSilent) {
  const AudioDriver missing("no-such-driver");
  WorldOptions options;
  options.audioDevice = true;
  TestWorld world(options);
  EXPECT_FALSE(world->GetAudio().IsDeviceOpen());
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Warning, "the game runs silent"));
  const VoiceHandle voice = Audio::Play("thud");
  // 24 frames are 0.4 s, which must cover the whole thud.
  world.Step(24);
  EXPECT_FALSE(Audio::IsPlaying(voice)) << "the silent output keeps time";
}

TEST(SdlAudioOutputTest, ADeviceOpenedElsewhereIsTakenAtItsFirstUse) {
  struct Case {
    const char* driver;
    bool opens;
    const char* logged;
  };
  for (const Case& c : {Case{"dummy", true, "Audio: playing through the \"dummy\" driver at 48000 Hz"},
                        Case{"no-such-driver", false, "the game runs silent"}}) {
    SCOPED_TRACE(c.driver);
    const AudioDriver driver(c.driver);
    // The default options open no device, so it is BeginOpenDevice that asks for one.
    TestWorld world;
    AudioSystem& audio = world->GetAudio();
    audio.BeginOpenDevice();
    EXPECT_FALSE(audio.IsDeviceOpen()) << "silent until it is taken";
    world.Step();  // the frame's Advance takes it: the silent output must not mix beside the device
    EXPECT_EQ(audio.IsDeviceOpen(), c.opens);
    EXPECT_TRUE(world.GetLog().Contains(c.opens ? LogLevel::Info : LogLevel::Warning, c.logged))
        << "logged on the game's thread, as it was taken";
    // Must hold after a success and after a failure: an open device stays open, and a missing one
    // is reported as missing again.
    EXPECT_EQ(audio.OpenDevice(), c.opens) << "and opening again tells the same";
  }
}

TEST(SdlAudioOutputTest, ABankBegunElsewhereIsTheOneTheFirstSoundPlaysFrom) {
  TestWorld world;
  AudioSystem& audio = world->GetAudio();
  audio.BeginMakingBank();
  audio.BeginMakingBank();  // once is enough
  // The first use of the bank, which has to take the one already begun and not make another.
  const VoiceHandle voice = Audio::Play("thud");
  EXPECT_TRUE(Audio::IsPlaying(voice));
  // Compares addresses, so a second bank with the same sounds would not pass.
  EXPECT_EQ(&audio.GetBank(), SoundBank::Shared().get()) << "the process's one bank";
  world.Step(60);
  EXPECT_FALSE(Audio::IsPlaying(voice)) << "and the silent output keeps time";
}

}  // namespace
}  // namespace sw::test
