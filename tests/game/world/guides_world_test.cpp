// The guides and device services in the built game scene: the next-level
// marker after the third star, the tutorial arrow on a new game's first full
// cart, and the managers handed to the cart, coins and upgrade screen.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/rating/RatingManagementSystem.h"
#include "game/services/AbTestingManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/visual/TweenScale.h"
#include "game/world/GameScenes.h"

namespace {

class GuidesWorldTest : public testing::Test {
 protected:
  GuidesWorldTest() {
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    store = memory.get();
    world.SetStore(std::move(memory));
    game::RegisterGameScenes(world);
  }
  ~GuidesWorldTest() override { game::AbTestingManager::ResetRunState(); }

  void Load(int level) {
    store->SetInt("Level", level);
    world.scenes().LoadScene(game::kGameScene);
    world.RunFrames(10, 1.0f / 60.0f);
    hub = game::UIManager::instance;
  }
  // Ten seconds of the bar being fed to the full, as harvesting would.
  void Fill(engine::Event<float> game::UIManager::*bar) {
    for (int i = 0; i < 600; ++i) {
      (hub->*bar).Raise(1.0f);
      world.Step(1.0f / 60.0f);
    }
  }
  bool Shown(const char* name) {
    engine::GameObject* go = world.Find(name);
    return go && go->activeInHierarchy();
  }

  engine::ScopedLogCapture log;
  engine::World world;
  engine::MemoryStore* store = nullptr;
  game::UIManager* hub = nullptr;
};

TEST_F(GuidesWorldTest, TheThirdStarBringsUpTheNextLevelMarker) {
  Load(1);
  EXPECT_FALSE(Shown("NextLevelMarker"));
  Fill(&game::UIManager::increaseMasteryThreshold);
  EXPECT_TRUE(Shown("NextLevelMarker"));
  EXPECT_FALSE(Shown("PlatformArrows"));
  EXPECT_FALSE(log.Contains("does nothing")) << log.text();
}

TEST_F(GuidesWorldTest, ANewGamesFirstFullCartShowsTheTutorialArrowTowardTheSellingPoint) {
  Load(0);
  engine::GameObject& arrow = game::GameManager::Instance->FTUEArrow->gameObject();
  EXPECT_FALSE(arrow.activeInHierarchy());
  Fill(&game::UIManager::increaseCapacityThreshold);
  EXPECT_TRUE(arrow.activeInHierarchy());
  EXPECT_EQ(game::FTUEManager::instance->state, game::FTUEManager::kGoToSellingPoint);
  // From the harvester in the field back and to the left, to the selling
  // point on the platform (0 points straight back, -90 straight left).
  float turn = engine::DeltaAngle(0.0f, engine::QuatToEuler(arrow.transform().localRotation()).z);
  EXPECT_GT(turn, -90.0f);
  EXPECT_LT(turn, -5.0f);
}

}  // namespace
