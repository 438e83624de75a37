// Taking items into the cart: units, the stack, refusal when full, the
// first level's free ride, crop slow-down, shop parking and clearing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/harvester/CartFixture.h"
#include "game/harvester/HayBundle.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "support/ParamName.h"

namespace test {
namespace {

using Crop = game::GameEnums::CropType;
using game::PlayerController;

// The tests check what the cart holds and how crops change the harvester's speed, through a
// player, steering and game manager that come from CartFixture. Each one calls Build with a level
// first, then adds items, raises events or sets factors, and reads the result back from the
// player, the steering or the transforms. Items and units are counted apart: a carrot is one item
// but two units, and it is units that fill the cart, whose capacity is 100. Speeds are measured
// against a default of 6.
class CartTest : public CartFixture {};

TEST_F(CartTest, EachItemTakesItsUnits) {
  Build(1);
  struct Case {
    Crop crop;
    int units;
  } cases[] = {{Crop::Carrots, 2},    {Crop::PricklyPear, 3}, {Crop::Raddish, 6},
               {Crop::BellPepper, 8}, {Crop::EggPlant, 5},    {Crop::Tomatoes, 1},
               {Crop::Pumpkins, 1}};
  // A running total checked after each pick, so a failure names the crop that caused it. The seven
  // vegetables add up to 26 units.
  int expected = 0;
  for (const Case& c : cases) {
    Vegetable(c.crop);
    expected += c.units;
    EXPECT_EQ(player->GetTrunkCapacityFilled(), expected) << static_cast<int>(c.crop);
  }
  // A bundle takes 5 units, giving 31, and a carrot drawn in by the magnet takes the same 2 as a
  // cut one, giving 33. That makes 7 + 1 + 1 = 9 items.
  Bundle();
  EXPECT_EQ(player->GetTrunkCapacityFilled(), expected + 5);
  engine::GameObject* carrot = world.CreateObject("Carrot");
  player->PickCarrotByMagnet(carrot, Crop::Carrots);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), expected + 7);
  EXPECT_EQ(player->ItemsInCart(), 9u);
}

TEST_F(CartTest, ItemsStackInRowsThenLayers) {
  Build(1);
  const game::HarvesterPositionData& layout = gm->GetCurrLevelData()->harvesterPositionData;
  engine::Vec3 d = layout.deltaPos;
  // The slot table below is worked out for three rows and three columns, so a level with another
  // layout must stop the test here.
  ASSERT_EQ(layout.rowCount, 3);
  ASSERT_EQ(layout.colCount, 3);
  // k: column k mod 3, row (k div 3) mod 3 going back along z, layer k div 9.
  struct Slot {
    // For example k = 13: column 13 mod 3 = 1, row (13 div 3) mod 3 = 1, layer 13 div 9 = 1, which
    // gives (d.x, d.y, -d.z).
    int k;
    engine::Vec3 offset;
  } slots[] = {{0, {0, 0, 0}},    {2, {2 * d.x, 0, 0}},
               {3, {0, 0, -d.z}}, {8, {2 * d.x, 0, -2 * d.z}},
               {9, {0, d.y, 0}},  {13, {d.x, d.y, -d.z}}};
  for (const Slot& s : slots) {
    engine::Vec3 got = PlayerController::SlotOffset(s.k, d, 3, 3);
    EXPECT_NEAR(got.x, s.offset.x, 1e-5f) << s.k;
    EXPECT_NEAR(got.y, s.offset.y, 1e-5f) << s.k;
    EXPECT_NEAR(got.z, s.offset.z, 1e-5f) << s.k;
  }
  // A layout of zero columns must not divide by zero.
  EXPECT_EQ(PlayerController::SlotOffset(4, d, 0, 0).y, 4 * d.y);

  // Bundles and a magnet carrot share one sequence of slots: the carrot comes fifth, so k = 4 puts
  // it in column 1, row 1 of the lowest layer.
  Bundles(4);
  engine::GameObject* carrot = world.CreateObject("Carrot");
  // Placed away from the cart so that it has to travel; the wait below lets it settle before
  // positions are compared.
  carrot->transform().SetPosition({3.0f, 0.3f, -18.0f});
  player->PickCarrotByMagnet(carrot, Crop::Carrots);
  Seconds(1.2f);
  // Stacked items are children of the harvester, so slots are compared in its local space,
  // measured from HayStorePos. World positions would change as it drives or turns.
  engine::Vec3 base = player->HayStorePos->transform().localPosition();
  const auto& cart = player->GetPickAblesFromHarvester();
  // Fatal, because the loop indexes five entries.
  ASSERT_EQ(cart.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    engine::GameObject* item = cart[k].get();
    ASSERT_EQ(item->transform().parent(), &harvester->transform());
    engine::Vec3 want = base + PlayerController::SlotOffset(k, d, 3, 3);
    engine::Vec3 got = item->transform().localPosition();
    EXPECT_NEAR(glm::length(got - want), 0.0f, 1e-3f) << k;
    EXPECT_NEAR(item->transform().localScale().x, 0.35f, 1e-4f) << k;
  }
  // A stacked bundle no longer collides.
  auto* hay = cart[0]->GetComponent<game::HayBundle>();
  // The item keeps its HayBundle component while stacked; the body and the collider are what it
  // loses.
  ASSERT_NE(hay, nullptr);
  EXPECT_EQ(cart[0]->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(cart[0]->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(CartTest, AFullCartRefusesUntilUnitsAreReleased) {
  Build(1);
  for (int i = 0; i < 49; ++i) Vegetable(Crop::Carrots);  // 98 units
  EXPECT_FALSE(player->IsTrunkFilled());
  // Fullness is judged before the item is added. At 98 units the bundle is still accepted, and its
  // 5 units count in full, so the cart ends at 103 and not at 100.
  Bundle();
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 103);
  EXPECT_TRUE(player->IsTrunkFilled());

  // Both kinds of item are tried, since each has its own way into the cart. A refusal must change
  // neither the item count nor the units.
  size_t before = player->ItemsInCart();
  engine::GameObject* refused = Vegetable(Crop::Tomatoes);
  EXPECT_EQ(refused->transform().parent(), nullptr);
  engine::GameObject* bundle = Bundle();
  EXPECT_NE(bundle->transform().parent(), &harvester->transform());
  EXPECT_EQ(player->ItemsInCart(), before);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 103);

  // Infinite capacity lets units grow past the capacity.
  world.CreateObject("PowerUpManager")
      ->AddComponent<game::PowerUpManager>()
      ->isInfiniteCapacityActive = true;
  Vegetable(Crop::Tomatoes);
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 104);
}

