// The secondary selling point in the world: every field gets one at its far
// end (no bonus field does), and once opened it sells the cart onto its own
// anchor at the platform point's prices.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/core/LevelData.h"
#include "game/harvester/CartFixture.h"
#include "game/harvester/SellingPointController.h"
#include "game/offers/SecondarySellingPanelUI.h"
#include "game/offers/SecondarySellingPointSpawner.h"

namespace {

class SecondaryPointTest : public test::CartFixture {
 protected:
  void BuildPoints(int level) {
    Build(level);
    spawner = world.CreateObject("Spawner")->AddComponent<game::SecondarySellingPointSpawner>();
    spawner->gameManager = gm;
    spawner->pointTemplate = [](engine::World& w, engine::Transform* parent) {
      engine::GameObject* point = w.CreateObject("SecondarySellingPoint", parent);
      point->AddComponent<engine::BoxCollider>()->SetTrigger(true);
      auto* controller = point->AddComponent<game::SellingPointController>();
      controller->HayStorePos = w.CreateObject("HayStorePos", &point->transform());
      return point;
    };
    Frame();
  }
  game::SecondarySellingPointSpawner* spawner = nullptr;
};

TEST_F(SecondaryPointTest, EachFieldGetsAPointAtItsFarEndButNoBonusField) {
  BuildPoints(0);
  engine::GameObject* point = spawner->CurrentPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->tag(), "SecondarySelling");
  EXPECT_EQ(point->transform().parent(), &controller->GetCurrentLevelObject()->transform());
  EXPECT_EQ(point->GetComponent<game::SellingPointController>()->storeNumber, 2);
  // Level_1's ground reaches z = 25 in the level's space; the point stands inside it.
  EXPECT_NEAR(point->transform().localPosition().z, 25.0f - spawner->insetFromFarEdge, 1e-3f);

  gm->SetLevel(2);  // the next entry of the fixture's list is a bonus level
  controller->SpawnNextLevel();
  gm->OnLevelStarted.Raise();
  ASSERT_TRUE(gm->IsBonusLevel());
  EXPECT_NE(spawner->CurrentPoint()->transform().parent(),
            &controller->GetCurrentLevelObject()->transform());
}

TEST_F(SecondaryPointTest, AnOpenedPointSellsTheCartOntoItsOwnAnchorAtTheSamePrices) {
  BuildPoints(3);
  auto* point = spawner->CurrentPoint()->GetComponent<game::SellingPointController>();
  // What the cutter does on the event: the sale goes to this point's anchor.
  gm->triggerSecondarySelling.Subscribe(
      [&] { player->ShiftHarvestToStore(point->GetHayStorePos()); });
  engine::GameObject* root = world.CreateObject("SecondarySellingPanelUI");
  auto* sheet = root->AddComponent<game::SecondarySellingPanelUI>();
  sheet->gameManager = gm;
  sheet->economy = economy;
  Frame();
  gm->OnSecondarySellPurchased();  // the permanent grant: no sheet, no price
  Bundles(10);
  int start = Coins();
  sheet->inSecondarySellingZone = true;
  sheet->DecideButtonState(point);
  Seconds(6.0f);
  EXPECT_EQ(Coins() - start, 10 * kWheat);
  EXPECT_EQ(point->GetHayStorePos()->transform().childCount(), 10u);
  EXPECT_EQ(pile->transform().childCount(), 0u) << "nothing went to the platform's point";
  EXPECT_EQ(point->Activated(), 1);
}

}  // namespace
