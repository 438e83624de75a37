// The game's shared enumerations, with their values as saved and reported,
// and lookups between a member's name and its value. Some names are store
// keys (skins, accessories, power-ups), so they must never change.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game::GameEnums {

// None is a real member, not an absent value: Count<CropType>() is 22, and FromValue<CropType>(21)
// returns an optional holding None. A loop over all values has to skip it if it wants real crops
// only.
enum class CropType : int32_t {
  Carrots = 0,
  Wheat = 1,
  SugarCane = 2,
  Pumpkins = 3,
  Tomatoes = 4,
  Sunflower = 5,
  RedLettuce = 6,
  Pineapple = 7,
  Cotton = 8,
  RedTulips = 9,
  YellowTulips = 10,
  PinkTulips = 11,
  IndigoTulips = 12,
  Bonus = 13,
  Alovera = 14,
  DragonFruit = 15,
  PricklyPear = 16,
  Raddish = 17,
  BellPepper = 18,
  EggPlant = 19,
  ColoredGrass = 20,
  None = 21,
};

enum class VegetableType : int32_t {
  Carrot = 0,
  Pumpkin = 1,
  Tomato = 2,
  Pineapple = 3,
  RedLettuce = 4,
  Alovera = 5,
  DragonFruit = 6,
  PricklyPear = 7,
  Raddish = 8,
  EggPlant = 9,
  BellPepper = 10,
};

enum class UpgradeType : int32_t {
  RotationSpeed = 0,
  WheelSize = 1,
  NumberOfBlades = 2,
  NumberOfRings = 3,
  StorageCapacity = 4,
  TruckSpeed = 5,
};

enum class SkinType : int32_t {
  Default = 0,
  Green = 1,
  Red = 2,
  Blue = 3,
  Purple = 4,
  Pink = 5,
  Shelby = 6,
  HotRod = 7,
  Camouflage = 8,
  Punisher = 9,
  OffRoader = 10,
};

enum class AccessoryType : int32_t {
  Default = 0,
  Antlers = 1,
  Horns = 2,
  Mohawk = 3,
  Glasses = 4,
  Wings = 5
};

enum class FactoryType : int32_t {
  TomatoKetchup = 0,
  SugarCaneSyrup = 1,
  SunflowerOil = 2,
  PineappleJuice = 3,
  Cotton = 4,
};

enum class PowerUpType : int32_t {
  InfiniteCapacity = 0,
  InfiniteDamage = 1,
  FullLengthHarvester = 2,
  RazorBlade = 3,
  Magnet = 4,
};

enum class BoosterType : int32_t { RazorBlades = 0, Magnet = 1 };

enum class BuildingType : int32_t { Factory = 0, Shop = 1, PetShop = 2, WorkerShop = 3 };

enum class LevelType : int32_t { Mastery = 0, Bonus = 1 };

enum class IAPScreenMode : int32_t { Default = 0, Gems = 1, None = 2 };

// The analytics enumerations take their values from position, so a member inserted in the middle
// raises every later value by one. Its name must go into the same place of the table in
// GameEnums.cpp.
enum class AnalyticsBoosterType : int32_t {
  InfiniteCapacity,
  InfinitePower,
  MaxWidth,
  RazorBlades,
  Magnet
};

enum class AnalyticsUpgradesType : int32_t {
  AddRings,
  AddBlades,
  IncreaseRingSize,
  IncreaseRotationSpeed,
  IncreaseMovement,
  IncreaseCapacity,
};

enum class AnalyticsUsageType : int32_t { Coins, Gems, Free, RV };

enum class AnalyticsBuildingType : int32_t {
  Selling,
  Shop,
  PetShop,
  TomatoKetchupFactory,
  SugarCaneSyrupFactory,
  SunflowerOilFactory,
  PineappleJuiceFactory,
  CottonFactory,
  WorkerShop,
};

enum class AnalyticsRvPlacementCategory : int32_t {
  Boosters,
  HarvesterUpgrade,
  ExtraSell,
  SecondarySelling,
  TruckUpgrade,
  Gems,
  HarvesterTierUnlock,
  BonusLevel,
  HarvesterSkins,
  Refuel,
  OfflineIncome2x,
  FactoryFullPopup2x,
  FactoryUpgrade,
  WorkerUpgrade,
};

enum class AnalyticsModificationType : int32_t { Skins, Accessories };

enum class AnalyticsShopActionType : int32_t { Purchased, Changed, Viewed };

// Member names in value order (every enumeration runs from 0 without gaps).
using NameList = std::span<const std::string_view>;
// Each enumeration needs its own overload here, because Count, Name, FromName and FromValue reach
// the table only through NamesOf. An enumeration without one fails to compile when one of these
// templates is used with it.
NameList NamesOf(CropType);
NameList NamesOf(VegetableType);
NameList NamesOf(UpgradeType);
NameList NamesOf(SkinType);
NameList NamesOf(AccessoryType);
NameList NamesOf(FactoryType);
NameList NamesOf(PowerUpType);
NameList NamesOf(BoosterType);
NameList NamesOf(BuildingType);
NameList NamesOf(LevelType);
NameList NamesOf(IAPScreenMode);
NameList NamesOf(AnalyticsBoosterType);
NameList NamesOf(AnalyticsUpgradesType);
NameList NamesOf(AnalyticsUsageType);
NameList NamesOf(AnalyticsBuildingType);
NameList NamesOf(AnalyticsRvPlacementCategory);
NameList NamesOf(AnalyticsModificationType);
NameList NamesOf(AnalyticsShopActionType);

// E{} is the member with value 0 and serves only to choose the NamesOf overload. The count is the
// table's length, so for FactoryType it is 5.
template <class E>
int Count() {
  return static_cast<int>(NamesOf(E{}).size());
}

// The member's name, or "" for a value outside the enumeration.
template <class E>
std::string_view Name(E value) {
  NameList names = NamesOf(E{});
  // Widening to 64 bits keeps the sign, so a negative value is caught by the first test rather
  // than becoming a huge index. FactoryType 4 gives "Cotton", while 5 and -1 give an empty view.
  auto index = static_cast<int64_t>(value);
  return index >= 0 && index < static_cast<int64_t>(names.size())
             ? names[static_cast<size_t>(index)]
             : std::string_view{};
}

// The member with exactly this name (case matters: names are store keys).
template <class E>
std::optional<E> FromName(std::string_view name) {
  NameList names = NamesOf(E{});
  // Position equals value, so the index is cast straight to the member: "Horns" matches at 2 and
  // returns AccessoryType::Horns. An unknown name runs through the whole table and gives none.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The member with this value, if there is one.
template <class E>
std::optional<E> FromValue(int value) {
  // The range test comes before the cast because a cast alone would accept a number with no
  // member: for LevelType, 1 gives Bonus and 2 gives none.
  if (value < 0 || value >= Count<E>()) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace game::GameEnums