// `bundleUnits` is what the second bundle adds, the one picked up when the cart is already past 80
// units.
struct FreeRide {
  int level;
  bool tutorialShown;
  int bundleUnits;
};

class FreeRideTest : public CartFixture, public ::testing::WithParamInterface<FreeRide> {};

TEST_P(FreeRideTest, OnTheFirstLevelBundlesRideFreeFromEightyPercent) {
  const FreeRide& c = GetParam();
  Build(c.level);
  gm->capacityBarFTUEShown = c.tutorialShown;
  for (int i = 0; i < 39; ++i)
    Vegetable(Crop::Carrots);  // 78 units: below 80 % a bundle always counts
  // The share is taken before the pick: 78 is below 80, so this bundle adds 5 and gives 83. The
  // next one starts from 83 and is the one that may ride free.
  Bundle();
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 83);
  Bundle();
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 83 + c.bundleUnits);
  Vegetable(Crop::Tomatoes);  // vegetables always add theirs
  EXPECT_EQ(player->GetTrunkCapacityFilled(), 84 + c.bundleUnits);
}

// Only level 0 with the tutorial not yet shown gives the free ride. Each of the other two rows
// changes one of these conditions and gets the full 5 units.
INSTANTIATE_TEST_SUITE_P(Cases, FreeRideTest,
                         ::testing::Values(FreeRide{0, false, 0}, FreeRide{0, true, 5},
                                           FreeRide{1, false, 5}),
                         [](const testing::TestParamInfo<FreeRide>& info) {
                           const FreeRide& c = info.param;
                           return "level_" + std::to_string(c.level) +
                                  (c.tutorialShown ? "_tutorial_shown" : "_tutorial_not_shown");
                         });

