// The upgrade parts on the harvester's model in the game scene: each line
// changes the model (spin, head size, blades, rings and the cutter's
// collider, storage, wheels, the tier look), a restart shows the same, and
// the full-length power-up holds the widest cutter until it ends.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/JoystickMovement.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/AbTestingManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/visual/Rotator.h"
#include "game/visual/WheelRotator.h"
#include "game/world/GameScenes.h"

namespace {

using game::UpgradeManager;
using Type = game::GameEnums::UpgradeType;

// Loads the real game scene on an in-memory store and reads the upgrade state off the harvester's
// model. Load starts the game, or starts it again on the same store, and refreshes the manager and
// harvester pointers that Part, Buy and the reading helpers depend on. Tests therefore write saved
// levels first, call Load next, and then buy or raise tiers and let frames run before looking at
// the model.
class HarvesterPartsTest : public testing::Test {
 protected:
  HarvesterPartsTest() {
    game::AbTestingManager::ResetRunState();
    auto memory = std::make_unique<engine::MemoryStore>();
    // The raw pointer is taken before the store moves into the world, which owns it from then on.
    // It stays usable for as long as the world keeps this store.
    store = memory.get();
    world.SetStore(std::move(memory));
    game::RegisterGameScenes(world);
  }
  ~HarvesterPartsTest() override { game::AbTestingManager::ResetRunState(); }

