// The contents of bundles and packs: balances through the economy manager,
// the saved flags, and each grant's completion event on the offer manager.
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/offers/IAPManager.h"

namespace game {
namespace {

// The grants cannot pay anything without the two managers; say so once per
// call.
bool Ready(const GameManager& gm, const char* grant) {
  // Callers dereference both managers after a true result without testing them again.
  if (gm.economyManager.get() && gm.iapManager.get()) return true;
  engine::Log::Error("GameManager: ", grant,
                     " needs the economy and offer managers; nothing granted");
  return false;
}

}  // namespace

// Saves by itself, which is why the coin exchange uses Write instead and leaves the save to its
// last step.
void GameManager::SetFlag(const IntKey& flag) { Saved<int>(world().store(), flag).Set(1); }

// Exchanges gems for coins. The caller must have passed Ready, since the economy manager is
// dereferenced at once. At a price of 50, a player with 49 gems is refused and one with exactly 50
// is left with 0. A refusal returns without raising `done`, so a listener hears nothing of it.
void GameManager::GrantCoinBundle(int coins, int gemPrice, const IntKey& flag,
                                  engine::Event<>& done) {
  EconomyManager& economy = *economyManager.get();
  // Gems are the price here: without enough of them the exchange is refused
  // and nothing changes, so the balance never goes below zero.
  if (economy.Gems() < gemPrice) {
    engine::Log::Info("GameManager: a coin bundle costs ", gemPrice, " gems, the player has ",
                      economy.Gems(), "; not exchanged");
    return;
  }
  // The coins reach the balance when the shop screen closes. Held coins, flag
  // and gem price reach the disk in one save, the gem subtraction's.
  economy.HoldBundleCoins(coins);
  Saved<int>(world().store(), flag).Write(1);
  // Must stay after the held coins and the flag: its save is the one that carries them, and
  // subtracting first would leave them out of it.
  economy.SubtractGems(gemPrice);
  done.Raise();
}

// Adds the gems twice over, to the session's tally and to the balance. It can be repeated, since
// the flag is only written here and not tested. `done` comes last so that its listeners find the
// new balance.
void GameManager::GrantGemBundle(int gems, const IntKey& flag, engine::Event<>& done) {
  EconomyManager& economy = *economyManager.get();
  economy.gemsForIAPSession += gems;
  SetFlag(flag);
  economy.AddPaidGems(gems);
  done.Raise();
}

void GameManager::GrantOnce(const IntKey& flag, engine::Event<>& done) {
  // Booster-like grants act once. A repeated purchase (a restore, or a pack
  // holding a booster already owned) still confirms, so that the screen
  // waiting on it closes; it grants nothing again.
  if (Saved<int>(world().store(), flag).Get() == 0) {
    // Comes with each booster bought for the first time, and raises its own event before the
    // booster's `done`.
    OnNoAdsPurchased();
    SetFlag(flag);
  }
  done.Raise();
}

// The bundle methods share one pattern: check Ready, then pass the amount, the flag and the
// completion event of that bundle to the common grant. Ready has to come first because the next
// line dereferences the offer manager.
void GameManager::OnCoinsFirstBundlePurchased() {
  if (!Ready(*this, "the first coin bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantCoinBundle(iap.rewardForFirstCoinBundle, iap.gemsRequiredToBuyFirstCoinBundle,
                  keys::kFiveThousandCoins, iap.onFirstCoinBundlePurchasedSuccessfully);
}

void GameManager::OnCoinsSecondBundlePurchased() {
  if (!Ready(*this, "the second coin bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantCoinBundle(iap.rewardToBuySecondCoinBundle, iap.gemsRequiredToBuySecondCoinBundle,
                  keys::kFifteenThousandCoins, iap.onSecondCoinBundlePurchasedSuccessfully);
}

void GameManager::OnCoinsThirdBundlePurchased() {
  if (!Ready(*this, "the third coin bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantCoinBundle(iap.rewardToBuyThirdCoinBundle, iap.gemsRequiredToBuyThirdCoinBundle,
                  keys::kTwentyFiveThousandCoins, iap.onThirdCoinBundlePurchasedSuccessfully);
}

void GameManager::OnCoinsFourthBundlePurchased() {
  if (!Ready(*this, "the fourth coin bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantCoinBundle(iap.rewardToBuyFourthCoinBundle, iap.gemsRequiredToBuyFourthCoinBundle,
                  keys::kCoinsFourthBundle, iap.onFourthCoinBundlePurchasedSuccessfully);
}

// Needs no economy manager. The flag is saved even when there is no offer manager to raise the
// event on.
void GameManager::OnNoAdsPurchased() {
  SetFlag(keys::kNoAds);
  if (IAPManager* iap = iapManager.get()) iap->onNoAdsPurhasedSuccessfully.Raise();
}

// The event belongs to the offer manager, so without one nothing is granted and no flag is set.
void GameManager::OnMaxWidthBoosterPurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kMaxWidthPack, iap->onMaxWidthPurchasedSuccessfully);
}

// Uses the same flag as the plain booster. With that booster already owned, only this bundle's own
// event is raised.
void GameManager::OnMaxWidthSpecialBundlePurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kMaxWidthPack, iap->onSpecialMaxWidthPurchasedSuccessfully);
}

// Works like the width booster, under its own flag.
void GameManager::OnInfiniteCapacityBoosterPurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kInfiniteCapacityPack, iap->onInfiniteCapacityPurchasedSuccessfully);
}