TEST_F(CartTest, CropFactorsFollowTheTier) {
  Build(1);
  // Tier 0: the progression's own factors.
  std::vector<float> progression = game::AbTestingManager::Instance->GetDifficultyValues();
  // The progression names two factors, wheat first and carrots second; the indexing below relies
  // on both being there.
  ASSERT_EQ(progression.size(), 2u);
  player->SetupDifficulty();
  EXPECT_FLOAT_EQ(player->wheatDif, progression[0]);
  EXPECT_FLOAT_EQ(player->carrotsDif, progression[1]);
  // Crops the progression does not name keep their factor.
  EXPECT_FLOAT_EQ(player->bellPepperDif, 0.6f);

  // A later tier with no stored base must not stop the harvester in crops.
  gm->SetCropDifficultyTier(1);
  // With nothing stored, the first progression value serves as the base, and carrots, one step on,
  // get 0.9 of it. A base of zero would give a speed of zero, which the check after the cut rules
  // out.
  player->SetupDifficulty();
  EXPECT_FLOAT_EQ(player->wheatDif, progression[0]);
  EXPECT_FLOAT_EQ(player->carrotsDif, progression[0] * 0.9f);
  player->ManageHarvestedCropDifficulty(Crop::Wheat);
  EXPECT_GT(steering->GetMovingSpeed(), 0.0f);

  // A new tier starts 10 % below the last crop, then 10 % less per crop.
  float last = player->bellPepperDif;
  // `last` has to be read before this call, which overwrites the factors. The new base is 0.9 of
  // it and is saved as well as applied.
  player->UpgradeCropTier();
  float base = last * 0.9f;
  EXPECT_FLOAT_EQ(game::Saved<float>(*store, game::keys::kCropDifficultyBase).Get(), base);
  EXPECT_FLOAT_EQ(player->wheatDif, base);
  EXPECT_FLOAT_EQ(player->carrotsDif, base * 0.9f);
  // Tulips are six steps after wheat, so they get about 0.53 of the base. Repeated float
  // multiplication drifts a little from pow, hence the tolerance.
  EXPECT_NEAR(player->tulipDif, base * std::pow(0.9f, 6), 1e-5f);
}

TEST_F(CartTest, CuttingSlowsByPowerAndCropUntilTheDelay) {
  Build(1);
  player->wheatDif = 0.6f;
  player->carrotsDif = 0.5f;
  // At a power of 200 the crop factor applies unchanged, so wheat gives 6 x 0.6 = 3.6. At 100 it
  // would be halved.
  upgrades->SetPowerFactor(200.0f);
  player->ManageHarvestedCropDifficulty(Crop::Wheat);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 6.0f * 0.6f);
  EXPECT_FLOAT_EQ(player->GetSpeedRatio(), 0.6f);
  // The same crop keeps its speed for `delay` seconds; another recomputes.
  steering->SetMovingSpeed(6.0f);
  // The speed was put back to 6 by hand, so a recompute would show as 3.6. It stays at 6 because
  // the crop is the same and the delay is still running.
  player->ManageHarvestedCropDifficulty(Crop::Wheat);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 6.0f);
  player->ManageHarvestedCropDifficulty(Crop::Carrots);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 3.0f);
  // Long enough for the delay to run out, so the same crop counts again and gives 6 x 0.5 = 3.
  Seconds(2.1f);
  steering->SetMovingSpeed(6.0f);
  player->ManageHarvestedCropDifficulty(Crop::Carrots);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 3.0f);
  // Never faster than the default, and grass that does not slow keeps it.
  upgrades->SetPowerFactor(1000.0f);
  player->ManageHarvestedCropDifficulty(Crop::Wheat);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 6.0f);
  player->ManageHarvestedCropDifficulty(Crop::ColoredGrass);
  EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), 6.0f);
}

// At the starting power (100) every crop that slows halves its factor, so
// the cap at the default speed hides nothing here.
TEST_F(CartTest, PatchesThatDoNotSlowKeepTheDefaultSpeedAtTheStartingPower) {
  Build(1);
  // The expected wheat speed of 6 x 0.5 x 0.6 = 1.8 holds only at this power.
  ASSERT_FLOAT_EQ(upgrades->powerFactor(), 100.0f);
  player->wheatDif = 0.6f;
  const std::pair<Crop, float> cases[] = {{Crop::Bonus, 6.0f},
                                          {Crop::ColoredGrass, 6.0f},
                                          {Crop::None, 6.0f},
                                          {Crop::Wheat, 6.0f * 0.5f * 0.6f}};
  for (auto [crop, speed] : cases) {
    // Clears the speed left by the previous crop, so that each row is judged on its own.
    player->ResetSpeed();
    // Goes through the event instead of calling the player's method, so the subscription is tested
    // too.
    player->cropHarvested.Raise(crop);
    EXPECT_FLOAT_EQ(steering->GetMovingSpeed(), speed) << static_cast<int>(crop);
    EXPECT_FLOAT_EQ(player->GetSpeedRatio(), speed / 6.0f) << static_cast<int>(crop);
  }
}

