// The factory group's answers: counts, names and earnings over unlocked
// factories in list order, which factory a level unlocks, and emptying all.
#include <gtest/gtest.h>

#include "game/factories/FactoryFixture.h"

namespace {

using game::GameEnums::FactoryType;

// Asks a group of four factories about counts, names, earnings and unlock levels, then empties it.
// SetUp builds the group in a fixed order: A and B are full, C holds 3 units, and the locked X
// stands between A and B, so an answer that failed to skip it would show. Each unit sells for 30
// coins and takes 10 s, with room for 20. The group's Initialize comes after its list is filled.
class IdleFactoryManagerTest : public test::FactoryFixture {
 protected:
  void SetUp() override {
    group = test::MakeFactoryGroup(world);
    struct {
      const char* title;
      FactoryType type;
      int units;
      bool unlocked;
      int unlockAt;
    } rows[] = {{"A", FactoryType::TomatoKetchup, 20, true, 5},
                {"X", FactoryType::SugarCaneSyrup, 0, false, 10},
                {"B", FactoryType::SunflowerOil, 20, true, 15},
                {"C", FactoryType::PineappleJuice, 3, true, 20}};
    for (auto r : rows) {
      game::FactoryData data = test::TestFactoryData(r.title, r.type);
      data.unlockAtLevel = r.unlockAt;
      // SavedFactory writes an unlocked save for the title, while Factory writes none and so
      // leaves X locked.
      game::FactoryController* f = r.unlocked ? SavedFactory(r.units, 1, data) : Factory(data);
      group->factoryControllers.push_back(f->handleAs<game::FactoryController>());
    }
    group->Initialize();
  }

  game::IdleFactoryManager* group = nullptr;
};

TEST_F(IdleFactoryManagerTest, AnswersAboutUnlockedFactoriesInListOrder) {
  EXPECT_EQ(group->GetUnlockedFactoriesCount(), 3);
  EXPECT_EQ(group->GetFullFactoriesCount(), 2);
  EXPECT_EQ(group->GetFullFactoriesName(), "AB");
  EXPECT_FALSE(group->CheckIfAllUnlockedFactoriesAreFull());
  // 20 + 20 + 3 = 43 units in the unlocked factories.
  EXPECT_FLOAT_EQ(group->GetTotalPotentialEarnings(), 43 * 30.0f);
  EXPECT_FLOAT_EQ(group->GetPotentialEarnings(FactoryType::PineappleJuice), 90.0f);
  // No factory in the group is of this type, which gives 0 rather than an error.
  EXPECT_FLOAT_EQ(group->GetPotentialEarnings(FactoryType::Cotton), 0.0f);
  EXPECT_TRUE(group->CheckIfFactoryIsUnlocked(FactoryType::SunflowerOil));
  EXPECT_FALSE(group->CheckIfFactoryIsUnlocked(FactoryType::SugarCaneSyrup));
  // C is the slowest to fill, with 17 places free; the full ones need no time.
  EXPECT_FLOAT_EQ(group->GetMaxFactoryTimeRequiredToFull(), 17 * 10.0f);
  EXPECT_TRUE(group->CheckIfFactoryIsUnlockedAtLevel(10));
  EXPECT_EQ(group->GetNewUnlockedFactory(15)->factoryData.title, "B");
  // The level has to match exactly: 11 is past X's 10, yet no factory unlocks at 11.
  EXPECT_EQ(group->GetNewUnlockedFactory(11), nullptr);
}

TEST_F(IdleFactoryManagerTest, SellingFromAllEmptiesEveryUnlockedFactoryAndPaysNothingItself) {
  group->SellFromAllFactories();
  EXPECT_EQ(Units("A") + Units("B") + Units("C"), 0);
  EXPECT_EQ(economy->Coins(), 100) << "the caller pays";
  EXPECT_EQ(group->GetFullFactoriesCount(), 0);
}

TEST_F(IdleFactoryManagerTest, OnlyALockedFactoryOtherThanTheFirstCountsAsNewToUnlock) {
  store->SetInt("LevelExcludingBonus", 10);
  EXPECT_TRUE(group->CheckIfAFactoryIsAvailableToUnlock());
  // One level short of X's 10. A, B and C are already unlocked and do not count.
  store->SetInt("LevelExcludingBonus", 9);
  EXPECT_FALSE(group->CheckIfAFactoryIsAvailableToUnlock());
}

TEST(IdleFactoryManagerEmpty, WithNoUnlockedFactoryTheGroupIsNeitherFullNorNamed) {
  engine::World world;
  game::IdleFactoryManager* group = test::MakeFactoryGroup(world);
  // "All are full" would hold trivially for an empty list, so the group has to answer false
  // explicitly.
  EXPECT_FALSE(group->CheckIfAllUnlockedFactoriesAreFull());
  EXPECT_EQ(group->GetFullFactoriesName(), "");
  EXPECT_EQ(group->GetMaxFactoryTimeRequiredToFull(), 0.0f);
}

}  // namespace
