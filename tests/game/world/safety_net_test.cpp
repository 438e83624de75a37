// The safety net in the real game scene: with a gap in the field's walls the
// harvester driven through it falls, and is put back on the platform at rest,
// with the game's zone and camera on the platform, and drives on from there.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/SafetyNet.h"
#include "support/LevelStarts.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

TEST(SafetyNetTest, AHarvesterThatFallsOffTheFieldIsBackOnThePlatformAndDrivesOn) {
  engine::ScopedLogCapture log;
  test::GameAtLevelStart game(2);
  engine::World& world = game.world;
  game::GameHarvestView view(world);
  for (int i = 0; i < 600 && !view.CanSteer(); ++i) world.Step(kFrame);
  ASSERT_TRUE(view.CanSteer());
  game::GameManager* gm = game::GameManager::Instance;
  engine::GameObject* harvester = gm->GetPlayerController();
  engine::Transform* walls =
      gm->GetLevelController()->GetCurrentLevelObject()->transform().Find("Boundaries");
  ASSERT_NE(walls, nullptr);
  world.Destroy(&walls->gameObject());
  engine::AutoplayDriver fingers(world, gm->GetJoystick()->handleAs<engine::VirtualJoystick>());

  // Into the field, then out over its east edge, holding on all the while.
  auto drive = [&](Vec2 stick, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      fingers.Apply({stick, {}});
      world.Step(kFrame);
    }
  };
  drive({0.0f, 1.0f}, 4.0f);
  ASSERT_FALSE(gm->HarvesterOnPlatform());
  const auto* net = harvester->GetComponent<game::SafetyNet>();
  ASSERT_NE(net, nullptr);
  float fellAt = -1.0f;
  for (int i = 0; i < static_cast<int>(8.0f / kFrame) && net->returns() == 0; ++i) {
    fingers.Apply({Vec2(1.0f, 0.0f), {}});
    world.Step(kFrame);
    if (fellAt < 0.0f &&
        harvester->transform().position().y < game::GameManager::kHarvesterY - 0.5f)
      fellAt = view.Time();
  }
  ASSERT_EQ(net->returns(), 1);
  ASSERT_GT(fellAt, 0.0f);
  // Caught within a second of leaving the ground.
  EXPECT_LT(view.Time() - fellAt, 1.0f);
  Vec3 at = harvester->transform().position();
  EXPECT_NEAR(at.x, game::GameManager::kPlatformStart.x, 0.01f);
  EXPECT_NEAR(at.z, game::GameManager::kPlatformStart.z, 0.01f);
  EXPECT_TRUE(gm->HarvesterOnPlatform());
  EXPECT_TRUE(log.Contains("SafetyNet: 'Harvester' fell off")) << log.text();

  // Still holding the stick east: it rests on the deck and drives on.
  drive({1.0f, 0.0f}, 1.0f);
  at = harvester->transform().position();
  EXPECT_NEAR(at.y, game::GameManager::kHarvesterY, 0.05f);
  EXPECT_GT(at.x, game::GameManager::kPlatformStart.x + 2.0f);
  EXPECT_TRUE(view.Platform()->Contains(Vec2(at.x, at.z)));
  EXPECT_EQ(net->returns(), 1);
  ASSERT_NE(game::FollowCamera::instance, nullptr);
  EXPECT_EQ(game::FollowCamera::instance->zoomState, game::FollowCamera::ZoomState::ZoomedOut);
}

}  // namespace
