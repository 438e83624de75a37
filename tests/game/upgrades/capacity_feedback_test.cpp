// Full-cart feedback on the cart rig (the glow of the cart items, the HUD
// bar's throb and the pulsing cube) and the grinder's tier colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/CapacityMaxUiEffect.h"
#include "game/harvester/CartFixture.h"
#include "game/harvester/FullCapacityIndicator.h"
#include "game/harvester/GrinderTemperatureControlSystem.h"
#include "game/harvester/MaxCapacityVisualSystem.h"
#include "game/harvester/PickableCapacityVisual.h"
#include "game/model/SavedKeys.h"
#include "game/powerups/PowerUpManager.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace test {
namespace {

using game::PlayerController;
using game::PowerUpManager;
using Type = game::GameEnums::UpgradeType;

// Puts the full-cart effects on the cart rig and records what the HUD reports. Tests build the rig
// with BuildFeedback, fill the cart with FillCart and then raise the player's or the power-ups'
// static events by hand, so the effects are driven without waiting for the HUD's own bar. Glowing
// and hudReports are the two places where the result is read, next to the cube's active state and
// the bar's scale.
class CapacityFeedbackTest : public CartFixture {
 protected:
  void BuildFeedback() {
    Build(1);  // past the first level's free ride
    visuals = harvester->AddComponent<game::MaxCapacityVisualSystem>();
    cube = world.CreateObject("Cube", &harvester->transform());
    cubeMaterial = std::make_shared<engine::Material>("Cube", engine::Vec4(1.0f, 0.2f, 0.2f, 0.6f));
    cube->AddComponent<engine::MeshRenderer>(engine::MakeBox(), cubeMaterial);
    indicator = harvester->AddComponent<game::FullCapacityIndicator>();
    indicator->fullCapacityCube = cube;
    // The alpha moves by this step, so the pulse test allows 0.06, slightly more than one step,
    // around each bound.
    indicator->changeInOpacityPerFrame = 0.05f;
    auto* fillGo = world.CreateObject("Fill", &gm->capacityBar->transform());
    fill = fillGo->AddComponent<engine::Image>();
    throb = gm->capacityBar->gameObject().AddComponent<game::CapacityMaxUiEffect>();
    throb->capSlider = fill;
    ui = game::UIManager::instance;
    // Keeps the reports in order, so a test can count the starts and also check the latest state
    // with back().
    ui->OnMaxCapacityVisualsStarted.Subscribe([this](bool on) { hudReports.push_back(on); });
    Frame();
  }
  // Fills the cart with bundles that each have a renderer to glow.
  void FillCart() {
    // The limit of 100 ends the loop if the cart never fills, and the assertion below then reports
    // it. That assertion leaves just this helper, not the calling test.
    for (int i = 0; i < 100 && !player->IsTrunkFilled(); ++i) {
      engine::GameObject* b = Bundle();
      if (b && !b->GetComponentInChildren<engine::MeshRenderer>())
        b->AddComponent<engine::MeshRenderer>(engine::MakeBox(),
                                              std::make_shared<engine::Material>());
    }
    ASSERT_TRUE(player->IsTrunkFilled());
    // The fill image was created by this fixture, so its full state is set by hand to match the
    // full cart.
    fill->SetFillAmount(1.0f);
    Frame();
  }
  int Glowing() const {
    int n = 0;
    // Empty entries and items without the visual component count as zero; each started one adds 1,
    // so a fully glowing cart gives the number of items.
    for (auto& item : player->GetPickAblesFromHarvester())
      if (auto* v = item ? item->GetComponent<game::PickableCapacityVisual>() : nullptr)
        n += v->shouldStart;
    return n;
  }

