// The real OpenAL path, heard through OpenAL Soft's loopback device: the
// AudioSystem's sounds come out of the mix, the volume groups and mute scale
// it, a pause makes it silent and a resume brings it back, and a world sound
// to the listener's right is louder on the right.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/scene/World.h"

namespace {

constexpr int kRate = 22050;

struct Levels {
  double left = 0.0, right = 0.0;
  double both() const { return (left + right) / 2.0; }
};

Levels Rms(const std::vector<float>& stereo) {
  Levels l;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    l.left += stereo[i] * stereo[i];
    l.right += stereo[i + 1] * stereo[i + 1];
  }
  double frames = static_cast<double>(stereo.size() / 2);
  l.left = std::sqrt(l.left / frames);
  l.right = std::sqrt(l.right / frames);
  return l;
}

class OpenAlLoopbackTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto owned = engine::OpenAlDevice::OpenLoopback(kRate, error);
    ASSERT_NE(owned, nullptr) << error;
    device = owned.get();
    audio = &world.system<engine::AudioSystem>();
    audio->SetDevice(std::move(owned));
    std::vector<int16_t> tone(kRate);
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] = static_cast<int16_t>(
          12000.0 * std::sin(6.283185307 * 440.0 * static_cast<double>(i) / kRate));
    audio->AddClip(engine::AudioClip("tone", kRate, tone));
  }
  Levels Listen(int frames = 2048) { return Rms(device->Render(frames)); }

  engine::World world;
  engine::AudioSystem* audio = nullptr;
  engine::OpenAlDevice* device = nullptr;
};

TEST_F(OpenAlLoopbackTest, ThePlayedClipIsInTheMixAndAPauseSilencesItUntilTheResume) {
  EXPECT_EQ(Listen().both(), 0.0) << "nothing plays yet";
  engine::SoundOptions loop;
  loop.loop = true;
  audio->Play("tone", loop);
  double playing = Listen().both();
  EXPECT_GT(playing, 0.05);

  audio->SetPaused(engine::AudioPause::Application, true);
  EXPECT_EQ(Listen().both(), 0.0) << "a paused mix is silent";
  audio->Play("tone");  // started during the pause: it waits too
  EXPECT_EQ(Listen().both(), 0.0);
  audio->SetPaused(engine::AudioPause::Application, false);
  EXPECT_GT(Listen().both(), playing * 0.9) << "both play after the resume";
}

TEST_F(OpenAlLoopbackTest, GroupVolumesAndMuteScaleTheMix) {
  audio->PlayMusic("tone");
  double full = Listen().both();
  ASSERT_GT(full, 0.05);
  audio->SetGroupVolume(engine::AudioGroup::Music, 0.5f);
  Listen();  // OpenAL Soft ramps gain changes over a few frames
  EXPECT_NEAR(Listen().both() / full, 0.5, 0.02);
  audio->SetGroupVolume(engine::AudioGroup::Effects, 0.0f);
  Listen();
  EXPECT_NEAR(Listen().both() / full, 0.5, 0.02) << "the effects group leaves the music alone";
  audio->SetMuted(true);
  Listen();
  EXPECT_EQ(Listen().both(), 0.0);
  audio->SetMuted(false);
  Listen();
  EXPECT_NEAR(Listen().both() / full, 0.5, 0.02);
}

TEST_F(OpenAlLoopbackTest, AWorldSoundToTheListenersRightIsLouderOnTheRight) {
  engine::GameObject* listener = world.CreateObject("Listener");
  audio->SetListener(listener);  // at the origin, facing +Z: +X is to the right
  engine::SoundOptions right;
  right.loop = true;
  right.position = engine::Vec3(5, 0, 0);
  engine::SoundId id = audio->Play("tone", right);
  Listen();
  Levels heard = Listen();
  EXPECT_GT(heard.right, heard.left * 1.5);
  // Turned round, the same sound is on the left.
  listener->transform().SetEulerAngles(engine::Vec3(0, 180, 0));
  world.Step(1.0f / 60.0f);
  Listen();
  heard = Listen();
  EXPECT_GT(heard.left, heard.right * 1.5);
  // Far away, it fades.
  audio->SetPosition(id, engine::Vec3(60, 0, 0));
  Listen();
  EXPECT_LT(Listen().both(), heard.both() * 0.4);
}

}  // namespace
