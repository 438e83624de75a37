// Unlocking and raising a factory: the first factory ever is free, later
// ones cost their gem price once however often the button is pressed, an
// upgrade costs its level's gems (none by video, none when free) and the
// balance never goes below zero.
#include <gtest/gtest.h>

#include "game/factories/FactoryFixture.h"

namespace {

using game::GameEnums::FactoryType;

class FactoryLevelsTest : public test::FactoryFixture {
 protected:
  // Gives a factory that is still locked. The stored level 5 equals the unlockAtLevel of the test
  // data, and it is written before Initialize so that the factory finds it there.
  game::FactoryController* Ready(const std::string& title, FactoryType type) {
    store->SetInt("LevelExcludingBonus", 5);
    game::FactoryController* f = Factory(test::TestFactoryData(title, type));
    f->Initialize();
    return f;
  }
};

// Both factories share one economy and one store, and firstFactoryUnlocked in that store is what
// ends the free offer. The second factory costs 4 gems, so 10 becomes 6, and the repeated press
// must not take it to 2.
TEST_F(FactoryLevelsTest, TheFirstUnlockIsFreeAndLaterOnesCostTheirGemsOnce) {
  economy->SetGems(10);
  game::FactoryController* first = Ready("Ketchup", FactoryType::TomatoKetchup);
  game::FactoryController* second = Ready("Syrup", FactoryType::SugarCaneSyrup);
  first->OnUnlocked();
  EXPECT_EQ(economy->Gems(), 10) << "the first factory ever unlocked costs nothing";
  EXPECT_EQ(first->isUnlocked(), 1);
  EXPECT_EQ(first->Level(), 1);
  EXPECT_TRUE(first->isFillCrateRoutineRunning);
  EXPECT_EQ(store->GetInt("firstFactoryUnlocked"), 1);
  EXPECT_TRUE(analyticsService.Sent("Idle_factories:Ketchup:Unlocked:Level:001"));
  second->OnUnlocked();
  second->OnUnlocked();  // a second press of the same button
  EXPECT_EQ(economy->Gems(), 6);
  EXPECT_EQ(second->Level(), 1);
}

TEST_F(FactoryLevelsTest, AnUnlockShortOfGemsChargesNothingAndStaysLocked) {
  // Marks the free unlock as used up; otherwise the 3 gems would not matter against the price of
  // 4.
  store->SetInt("firstFactoryUnlocked", 1);
  economy->SetGems(3);
  game::FactoryController* f = Ready("Syrup", FactoryType::SugarCaneSyrup);
  EXPECT_FALSE(f->CheckGemsNeededToUnlock());
  f->OnUnlocked();
  EXPECT_EQ(economy->Gems(), 3);
  EXPECT_TRUE(f->CheckIfLocked());
}

// The 8 gems pay the 6 for level 2 and leave 2. Level 3 costs 0, so the balance stays at 2 and the
// event says Free instead of Gems.
TEST_F(FactoryLevelsTest, UpgradesChargeTheirLevelsGemsButNotForAVideoOrAFreeLevel) {
  economy->SetGems(8);
  game::FactoryController* f = SavedFactory(0, 1);
  f->Initialize();
  // Level 2 costs 6 gems.
  f->OnUpgraded(false);
  EXPECT_EQ(f->Level(), 2);
  EXPECT_EQ(economy->Gems(), 2);
  EXPECT_TRUE(analyticsService.Sent("Idle_factories:Ketchup:Upgraded:Gems:Level:001"));
  EXPECT_TRUE(analyticsService.Sent("Idle_factories:Ketchup:Upgraded:New_Upgrade_Level:002"));
  EXPECT_EQ(f->currentCapacity, 25);
  EXPECT_FLOAT_EQ(f->currentTimePerUnit, 8.0f);
  EXPECT_FLOAT_EQ(f->currentPricePerUnit, 40.0f);
  // Level 3 is free in this table.
  f->OnUpgraded(false);
  EXPECT_EQ(f->Level(), 3);
  EXPECT_EQ(economy->Gems(), 2);
  // Level:001 is the same as in the first upgrade although the factory has moved on to level 3, so
  // this part of the text is not the factory's level; New_Upgrade_Level carries that.
  EXPECT_TRUE(analyticsService.Sent("Idle_factories:Ketchup:Upgraded:Free:Level:001"));
  f->OnUpgraded(false);  // past the last level: nothing
  EXPECT_EQ(f->Level(), 3);
}

// With 5 gems against a price of 6, paying fails and leaves both level and balance alone. Passing
// true for a video then raises the level without touching the balance.
TEST_F(FactoryLevelsTest, AVideoUpgradeTakesNoGemsAndAGemUpgradeShortOfGemsTakesNothing) {
  economy->SetGems(5);
  game::FactoryController* f = SavedFactory(0, 1);
  f->Initialize();
  f->OnUpgraded(false);  // 6 needed
  EXPECT_EQ(f->Level(), 1);
  EXPECT_EQ(economy->Gems(), 5);
  f->OnUpgraded(true);
  EXPECT_EQ(f->Level(), 2);
  EXPECT_EQ(economy->Gems(), 5);
  EXPECT_TRUE(analyticsService.Sent("Idle_factories:Ketchup:Upgraded:RV:Level:001"));
}

// 20 units fill level 1, so production does not start on Initialize. Level 2 has room for 25, and
// the upgrade itself must restart the routine, as nothing else here would.
TEST_F(FactoryLevelsTest, AnUpgradeOfAFullFactoryWithMoreRoomStartsItAgain) {
  economy->SetGems(10);
  game::FactoryController* f = SavedFactory(20, 1);
  f->Initialize();
  ASSERT_FALSE(f->isFillCrateRoutineRunning);
  f->OnUpgraded(false);
  EXPECT_TRUE(f->isFillCrateRoutineRunning);
  EXPECT_EQ(f->capacityText->text(), "FULL");  // until the next crate
  // Just over the 8 s a unit takes at level 2, so the crate is finished in spite of frame
  // rounding.
  Play(8.1f);
  EXPECT_EQ(Units(), 21);
}

// Starting at 18 of 20 leaves room for two units. The first 10.1 s finish one and switch the
// animation on; the next 10 s finish the other and switch it off. During 5 s at speed 0.1 it
// covers half a cycle. After the upgrade the second animator takes over at one cycle per 8 s.
TEST_F(FactoryLevelsTest, TheLevelsAnimationRunsOneCyclePerUnitAndStopsWhenFull) {
  economy->SetGems(10);
  game::FactoryController* f = SavedFactory(18, 1);
  f->Initialize();
  game::ProductionAnimator* first = f->animators[0].get();
  EXPECT_FALSE(first->enabled()) << "it starts with the next crate";
  Play(10.1f);
  ASSERT_TRUE(first->enabled());
  EXPECT_FLOAT_EQ(first->speed, 0.1f);  // a 1 s cycle over 10 s a unit
  const double before = first->cycles();
  Play(5.0f);
  EXPECT_NEAR(first->cycles() - before, 0.5, 0.01);
  Play(5.0f);
  EXPECT_EQ(Units(), 20);
  EXPECT_FALSE(first->enabled()) << "a full factory stands still";
  f->OnUpgraded(false);
  Play(8.1f);
  game::ProductionAnimator* second = f->animators[1].get();
  EXPECT_TRUE(second->enabled());
  EXPECT_FALSE(first->enabled());
  EXPECT_FLOAT_EQ(second->speed, 1.0f / 8.0f);
}

// The four units sell at the level 2 price of 40, adding 160 to the 100 coins the economy starts
// with. The logged capacity is likewise the 25 of level 2, not the base 20.
TEST_F(FactoryLevelsTest, SoldUnitsAreLoggedWithTheirFigures) {
  game::FactoryController* f = SavedFactory(4, 2);
  f->Initialize();
  f->OnUnitsSold();
  for (const char* text : {"Idle_factories:Ketchup:Product_Sold:Storage_Capacity:25",
                           "Idle_factories:Ketchup:Product_Sold:Units_Sold:4",
                           "Idle_factories:Ketchup:Product_Sold:Level:1",
                           "Idle_factories:Ketchup:Product_Sold:New_Upgrade_Level:002"})
    EXPECT_TRUE(analyticsService.Sent(text)) << text;
  EXPECT_EQ(economy->Coins(), 100 + 4 * 40);
}

}  // namespace
