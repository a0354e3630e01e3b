/*
 * Checks AudioSource and the Audio functions in a world without an audio device, where stepping
 * the world is what moves sounds forward. That makes the length of a sound an exact number of
 * frames, which FramesOf works out and the tests use to look just before and just after an end.
 * Bad input is treated by where it comes from: setters throw, playing an unknown sound logs an
 * error, and template data raises a LoadError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();

  // Frames at 1/60 s until a sound of `name` at `pitch` has played through.
  int FramesOf(const std::string& name, float pitch = 1.0f) {
    // A sound of 0.25 s at pitch 2 lasts 0.125 s, or 7.5 frames, and is over after 8. The small
    // subtraction keeps a rounding error on a whole number from adding a frame. The name must be
    // in the bank, as the result of Find is used unchecked.
    return static_cast<int>(std::ceil(world->GetAudio().GetBank().Find(name)->GetLength() / pitch * 60.0 - 1e-9));
  }

  AudioSource& AddSource(const std::string& clip, bool playOnAwake = false) {
    GameObject& go = scene.CreateGameObject("speaker");
    // The component is added before its flag and clip are set, so being added is not an awake with
    // these values in place.
    AudioSource& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(playOnAwake);
    source.SetClip(clip);
    return source;
  }
};

TEST_F(AudioSourceTest, ASoundPlaysForItsLengthOnTheGamesClock) {
  struct Case {
    const char* name;
    float pitch;
  };
  for (const Case& c : {Case{"thud", 1.0f}, Case{"burst", 1.0f}, Case{"grow", 2.0f}, Case{"lose", 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.name << " at pitch " << c.pitch);
    const VoiceHandle voice = Audio::Play(c.name, 1.0f, c.pitch);
    ASSERT_TRUE(Audio::IsPlaying(voice));
    // One frame short of the end and then one more pins the end to a single frame, for faster and
    // slower pitches alike.
    world.Step(FramesOf(c.name, c.pitch) - 1);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    world.Step();
    EXPECT_FALSE(Audio::IsPlaying(voice));
  }
  EXPECT_FALSE(world->GetAudio().IsDeviceOpen()) << "a test world stays silent";
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(AudioSourceTest, PlayStopAndOneShotsMakeUpIsPlaying) {
  AudioSource& source = AddSource("thud");
  world.Step();
  EXPECT_FALSE(source.IsPlaying()) << "not played on awake";

  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  world.Step(3);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying()) << "stopped at once";

  // The one-shot runs beside the source's own clip, so IsPlaying has to stay true until both are
  // over.
  source.PlayOneShot("win");
  source.Play();
  world.Step(FramesOf("thud"));
  EXPECT_TRUE(source.IsPlaying()) << "the one-shot outlasts the clip";
  // Steps only the rest of the longer sound, so "win" has to outlast "thud".
  world.Step(FramesOf("win") - FramesOf("thud"));
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  world.Step(3);
  source.Play();  // starts over, in place of the first
  // Counted from the second Play. The first voice would have ended two frames ago, so a sound
  // still playing here shows that it did start over.
  world.Step(FramesOf("thud") - 1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(world->GetAudio().GetMixer().GetBusyCount(), 1);
  world.Step();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlaysOnAwakeEachTimeItIsEnabledAndStopsWhenDeactivated) {
  AudioSource& source = AddSource("crack", true);
  // AddSource has set the clip and the flag by now, so switching off and on gives an enable that
  // can act on them.
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
  GameObject& go = source.GetGameObject();
  go.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  // A stopped voice still fades for a moment in the mixer, so a frame has to be mixed before it
  // stops counting as busy.
  world.Step();
  EXPECT_EQ(world->GetAudio().GetMixer().GetBusyCount(), 0);
  go.SetActive(true);  // as a pooled effect comes back out
  EXPECT_TRUE(source.IsPlaying());
  // Destroying the object while it sounds must stop the voice as well, or it would play on with no
  // owner.
  scene.DestroyNow(go);
  world.Step();
  EXPECT_EQ(world->GetAudio().GetMixer().GetBusyCount(), 0);
}

TEST_F(AudioSourceTest, PitchReachesWhatIsPlayingAndBadLevelsAreRefused) {
  AudioSource& source = AddSource("lose");
  source.Play();
  // Changed before any frame has passed, so the whole sound runs at double speed. At the old pitch
  // it would be only half way through when it is checked.
  source.SetPitch(2.0f);
  world.Step(FramesOf("lose", 2.0f));
  EXPECT_FALSE(source.IsPlaying());

  EXPECT_THROW(source.SetVolume(1.5f), std::invalid_argument);
  EXPECT_THROW(source.SetPitch(0.0f), std::invalid_argument);
  // A refused value leaves the old one in place: the default volume, and the pitch set above.
  EXPECT_FLOAT_EQ(source.GetVolume(), 1.0f);
  EXPECT_FLOAT_EQ(source.GetPitch(), 2.0f);
}

TEST_F(AudioSourceTest, AnUnknownSoundAtRunTimeIsALoggedErrorAndPlaysNothing) {
  // Setting an unknown clip is accepted; the error comes when it is played.
  AudioSource& source = AddSource("boing");
  source.Play();
  source.PlayOneShot("");
  // A sound that could not start gives a handle that tests as false.
  EXPECT_FALSE(Audio::Play("kaboom"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "AudioSource of \"speaker\": there is no sound \"boing\""));
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "AudioSource of \"speaker\": cannot play a one-shot without"));
  EXPECT_TRUE(world.GetLog().Contains(
      LogLevel::Error,
      "Audio: there is no sound \"kaboom\" (there are grow, shrink, crack, burst, thud, win, lose, pop, tap)"));

  // The clip is a known one this time, so the refusal can only come from the source being
  // disabled.
  source.SetEnabled(false);
  source.SetClip("grow");
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(world.GetLog().Contains(LogLevel::Error, "cannot play while it is not active and enabled"));
}

TEST_F(AudioSourceTest, DataNamesAKnownSoundAndSaneLevels) {
  // The clone comes up active with its fields already filled in, so it sounds at once, before any
  // step.
  GameObject& go = scene.Clone(*ParseTemplate(
      R"({"root": {"components": {"AudioSource": {"clip": "burst", "volume": 0.5, "pitch": 1.5}}}})", "fx.json"));
  const AudioSource& source = *go.GetComponent<AudioSource>();
  EXPECT_EQ(source.GetClip(), "burst");
  EXPECT_FLOAT_EQ(source.GetVolume(), 0.5f);
  EXPECT_TRUE(source.IsPlaying()) << "plays on awake by default";

  struct Case {
    const char* fields;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {R"("clip": "boing")", "$.root.components.AudioSource.clip",
       "expected a known sound: grow, shrink, crack, burst, thud, win, lose, pop, tap, got \"boing\""},
      {R"("volume": 1.5)", "$.root.components.AudioSource.volume", "expected a volume from 0 to 1"},
      {R"("pitch": 0)", "$.root.components.AudioSource.pitch", "expected a pitch from 0.25 to 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    try {
      ParseTemplate(std::string(R"({"root": {"components": {"AudioSource": {)") + c.fields + "}}}}", "fx.json");
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetFile(), "fx.json");
      EXPECT_EQ(e.GetPath(), c.path);
      // The expected text is compared whole, so changing the list of sounds or the limits means
      // changing these strings.
      EXPECT_EQ(e.GetExpected(), c.expected);
    }
  }
}

// Runs without a world: names can be looked up before any audio system exists.
TEST(AudioFacadeTest, KnowsTheBanksNamesExactly) {
  EXPECT_TRUE(Audio::IsKnown("crack"));
  EXPECT_FALSE(Audio::IsKnown("Crack"));
}

}  // namespace
}  // namespace sw::test
