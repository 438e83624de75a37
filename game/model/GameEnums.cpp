// Name tables of the game's enumerations, in value order.
#include "game/model/GameEnums.h"

#include <array>

namespace game::GameEnums {
namespace {

using std::string_view_literals::operator""sv;

// A name's position is its value: index 5 is "Sunflower" because CropType::Sunflower is 5. The sv
// suffix makes every element a string_view, which lets std::array deduce its type and length and
// lets a span of string_view refer to the table directly.
constexpr std::array kCrop{"Carrots"sv,      "Wheat"sv,     "SugarCane"sv,    "Pumpkins"sv,
                           "Tomatoes"sv,     "Sunflower"sv, "RedLettuce"sv,   "Pineapple"sv,
                           "Cotton"sv,       "RedTulips"sv, "YellowTulips"sv, "PinkTulips"sv,
                           "IndigoTulips"sv, "Bonus"sv,     "Alovera"sv,      "DragonFruit"sv,
                           "PricklyPear"sv,  "Raddish"sv,   "BellPepper"sv,   "EggPlant"sv,
                           "ColoredGrass"sv, "None"sv};
// Vegetables have their own numbering and mostly singular names: "Pumpkin" is 1 here, while
// "Pumpkins" is 3 among the crops, and EggPlant and BellPepper stand in the opposite order. A crop
// must not be turned into a vegetable by casting its value, and looking up its name does not work
// for all of them.
constexpr std::array kVegetable{"Carrot"sv,     "Pumpkin"sv,  "Tomato"sv,      "Pineapple"sv,
                                "RedLettuce"sv, "Alovera"sv,  "DragonFruit"sv, "PricklyPear"sv,
                                "Raddish"sv,    "EggPlant"sv, "BellPepper"sv};
constexpr std::array kUpgrade{"RotationSpeed"sv, "WheelSize"sv,       "NumberOfBlades"sv,
                              "NumberOfRings"sv, "StorageCapacity"sv, "TruckSpeed"sv};
// Skin and accessory names are store keys in one shared space, so a new skin must not take an
// accessory's name, or owning one would mark the other as owned. "Default" is the one name they
// share.
constexpr std::array kSkin{"Default"sv,    "Green"sv,    "Red"sv,      "Blue"sv,
                           "Purple"sv,     "Pink"sv,     "Shelby"sv,   "HotRod"sv,
                           "Camouflage"sv, "Punisher"sv, "OffRoader"sv};
constexpr std::array kAccessory{"Default"sv, "Antlers"sv, "Horns"sv,
                                "Mohawk"sv,  "Glasses"sv, "Wings"sv};
constexpr std::array kFactory{"TomatoKetchup"sv, "SugarCaneSyrup"sv, "SunflowerOil"sv,
                              "PineappleJuice"sv, "Cotton"sv};
// These double as the saved keys that mark a power-up as met. The booster table spells its first
// entry "RazorBlades", so FromName<PowerUpType> finds nothing for that string; here it is
// "RazorBlade".
constexpr std::array kPowerUp{"InfiniteCapacity"sv, "InfiniteDamage"sv, "FullLengthHarvester"sv,
                              "RazorBlade"sv, "Magnet"sv};
constexpr std::array kBooster{"RazorBlades"sv, "Magnet"sv};
constexpr std::array kBuilding{"Factory"sv, "Shop"sv, "PetShop"sv, "WorkerShop"sv};
constexpr std::array kLevel{"Mastery"sv, "Bonus"sv};
constexpr std::array kIapScreen{"Default"sv, "Gems"sv, "None"sv};
constexpr std::array kAnalyticsBooster{"InfiniteCapacity"sv, "InfinitePower"sv, "MaxWidth"sv,
                                       "RazorBlades"sv, "Magnet"sv};
// This order differs from the upgrade table's: "AddRings" is 0 here, while "NumberOfRings" is 3
// there, so an UpgradeType must be mapped case by case, not cast.
constexpr std::array kAnalyticsUpgrades{"AddRings"sv,         "AddBlades"sv,
                                        "IncreaseRingSize"sv, "IncreaseRotationSpeed"sv,
                                        "IncreaseMovement"sv, "IncreaseCapacity"sv};
constexpr std::array kAnalyticsUsage{"Coins"sv, "Gems"sv, "Free"sv, "RV"sv};
// Each factory has an entry of its own, in FactoryType order starting at 3, where BuildingType has
// a single Factory: SunflowerOil is 2 as a FactoryType and 5 here.
constexpr std::array kAnalyticsBuilding{"Selling"sv,
                                        "Shop"sv,
                                        "PetShop"sv,
                                        "TomatoKetchupFactory"sv,
                                        "SugarCaneSyrupFactory"sv,
                                        "SunflowerOilFactory"sv,
                                        "PineappleJuiceFactory"sv,
                                        "CottonFactory"sv,
                                        "WorkerShop"sv};
constexpr std::array kAnalyticsRvPlacement{"Boosters"sv,
                                           "HarvesterUpgrade"sv,
                                           "ExtraSell"sv,
                                           "SecondarySelling"sv,
                                           "TruckUpgrade"sv,
                                           "Gems"sv,
                                           "HarvesterTierUnlock"sv,
                                           "BonusLevel"sv,
                                           "HarvesterSkins"sv,
                                           "Refuel"sv,
                                           "OfflineIncome2x"sv,
                                           "FactoryFullPopup2x"sv,
                                           "FactoryUpgrade"sv,
                                           "WorkerUpgrade"sv};
constexpr std::array kAnalyticsModification{"Skins"sv, "Accessories"sv};
constexpr std::array kAnalyticsShopAction{"Purchased"sv, "Changed"sv, "Viewed"sv};

// A table shorter or longer than its enumeration would shift every name after the gap.
static_assert(kCrop.size() == static_cast<size_t>(CropType::None) + 1);
// Each check takes the last member's value plus one as the count: BellPepper is 10, so 11 names
// are needed. Only the length is compared, so two swapped names would still compile. When a member
// is added at the end, name it here, otherwise the check goes on counting up to the old last
// member.
static_assert(kVegetable.size() == static_cast<size_t>(VegetableType::BellPepper) + 1);
static_assert(kUpgrade.size() == static_cast<size_t>(UpgradeType::TruckSpeed) + 1);
static_assert(kSkin.size() == static_cast<size_t>(SkinType::OffRoader) + 1);
static_assert(kAccessory.size() == static_cast<size_t>(AccessoryType::Wings) + 1);
static_assert(kFactory.size() == static_cast<size_t>(FactoryType::Cotton) + 1);
static_assert(kPowerUp.size() == static_cast<size_t>(PowerUpType::Magnet) + 1);
static_assert(kBooster.size() == static_cast<size_t>(BoosterType::Magnet) + 1);
static_assert(kBuilding.size() == static_cast<size_t>(BuildingType::WorkerShop) + 1);
static_assert(kLevel.size() == static_cast<size_t>(LevelType::Bonus) + 1);
static_assert(kIapScreen.size() == static_cast<size_t>(IAPScreenMode::None) + 1);
static_assert(kAnalyticsBooster.size() == static_cast<size_t>(AnalyticsBoosterType::Magnet) + 1);
static_assert(kAnalyticsUpgrades.size() ==
              static_cast<size_t>(AnalyticsUpgradesType::IncreaseCapacity) + 1);
static_assert(kAnalyticsUsage.size() == static_cast<size_t>(AnalyticsUsageType::RV) + 1);
static_assert(kAnalyticsBuilding.size() ==
              static_cast<size_t>(AnalyticsBuildingType::WorkerShop) + 1);
static_assert(kAnalyticsRvPlacement.size() ==
              static_cast<size_t>(AnalyticsRvPlacementCategory::WorkerUpgrade) + 1);
static_assert(kAnalyticsModification.size() ==
              static_cast<size_t>(AnalyticsModificationType::Accessories) + 1);
static_assert(kAnalyticsShopAction.size() ==
              static_cast<size_t>(AnalyticsShopActionType::Viewed) + 1);

}  // namespace

// The argument only selects the overload; its value is not looked at, so NamesOf(CropType{}) lists
// all 22 names. The returned span points into a table with static storage, so it stays valid for
// the whole run and callers may keep it.
NameList NamesOf(CropType) { return kCrop; }
NameList NamesOf(VegetableType) { return kVegetable; }
NameList NamesOf(UpgradeType) { return kUpgrade; }
NameList NamesOf(SkinType) { return kSkin; }
NameList NamesOf(AccessoryType) { return kAccessory; }
NameList NamesOf(FactoryType) { return kFactory; }
NameList NamesOf(PowerUpType) { return kPowerUp; }
NameList NamesOf(BoosterType) { return kBooster; }
NameList NamesOf(BuildingType) { return kBuilding; }
NameList NamesOf(LevelType) { return kLevel; }
NameList NamesOf(IAPScreenMode) { return kIapScreen; }
NameList NamesOf(AnalyticsBoosterType) { return kAnalyticsBooster; }
NameList NamesOf(AnalyticsUpgradesType) { return kAnalyticsUpgrades; }
NameList NamesOf(AnalyticsUsageType) { return kAnalyticsUsage; }
NameList NamesOf(AnalyticsBuildingType) { return kAnalyticsBuilding; }
NameList NamesOf(AnalyticsRvPlacementCategory) { return kAnalyticsRvPlacement; }
NameList NamesOf(AnalyticsModificationType) { return kAnalyticsModification; }
NameList NamesOf(AnalyticsShopActionType) { return kAnalyticsShopAction; }

}  // namespace game::GameEnums