TEST_F(CartTest, TheHarvesterParksAtEachShop) {
  Build(1);
  struct Case {
    engine::Vec3 at;
    float yaw;
  } cases[] = {{{8, 0.84f, -15}, 180}, {{-8, 0.84f, -24}, 90}, {{8, 0.84f, -24}, -90}};
  for (int i = 0; i < 3; ++i) {
    // Each round makes a new spot and sets only the field that its own shop's parking call uses.
    engine::GameObject* spot = world.CreateObject("Parking");
    spot->transform().SetPosition(cases[i].at);
    spot->transform().SetEulerAngles({0, cases[i].yaw, 0});
    if (i == 0) {
      player->harvesterPositionTransform = spot;
      player->ParkAtUpgradeShop();
    } else if (i == 1) {
      player->harvesterShopPositionTransform = spot;
      player->ParkAtModificationShop();
    } else {
      player->harvesterWorkerShopPositionTransform = spot;
      player->ParkAtWorkerShop();
    }
    Seconds(1.1f);
    EXPECT_NEAR(glm::length(harvester->transform().position() - cases[i].at), 0.0f, 1e-3f) << i;
    // Headings are compared through the forward vectors, since -90 and 270 degrees are the same
    // direction but different Euler angles. A dot product of 1 means the two agree.
    EXPECT_NEAR(glm::dot(harvester->transform().forward(), spot->transform().forward()), 1.0f,
                1e-3f)
        << i;
  }
}

TEST_F(CartTest, ClearingTheStoreBeforeAnySaleIsHarmless) {
  Build(1);
  // `store` is empty until a first sale, so the event raised next has no pile to work on and must
  // simply pass.
  ASSERT_FALSE(player->store);
  gm->clearItemsAtStore.Raise();
  Seconds(1.5f);

  Bundles(2);
  SellAll();
  ASSERT_EQ(pile->transform().childCount(), 2u);
  gm->clearItemsAtStore.Raise();
  // Clearing is delayed: the items are still active after 0.5 s and inactive after 1.1 s.
  Seconds(0.5f);
  EXPECT_TRUE(pile->transform().GetChild(0)->gameObject().activeSelf());
  Seconds(0.6f);
  for (engine::Transform* item : pile->transform().children())
    EXPECT_FALSE(item->gameObject().activeSelf());
}

TEST_F(CartTest, AnyBoundaryAlongTheRayCounts) {
  Build(1);
  auto* powerUps = world.CreateObject("PowerUpManager")->AddComponent<game::PowerUpManager>();
  player->distanceFromBoundary = 10.0f;
  engine::Vec3 at = harvester->transform().position();
  // The boundary first, a plain crate behind it: the last hit is no boundary.
  engine::GameObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition(at + engine::Vec3(0, 0, 6));
  crate->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
  engine::GameObject* edge = world.CreateObject("Edge");
  edge->SetTag("Boundary");
  edge->transform().SetPosition(at + engine::Vec3(0, 0, 3));
  edge->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
  Seconds(1.1f);
  EXPECT_TRUE(powerUps->IsBoundaryAhead());
  // The ray still hits the crate. A hit that is no boundary clears the flag, while the last step
  // shows that no hit at all leaves it as it was.
  world.Destroy(edge);
  Seconds(1.1f);
  EXPECT_FALSE(powerUps->IsBoundaryAhead());
  // Nothing ahead at all keeps the flag.
  powerUps->SetBoundaryAhead(true);
  world.Destroy(crate);
  Seconds(1.1f);
  EXPECT_TRUE(powerUps->IsBoundaryAhead());
}

TEST_F(CartTest, TheCropRecordForgetsItemsThatAreGone) {
  Build(1);
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 30; ++i) player->CreateBundle(engine::Vec3(1, 0.5f, 1), Crop::Wheat);
    player->DestroyHayBundles();
    Frame();
  }
  // 300 bundles were made in total. The bound leaves room for some stale entries but fails if the
  // record keeps every one.
  EXPECT_LT(player->pickablesData.size(), 100u);
}

}  // namespace
}  // namespace test
