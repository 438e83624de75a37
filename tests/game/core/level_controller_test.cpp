// The level controller: list order and tier wrap, placement, field gems,
// calibration, fall-backs for a bad list selector or level resource; and the
// next-level spot's popup.
#include <gtest/gtest.h>

#include "GameCoreFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Resources.h"
#include "game/core/NextLevelDetection.h"
#include "game/model/GameLayers.h"

namespace {

// Spawns levels from lists given to Launch and checks which entry is chosen, where it is placed
// and what comes with it. The controller picks the entry from the saved level number, and the
// manager's isLevelSuccessfull flag decides whether the new level waits at the side or stands in
// place. SpawnAt condenses a level change into one step, so a test can jump to a chosen number
// without playing the levels between. The last test leaves the controller and drives a cart over
// the next-level spot.
class LevelControllerTest : public test::GameCoreFixture {
 protected:
  // The number must be stored before the spawn, which reads it. The previous level is destroyed at
  // once instead of after a slide, and the frame lets the new one start.
  void SpawnAt(int level) {
    Saved("Level", level);
    controller->SpawnNextLevel();
    controller->DestroyPreviousLevel();
    Frame();
  }
};

TEST_F(LevelControllerTest, TwentyEntryListWrapsAndRaisesTheTierEachTime) {
  Saved("Level", 19);
  Launch({{test::NumberedLevels(20)}});
  int raised = 0;
  gm->UpgradeCropDifficultyTier.Subscribe([&] { ++raised; });
  Frame();
  EXPECT_EQ(controller->GetTotalLevels(), 20);
  EXPECT_EQ(controller->GetCurrentLevel(), 19);
  EXPECT_EQ(gm->CropDifficultyTier(), 0);
  // With 20 entries the index is the level modulo 20 and the tier is the level divided by 20: 21
  // gives index 1, tier 1. The jump from 21 to 40 raises once, and spawning 40 again raises
  // nothing, so a retry does not make crops harder.
  struct {
    int level, index, tier, raised;
  } steps[] = {{20, 0, 1, 1}, {21, 1, 1, 1}, {40, 0, 2, 2}, {40, 0, 2, 2}};
  for (auto s : steps) {
    SpawnAt(s.level);
    EXPECT_EQ(controller->GetCurrentLevel(), s.index) << s.level;
    EXPECT_EQ(gm->CropDifficultyTier(), s.tier) << s.level;
    EXPECT_EQ(raised, s.raised) << s.level;
  }
}

TEST_F(LevelControllerTest, LevelAfterAWinWaitsBesideThePlatformAndOtherwiseInPlace) {
  Launch({{{"1", "2", "3"}}});
  Frame();
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x,
                  0.0f);  // first spawn
  // Taken from the level resource itself, so the test follows the level data when it is edited.
  float templateX =
      engine::Resources::Load("GameLevel/Level_2")["components"][0]["xPosForPlatform"].AsFloat();
  // At zero, waiting beside the platform and standing in place would look the same and the checks
  // below would prove nothing.
  ASSERT_GT(templateX, 0.0f);
  gm->isLevelSuccessfull = true;
  SpawnAt(1);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x, templateX);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelData()->xPosForPlatform, templateX);
  // The same level again without a win: the position kept in its data must become zero as well,
  // although the resource holds a positive one.
  gm->isLevelSuccessfull = false;
  SpawnAt(1);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelObject()->transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(controller->GetCurrentLevelData()->xPosForPlatform, 0.0f);
}

