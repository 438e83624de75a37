// The hidden painting of a shipped bonus level, in the real game scene: the
// harvester driving over each of its reveal points pays the reveal's coins.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

TEST(PaintingScene, DrivingOverEveryRevealPointOfTheFirstBonusFieldPaysItsCoins) {
  game::AbTestingManager::ResetRunState();
  engine::ScopedLogCapture log;
  engine::World world;
  world.SetStore(std::make_unique<engine::MemoryStore>());
  // The sixth entry of the default progression is the first bonus field.
  game::Saved<int>(world.store(), game::keys::kLevel).Set(5);
  game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(5);
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  world.RunFrames(240, 1.0f / 60.0f);  // the field slides in beside the platform
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->IsBonusLevel());
  auto* painting = gm->GetLevelController()
                       ->GetCurrentLevelObject()
                       ->GetComponentInChildren<game::PaintingHotspots>();
  ASSERT_NE(painting, nullptr);
  engine::GameObject* harvester = gm->GetPlayerController();
  int before = game::EconomyManager::instance->Coins();

  for (auto* point : painting->gameObject().GetComponentsInChildren<game::RevealPaitingObject>()) {
    engine::Vec3 at = point->transform().position();
    harvester->transform().SetPosition(engine::Vec3(at.x, game::GameManager::kHarvesterY, at.z));
    world.RunFrames(6, 1.0f / 60.0f);
    EXPECT_FALSE(point->gameObject().activeSelf())
        << point->gameObject().name() << " was not reached";
  }
  world.RunFrames(6 * 60, 1.0f / 60.0f);
  EXPECT_TRUE(painting->RewardPaid());
  EXPECT_EQ(game::EconomyManager::instance->Coins(), before + game::PaintingHotspots::kRewardCoins);
  game::AbTestingManager::ResetRunState();
}

}  // namespace
