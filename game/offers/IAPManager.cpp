// Loading the offer amounts and keeping the single instance.
#include "game/offers/IAPManager.h"

#include <utility>

#include "engine/scene/Resources.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"

namespace game {

void IAPManager::Awake() { engine::ClaimInstance(instance, this); }

void IAPManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// Fills the amounts from a table that pairs each JSON key with the address of its field. A new
// amount needs its member and one row here, and the key must match the config file exactly.
void IAPManager::ReadAmounts(const engine::JsonField& f) {
  const std::pair<const char*, int*> amounts[] = {
      {"rewardForFirstCoinBundle", &rewardForFirstCoinBundle},
      {"rewardToBuySecondCoinBundle", &rewardToBuySecondCoinBundle},
      {"rewardToBuyThirdCoinBundle", &rewardToBuyThirdCoinBundle},
      {"rewardToBuyFourthCoinBundle", &rewardToBuyFourthCoinBundle},
      {"rewardToBuySpecialCoinBundle", &rewardToBuySpecialCoinBundle},
      {"gemsRequiredToBuyFirstCoinBundle", &gemsRequiredToBuyFirstCoinBundle},
      {"gemsRequiredToBuySecondCoinBundle", &gemsRequiredToBuySecondCoinBundle},
      {"gemsRequiredToBuyThirdCoinBundle", &gemsRequiredToBuyThirdCoinBundle},
      {"gemsRequiredToBuyFourthCoinBundle", &gemsRequiredToBuyFourthCoinBundle},
      {"rewardForFreeGemBundle", &rewardForFreeGemBundle},
      {"rewardForFirstGemBundle", &rewardForFirstGemBundle},
      {"rewardToBuySecondGemBundle", &rewardToBuySecondGemBundle},
      {"rewardToBuyThirdGemBundle", &rewardToBuyThirdGemBundle},
      {"rewardToBuyFourthGemBundle", &rewardToBuyFourthGemBundle},
      {"rewardToBuySpecialGemBundle", &rewardToBuySpecialGemBundle},
      {"gemRewardForVipPack", &gemRewardForVipPack},
      {"coinRewardForVipPack", &coinRewardForVipPack},
      {"gemRewardForStarterPack", &gemRewardForStarterPack},
      {"coinRewardForStarterPack", &coinRewardForStarterPack},
  };
  // Each row goes through the same check before it is stored: 0 is accepted, while -5 is reported
  // under its own key.
  for (const auto& [key, slot] : amounts) {
    int value = f[key].AsInt();
    // A negative grant would take coins or gems away from a paying player.
    if (value < 0) f[key].Fail("must not be negative");
    *slot = value;
  }
}

IAPManager* IAPManager::Create(engine::World& world) {
  // The config is loaded before the object is created, so a load that throws leaves no half-made
  // manager in the world.
  engine::JsonField fields = engine::Resources::Load(kResource);
  auto* manager = world.CreateObject("IAPManager")->AddComponent<IAPManager>();
  // Until this call the amounts hold their zero defaults, so nothing should read prices or rewards
  // from the new manager earlier.
  manager->ReadAmounts(fields);
  return manager;
}

}  // namespace game