// Differs from the plain capacity booster only in the event it confirms through.
void GameManager::OnInfiniteCapacitySpecialBundlePurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kInfiniteCapacityPack, iap->onSpecialInfiniteCapacityPurchasedSuccessfully);
}

// Also called from the VIP pack, where an owned booster merely confirms again.
void GameManager::OnSecondarySellPurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kSecondarySellingPack, iap->onSecondarySellingPurchasedSuccessfully);
}

// Shares the secondary selling flag, so buying both forms grants it once.
void GameManager::OnSecondarySellingSpecialBundlePurchased() {
  if (IAPManager* iap = iapManager.get())
    GrantOnce(keys::kSecondarySellingPack, iap->onSpecialSecondarySellingPurchasedSuccessfully);
}

// Counts the gems for the session now but leaves the balance to the gem flight. Adding them here
// too would pay them twice.
void GameManager::OnGemsFreeBundlePurchased() {
  if (!Ready(*this, "the free gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  // The gems themselves arrive with the gem flight
  // (SpawnGemsAfterCollectingFreeGems).
  economyManager.get()->gemsForIAPSession += iap.rewardForFreeGemBundle;
  SetFlag(keys::kGemsFreeBundle);
  // The shop's free-gem manager is optional; without it the bundle is still recorded and
  // confirmed.
  if (FreeGemsInShopManager* freeGems = freeGemsInShopManager.get()) freeGems->showingTimer = true;
  iap.onFreeBundleGemsPurhasedSuccessfully.Raise();
}

void GameManager::OnGemsFirstBundlePurchased() {
  if (!Ready(*this, "the first gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantGemBundle(iap.rewardForFirstGemBundle, keys::kGemsFirstBundle,
                 iap.onFirstBudleGemsPurhasedSuccessfully);
}

void GameManager::OnGemsSecondBundlePurchased() {
  if (!Ready(*this, "the second gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantGemBundle(iap.rewardToBuySecondGemBundle, keys::kGemsSecondBundle,
                 iap.onSecondBudleGemsPurhasedSuccessfully);
}

void GameManager::OnGemsThirdBundlePurchased() {
  if (!Ready(*this, "the third gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantGemBundle(iap.rewardToBuyThirdGemBundle, keys::kGemsThirdBundle,
                 iap.onThirdBudleGemsPurhasedSuccessfully);
}

void GameManager::OnGemsFourthBundlePurchased() {
  if (!Ready(*this, "the fourth gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  GrantGemBundle(iap.rewardToBuyFourthGemBundle, keys::kGemsFourthBundle,
                 iap.onFourthBudleGemsPurhasedSuccessfully);
}

// Adds to the balance directly rather than through GrantGemBundle, so gemsForIAPSession is not
// touched here.
void GameManager::OnGemsSpecialBundlePurchased() {
  if (!Ready(*this, "the special gem bundle")) return;
  IAPManager& iap = *iapManager.get();
  SetFlag(keys::kSpecialGemsBundle);
  economyManager.get()->AddPaidGems(iap.rewardToBuySpecialGemBundle);
  iap.onSpecialBundleGemsPurhasedSuccessfully.Raise();
}

// Paid coins go straight to the balance, with no gem price and no holding back as in
// GrantCoinBundle.
void GameManager::OnCoinsSpecialBundlePurchased() {
  if (!Ready(*this, "the special coin bundle")) return;
  IAPManager& iap = *iapManager.get();
  SetFlag(keys::kSpecialCoinsBundle);
  economyManager.get()->AddPaidCoins(iap.rewardToBuySpecialCoinBundle);
  iap.onSpecialBundleCoinsPurhasedSuccessfully.Raise();
}

// Built from the single grants, so each booster raises its own event and one already owned is not
// granted again. The no-ads event can be raised up to four times: once directly and once for each
// of the three boosters still missing.
void GameManager::OnVIPPackPurchased() {
  if (!Ready(*this, "the VIP pack")) return;
  IAPManager& iap = *iapManager.get();
  EconomyManager& economy = *economyManager.get();
  SetFlag(keys::kVipPack);
  OnNoAdsPurchased();
  OnInfiniteCapacityBoosterPurchased();
  OnMaxWidthBoosterPurchased();
  OnSecondarySellPurchased();
  // This flag makes the extra sell permanent: Start applies it again, and a timed factor that runs
  // out falls back to it.
  SetFlag(keys::kExtraSell);
  // Assigned directly, as SetSellingFactor would start a timer that a permanent factor has no need
  // of. A timer already running ends at this same value, because the flag above is set.
  sellingFactor = ExtraSellFactor();
  economy.AddPaidGems(iap.gemRewardForVipPack);
  economy.AddPaidCoins(iap.coinRewardForVipPack);
  CallHook(hooks.skins.giveSkin, GameEnums::SkinType::Punisher);
  CallHook(hooks.skins.giveAccessory, GameEnums::AccessoryType::Horns);
  // Raised after every part of the pack has been handed out, so listeners see the final flags and
  // balances.
  iap.onVipPackPurchased.Raise();
}

// Grants no boosters, unlike the VIP pack: it removes ads, makes the extra sell permanent, pays
// gems and coins, and hands out a skin and an accessory.
void GameManager::OnStarterPackPurchased() {
  if (!Ready(*this, "the starter pack")) return;
  IAPManager& iap = *iapManager.get();
  EconomyManager& economy = *economyManager.get();
  SetFlag(keys::kStarterPack);
  OnNoAdsPurchased();
  SetFlag(keys::kExtraSell);
  // Takes effect at once; the flag alone would be noticed only at the next start or when a timer
  // ends.
  sellingFactor = ExtraSellFactor();
  economy.AddPaidGems(iap.gemRewardForStarterPack);
  economy.AddPaidCoins(iap.coinRewardForStarterPack);
  CallHook(hooks.skins.giveSkin, GameEnums::SkinType::HotRod);
  CallHook(hooks.skins.giveAccessory, GameEnums::AccessoryType::Mohawk);
  // The one part not found in the VIP pack, shown before the pack's event confirms the purchase.
  CallHook(hooks.powerUps.showFiveMinutePowerUpButton);
  iap.onStarterPackPurchased.Raise();
}

}  // namespace game
