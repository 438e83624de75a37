// A factory's catch-up, production, storage and stored moment, on the
// injected wall clock: time away becomes units up to the storage, a clock
// set back gives nothing, pauses neither speed up nor lose production, and
// the moment is saved so that a kill loses nothing and pays nothing twice.
#include <gtest/gtest.h>

#include <optional>

#include "engine/store/StoredMoment.h"
#include "game/factories/CrateGrid.h"
#include "game/factories/FactoryCatchUp.h"
#include "game/factories/FactoryFixture.h"

namespace {

using game::CatchUpUnits;

// Checks factory production first as plain arithmetic, with tables for CatchUpUnits and CrateGrid,
// and then on a live FactoryController. The live tests seed a factory, call Initialize, and then
// let time pass in two ways: Play runs it in the game, and Away passes it on the wall clock during
// a pause. The test factory makes a unit every 10 s and stores 20, and the expected numbers follow
// from that. What a pause, a sale or a relaunch leaves in the store is the starting point for the
// next step.
struct CatchUpCase {
  const char* name;
  int units, capacity;
  std::optional<double> away;
  int expectedUnits;
  float expectedHeadStart;
};

TEST(FactoryCatchUp, TimeAwayBecomesWholeUnitsUpToTheStorage) {
  // In the first row 95 s make 9 whole units, so 2 + 9 = 11 with 5 s over. In the last, -3 counts
  // as 0 and 25 s add 2 units with 5 s over. The 1.0e12 s would be 1.0e11 units, more than a
  // 32-bit int can hold, so the limit has to be applied before the conversion to int.
  const CatchUpCase cases[] = {
      {"95 s at 10 s a unit", 2, 20, 95.0, 11, 5.0f},
      {"an hour fills it", 2, 20, 3600.0, 20, 0.0f},
      {"years away cannot overflow", 0, 20, 1.0e12, 20, 0.0f},
      {"a clock set back gives nothing", 7, 20, -3600.0, 7, 0.0f},
      {"no stored moment keeps the saved units", 7, 20, std::nullopt, 7, 0.0f},
      {"an edited store above the storage", 500, 20, 30.0, 20, 0.0f},
      {"an edited store below zero", -3, 20, 25.0, 2, 5.0f},
  };
  for (const CatchUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::FactoryCatchUp got = CatchUpUnits(c.units, c.capacity, 10.0f, c.away);
    EXPECT_EQ(got.units, c.expectedUnits);
    // With the storage full there is no next unit, so the head start is only required not to be
    // negative.
    if (got.units < c.capacity) {
      EXPECT_NEAR(got.headStart, c.expectedHeadStart, 1e-4f);
    }
    EXPECT_GE(got.headStart, 0.0f);
  }
}

TEST(CrateGrid, CratesFillColumnsThenLinesThenLayers) {
  game::CrateGrid grid{{0.5f, 0.4f, 0.6f}, 2, 3};
  struct {
    int index;
    engine::Vec3 at;
  } cases[] = {{0, {0.0f, 0.0f, 0.0f}},
               {2, {1.0f, 0.0f, 0.0f}},
               {3, {0.0f, 0.0f, -0.6f}},
               {7, {0.5f, 0.4f, 0.0f}},  // column 1, line 2, layer 1
               {10, {0.5f, 0.4f, -0.6f}}};
  for (auto c : cases) {
    engine::Vec3 p = grid.PositionOf(c.index);
    EXPECT_NEAR(p.x, c.at.x, 1e-5f) << c.index;
    EXPECT_NEAR(p.y, c.at.y, 1e-5f) << c.index;
    EXPECT_NEAR(p.z, c.at.z, 1e-5f) << c.index;
  }
}

class FactoryProductionTest : public test::FactoryFixture {};

TEST_F(FactoryProductionTest, ComingBackAfter95SecondsGivesElevenUnitsAndAFiveSecondHeadStart) {
  game::FactoryController* f = SavedFactory(2);
  f->Initialize();
  Away(95);
  EXPECT_EQ(Units(), 11);
  EXPECT_NEAR(f->extraTimeElapsed, 5.0f, 1e-3f);
  // 5 s of head start and 4.9 s of play make 9.9 s, just short of a unit; the next 0.2 s carry it
  // over.
  Play(4.9f);
  EXPECT_EQ(Units(), 11);
  Play(0.2f);
  EXPECT_EQ(Units(), 12) << "the next crate comes 5 s after the return";
  EXPECT_EQ(f->capacityText->text(), "12/20");
  EXPECT_TRUE(f->quickSellCoin->activeSelf());
}

// An hour would make 360 units but only 18 fit. The production routine stops at the limit, so 30 s
// more of play add nothing.
TEST_F(FactoryProductionTest, AnHourAwayFillsTheStorageAndStopsProduction) {
  game::FactoryController* f = SavedFactory(2);
  f->Initialize();
  Away(3600);
  EXPECT_EQ(Units(), 20);
  EXPECT_TRUE(f->CheckIfFactoryIsFull());
  EXPECT_EQ(f->capacityText->text(), "FULL");
  EXPECT_TRUE(f->fullCapacityIndicator->activeSelf());
  EXPECT_FALSE(f->isFillCrateRoutineRunning);
  Play(30.0f);
  EXPECT_EQ(Units(), 20);
}

TEST_F(FactoryProductionTest, PausingAndResumingOftenMakesExactlyWhatPlayingThroughMakes) {
  game::FactoryController* f = SavedFactory(0);
  f->Initialize();
  // 100 s in 7 s stretches, paused between them for no time at all.
  for (int i = 0; i < 14; ++i) {
    // No stretch reaches the 10 s a unit takes, so a pause that dropped the part-made unit would
    // leave none at all. 14 x 7 + 2.5 = 100.5 s gives 10 units and 0.5 s.
    Play(7.0f);
    Away(0);
  }
  Play(2.5f);
  EXPECT_EQ(Units(), 10);
  EXPECT_NEAR(f->SecondsIntoCurrentUnit(), 0.5f, 0.11f);
  // Time away while paused counts once, on top of the part-made unit.
  Play(3.0f);
  Away(12);  // 3.5 + 12 s: one more unit and 5.5 s into the next
  EXPECT_EQ(Units(), 11);
  // 5.5 + 4.3 = 9.8 s is still short of a unit; 0.4 s more makes 10.2 s.
  Play(4.3f);
  EXPECT_EQ(Units(), 11);
  Play(0.4f);
  EXPECT_EQ(Units(), 12);
}

TEST_F(FactoryProductionTest, AClockMovedForwardThenBackPaysTheHoursOnce) {
  game::FactoryController* f = SavedFactory(0);
  f->Initialize();
  Away(2 * 3600);  // the clock moved two hours on
  EXPECT_EQ(Units(), 20);
  f->OnUnitsSoldExternally();
  ASSERT_EQ(Units(), 0);
  Away(-2 * 3600);  // and back again
  EXPECT_EQ(Units(), 0) << "a clock set back gives nothing, never fewer";
  // 60 s make 6 units. Measured from a moment still two hours ahead, the time away would be
  // negative and pay nothing.
  Away(60);
  EXPECT_EQ(Units(), 6) << "a minute later pays a minute, not the two hours again";
}

TEST_F(FactoryProductionTest, AMomentReadAfterAResumeIsNotPaidAgainByAKillAndRelaunch) {
  game::FactoryController* f = SavedFactory(0);
  f->Initialize();
  Away(100);
  ASSERT_EQ(Units(), 10);
  // Killed now, with no pause: the relaunch finds the catch-up accounted for.
  world.Destroy(&f->gameObject());
  world.Step(kFrame);
  // Factory() is used here rather than SavedFactory so that the store stays as the first
  // controller left it. Had the moment of the pause still been there, the same 100 s would add
  // another 10 units.
  game::FactoryController* again = Factory();
  again->Initialize();
  EXPECT_EQ(Units(), 10);
}

TEST_F(FactoryProductionTest, ASavedStockWithoutAMomentIsKept) {
  game::FactoryController* f = SavedFactory(7);
  f->Initialize();
  EXPECT_EQ(Units(), 7);
  EXPECT_TRUE(f->isFillCrateRoutineRunning);
  Play(10.1f);
  EXPECT_EQ(Units(), 8);
}

TEST_F(FactoryProductionTest, ABadStoredMomentIsTreatedAsAbsent) {
  // The row of nines is beyond any 64-bit integer, and "12 34" begins with a valid number but has
  // more text after it, so reading only the leading digits is not enough.
  const char* bad[] = {"",  "yesterday", "12 34", "-", "99999999999999999999",
                       "-1" /* both kind bits set */};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The whole save is written again for each text, since the factory of the round before may
    // have changed it.
    store->SetString("KetchupoldDateTime", text);
    store->SetInt("KetchupunitsCreated", 3);
    store->SetInt("KetchupisLocked", 1);
    store->SetInt("Ketchuplevel", 1);
    game::FactoryController* f = Factory();
    f->Initialize();
    EXPECT_EQ(Units(), 3);
    EXPECT_EQ(f->extraTimeElapsed, 0.0f);
    world.Destroy(&f->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(FactoryProductionTest, ADaylightSavingChangeWhileAwayMovesNoTime) {
  clock->SetLocalOffset(3600);
  game::FactoryController* f = SavedFactory(0);
  f->Initialize();
  world.SendApplicationPause(true);
  clock->SetLocalOffset(7200);  // the clocks went forward an hour
  clock->AdvanceSeconds(30);
  world.SendApplicationPause(false);
  // 30 s make 3 units. Measured in local time the absence would be 3630 s and would fill the
  // storage.
  EXPECT_EQ(Units(), 3);
  EXPECT_NEAR(f->extraTimeElapsed, 0.0f, 1e-3f);
}

// The coin is hidden at 1 unit and shown at 2, and setting up from a save must follow the same
// rule as production does.
TEST_F(FactoryProductionTest, ReinitialisingWithOneUnitLeavesTheQuickSellCoinHidden) {
  game::FactoryController* f = SavedFactory(1);
  f->Initialize();
  EXPECT_FALSE(f->quickSellCoin->activeSelf());
  Play(10.1f);
  EXPECT_TRUE(f->quickSellCoin->activeSelf());
  EXPECT_EQ(f->capacityText->text(), "2/20");
}

TEST_F(FactoryProductionTest, SellingFromAFullFactoryRestartsItAndANonFullOneKeepsItsRhythm) {
  game::FactoryController* full = SavedFactory(20);
  full->Initialize();
  ASSERT_FALSE(full->isFillCrateRoutineRunning);
  full->OnUnitsSold();
  EXPECT_EQ(Units(), 0);
  EXPECT_TRUE(full->isFillCrateRoutineRunning);
  EXPECT_EQ(full->capacityText->text(), "0/20");
  EXPECT_FALSE(full->fullCapacityIndicator->activeSelf());
  Play(6.0f);
  full->OnUnitsSold();  // nothing to sell: nothing happens
  // 6 + 4.1 = 10.1 s completes one unit. Had the empty sale restarted the unit, only 4.1 s would
  // count and there would be none.
  Play(4.1f);
  EXPECT_EQ(Units(), 1) << "the unit under way was not restarted by the sale";
  EXPECT_EQ(economy->Coins(), 100 + 20 * 30) << "the flights' stand-in credits at once";
}

TEST_F(FactoryProductionTest, LockedFactoriesMakeNothingUntilTheirLevelAndThenWaitToBeUnlocked) {
  store->SetInt("LevelExcludingBonus", 3);
  game::FactoryController* f = Factory();
  f->Initialize();
  Play(60.0f);
  EXPECT_EQ(Units(), 0);
  EXPECT_TRUE(f->factoryData.upgradesData[0].factoryObject->activeSelf());
  store->SetInt("LevelExcludingBonus", 5);
  // The resume makes the controller look at the level again; writing the store alone does not
  // switch the building. Entry 0 of upgradesData is the locked look and entry 1 the level 1
  // building.
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_FALSE(f->factoryData.upgradesData[0].factoryObject->activeSelf());
  EXPECT_TRUE(f->factoryData.upgradesData[1].factoryObject->activeSelf())
      << "the level-1 building shows, see-through, ready to unlock";
  EXPECT_EQ(Units(), 0);
}

}  // namespace
