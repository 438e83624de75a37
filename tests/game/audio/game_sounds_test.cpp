// The game's sound catalogue on a recording device: every sound the game
// names is made, a scripted sale plays its sounds in order with each coin of
// the stream a little higher, the hum and the cutting follow their
// parameters, and the game scene starts its music heard from the camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/audio/GameAudio.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "support/RecordingAudioDevice.h"

namespace {

// Puts a recording device behind the world's audio system, so tests can read back which clips were
// started and how each voice sounds now.
class GameSoundsTest : public testing::Test {
 protected:
  GameSoundsTest() {
    auto owned = std::make_unique<test::RecordingAudioDevice>();
    // The audio system takes ownership on the next line; this raw pointer is only for looking, and
    // is good for as long as the system keeps the device.
    device = owned.get();
    world.system<engine::AudioSystem>().SetDevice(std::move(owned));
  }
  // Loads the catalogue on first use. The device must already be set by then, as the constructor
  // ensures: a load without one makes no clips, as the silent test at the end shows.
  engine::SoundBank& Bank() {
    engine::SoundBank& bank = world.system<engine::SoundBank>();
    if (!bank.loaded()) bank.Load(game::GameAudio::kCatalogue);
    return bank;
  }

  engine::World world;
  test::RecordingAudioDevice* device = nullptr;
};

TEST_F(GameSoundsTest, EverySoundTheGameNamesIsMadeAndLoopsAreLoops) {
  engine::SoundBank& bank = Bank();
  auto& audio = world.system<engine::AudioSystem>();
  for (const char* name : game::sounds::kAll) {
    // Both lookups are asserted, not just expected, because the lines after them dereference the
    // results.
    ASSERT_NE(bank.Find(name), nullptr) << name;
    const engine::AudioClip* clip = audio.FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->seconds(), 0.03) << name;
  }
  for (const char* loop : {game::sounds::kEngineHum, game::sounds::kCutting, game::sounds::kMusic})
    EXPECT_TRUE(bank.Find(loop)->loop) << loop;
  EXPECT_EQ(bank.musicName(), game::sounds::kMusic);
  EXPECT_EQ(bank.Find(game::sounds::kMusic)->group, engine::AudioGroup::Music);
  EXPECT_EQ(bank.Find(game::sounds::kCoin)->group, engine::AudioGroup::Effects);
}

TEST_F(GameSoundsTest, AScriptedSalePlaysItsSoundsInOrderWithTheCoinsRising) {
  engine::SoundBank& bank = Bank();
  using namespace game::sounds;
  bank.Play(kButtonTap);
  bank.Play(kSale, engine::CuePlay::At(engine::Vec3(0, 0, 12)));
  // The step is the coin's place in the stream, 0 to 4, and is what raises its pitch.
  for (int coin = 0; coin < 5; ++coin) bank.Play(kCoin, engine::CuePlay::Step(coin));
  bank.Play(kUpgradeBought);
  bank.Play(kStar);
  bank.Play(kLevelComplete);
  EXPECT_EQ(device->StartedClips(),
            (std::vector<std::string>{kButtonTap, kSale, kCoin, kCoin, kCoin, kCoin, kCoin,
                                      kUpgradeBought, kStar, kLevelComplete}));
  // Starting from zero, the first coin only needs a positive pitch; each later one must be
  // strictly higher than the one before.
  float last = 0.0f;
  for (const auto& s : device->starts) {
    if (s.clip != kCoin) continue;
    EXPECT_GT(s.start.pitch, last) << "each coin of a stream is higher";
    last = s.start.pitch;
  }
  // Starts are kept in playing order, so index 1 is the sale, played with a position, and index 0
  // the button tap, played without one.
  EXPECT_TRUE(device->starts[1].start.spatial) << "the sale sounds at the selling point";
  EXPECT_EQ(device->starts[1].start.position, engine::Vec3(0, 0, 12));
  EXPECT_FALSE(device->starts[0].start.spatial);
  // A long stream stops rising at the cue's top step.
  const engine::SoundCue* coin = bank.Find(kCoin);
  // The first argument is the same on both sides, so only the step differs: 500 must give the same
  // pitch as maxSteps.
  EXPECT_FLOAT_EQ(coin->PitchAt(0.0f, 500), coin->PitchAt(0.0f, coin->maxSteps));
}

TEST_F(GameSoundsTest, TheHumAndTheCuttingFollowTheirParameters) {
  engine::SoundBank& bank = Bank();
  engine::SoundId hum = bank.Play(game::sounds::kEngineHum);
  const auto* voice = device->Playing(game::sounds::kEngineHum);
  ASSERT_NE(voice, nullptr);
  // Copied before the parameter changes, because the voice pointer shows the live values: after
  // SetParameter the old pitch and gain can no longer be read from it.
  float idlePitch = voice->pitch, idleGain = voice->gain;
  bank.SetParameter(hum, game::sounds::kEngineHum, 1.0f);
  EXPECT_GT(voice->pitch, idlePitch * 1.5f);
  EXPECT_GT(voice->gain, idleGain * 1.5f);
  engine::SoundId cut = bank.Play(game::sounds::kCutting, engine::CuePlay::Parameter(0.0f));
  float quiet = device->Playing(game::sounds::kCutting)->gain;
  bank.SetParameter(cut, game::sounds::kCutting, 0.8f);
  EXPECT_GT(device->Playing(game::sounds::kCutting)->gain, quiet * 2.0f);
}

TEST_F(GameSoundsTest, TheGameSceneMakesItsSoundsAndPlaysTheMusicHeardFromTheCamera) {
  // The A/B run state outlives a world, so it is cleared before the scene loads and again at the
  // end, to keep tests from affecting each other.
  game::AbTestingManager::ResetRunState();
  world.SetStore(std::make_unique<engine::MemoryStore>());
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(5);
  EXPECT_NE(device->Playing(game::sounds::kMusic), nullptr);
  // The very first sound started must be a loop, so no one-shot effect came before the music.
  EXPECT_TRUE(device->starts.front().start.loop);
  engine::GameObject* camera = world.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(device->listener.position, camera->transform().position());
  game::AbTestingManager::ResetRunState();
}

// No device is set here, unlike in the fixture. The catalogue still counts as loaded, but no clips
// are made and Play returns 0 instead of a sound id.
TEST(GameSoundsSilentTest, ASilentGameReadsTheCatalogueButMakesNoSound) {
  engine::World world;
  engine::SoundBank& bank = world.system<engine::SoundBank>();
  bank.Load(game::GameAudio::kCatalogue);
  EXPECT_TRUE(bank.loaded());
  EXPECT_EQ(world.system<engine::AudioSystem>().clipCount(), 0u);
  EXPECT_EQ(bank.Play(game::sounds::kCoin), 0);
}

}  // namespace
