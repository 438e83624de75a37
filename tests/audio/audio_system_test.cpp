// The AudioSystem on a recording device: what plays, in which order, how
// loud in each volume group and under mute, that a pause holds the whole mix,
// that world sounds follow their objects, and how voices are shared out.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "support/RecordingAudioDevice.h"

namespace {

using engine::AudioGroup;
using engine::AudioPause;
using engine::SoundOptions;

// At 1000 samples a second each sample lasts a millisecond, so 0.3 seconds gives 300 samples. The
// content is a constant level, as these tests look at lengths and gains and not at the sound
// itself.
engine::AudioClip Clip(const std::string& name, double seconds) {
  return engine::AudioClip(name, 1000,
                           std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
}

// Runs a World's AudioSystem on a recording device, so a test asks for sounds through audio and
// reads what reached the output through device.
class AudioSystemTest : public testing::Test {
 protected:
  // SetDevice takes ownership of the device; the raw pointer is kept beforehand so that tests can
  // still inspect it, and is good only while the AudioSystem keeps that device.
  AudioSystemTest() : audio(world.system<engine::AudioSystem>()) {
    auto owned = std::make_unique<test::RecordingAudioDevice>();
    device = owned.get();
    audio.SetDevice(std::move(owned));
    for (auto [name, seconds] : {std::pair{"tap", 0.1}, {"coin", 0.3}, {"hum", 1.0}, {"song", 4.0}})
      audio.AddClip(Clip(name, seconds));
  }
  // One frame with the device playing along.
  void Frame(float dt = 1.0f / 60.0f) {
    // The device moves on first, so a voice that ends within this frame has already ended when the
    // World steps and the AudioSystem can notice it.
    device->Advance(dt);
    world.Step(dt);
  }
  static SoundOptions Loop(AudioGroup group = AudioGroup::Effects) {
    SoundOptions o;
    o.group = group;
    o.loop = true;
    return o;
  }

  // Must stay declared before audio, which the constructor binds to a system living inside this
  // World.
  engine::World world;
  engine::AudioSystem& audio;
  test::RecordingAudioDevice* device = nullptr;
};

TEST_F(AudioSystemTest, PlaysSoundsInTheOrderAskedAndFreesOneShotsWhenTheyEnd) {
  // Play returns 0 when nothing was started, so a real sound has a nonzero id.
  engine::SoundId tap = audio.Play("tap");
  engine::SoundId coin = audio.Play("coin");
  ASSERT_NE(tap, 0);
  ASSERT_NE(coin, 0);
  EXPECT_NE(tap, coin);
  EXPECT_EQ(device->StartedClips(), (std::vector<std::string>{"tap", "coin"}));
  for (int i = 0; i < 12; ++i) Frame();  // 0.2 s: the tap is over, the coin is not
  EXPECT_FALSE(audio.IsPlaying(tap));
  EXPECT_TRUE(audio.IsPlaying(coin));
  EXPECT_EQ(audio.playingCount(), 1);
  audio.Stop(coin);
  EXPECT_FALSE(audio.IsPlaying(coin));
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioSystemTest, GroupVolumesAndMuteScaleEveryVoiceAndTheSoundsStartedLater) {
  audio.PlayMusic("song", 0.8f);
  engine::SoundId hum = audio.Play("hum", Loop());
  audio.SetGroupVolume(AudioGroup::Music, 0.5f);
  // A voice's gain is its own gain times its group's volume, here 0.8 * 0.5 = 0.4. The change
  // reaches a playing voice at once, without a frame in between.
  EXPECT_FLOAT_EQ(device->Playing("song")->gain, 0.4f);
  EXPECT_FLOAT_EQ(device->Playing("hum")->gain, 1.0f);
  audio.SetGroupVolume(AudioGroup::Effects, 0.25f);
  EXPECT_FLOAT_EQ(device->Playing("hum")->gain, 0.25f);
  audio.SetGain(hum, 0.5f);
  // The sound's own 0.5 times the group's 0.25 gives 0.125.
  EXPECT_FLOAT_EQ(device->Playing("hum")->gain, 0.125f);

  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(device->Playing("song")->gain, 0.0f);
  EXPECT_FLOAT_EQ(device->Playing("hum")->gain, 0.0f);
  audio.Play("coin");
  // The starts list holds the gain a voice was started with, while Playing gives its present one,
  // so this proves that the coin was never audible, not even briefly.
  EXPECT_FLOAT_EQ(device->starts.back().start.gain, 0.0f)
      << "a sound started while muted is silent";
  audio.SetMuted(false);
  // Muting leaves the sound gains and group volumes as they were, so each voice returns to its own
  // product; the coin, started while muted, comes up at 1.0 * 0.25.
  EXPECT_FLOAT_EQ(device->Playing("song")->gain, 0.4f);
  EXPECT_FLOAT_EQ(device->Playing("coin")->gain, 0.25f);
  // Out-of-range volumes are held to 0..1.
  audio.SetGroupVolume(AudioGroup::Music, 3.0f);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 1.0f);
  audio.SetGroupVolume(AudioGroup::Music, -1.0f);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), 0.0f);
}