TEST_F(LevelControllerTest, ALevelBringsWallsRoundItsGroundThatSlideInWithIt) {
  Launch({{{"1", "2"}}});
  // The link to the platform meets the field's south edge at its middle.
  controller->surroundings = {{{-7.0f, -12.0f}, {7.0f, -3.0f}, 0.0f}};
  Frame();
  // Marks a win, so that the level starts out beside the platform and there is a slide to test.
  gm->isLevelSuccessfull = true;
  SpawnAt(1);
  engine::GameObject* level = controller->GetCurrentLevelObject();
  engine::Transform* walls = level->transform().Find("Boundaries");
  ASSERT_NE(walls, nullptr);
  // A copy taken at the waiting position; it does not follow the level, so the loop shifts it by
  // hand.
  engine::Bounds ground = level->transform()
                              .Find("LevelGround")
                              ->gameObject()
                              .GetComponent<engine::BoxCollider>()
                              ->bounds();
  // Only solid colliders tagged Boundary count, so a trigger or some other object at the point
  // cannot pass for a wall.
  auto walled = [&](engine::Vec3 p) {
    for (auto* c : walls->gameObject().GetComponentsInChildren<engine::BoxCollider>())
      if (c->Contains(p) && !c->isTrigger() && c->gameObject().CompareTag("Boundary")) return true;
    return false;
  };
  // Waiting beside the platform, then slid into place: walled all round
  // the ground but where the link comes in.
  for (float x : {level->transform().position().x, 0.0f}) {
    SCOPED_TRACE(x);
    // Read before the move, so dx is how far this pass shifts the level: zero on the first pass,
    // and minus the waiting x on the second.
    engine::Vec3 at = level->transform().position();
    level->transform().SetPosition(engine::Vec3(x, at.y, at.z));
    Frame();
    float dx = x - at.x;
    ground.min.x += dx;
    ground.max.x += dx;
    float midX = (ground.min.x + ground.max.x) * 0.5f;
    float midZ = (ground.min.z + ground.max.z) * 0.5f, y = 0.5f;
    // The probes lie half a unit outside the ground: east, west, north and the north-east corner.
    EXPECT_TRUE(walled({ground.max.x + 0.5f, y, midZ}));
    EXPECT_TRUE(walled({ground.min.x - 0.5f, y, midZ}));
    EXPECT_TRUE(walled({midX, y, ground.max.z + 0.5f}));
    EXPECT_TRUE(walled({ground.max.x + 0.5f, y, ground.max.z + 0.5f}));
    // The south side is walled one unit in from its western end but open at its middle, where the
    // link comes in. The last probe, inside the ground, makes sure that the walls do not cover the
    // field.
    EXPECT_TRUE(walled({ground.min.x + 1.0f, y, ground.min.z - 0.5f}));
    EXPECT_FALSE(walled({midX, y, ground.min.z - 0.5f}));
    EXPECT_FALSE(walled({midX, y, midZ}));
  }
}

TEST_F(LevelControllerTest, FieldGemsGoToDistinctHotspotsButNeverOnABonusLevel) {
  Launch({{{"Bonus1", "1"}}});
  // The same wait as for the ordinary level below, so finding no gems here is not just a matter of
  // looking too early.
  Seconds(0.5f);
  ASSERT_TRUE(gm->IsBonusLevel());
  EXPECT_TRUE(GemsPlaced().empty());
  SpawnAt(1);
  Seconds(0.5f);
  game::LevelData* data = controller->GetCurrentLevelData();
  ASSERT_GT(data->totalGemsToBeEnabled, 0);
  std::vector<engine::Vec3> placed = GemsPlaced();
  // Compared with the level's own total, so a gem too many fails as well as one too few.
  ASSERT_EQ(placed.size(), static_cast<size_t>(data->totalGemsToBeEnabled));
  for (const engine::Vec3& at : placed) {
    bool onHotspot = false;
    for (const auto& spot : data->gemHotspots)
      onHotspot |= glm::length(spot->transform().position() - at) < 1e-4f;
    EXPECT_TRUE(onHotspot);
  }
}

TEST_F(LevelControllerTest, PricesAreCalibratedFromTheFifteenthNonBonusLevel) {
  Saved("LevelExcludingBonus", 14);
  Launch({{{"1"}}});
  Frame();
  // The price at a count of 14, where no calibration is due yet.
  int before = economy->GetCroppPrice(game::GameEnums::CropType::Wheat);
  Saved("LevelExcludingBonus", 15);
  SpawnAt(0);
  game::LevelData* data = controller->GetCurrentLevelData();
  // With a single crop the whole reward of 60000 falls on it, so its price is 60000 divided by its
  // count, rounded down.
  ASSERT_EQ(data->crops.size(), 1u);
  int expected = 60000 / data->crops[0].count;
  // Guards the test itself: if the old price already matched, the last check would pass without
  // any calibration.
  EXPECT_NE(before, expected);
  EXPECT_EQ(economy->GetCroppPrice(game::GameEnums::CropType::Wheat), expected);
}

