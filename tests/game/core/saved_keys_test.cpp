// The saved-state schema: what a new installation reads, how persistent
// properties read and write the store, and the keys built from titles,
// numbers and enumeration members (whose names must stay as they are).
#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "game/model/GameEnums.h"
#include "game/model/SavedKeys.h"

namespace {

using namespace game;
using GameEnums::AccessoryType;
using GameEnums::PowerUpType;
using GameEnums::SkinType;

// Exercises the saved values on a store held in memory. A Saved property ties a store to a key and
// a fall-back: Get reads through to the store, Set writes and saves, and Write leaves the saving
// to a later call. Some keys are built from titles, numbers and enumeration names, so those names
// are part of the save format. The last tests therefore fix the members' spellings, their values
// and how many there are.
TEST(SavedKeysTest, AFreshStoreReadsTheNewGameValues) {
  engine::MemoryStore store;
  EXPECT_EQ(Saved<int>(store, keys::kLevel).Get(), 0);
  EXPECT_EQ(Saved<int>(store, keys::kVibrate).Get(), 1);
  EXPECT_EQ(Saved<int>(store, keys::kLevelActivated).Get(), -1);
  EXPECT_EQ(Saved<int>(store, keys::kLevelCropReward).Get(), 60000);
  EXPECT_EQ(Saved<float>(store, keys::kPowerFactor).Get(), 100.0f);
  EXPECT_EQ(Saved<std::string>(store, keys::kCurrentSkinSelect).Get(), "Default");
  // This key has no starting value to compare with, so the test asks whether it is present at all.
  EXPECT_FALSE(Saved<std::string>(store, keys::kOldLaunchTime).Exists());
  // Get hands back the caller's fall-back only because the key is absent; a stored value would
  // win.
  EXPECT_EQ(Saved<int>(store, "coins", 250).Get(), 250) << "a scene fall-back given by the owner";
}

TEST(SavedKeysTest, EveryGetReadsTheStoreSoTwoPropertiesOnOneKeyAgree) {
  engine::MemoryStore store;
  Saved<int> mine(store, keys::kStarsAchieved);
  Saved<int> theirs(store, keys::kStarsAchieved);
  mine.Set(2);
  EXPECT_EQ(theirs.Get(), 2);
  // Written past both properties under the literal key. Reading 3 shows that mine kept no copy of
  // its 2, and also fixes the spelling behind the constant.
  store.SetInt("StarsAchieved", 3);
  EXPECT_EQ(mine.Get(), 3);
}

TEST(SavedKeysTest, SetSavesAtOnceAndWriteWaitsForTheNextSave) {
  engine::MemoryStore store;
  Saved<float>(store, keys::kElapsedSeconds).Set(4.5f);
  EXPECT_EQ(store.saveCount(), 1);
  // Write changes the store at once, as the reads below show, but the save count stays at 1. Until
  // something saves, such values are only in memory.
  Saved<int>(store, keys::kBaseValueForRings).Write(700);
  Saved<std::string>(store, keys::kColorKey).Write("FF8800");
  EXPECT_EQ(store.saveCount(), 1);
  // Read back by literal key, so renaming a key, which would orphan players' saved values, fails
  // here.
  EXPECT_EQ(store.GetInt("BaseValueForRings"), 700);
  EXPECT_EQ(store.GetString("ColorKey"), "FF8800");
  EXPECT_EQ(store.GetFloat("ElapsedSeconds"), 4.5f);
}

TEST(SavedKeysTest, StoredIntTellsAnAbsentKeyAndAnotherKindFromAnInt) {
  engine::MemoryStore store;
  // A stored 0 is a real value and differs from no value, so callers must ask whether the result
  // holds something and not whether it is nonzero.
  store.SetInt("zero", 0);
  store.SetInt("one", 1);
  store.SetInt("negative", -5);
  // A float of 1.0 and the text 2 could both be turned into an int; they must not be, and read as
  // no int at all.
  store.SetFloat("float", 1.0f);
  store.SetString("text", "2");
  EXPECT_EQ(StoredInt(store, "zero"), 0);
  EXPECT_EQ(StoredInt(store, "one"), 1);
  EXPECT_EQ(StoredInt(store, "negative"), -5);
  EXPECT_EQ(StoredInt(store, "float"), std::nullopt);
  EXPECT_EQ(StoredInt(store, "text"), std::nullopt);
  EXPECT_EQ(StoredInt(store, "absent"), std::nullopt);
}

TEST(SavedKeysTest, BuiltKeysFollowTheirOwnersNames) {
  EXPECT_EQ(keys::SellingPointKey(2), "SellingPoint_2");
  // Title and suffix are joined with no separator, unlike the selling point and worker keys, which
  // have an underscore before the number.
  EXPECT_EQ(keys::FactoryKey("Ketchup", keys::kFactoryUnitsCreated), "KetchupunitsCreated");
  EXPECT_EQ(keys::FactoryKey("Ketchup", keys::kFactoryOldDateTime), "KetchupoldDateTime");
  EXPECT_EQ(keys::WorkerKey(1), "id_1");
  // The key is the bare member name, so renaming a member would lose track of what a player
  // already owns.
  EXPECT_EQ(keys::OwnedKey(SkinType::HotRod), "HotRod");
  EXPECT_EQ(keys::OwnedKey(AccessoryType::Wings), "Wings");
  EXPECT_EQ(keys::MetKey(PowerUpType::FullLengthHarvester), "FullLengthHarvester");
}

TEST(SavedKeysTest, FactoriesWithDifferentTitlesKeepSeparateValues) {
  engine::MemoryStore store;
  // The property is a temporary; the 3 lives on in the store under the key with Ketchup in it, and
  // Syrup still reads its fall-back of 0.
  Saved<int>(store, keys::FactoryKey("Ketchup", keys::kFactoryLevel), 0).Set(3);
  EXPECT_EQ(Saved<int>(store, keys::FactoryKey("Syrup", keys::kFactoryLevel), 0).Get(), 0);
  EXPECT_EQ(Saved<int>(store, keys::FactoryKey("Ketchup", keys::kFactoryLevel), 0).Get(), 3);
}

TEST(SavedKeysTest, TheDefaultSkinAndTheDefaultAccessoryShareOneKey) {
  engine::MemoryStore store;
  Saved<int>(store, keys::OwnedKey(SkinType::Default), 0).Set(1);
  // Both enumerations have a member called Default, and the key does not say which one it came
  // from, so owning one marks the other as owned.
  EXPECT_EQ(Saved<int>(store, keys::OwnedKey(AccessoryType::Default), 0).Get(), 1);
}

// Every member's name leads back to the member, and nothing else does.
template <class E>
void ExpectNamesRoundTrip(int expectedCount) {
  // Checked first, because the loop takes the values to run from 0 to the count without gaps. A
  // failure leaves only this helper, so the other enumerations are still tested.
  ASSERT_EQ(GameEnums::Count<E>(), expectedCount);
  for (int v = 0; v < expectedCount; ++v) {
    std::string_view name = GameEnums::Name(static_cast<E>(v));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(GameEnums::FromName<E>(name), static_cast<E>(v)) << name;
    EXPECT_EQ(GameEnums::FromValue<E>(v), static_cast<E>(v));
  }
  // The count itself and -1 are the nearest values outside the range on either side, where an
  // error in the bounds check would show.
  EXPECT_EQ(GameEnums::Name(static_cast<E>(expectedCount)), "");
  EXPECT_EQ(GameEnums::Name(static_cast<E>(-1)), "");
  EXPECT_EQ(GameEnums::FromValue<E>(expectedCount), std::nullopt);
  EXPECT_EQ(GameEnums::FromName<E>(""), std::nullopt);
}

TEST(GameEnumsTest, NamesAndValuesRoundTrip) {
  using namespace GameEnums;
  // The counts are written by hand, so adding or removing a member fails here until the number is
  // changed on purpose.
  ExpectNamesRoundTrip<CropType>(22);
  ExpectNamesRoundTrip<VegetableType>(11);
  ExpectNamesRoundTrip<UpgradeType>(6);
  ExpectNamesRoundTrip<SkinType>(11);
  ExpectNamesRoundTrip<AccessoryType>(6);
  ExpectNamesRoundTrip<FactoryType>(5);
  ExpectNamesRoundTrip<PowerUpType>(5);
  ExpectNamesRoundTrip<BoosterType>(2);
  ExpectNamesRoundTrip<BuildingType>(4);
  ExpectNamesRoundTrip<LevelType>(2);
  ExpectNamesRoundTrip<IAPScreenMode>(3);
  ExpectNamesRoundTrip<AnalyticsBoosterType>(5);
  ExpectNamesRoundTrip<AnalyticsUpgradesType>(6);
  ExpectNamesRoundTrip<AnalyticsUsageType>(4);
  ExpectNamesRoundTrip<AnalyticsBuildingType>(9);
  ExpectNamesRoundTrip<AnalyticsRvPlacementCategory>(14);
  ExpectNamesRoundTrip<AnalyticsModificationType>(2);
  ExpectNamesRoundTrip<AnalyticsShopActionType>(3);
}

TEST(GameEnumsTest, NamesAreExactSpellingsAtTheirValues) {
  using namespace GameEnums;
  // Spot checks where a slip would change a saved key or a reported name.
  EXPECT_EQ(Name(CropType::IndigoTulips), "IndigoTulips");
  EXPECT_EQ(Name(CropType::None), "None");
  // None is the last of 22 members numbered from 0. A crop inserted before it would move it off 21
  // and fail here.
  EXPECT_EQ(static_cast<int>(CropType::None), 21);
  EXPECT_EQ(Name(SkinType::OffRoader), "OffRoader");
  EXPECT_EQ(Name(PowerUpType::InfiniteDamage), "InfiniteDamage");
  EXPECT_EQ(Name(AnalyticsBoosterType::InfinitePower), "InfinitePower");
  EXPECT_EQ(Name(AnalyticsRvPlacementCategory::OfflineIncome2x), "OfflineIncome2x");
  EXPECT_EQ(FromName<SkinType>("hotrod"), std::nullopt) << "names are keys: case matters";
}

}  // namespace