  game::MaxCapacityVisualSystem* visuals = nullptr;
  game::FullCapacityIndicator* indicator = nullptr;
  game::CapacityMaxUiEffect* throb = nullptr;
  engine::GameObject* cube = nullptr;
  std::shared_ptr<engine::Material> cubeMaterial;
  engine::Image* fill = nullptr;
  game::UIManager* ui = nullptr;
  std::vector<bool> hudReports;
};

TEST_F(CapacityFeedbackTest, AFullCartGlowsASecondLaterAndSellingStopsIt) {
  BuildFeedback();
  FillCart();
  PlayerController::OnFullCapacityReached.Raise();
  // 0.9 s stays just short of the one-second wait, and the further 0.2 s below brings the total to
  // 1.1 s, just past it. Widening either step would loosen the check on the delay.
  Seconds(0.9f);
  EXPECT_EQ(Glowing(), 0);
  EXPECT_EQ(std::count(hudReports.begin(), hudReports.end(), true), 0);
  Seconds(0.2f);
  size_t items = player->GetPickAblesFromHarvester().size();
  EXPECT_EQ(Glowing(), static_cast<int>(items));
  EXPECT_EQ(std::count(hudReports.begin(), hudReports.end(), true), 1);
  EXPECT_TRUE(hudReports.back());
  // The throb has no fixed value to compare with, so the scale is sampled once and must differ 0.3
  // s later.
  engine::Vec3 barScale = gm->capacityBar->transform().localScale();
  Seconds(0.3f);
  EXPECT_NE(gm->capacityBar->transform().localScale(), barScale) << "the bar throbs";
  auto* visual =
      player->GetPickAblesFromHarvester().front()->GetComponent<game::PickableCapacityVisual>();
  EXPECT_NE(visual->CurrentEmission(), visual->normalValue);

  player->ShiftHarvestToStore(pile);  // the first item sold empties the cart's marks
  Frame();
  EXPECT_EQ(Glowing(), 0);
  EXPECT_EQ(hudReports.back(), false);
  // The throb has to put back the exact starting scale; stopping wherever the animation happened
  // to be would leave the bar resized.
  EXPECT_EQ(gm->capacityBar->transform().localScale(), throb->initialScale);
  EXPECT_FALSE(cube->activeSelf());
}

TEST_F(CapacityFeedbackTest, ACartSoldDuringTheSecondsWaitNeverGlows) {
  BuildFeedback();
  FillCart();
  PlayerController::OnFullCapacityReached.Raise();
  Seconds(0.5f);
  player->ShiftHarvestToStore(pile);
  // With the 0.5 s before the sale this makes 1.5 s, so a wait that had not been cancelled would
  // have run out by now.
  Seconds(1.0f);
  EXPECT_EQ(Glowing(), 0);
  // Reports of false are allowed here, since stopping may be announced; one true would mean that
  // the glow started.
  for (bool on : hudReports) EXPECT_FALSE(on);
}

TEST_F(CapacityFeedbackTest, TheCubePulsesBetweenItsBoundsAndTheInfiniteCapacityHidesIt) {
  BuildFeedback();
  EXPECT_FALSE(cube->activeSelf());
  FillCart();
  PlayerController::OnFullCapacityReached.Raise();
  // Unlike the glow, the cube reacts inside the event itself: no frame runs between the raise and
  // this check.
  EXPECT_TRUE(cube->activeSelf());
  // Starting low at 1 and high at 0 lets the first sample replace both.
  float low = 1.0f, high = 0.0f;
  // At 0.05 a frame, even a swing across the whole 0 to 1 range takes 20 frames each way, so 80
  // frames cover both bounds.
  for (int i = 0; i < 80; ++i) {
    Frame();
    float a = cube->GetComponent<engine::MeshRenderer>()->material().color().w;
    low = std::min(low, a);
    high = std::max(high, a);
  }
  EXPECT_NEAR(high, indicator->upperBoundAlpha, 0.06f);
  EXPECT_NEAR(low, indicator->lowerBoundAlpha, 0.06f);

  // The power-up hides the cube but keeps the full mark. Ending it therefore shows the cube again,
  // and the glow returns after its wait. Once OnCartEmptied has cleared the mark, the same end
  // event must leave the cube hidden.
  PowerUpManager::OnInfiniteCapacityPowerUpStarted.Raise();
  EXPECT_FALSE(cube->activeSelf());
  Seconds(1.2f);
  EXPECT_EQ(Glowing(), 0);
  PowerUpManager::OnInfiniteCapacityPowerUpEnded.Raise();
  EXPECT_TRUE(cube->activeSelf()) << "still marked full";
  Seconds(1.2f);
  EXPECT_GT(Glowing(), 0) << "the cart is still full";
  PlayerController::OnCartEmptied.Raise();
  EXPECT_FALSE(cube->activeSelf());
  PowerUpManager::OnInfiniteCapacityPowerUpEnded.Raise();
  EXPECT_FALSE(cube->activeSelf()) << "no longer marked full";
}

TEST_F(CapacityFeedbackTest, TheGrinderWearsItsTierColourAndTheTierColourPastTheTable) {
  Build(1);
  auto grinderMat = std::make_shared<engine::Material>("Grinder");
  auto bladeMat = std::make_shared<engine::Material>("Blades");
  auto* grinder = harvester->AddComponent<game::GrinderTemperatureControlSystem>();
  grinder->grinderMaterial = grinderMat;
  grinder->bladeMaterial = bladeMat;
  // Two entries per table are enough for three tiers: 0 and 1 use their own entries, while 2 runs
  // past the end. There the grinder takes the stored tier colour and the blades go back to entry
  // 0.
  grinder->grinderColors = {{0.1f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.3f, 0.4f, 1.0f}};
  grinder->bladeColors = {{0.9f, 0.9f, 0.9f, 1.0f}, {0.5f, 0.5f, 0.1f, 1.0f}};
  Frame();
  EXPECT_EQ(grinderMat->color(), grinder->grinderColors[0]);
  // A fixed seed makes the tier's random draw the same on each run.
  engine::Random random(5);
  upgrades->RaiseTier(random);
  Frame();
  EXPECT_EQ(grinderMat->color(), grinder->grinderColors[1]);
  EXPECT_EQ(bladeMat->color(), grinder->bladeColors[1]);
  upgrades->RaiseTier(random);
  Frame();
  EXPECT_EQ(grinderMat->color(), upgrades->TierColor());
  EXPECT_EQ(bladeMat->color(), grinder->bladeColors[0]);

  // Slowed in hard crops it heats up; away from them it cools back.
  player->wheatDif = 0.2f;
  // The colour is read right after the harvest event with no frame in between, so the heating has
  // to happen in the event's handler, and the speed must be set before it.
  steering->SetMovingSpeed(1.0f);
  player->cropHarvested.Raise(game::GameEnums::CropType::Wheat);
  engine::Vec4 hot = grinderMat->color();
  EXPECT_GT(hot.x, 0.9f);
  Seconds(20.0f);
  // Cooling approaches the tier colour gradually, so the test measures the distance over all four
  // channels instead of asking for equality.
  EXPECT_LT(glm::length(grinderMat->color() - upgrades->TierColor()), 0.1f);
}

// The whole chain in the game scene: bundles taken into the cart raise the
// HUD's capacity event, the bar fills, the HUD reports the full cart, and a
// second later the cart glows and the bar throbs.
TEST(FullCartInTheGameScene, TheLastBundleMakesTheCartGlowASecondLater) {
  // The run state is static and outlives a world, so it is reset here and again at the end to keep
  // tests independent.
  game::AbTestingManager::ResetRunState();
  engine::World world(3);
  world.SetStore(std::make_unique<engine::MemoryStore>());
  // The saved levels go into the store before the scene loads, so the scene starts from level 3.
  game::Saved<int>(world.store(), game::keys::kLevel).Set(3);
  game::Saved<int>(world.store(), game::keys::kLevelExcludingBonus).Set(3);
  game::RegisterGameScenes(world);
  world.scenes().LoadScene(game::kGameScene);
  // Past the bar's first seconds, in which it creeps towards its value.
  world.RunFrames(660, 1.0f / 60.0f);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_NE(gm, nullptr);
  auto* player = gm->GetPlayerController()->GetComponent<PlayerController>();
  auto* throb = gm->capacityBar->gameObject().GetComponent<game::CapacityMaxUiEffect>();
  auto* cube = gm->GetPlayerController()->GetComponent<game::FullCapacityIndicator>();
  ASSERT_TRUE(player && throb && cube);
  int full = 0;
  // The event is static and the handler refers to a local counter, so it must be unsubscribed
  // before the test returns. That happens ahead of the next assertion, which could leave early.
  int sub = PlayerController::OnFullCapacityReached.Subscribe([&] { ++full; });
  for (int i = 0; i < 200 && !player->IsTrunkFilled(); ++i)
    player->CreateBundle(game::GameEnums::CropType::Wheat, engine::Vec3(1.0f, 1.0f, -18.0f));
  PlayerController::OnFullCapacityReached.Unsubscribe(sub);
  ASSERT_TRUE(player->IsTrunkFilled());
  EXPECT_EQ(full, 1) << "the HUD reports the full bar once";
  // 66 frames at 60 a second are 1.1 s, just past the one-second wait.
  world.RunFrames(66, 1.0f / 60.0f);
  int glowing = 0;
  for (auto& item : player->GetPickAblesFromHarvester())
    if (auto* v = item ? item->GetComponent<game::PickableCapacityVisual>() : nullptr)
      glowing += v->shouldStart;
  EXPECT_EQ(glowing, static_cast<int>(player->GetPickAblesFromHarvester().size()));
  EXPECT_TRUE(throb->shouldStart) << "the bar throbs";
  EXPECT_TRUE(cube->isPulsating);

  // More storage bought: the cart is no longer full and the glow stops.
  auto* um = game::UpgradeManager::instance;
  Type storage = Type::StorageCapacity;
  // Entry 0 is the purchase that follows level 0, where the storage line still stands in this
  // fresh store. Its power is added to the capacity, so the same load no longer fills the cart.
  um->ApplyLevel(storage, (*game::EconomyManager::instance->GetUpgradeCostData(storage))[0]);
  world.RunFrames(2, 1.0f / 60.0f);
  ASSERT_FALSE(player->IsTrunkFilled());
  // The counter is reused, so it has to go back to zero before the second count.
  glowing = 0;
  for (auto& item : player->GetPickAblesFromHarvester())
    if (auto* v = item ? item->GetComponent<game::PickableCapacityVisual>() : nullptr)
      glowing += v->shouldStart;
  EXPECT_EQ(glowing, 0);
  EXPECT_FALSE(throb->shouldStart);
  game::AbTestingManager::ResetRunState();
}

}  // namespace
}  // namespace test