TEST_F(AudioSystemTest, APauseHoldsTheWholeMixUntilEveryReasonIsLifted) {
  audio.PlayMusic("song");
  engine::SoundId coin = audio.Play("coin");
  Frame();
  double mixed = device->mixedSeconds;
  EXPECT_GT(mixed, 0.0);

  // Each reason is held separately, and the mix runs again only when both are lifted.
  audio.SetPaused(AudioPause::Application, true);
  audio.SetPaused(AudioPause::Game, true);
  // 60 frames make a full second, well past the coin's 0.3 seconds, so a one-shot timed by the
  // World's clock rather than by what was played would have ended here.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_DOUBLE_EQ(device->mixedSeconds, mixed) << "nothing plays while paused";
  EXPECT_TRUE(audio.IsPlaying(coin)) << "a paused one-shot is held, not ended";
  audio.SetPaused(AudioPause::Application, false);
  Frame();
  EXPECT_DOUBLE_EQ(device->mixedSeconds, mixed) << "the game's own pause still holds";
  audio.SetPaused(AudioPause::Game, false);
  Frame();
  EXPECT_GT(device->mixedSeconds, mixed);
  // The device hears only of the first reason set and the last one lifted; the changes in between
  // do not reach it.
  EXPECT_EQ(device->log, (std::vector<std::string>{"pause", "resume"}));
  // The coin has played about two frames so far, one on each side of the pause, so another 0.5
  // seconds is more than enough to finish it.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(audio.IsPlaying(coin)) << "it ends once its length has played";
}

TEST_F(AudioSystemTest, WorldSoundsFollowTheirObjectAndTheListenerFollowsItsOwn) {
  engine::GameObject* harvester = world.CreateObject("Harvester");
  engine::GameObject* camera = world.CreateObject("Camera");
  harvester->transform().SetPosition(engine::Vec3(1, 0, 2));
  camera->transform().SetPosition(engine::Vec3(0, 10, -13));
  audio.SetListener(camera);
  SoundOptions hum = Loop();
  // A followed object also supplies the starting position, so the loop begins at the harvester
  // without a position of its own.
  hum.follow = harvester;
  audio.Play("hum", hum);
  SoundOptions at;
  at.position = engine::Vec3(5, 0, 5);
  audio.Play("coin", at);
  audio.Play("tap");
  ASSERT_EQ(device->starts.size(), 3u);
  EXPECT_TRUE(device->starts[0].start.spatial);
  EXPECT_EQ(device->starts[0].start.position, engine::Vec3(1, 0, 2));
  EXPECT_TRUE(device->starts[1].start.spatial);
  EXPECT_EQ(device->starts[1].start.position, engine::Vec3(5, 0, 5));
  EXPECT_FALSE(device->starts[2].start.spatial) << "interface sounds play at the listener";

  harvester->transform().SetPosition(engine::Vec3(4, 0, 8));
  camera->transform().SetPosition(engine::Vec3(3, 10, -5));
  // New positions of the followed object and of the listener reach the device during the World's
  // step, not when the transforms are set.
  Frame();
  EXPECT_EQ(device->Playing("hum")->position, engine::Vec3(4, 0, 8));
  EXPECT_EQ(device->listener.position, engine::Vec3(3, 10, -5));
  // Gone, it leaves the loop where it last was.
  world.Destroy(harvester);
  Frame();
  Frame();
  EXPECT_EQ(device->Playing("hum")->position, engine::Vec3(4, 0, 8));
}

