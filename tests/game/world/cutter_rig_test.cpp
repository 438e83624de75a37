// The game scene's cutting head: on the front of the harvester, every crop
// patch of the level collides with it, and driving into the field with the
// stick cuts crops and fills the mastery bar; driving back onto the platform
// crosses its entry.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/ParticleCropHarvester.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/model/CropPatchTags.h"
#include "game/model/GameLayers.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

constexpr float kFrame = 0.02f;

// Builds the real game scene with an in-memory store, so nothing saved by an earlier run takes
// part and the level is a new game's. The tests share a touch driver: Steer presses and drags, the
// test runs frames, Lift releases.
class CutterRigTest : public testing::Test {
 protected:
  CutterRigTest() {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
    world.scenes().LoadScene(game::kGameScene);
    // One step is not enough. The load lands at the end of the first frame and Start runs in the
    // second, so the manager and the cutter are looked up only after both.
    world.Step(kFrame);
    world.Step(kFrame);
    gm = game::GameManager::Instance;
    cutter = world.FindObjectOfType<game::GrassCutter>();
  }
  // Runs while the world member is still alive, since members are destroyed after this body.
  // Resetting here as well as in the constructor keeps run state from leaking into the next test.
  ~CutterRigTest() override { game::AbTestingManager::ResetRunState(); }

  // Finger down on the stick and pushed by `dy` canvas units (up is +).
  void Steer(float dy) {
    // Touches are in screen pixels while the numbers here are canvas units, hence the scale. At a
    // scale of 0.5 the press lands at (270, 350), and Steer(130) drags it up to y 415.
    auto& input = world.system<engine::Input>();
    float scale =
        gm->GetJoystick()->gameObject().GetComponentInParent<engine::Canvas>()->scaleFactor();
    press = engine::Vec2(540.0f * scale, 700.0f * scale);
    input.BeginTouch(0, press.x, press.y);
    // This frame lets the stick take the press as its starting point before the finger moves. The
    // move itself is not stepped, so it takes effect in the frames the caller runs next.
    world.Step(kFrame);
    input.MoveTouch(0, press.x, press.y + dy * scale);
  }
  // Ends the touch that Steer began, reusing its press point, so Steer has to come first. The
  // extra step lets the release be handled before the caller reads state or starts another touch.
  void Lift() {
    world.system<engine::Input>().EndTouch(0, press.x, press.y);
    world.Step(kFrame);
  }

  engine::World world;
  game::GameManager* gm = nullptr;
  game::GrassCutter* cutter = nullptr;
  engine::Vec2 press{0.0f};
};

TEST_F(CutterRigTest, TheHeadRidesInFrontOfTheHarvesterOnThePlayerLayer) {
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(cutter, nullptr);
  engine::GameObject& head = cutter->gameObject();
  EXPECT_EQ(head.transform().parent(), &gm->GetPlayerController()->transform());
  // Positive local z is ahead, the same direction the harvester drives when the stick is pushed
  // up.
  EXPECT_GT(head.transform().localPosition().z, 0.0f);
  EXPECT_EQ(head.layer(), game::kPlayerLayer);
  EXPECT_NE(cutter->playerController.get(), nullptr);
  EXPECT_NE(cutter->joystickMovement.get(), nullptr);
  EXPECT_NE(cutter->smokeParticles.get(), nullptr);
  ASSERT_NE(cutter->shopCube.get(), nullptr) << "a station opens at once near its marker";
  EXPECT_EQ(cutter->shopCube->name(), "UpgradeStation");
  auto* receiver = head.GetComponent<game::ParticleCropHarvester>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->harvesterCutter.get(), cutter);
  EXPECT_FALSE(receiver->visualSamples.empty());
}

TEST_F(CutterRigTest, EveryCropPatchOfTheLevelCollidesWithTheCutter) {
  engine::GameObject* level = gm->GetLevelController()->currentLevel.get();
  ASSERT_NE(level, nullptr);
  int patches = 0;
  for (auto* ps : level->GetComponentsInChildren<engine::ParticleSystem>()) {
    // Particle systems without a patch tag may also sit under the level, so they are skipped
    // rather than checked.
    if (!game::patch_tags::IsPatchTag(ps->gameObject().tag())) continue;
    ++patches;
    EXPECT_TRUE(ps->collision().enabled);
    EXPECT_TRUE(ps->collision().sendCollisionMessages);
    // The mask holds one bit per layer, so a non-zero result means the player layer, which the
    // cutting head is on, is among those hit.
    EXPECT_TRUE(ps->collision().collidesWith & engine::Layers::MaskOf(game::kPlayerLayer));
  }
  // Without this count the loop would pass on a level that has no patches at all.
  EXPECT_GT(patches, 0);
}

TEST_F(CutterRigTest, DrivingIntoTheFieldCutsAndDrivingBackReachesThePlatform) {
  std::vector<float> mastery;
  // Subscribed before driving starts, so that no raise is missed. The size is later compared with
  // the collision count, which demands exactly one mastery raise per patch hit counted.
  game::UIManager::instance->increaseMasteryThreshold.Subscribe(
      [&](float v) { mastery.push_back(v); });
  world.RunFrames(30, kFrame);
  Steer(130.0f);
  world.RunFrames(150, kFrame);  // three seconds up the field
  EXPECT_GT(gm->meshCollided, 20);
  EXPECT_EQ(static_cast<int>(mastery.size()), gm->meshCollided);
  EXPECT_GT(cutter->pickedGrassCount, 0);
  EXPECT_TRUE(cutter->isHarvesting);
  Lift();
  // Checked before turning back, so that the later true can only come from the return trip.
  EXPECT_FALSE(gm->harvesterOnPlatform);
  Steer(-130.0f);
  // Five seconds, against three on the way out: the harvester starts in the field, so it has to
  // pass its starting point to reach the platform.
  world.RunFrames(250, kFrame);  // back across the field entry to the platform
  Lift();
  EXPECT_TRUE(gm->harvesterOnPlatform);
  EXPECT_FALSE(cutter->isHarvesting);
}

}  // namespace