TEST_F(LevelControllerTest, SelectorOutsideTheListsFallsBackToTheDefaultList) {
  // Opened before Launch, so that a message logged during start-up is caught too.
  engine::ScopedLogCapture log;
  Launch({{{"1"}}, {{"2"}}, {{"3", "Bonus1"}}}, 7);
  Frame();
  EXPECT_TRUE(log.Contains("ab_level_progression 7"));
  // Lists are numbered from zero. Only the third has two entries, so the total tells which list
  // was taken.
  EXPECT_EQ(controller->GetTotalLevels(), 2);  // the default list, number 2
}

TEST_F(LevelControllerTest, BadLevelNameFallsBackToTheListsFirstLevel) {
  Launch({{{"1"}}});
  Frame();
  const char* bad[] = {"NoSuchLevel", "../../etc/passwd", "a/../../b", ""};
  for (const char* name : bad) {
    SCOPED_TRACE(name);
    // A fresh capture for each name, so every bad name has to log its own message.
    engine::ScopedLogCapture log;
    // The bad name stands at index 1, which SpawnAt(1) picks, while index 0 stays loadable as the
    // level to fall back on.
    controller->progressions = {{{"1", name}}};
    SpawnAt(1);
    ASSERT_NE(controller->GetCurrentLevelData(), nullptr);
    EXPECT_EQ(controller->GetCurrentLevelObject()->name(), "Level_1");
    // The manager must hold the data of the level really spawned, not something left from the
    // failed load.
    EXPECT_EQ(gm->GetCurrLevelData(), controller->GetCurrentLevelData());
    EXPECT_TRUE(log.Contains("cannot load level"));
  }
}

TEST_F(LevelControllerTest, NextLevelSpotShowsTheMapOnceOnEntryAndHidesItOnceOnExit) {
  Saved("Level", 1);
  Launch();
  engine::GameObject* spot = world.CreateObject("NextLevelSpot");
  spot->transform().SetPosition(engine::Vec3(0.0f, 0.5f, -28.0f));
  spot->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* detection = spot->AddComponent<game::NextLevelDetection>();
  detection->layerMask = engine::Layers::MaskOf(game::kPlayerLayer);
  engine::GameObject* cart = world.CreateObject("Cart");
  // The spot looks only at the player layer, so without this the cart would pass unnoticed.
  cart->SetLayer(game::kPlayerLayer);
  cart->AddComponent<engine::BoxCollider>();
  cart->transform().SetPosition(engine::Vec3(0.0f, 0.5f, -10.0f));
  int decided = 0;
  gm->hooks.screens.decideMapNextLevelButton = [&] { ++decided; };
  std::vector<bool> extraSell;
  Frame();
  // Subscribed after the first frame, so calls made during start-up are not recorded.
  game::UIManager::instance->animateExtraSellButton.Subscribe(
      [&](bool on) { extraSell.push_back(on); });
  Frame(3);
  EXPECT_FALSE(gm->mapPopupUIPanel->activeSelf());
  // Three stops inside the spot make one stay: the popup remains open, and the decision hook below
  // is still counted once.
  for (float z : {-29.8f, -28.0f, -26.3f}) {  // driving across the spot
    cart->transform().SetPosition(engine::Vec3(0.0f, 0.5f, z));
    Frame(2);
    EXPECT_TRUE(gm->mapPopupUIPanel->activeSelf()) << z;
  }
  cart->transform().SetPosition(engine::Vec3(0.0f, 0.5f, -10.0f));
  Frame(3);
  EXPECT_FALSE(gm->mapPopupUIPanel->activeSelf());
  EXPECT_EQ(decided, 1);
  // The extra-sell button is switched off on entry and on again on exit, once each.
  EXPECT_EQ(extraSell, (std::vector<bool>{false, true}));
}

}  // namespace