TEST_F(AudioSystemTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWayAndLoopsNever) {
  device->voiceLimit = 3;
  engine::SoundId hum = audio.Play("hum", Loop());
  engine::SoundId first = audio.Play("coin");
  engine::SoundId second = audio.Play("coin");
  // The hum and the two coins fill all three voices. The hum is the oldest but it loops, so it is
  // passed over and the first coin is ended for the tap.
  engine::SoundId third = audio.Play("tap");
  ASSERT_NE(third, 0);
  EXPECT_TRUE(audio.IsPlaying(hum));
  EXPECT_FALSE(audio.IsPlaying(first)) << "the oldest one-shot gave way";
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(third));

  audio.StopAll();
  for (int i = 0; i < 3; ++i) audio.Play("hum", Loop());
  // With only loops playing there is nothing to take a voice from, so the request is refused with
  // 0 and the three loops stay.
  EXPECT_EQ(audio.Play("coin"), 0) << "no loop is cut off for a one-shot";
  EXPECT_EQ(audio.playingCount(), 3);
}

TEST_F(AudioSystemTest, MusicIsOneLoopAndTheSameClipAgainKeepsItGoing) {
  engine::SoundId song = audio.PlayMusic("song");
  // Asking for the clip that is already playing returns the same id and starts no second voice, so
  // the music does not jump back to its beginning.
  EXPECT_EQ(audio.PlayMusic("song"), song);
  EXPECT_EQ(device->starts.size(), 1u);
  // PlayMusic loops by itself; the caller passes no loop option.
  EXPECT_TRUE(device->starts[0].start.loop);
  audio.AddClip(Clip("other", 2.0));
  // A different clip replaces the old one, whose id stops playing, so there is one piece of music
  // at a time.
  engine::SoundId other = audio.PlayMusic("other");
  EXPECT_FALSE(audio.IsPlaying(song));
  EXPECT_TRUE(audio.IsPlaying(other));
  audio.StopMusic();
  EXPECT_EQ(audio.playingCount(), 0);
  EXPECT_EQ(audio.music(), "");
}

TEST(AudioSystemSilentTest,
     WithoutADeviceEverythingIsAcceptedAndAHandedInDeviceGetsTheClipsAndMusic) {
  engine::World world;
  auto& audio = world.system<engine::AudioSystem>();
  EXPECT_TRUE(audio.silent());
  audio.AddClip(Clip("song", 2.0));
  // Without a device a one-shot is dropped and gets 0, whereas the music, mute and pause set below
  // are remembered for a later device.
  EXPECT_EQ(audio.Play("song"), 0);
  audio.PlayMusic("song");
  audio.SetMuted(true);
  audio.SetPaused(AudioPause::Application, true);
  world.RunFrames(3);

  auto owned = std::make_unique<test::RecordingAudioDevice>();
  test::RecordingAudioDevice* device = owned.get();
  audio.SetDevice(std::move(owned));
  EXPECT_EQ(device->bufferCount(), 1u);
  EXPECT_TRUE(device->paused());
  // Two requests named this clip, but only the music is started on the new device; the earlier
  // one-shot is not made up for.
  ASSERT_EQ(device->StartedClips(), (std::vector<std::string>{"song"}));
  EXPECT_FLOAT_EQ(device->starts[0].start.gain, 0.0f) << "still muted";
}

TEST_F(AudioSystemTest, AnUnknownSoundIsReportedOnceAndPlaysNothing) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(audio.Play("nothing"), 0);
  EXPECT_EQ(audio.Play("nothing"), 0);
  EXPECT_TRUE(log.Contains("audio: no sound named 'nothing'"));
  // The first and last places of the name are the same, so it occurs once in the log: the second
  // Play added no message.
  EXPECT_EQ(log.text().find("nothing"), log.text().rfind("nothing"));
  EXPECT_TRUE(device->starts.empty());
}

TEST_F(AudioSystemTest, ReplacingAClipStopsWhatPlaysIt) {
  engine::SoundId coin = audio.Play("coin");
  // Adding a clip under a name already in use replaces it. The voice playing the old samples is
  // stopped rather than moved to the new ones, and a new Play is needed to hear them.
  audio.AddClip(Clip("coin", 0.5));
  EXPECT_FALSE(audio.IsPlaying(coin));
  EXPECT_NEAR(audio.FindClip("coin")->seconds(), 0.5, 1e-9);
  EXPECT_NE(audio.Play("coin"), 0);
}

}  // namespace