  // A load replaces the scene's objects, so both pointers are fetched again afterwards. Pointers
  // to parts kept from before a load must not be used. The ten frames let the new scene start up.
  void Load() {
    world.scenes().LoadScene(game::kGameScene);
    world.RunFrames(10, 1.0f / 60.0f);
    um = UpgradeManager::instance;
    harvester = game::GameManager::Instance->harvester.get();
  }
  // Gives null for a path that does not exist. The helpers below use the result directly, so their
  // paths have to match the model's hierarchy.
  engine::GameObject* Part(const std::string& path) {
    engine::Transform* t = harvester->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Takes entry 0 of the list, so it suits a line's first purchase. No payment callback is passed,
  // and the 60 frames give the part's animation a full second to finish.
  void Buy(Type type) {
    um->ApplyLevel(type, (*game::EconomyManager::instance->GetUpgradeCostData(type))[0]);
    world.RunFrames(60, 1.0f / 60.0f);
  }
  // The model carries 13 rings, numbered 0 to 12, and an upgrade switches more of them on. A
  // missing ring would be a null dereference here, not a smaller count.
  int ShownRings() {
    int n = 0;
    for (int i = 0; i < 13; ++i)
      n += Part("CutterHead/WheelWidth/Reel/Rings/Ring_" + std::to_string(i))->activeSelf();
    return n;
  }
  float CutterWidth() { return Part("Cutter")->GetComponent<engine::BoxCollider>()->size().x; }
  float ReelSpeed() {
    return Part("CutterHead/WheelWidth/Reel")->GetComponent<game::WheelRotator>()->speed;
  }

  // Declared ahead of the world, so it is destroyed after it and also captures what is logged
  // during the world's teardown.
  engine::ScopedLogCapture log;
  engine::World world;
  engine::MemoryStore* store = nullptr;
  UpgradeManager* um = nullptr;
  engine::GameObject* harvester = nullptr;
};

TEST_F(HarvesterPartsTest, EachLineChangesTheModelAndARestartShowsTheSame) {
  Load();
  float width = CutterWidth();
  // Level 0 already shows three rings, so the ring count is the level plus 3 throughout these
  // tests.
  EXPECT_EQ(ShownRings(), 3);
  EXPECT_FLOAT_EQ(ReelSpeed(), 150.0f);
  EXPECT_FLOAT_EQ(Part("CutterHead")->transform().localScale().y, 0.8f);
  for (Type t : {Type::NumberOfRings, Type::RotationSpeed, Type::WheelSize, Type::NumberOfBlades,
                 Type::TruckSpeed})
    Buy(t);
  EXPECT_EQ(ShownRings(), 4);
  EXPECT_GT(CutterWidth(), width) << "the cutter's collider widens with its rings";
  EXPECT_FLOAT_EQ(ReelSpeed(), 600.0f) << "150 + half of the 900 increase";
  EXPECT_FLOAT_EQ(Part("CutterHead")->transform().localScale().y, 1.0f);
  // Blade and wheel models are swapped, not added: the new level's object is on and the previous
  // one is off.
  EXPECT_TRUE(Part("CutterHead/WheelWidth/Reel/Blades/BladeLevel_1")->activeSelf());
  EXPECT_FALSE(Part("CutterHead/WheelWidth/Reel/Blades/BladeLevel_0")->activeSelf());
  EXPECT_TRUE(Part("Wheels/WheelLevel_1")->activeSelf());
  EXPECT_FALSE(Part("Wheels/WheelLevel_0")->activeSelf());

  float widened = CutterWidth();
  world.scenes().LoadScene(game::kGameScene);  // the game started again
  world.RunFrames(10, 1.0f / 60.0f);
  um = UpgradeManager::instance;
  harvester = game::GameManager::Instance->harvester.get();
  EXPECT_EQ(ShownRings(), 4);
  // The width comes from the saved level at load time, with no purchase to animate it, and still
  // has to match the animated result.
  EXPECT_FLOAT_EQ(CutterWidth(), widened);
  EXPECT_FLOAT_EQ(ReelSpeed(), 600.0f);
  EXPECT_TRUE(Part("Wheels/WheelLevel_1")->activeSelf());
}

// What the cutter shows: rings, the trigger's width, the head's size and the
// ring group's stretch.
struct CutterLayout {
  int rings;
  // head is the cutter head's vertical scale, stretch the ring group's horizontal scale. The two
  // lines change different axes of nested objects.
  float width, head, stretch;
};

// The rings' line and the head's size line animate the same head; each must
// leave the other's animation alone, or the model and the trigger keep a
// layout the player no longer has. A restart on the same store shows what
// the player has.
TEST_F(HarvesterPartsTest, TheCutterShowsTheLevelsAfterATierOrTwoQuickPurchases) {
  enum class Step { RaiseTier, RingsThenSize, SizeThenRings };
  struct Case {
    const char* name;
    // The tier case starts with all four cutter lines at 10, the cap. The purchase cases start at
    // 3, which leaves room for one more level in each line.
    int levels;
    Step step;
  } cases[] = {{"tier", 10, Step::RaiseTier},
               {"rings_then_size", 3, Step::RingsThenSize},
               {"size_then_rings", 3, Step::SizeThenRings}};
  auto layout = [this] {
    return CutterLayout{ShownRings(), CutterWidth(), Part("CutterHead")->transform().localScale().y,
                        Part("CutterHead/WheelWidth")->transform().localScale().x};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store, so each writes its own levels before loading and does not inherit
    // those of the case before.
    for (Type t : {Type::RotationSpeed, Type::WheelSize, Type::NumberOfBlades, Type::NumberOfRings})
      store->SetInt(std::string(UpgradeManager::LevelKey(t)), c.levels);
    Load();
    auto buy = [this](Type t) {
      // The current level is the index of the next purchase, read anew on each call because the
      // first purchase may have been in the same line.
      int level = um->CurrentLevel(t);
      um->ApplyLevel(
          t, (*game::EconomyManager::instance->GetUpgradeCostData(t))[static_cast<size_t>(level)]);
    };
    if (c.step == Step::RaiseTier) {
      engine::Random random(4);
      um->RaiseTier(random);
    } else {
      bool ringsFirst = c.step == Step::RingsThenSize;
      buy(ringsFirst ? Type::NumberOfRings : Type::WheelSize);
      world.RunFrames(6, 1.0f / 60.0f);  // 0.1 s: within the first animation
      buy(ringsFirst ? Type::WheelSize : Type::NumberOfRings);
    }
    // One and a half seconds let both overlapping animations finish, so the comparison sees their
    // final layout.
    world.RunFrames(90, 1.0f / 60.0f);
    CutterLayout played = layout();
    // Read from the manager before the restart. For the purchase cases it is 3 saved levels, 1
    // bought and the 3 starting rings, so 7.
    int rings = um->CurrentLevel(Type::NumberOfRings) + 3;
    Load();  // the game started again
    CutterLayout restarted = layout();
    EXPECT_EQ(played.rings, rings);
    EXPECT_EQ(played.rings, restarted.rings);
    EXPECT_FLOAT_EQ(played.width, restarted.width);
    EXPECT_FLOAT_EQ(played.head, restarted.head);
    EXPECT_FLOAT_EQ(played.stretch, restarted.stretch);
  }
}

TEST_F(HarvesterPartsTest, SpinsByLevelAsASavedGameShowsThem) {
  // The shipped spin totals: 900 in all, half of it at level 1.
  const std::pair<int, float> cases[] = {{0, 150.0f}, {1, 600.0f}, {2, 650.0f}, {10, 1050.0f}};
  for (auto [level, spin] : cases) {
    store->SetInt(std::string(UpgradeManager::LevelKey(Type::RotationSpeed)), level);
    Load();
    EXPECT_FLOAT_EQ(ReelSpeed(), spin) << level;
  }
}

TEST_F(HarvesterPartsTest, RingsBoughtDuringTheFullLengthPowerUpShowWhenItEnds) {
  Load();
  auto* powerUps = game::PowerUpManager::_instance;
  powerUps->OnPowerUpStarted(game::GameEnums::PowerUpType::FullLengthHarvester);
  world.RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(ShownRings(), 13);
  float widest = CutterWidth();
  EXPECT_FLOAT_EQ(Part("CutterHead")->transform().localScale().y, 2.0f);
  // The purchase counts at once, but the model must keep the widest layout while the power-up
  // runs. When it ends, the rings are taken from the new level: 3 + 1 = 4, not the 3 shown before
  // it began.
  Buy(Type::NumberOfRings);
  EXPECT_EQ(ShownRings(), 13);
  EXPECT_FLOAT_EQ(CutterWidth(), widest);
  powerUps->EndPowerUp(game::GameEnums::PowerUpType::FullLengthHarvester);
  world.RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(ShownRings(), 4);
  EXPECT_LT(CutterWidth(), widest);
}

TEST_F(HarvesterPartsTest, TyresTurnOnlyWhileDrivenAndTheTierCyclesTheCutterLook) {
  Load();
  engine::GameObject* tyre = Part("Wheels/WheelLevel_0/FrontLeftWheel");
  auto* rotator = tyre->GetComponent<game::Rotator>();
  ASSERT_NE(rotator, nullptr);
  auto* steering = harvester->GetComponent<game::JoystickMovement>();
  // Drags come from the steering's events; its own step (no finger here) is off.
  steering->SetEnabled(false);
  engine::Quat still = tyre->transform().localRotation();
  world.RunFrames(10, 1.0f / 60.0f);
  EXPECT_EQ(tyre->transform().localRotation(), still);
  steering->OnDragStart.Raise();
  world.RunFrames(10, 1.0f / 60.0f);
  EXPECT_NE(tyre->transform().localRotation(), still);
  steering->OnDragEnd.Raise();
  engine::Quat stopped = tyre->transform().localRotation();
  world.RunFrames(10, 1.0f / 60.0f);
  EXPECT_EQ(tyre->transform().localRotation(), stopped);
  // The component is still enabled although the tyre stands still, so stopping has to work through
  // the rotator's own state.
  EXPECT_TRUE(rotator->isActiveAndEnabled());

  auto look = [&](int i) {
    return Part("CutterHead/WheelWidth/Reel/CutterLook_" + std::to_string(i))->activeSelf();
  };
  EXPECT_TRUE(look(0));
  engine::Random random(2);
  for (int tier = 1; tier <= 3; ++tier) {
    um->RaiseTier(random);
    world.RunFrames(2, 1.0f / 60.0f);
    // Three looks repeat: tiers 1, 2 and 3 show looks 1, 2 and 0. Adding 2 before the remainder
    // gives the previous look without going negative, so at tier 3 look 2 must be off.
    EXPECT_TRUE(look(tier % 3)) << tier;
    EXPECT_FALSE(look((tier + 2) % 3)) << tier;
  }
}

}  // namespace
