// The offer manager's grant amounts (coins and gems per bundle, gem prices of
// the coin bundles, pack contents) and the completion event of every grant,
// which the shop screens listen to. The amounts are designers' values in
// resources/config/iap.json.
#pragma once

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class World;
}

namespace game {

class IAPManager : public engine::Component {
 public:
  static constexpr const char* kResource = "config/iap";
  static inline IAPManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Reads every amount; a missing or negative one is an error naming the field.
  void ReadAmounts(const engine::JsonField& fields);
  // Creates the manager with the shipped amounts; throws engine::ResourceError.
  static IAPManager* Create(engine::World& world);

  int rewardForFirstCoinBundle = 0;
  int rewardToBuySecondCoinBundle = 0;
  int rewardToBuyThirdCoinBundle = 0;
  int rewardToBuyFourthCoinBundle = 0;
  int rewardToBuySpecialCoinBundle = 0;
  int gemsRequiredToBuyFirstCoinBundle = 0;
  int gemsRequiredToBuySecondCoinBundle = 0;
  int gemsRequiredToBuyThirdCoinBundle = 0;
  int gemsRequiredToBuyFourthCoinBundle = 0;
  int rewardForFreeGemBundle = 0;
  int rewardForFirstGemBundle = 0;
  int rewardToBuySecondGemBundle = 0;
  int rewardToBuyThirdGemBundle = 0;
  int rewardToBuyFourthGemBundle = 0;
  int rewardToBuySpecialGemBundle = 0;
  int gemRewardForVipPack = 0;
  int coinRewardForVipPack = 0;
  int gemRewardForStarterPack = 0;
  int coinRewardForStarterPack = 0;

  engine::Event<> onFirstCoinBundlePurchasedSuccessfully;
  engine::Event<> onSecondCoinBundlePurchasedSuccessfully;
  engine::Event<> onThirdCoinBundlePurchasedSuccessfully;
  engine::Event<> onFourthCoinBundlePurchasedSuccessfully;
  engine::Event<> onNoAdsPurhasedSuccessfully;
  engine::Event<> onMaxWidthPurchasedSuccessfully;
  engine::Event<> onSpecialMaxWidthPurchasedSuccessfully;
  engine::Event<> onInfiniteCapacityPurchasedSuccessfully;
  engine::Event<> onSpecialInfiniteCapacityPurchasedSuccessfully;
  engine::Event<> onSecondarySellingPurchasedSuccessfully;
  engine::Event<> onSpecialSecondarySellingPurchasedSuccessfully;
  engine::Event<> onFreeBundleGemsPurhasedSuccessfully;
  engine::Event<> onFirstBudleGemsPurhasedSuccessfully;
  engine::Event<> onSecondBudleGemsPurhasedSuccessfully;
  engine::Event<> onThirdBudleGemsPurhasedSuccessfully;
  engine::Event<> onFourthBudleGemsPurhasedSuccessfully;
  engine::Event<> onSpecialBundleGemsPurhasedSuccessfully;
  engine::Event<> onSpecialBundleCoinsPurhasedSuccessfully;
  engine::Event<> onVipPackPurchased;
  engine::Event<> onStarterPackPurchased;
};

}  // namespace game
