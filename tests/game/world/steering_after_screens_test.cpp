// The stick in the game scene after a screen was closed with a tap: the
// upgrade screen's close button and the bonus intro's go button, tapped the
// way the bot's fingers tap, and the stick held in the next frame, must
// drive the harvester at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/ProgressionLevels.h"
#include "game/harvester/GrassCutter.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"
#include "game/world/GameWorld.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The game scene with a bonus level second in every progression list.
constexpr int kBonusSecondScene = 42;
const game::ProgressionLevels kBonusSecond{{"1", "Bonus1", "1", "1"}};

struct ScreenCase {
  const char* name;
  int level;
  bool upgradeStation;  // the screen opens at the station; else at load
  const char* button;
  engine::Vec2 stick;  // a full push away from any wall
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class SteeringAfterScreensTest : public testing::TestWithParam<ScreenCase> {
 protected:
  SteeringAfterScreensTest() : world(1) {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
    world.scenes().Register(kBonusSecondScene, "Game", {[](engine::World& w) {
                              game::GameManager* gm = game::BuildGameWorld(w, {});
                              auto& lists = gm->GetLevelController()->progressions;
                              lists.assign(lists.size(), kBonusSecond);
                            }});
  }
  ~SteeringAfterScreensTest() override { game::AbTestingManager::ResetRunState(); }

  void Load(int level) {
    game::Saved<int>(world.store(), game::keys::kLevel).Set(level);
    game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(1);
    world.scenes().LoadScene(kBonusSecondScene);
    Seconds(3.0f);
    gm = game::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    harvester = gm->GetPlayerController();
    driver = std::make_unique<engine::AutoplayDriver>(
        world, gm->GetJoystick()->handleAs<engine::VirtualJoystick>());
  }
  void Seconds(float s, engine::AutoplayAction action = {}) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) {
      world.Step(kFrame);
      if (driver) driver->Apply(action);
    }
  }
  static engine::AutoplayAction Drive(engine::Vec2 stick) { return {stick, {}}; }

  engine::World world;
  game::GameHarvestView view{world};
  game::GameManager* gm = nullptr;
  engine::GameObject* harvester = nullptr;
  std::unique_ptr<engine::AutoplayDriver> driver;
};

TEST_P(SteeringAfterScreensTest, TheStickDrivesRightAfterTheScreenIsTapped) {
  const ScreenCase& c = GetParam();
  Load(c.level);
  if (c.upgradeStation) {
    // Into the upgrade station: the camera flies there and the screen opens.
    harvester->GetComponentInChildren<game::GrassCutter>()->UpgradeStationFunctionality();
    Seconds(2.0f);
    ASSERT_TRUE(gm->showingUpgradeScreen);
  }
  std::optional<engine::Vec2> button = view.ButtonPoint(c.button);
  ASSERT_TRUE(button.has_value()) << c.button;
  driver->Apply({std::nullopt, {*button}});
  world.Step(kFrame);
  driver->Apply(Drive(c.stick));
  engine::Vec3 from = harvester->transform().position();
  Seconds(1.5f, Drive(c.stick));
  EXPECT_FALSE(gm->showingUpgradeScreen);
  ASSERT_TRUE(gm->GetJoystick()->isHeld());
  EXPECT_GT(glm::length(gm->GetJoystick()->rawInput()), 0.9f);
  engine::Vec3 to = harvester->transform().position();
  // 1.5 s at the top speed would be 9 units or more; a stall stays at 0.
  EXPECT_GT(glm::distance(engine::Vec2(from.x, from.z), engine::Vec2(to.x, to.z)), 4.0f)
      << "stood still with the stick held";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SteeringAfterScreensTest,
    testing::Values(ScreenCase{"upgrade_screen",
                               2,
                               true,
                               "HarvestUpgradePanelUI/Panel/Window/CloseButton",
                               {-1.0f, 0.0f}},
                    ScreenCase{"bonus_intro", 1, false, "GoButton", {0.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
