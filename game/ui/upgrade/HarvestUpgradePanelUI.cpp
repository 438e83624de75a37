/*
 * Runs the harvester upgrade screen: it shows levels and prices, sells levels for coins or a
 * rewarded video, and offers a new tier when the cutter lines are full. Levels and tiers live in
 * UpgradeManager and prices in EconomyManager; the panel reads both afresh and keeps no copy. Both
 * ways of buying meet in BuyLevel, which applies the level and updates the row. Showing the panel
 * selects the grinder tab before refreshing the rows. While the screen is closed, coin changes
 * decide whether the upgrade badge is lit. Delayed work and ad callbacks hold handles, as the
 * panel may be gone when they run.
 */
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/JoystickMovement.h"
#include "game/model/SavedKeys.h"
#include "game/offers/AdsManager.h"
#include "game/services/AbTestingManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game {

using engine::Handle;
using GameEnums::AnalyticsRvPlacementCategory;
using GameEnums::AnalyticsUpgradesType;
using GameEnums::AnalyticsUsageType;
using GameEnums::UpgradeType;

namespace {

// This is the time for one direction. Press shrinks a button and then restores it, so the whole
// movement takes 0.1 seconds.
constexpr float kPressSeconds = 0.05f;
constexpr float kBarSeconds = 0.2f;
constexpr float kCoinPressScale = 0.75f;
constexpr float kClosePressScale = 0.86f;
constexpr float kTierBadgeDelay = 1.0f;

AnalyticsUpgradesType AnalyticsTypeOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::RotationSpeed:
      return AnalyticsUpgradesType::IncreaseRotationSpeed;
    case UpgradeType::WheelSize:
      return AnalyticsUpgradesType::IncreaseRingSize;
    case UpgradeType::NumberOfBlades:
      return AnalyticsUpgradesType::AddBlades;
    case UpgradeType::NumberOfRings:
      return AnalyticsUpgradesType::AddRings;
    case UpgradeType::StorageCapacity:
      return AnalyticsUpgradesType::IncreaseCapacity;
    case UpgradeType::TruckSpeed:
      return AnalyticsUpgradesType::IncreaseMovement;
  }
  // Reached when the value matches none of the enumerators above; the function still has to return
  // something.
  return AnalyticsUpgradesType::AddRings;
}

// `next` is the cost entry of the level on offer, so the text tells what the coming purchase adds.
// Truck speed has a fixed text and ignores the entry's power.
std::string ProgressText(UpgradeType type, const Upgrade& next) {
  if (type == UpgradeType::StorageCapacity) return "+" + std::to_string(next.power) + " Capacity";
  if (type == UpgradeType::TruckSpeed) return "+ 10% Speed";
  return "+" + std::to_string(next.power) + " Power";
}

// The helpers here skip a handle whose object is gone or was never set, so callers can switch
// parts on and off without checking each one.
void Shown(const Handle<engine::GameObject>& go, bool on) {
  if (engine::GameObject* o = go.get()) o->SetActive(on);
}

template <class W>
void Shown(const Handle<W>& widget, bool on) {
  if (W* w = widget.get()) w->gameObject().SetActive(on);
}

template <class W>
bool IsShown(const Handle<W>& widget) {
  W* w = widget.get();
  return w && w->gameObject().activeSelf();
}

void SetText(const Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

// Without a manager the level counts as 0, so a row is drawn as not yet upgraded.
int LevelOf(const UpgradeManager* um, const UpgradeDataHolder& row) {
  return um ? um->CurrentLevel(row.type) : 0;
}

}  // namespace

// The table is static, so the returned pointer remains valid after the call. The ad callbacks rely
// on that when they capture it and use it much later.
const HarvestUpgradePanelUI::VideoPlacement* HarvestUpgradePanelUI::PlacementOf(int index) {
  static const VideoPlacement kPlacements[] = {
      {UpgradeType::NumberOfRings, AnalyticsRvPlacementCategory::HarvesterUpgrade, "Add_Ring"},
      {UpgradeType::NumberOfBlades, AnalyticsRvPlacementCategory::HarvesterUpgrade, "Add_Blades"},
      {UpgradeType::WheelSize, AnalyticsRvPlacementCategory::HarvesterUpgrade,
       "Increase_Ring_Size"},
      {UpgradeType::RotationSpeed, AnalyticsRvPlacementCategory::HarvesterUpgrade,
       "Increase_Rotation_Speed"},
      {UpgradeType::StorageCapacity, AnalyticsRvPlacementCategory::TruckUpgrade,
       "Increase_Capacity"},
      {UpgradeType::TruckSpeed, AnalyticsRvPlacementCategory::TruckUpgrade, "Increase_Movement"},
  };
  // Indices count from 1: index 5 reads entry 4, the storage capacity. Anything outside 1 to 6
  // yields null, which callers must check unless the index was checked before.
  if (index < 1 || index > 6) return nullptr;
  return &kPlacements[index - 1];
}

// ---- Life cycle ----

void HarvestUpgradePanelUI::Start() {
  // The check for an empty subscription list keeps a second run from connecting twice. The badge
  // is also set at once, because the signal reports changes and would say nothing about coins the
  // player already has.
  if (EconomyManager* economy = economyManager.get(); economy && subscriptions_.empty()) {
    subscriptions_ +=
        economy->coinsValueChanged.Connect(this, &HarvestUpgradePanelUI::CheckForUpgradeBadge);
    SetBadge(UpgradeAffordable(economy->Coins()));
  }
}

void HarvestUpgradePanelUI::OnDestroy() { subscriptions_.Clear(); }

void HarvestUpgradePanelUI::Show() {
  UiScreen::Show();
  // The badge invites the player to open this screen, so it goes out while the screen is up.
  SetBadge(false);
  // What the screen does each time it comes up: the grinder tab, and the
  // tier badge once there is a tier to show.
  GrinderTabPressed();
  if (UpgradeManager* um = upgradeManager.get(); um && um->Tier() > 0)
    if (engine::Image* badge = currentTierBadge.get()) {
      // PopBadge starts from scale 0, so a pop that was cut short could have left the badge small;
      // the full size is restored before it is shown.
      badge->transform().SetLocalScale(engine::Vec3(1.0f));
      DressTierBadge(*badge);
    }
  // Must follow GrinderTabPressed: that call hides the truck page, and ShowTierScreenSoon, reached
  // from here, gives up while the truck page is showing.
  AnimatePanel();
}

void HarvestUpgradePanelUI::Hide() {
  UiScreen::Hide();
  // CheckForUpgradeBadge ignores coin changes while the screen is open, so the badge is worked out
  // again from the current coins on the way out.
  if (EconomyManager* economy = economyManager.get()) SetBadge(UpgradeAffordable(economy->Coins()));
  if (AbTestingManager::AbConfig.ab_ads_placement == 1)
    if (AdsManager* ads = adsManager.get()) ads->ShowInterstitialAccordingly();
}

// Besides hiding the screen, closing gives control back to the player: steering is enabled again
// and the camera resumes following.
void HarvestUpgradePanelUI::CloseButtonClicked() {
  Press(closeButton.get(), kClosePressScale);
  if (GameManager* gm = gameManager.get()) {
    gm->HideHarvestUpgradeScreen();
    if (engine::GameObject* harvester = gm->harvester.get())
      if (auto* steering = harvester->GetComponent<JoystickMovement>()) steering->SetEnabled(true);
  }
  if (auto* follow = followCamera.get()) follow->StartFollowing();
  if (didUpgradeAnything) {
    // Cleared before the hook runs, so one visit leads to one request at most.
    didUpgradeAnything = false;
    if (hooks.showRateUs) hooks.showRateUs();
  }
}

// ---- Rows ----

UpgradeDataHolder* HarvestUpgradePanelUI::RowOf(UpgradeType type) {
  // The result points into upgradesData, so it must not be kept across a change to that list. If a
  // type appeared twice, the first row would win.
  for (UpgradeDataHolder& row : upgradesData)
    if (row.type == type) return &row;
  return nullptr;
}

// Null means that no prices can be read, either because there is no economy manager or because it
// has none for this type. Callers check for it before indexing.
const std::vector<Upgrade>* HarvestUpgradePanelUI::CostsOf(UpgradeType type) const {
  EconomyManager* economy = economyManager.get();
  return economy ? economy->GetUpgradeCostData(type) : nullptr;
}

void HarvestUpgradePanelUI::ShowRowMaxed(UpgradeDataHolder& row) {
  Shown(row.upgradeBtn, false);
  Shown(row.rvUpgradeBtn, false);
  Shown(row.maxUpgradeBtn, true);
}

void HarvestUpgradePanelUI::RefreshRow(UpgradeDataHolder& row) {
  int level = LevelOf(upgradeManager.get(), row);
  const std::vector<Upgrade>* costs = CostsOf(row.type);
  // The fill is the share of the cap reached: with a cap of 10, level 3 would fill 0.3 of the bar.
  // The cast keeps the division from being done in integers.
  if (engine::Image* bar = row.upgradeBar.get())
    bar->SetFillAmount(static_cast<float>(level) / UpgradeManager::kMaxLevel);
  // A full line is settled first, because there is no further price or gain to show.
  if (level >= UpgradeManager::kMaxLevel) {
    ShowRowMaxed(row);
    SetText(row.upgradeProgressText, "");
    return;
  }
  // The entry at index `level` describes the step from `level` to `level` + 1. If the table ends
  // earlier, the texts stay as they are.
  if (!costs || static_cast<size_t>(level) >= costs->size()) return;
  const Upgrade& next = (*costs)[static_cast<size_t>(level)];
  SetText(row.upgradePriceText, std::to_string(next.price));
  SetText(row.upgradeProgressText, ProgressText(row.type, next));
}

void HarvestUpgradePanelUI::AnimatePanel() {
  engine::Log::Info("Animate Panel Called");
  // The saved flag is set by the first tap on a coin button. Until then the arrow points at the
  // upgrades; afterwards the truck arrow takes over until the truck tab has been opened once.
  if (Flag(keys::kShowUpgradeHandPointer.name)) {
    Shown(ftueUpgradeArrow, false);
    Shown(ftueTruckArrow, !Flag(keys::kShowTruckHandPointer.name));
  } else {
    Shown(ftueUpgradeArrow, true);
  }
  for (UpgradeDataHolder& row : upgradesData) RefreshRow(row);
  ShowTierScreenSoon();
  // Runs after RefreshRow, which has already put full lines into their maxed state; this call
  // passes over those and chooses a button for the rest.
  UpdateButtonsState();
}

void HarvestUpgradePanelUI::UpdateButtonsState() {
  EconomyManager* economy = economyManager.get();
  if (!economy) return;
  int coins = economy->Coins();
  for (UpgradeDataHolder& row : upgradesData) {
    int level = LevelOf(upgradeManager.get(), row);
    const std::vector<Upgrade>* costs = CostsOf(row.type);
    if (level >= UpgradeManager::kMaxLevel || !costs || static_cast<size_t>(level) >= costs->size())
      continue;
    // The marker may still be showing from before, for instance when a new tier has opened the
    // line again.
    Shown(row.maxUpgradeBtn, false);
    // Having exactly the price is enough: at a price of 200, 200 coins show the coin button and
    // 199 show the video button in its place.
    bool affordable = coins >= (*costs)[static_cast<size_t>(level)].price;
    Shown(row.upgradeBtn, affordable);
    Shown(row.rvUpgradeBtn, !affordable);
  }
}

// Opens the tier page after a delay once the cutter lines are full. The conditions are tested now,
// to avoid a pointless wait, and again when the time is up, because the player can act in between.
void HarvestUpgradePanelUI::ShowTierScreenSoon() {
  UpgradeManager* um = upgradeManager.get();
  if (!um || !um->AllCutterLinesMaxed() || TruckPageShowing()) return;
  Handle<HarvestUpgradePanelUI> self = handleAs<HarvestUpgradePanelUI>();
  // A tier bought or a tab switched meanwhile leaves the grinder page as it is.
  Invoke(
      "ShowTierScreen",
      [self, upgradeManager = upgradeManager] {
        HarvestUpgradePanelUI* p = self.get();
        UpgradeManager* lines = upgradeManager.get();
        if (p && lines && lines->AllCutterLinesMaxed() && !p->TruckPageShowing())
          p->ShowTierScreen();
      },
      kTierScreenDelay);
}

bool HarvestUpgradePanelUI::TruckPageShowing() const {
  engine::GameObject* truck = TruckData.get();
  return truck && truck->activeSelf();
}

// ---- Buying ----

void HarvestUpgradePanelUI::OnUpgradeButtonClicked(const std::string& typeName) {
  didUpgradeAnything = true;
  // The first tap moves the tutorial on: the upgrade arrow goes away for good and the truck arrow
  // appears. This happens before the purchase is checked.
  if (!Flag(keys::kShowUpgradeHandPointer.name)) {
    Shown(ftueUpgradeArrow, false);
    SetFlag(keys::kShowUpgradeHandPointer.name);
    Shown(ftueTruckArrow, true);
  }
  // An unknown name gives an empty type, which leaves both the row and the costs null and ends in
  // the warning below.
  std::optional<UpgradeType> type = GameEnums::FromName<UpgradeType>(typeName);
  UpgradeDataHolder* row = type ? RowOf(*type) : nullptr;
  EconomyManager* economy = economyManager.get();
  const std::vector<Upgrade>* costs = type ? CostsOf(*type) : nullptr;
  if (!row || !economy || !costs) {
    engine::Log::Warn("HarvestUpgradePanelUI: no upgrade line '", typeName, "'");
    return;
  }
  int level = LevelOf(upgradeManager.get(), *row);
  // The cap first: a full line has no next price to read.
  if (level >= UpgradeManager::kMaxLevel || static_cast<size_t>(level) >= costs->size()) {
    if (engine::Button* b = row->upgradeBtn.get()) b->SetInteractable(false);
    return;
  }
  // BuyLevel does not compare coins with the price, so this is where a coin purchase is refused.
  if (economy->Coins() < (*costs)[static_cast<size_t>(level)].price) return;
  BuyLevel(*row, AnalyticsUsageType::Coins);
}

// Buys one level for either kind of payment. The level and the costs are read again here, since
// the video path arrives after a wait. The order matters: the old level selects the entry, the
// level is applied with its payment, and then the row moves on to the following price.
void HarvestUpgradePanelUI::BuyLevel(UpgradeDataHolder& row, AnalyticsUsageType usage) {
  UpgradeManager* um = upgradeManager.get();
  const std::vector<Upgrade>* costs = CostsOf(row.type);
  if (!um || !costs) return;
  int level = um->CurrentLevel(row.type);
  if (level >= UpgradeManager::kMaxLevel || static_cast<size_t>(level) >= costs->size()) return;
  const Upgrade bought = (*costs)[static_cast<size_t>(level)];
  int next = level + 1;
  if (AnalyticsManager* analytics = analyticsManager.get()) {
    // Tiers count from 0 in the manager, so the first is logged as 1. The kind of payment is
    // logged for truck lines alone.
    if (UpgradeManager::IsCutterLine(row.type))
      analytics->LogHarvesterUpgrade(um->Tier() + 1, AnalyticsTypeOf(row.type), next);
    else
      analytics->LogTruckUpgrade(usage, AnalyticsTypeOf(row.type), next);
  }
  Press(row.upgradeBtn.get(), kCoinPressScale);
  if (engine::Image* bar = row.upgradeBar.get()) {
    Handle<engine::Image> h(bar);
    // The animation starts from the fill the bar has at that moment, so a second purchase made
    // during the first does not make it jump back. Both callbacks go through a handle because the
    // bar can disappear while the tween runs.
    engine::Tween::Of(world()).ValueTo(
        bar->gameObject().handle(), [h] { return h ? h->fillAmount() : 0.0f; },
        static_cast<float>(next) / UpgradeManager::kMaxLevel, kBarSeconds,
        [h](float fill) {
          if (engine::Image* b = h.get()) b->SetFillAmount(fill);
        });
  }
  // The payment is handed to ApplyLevel along with the level instead of being made here. For a
  // video `pay` stays empty, so no coins are asked for.
  std::function<void()> pay;
  if (usage == AnalyticsUsageType::Coins)
    pay = [price = bought.price, economyManager = economyManager] {
      if (EconomyManager* economy = economyManager.get()) economy->SubtractCoins(price);
    };
  um->ApplyLevel(row.type, bought, pay);
  // `next` is now the current level, and its entry holds the following price. If the cap were 10,
  // buying level 9 would continue here and buying level 10 would fall through to the maxed state.
  if (next < UpgradeManager::kMaxLevel && static_cast<size_t>(next) < costs->size()) {
    const Upgrade& following = (*costs)[static_cast<size_t>(next)];
    SetText(row.upgradePriceText, std::to_string(following.price));
    SetText(row.upgradeProgressText, ProgressText(row.type, following));
    // The coins may have dropped, which can change the right button on other rows too, so all of
    // them are checked.
    UpdateButtonsState();
    return;
  }
  ShowRowMaxed(row);
  // This may have been the last open cutter line, in which case the tier page is due.
  ShowTierScreenSoon();
}

void HarvestUpgradePanelUI::OnRVUpgradeButtonClicked(int rvIndex) {
  const VideoPlacement* p = PlacementOf(rvIndex);
  if (!p) {
    engine::Log::Warn("HarvestUpgradePanelUI: no rewarded-video upgrade ", rvIndex);
    return;
  }
  index = rvIndex;
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoClick(p->category, p->placement);
  AdsManager* ads = adsManager.get();
  if (!ads) {
    engine::Log::Warn("HarvestUpgradePanelUI: no ads manager; the video upgrade is not offered");
    return;
  }
  Handle<HarvestUpgradePanelUI> self = handleAs<HarvestUpgradePanelUI>();
  // The first callback grants the reward and the second logs the start. The index is captured by
  // value, so a later tap on another video button cannot change which line is upgraded.
  ads->ShowRewardedVideo(
      [self, rvIndex] {
        if (HarvestUpgradePanelUI* s = self.get()) s->StartTask(s->GrantVideoUpgrade(rvIndex));
      },
      [p, analyticsManager = analyticsManager] {
        if (AnalyticsManager* analytics = analyticsManager.get())
          analytics->LogRewardedVideoStarted(p->category, p->placement);
      });
}

// `rvIndex` must already have passed PlacementOf, as it has in OnRVUpgradeButtonClicked, because
// the result is used here without a null check.
engine::Task HarvestUpgradePanelUI::GrantVideoUpgrade(int rvIndex) {
  co_await engine::WaitForSeconds(kVideoGrantDelay);
  const VideoPlacement* p = PlacementOf(rvIndex);
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoCompleted(p->category, p->placement);
  UpgradeDataHolder* row = RowOf(p->type);
  if (!row) co_return;
  // The line may have reached its cap while the video and the delay were running, so the level is
  // checked again before buying.
  if (LevelOf(upgradeManager.get(), *row) < UpgradeManager::kMaxLevel)
    BuyLevel(*row, AnalyticsUsageType::RV);
  else
    ShowRowMaxed(*row);
}

// ---- Tabs and tiers ----

void HarvestUpgradePanelUI::GrinderTabPressed() {
  Shown(grinderPressedObject, true);
  Shown(grinderDefaultObject, false);
  Shown(truckPressedObject, false);
  Shown(truckDefaultObject, true);
  Shown(TruckData, false);
  // With all cutter lines full, the grinder tab leads to the tier page in place of the rows. Its
  // contents are filled in before it is made visible.
  UpgradeManager* um = upgradeManager.get();
  bool tierPage = um && um->AllCutterLinesMaxed();
  if (tierPage) PopulateTierTab();
  Shown(TierUpgradeData, tierPage);
  Shown(GrinderData, !tierPage);
}

void HarvestUpgradePanelUI::TruckTabPressed() {
  // Opening this tab once is what the truck arrow asks for, so the flag is saved and the arrow
  // does not return.
  if (!Flag(keys::kShowTruckHandPointer.name)) {
    SetFlag(keys::kShowTruckHandPointer.name);
    Shown(ftueTruckArrow, false);
  }
  // Both the grinder and the tier page are hidden, since either may have been showing under the
  // grinder tab.
  Shown(truckPressedObject, true);
  Shown(truckDefaultObject, false);
  Shown(grinderPressedObject, false);
  Shown(grinderDefaultObject, true);
  Shown(GrinderData, false);
  Shown(TierUpgradeData, false);
  Shown(TruckData, true);
}

// At the highest tier the last sprite is used with the colour the manager supplies. Below it, `at`
// is clamped into the list: with five looks, -1 gives the first and 7 gives the last.
void HarvestUpgradePanelUI::ApplyBadgeLook(engine::Image& image,
                                           const std::vector<BadgeLook>& looks, int at) {
  if (looks.empty()) return;
  UpgradeManager* um = upgradeManager.get();
  if (um && um->CheckIfMaxTierReached()) {
    image.SetSprite(looks.back().sprite);
    image.SetColor(um->TierColor());
    return;
  }
  const BadgeLook& look =
      looks[static_cast<size_t>(std::clamp(at, 0, static_cast<int>(looks.size()) - 1))];
  image.SetSprite(look.sprite);
  image.SetColor(look.color);
}

void HarvestUpgradePanelUI::PopulateTierTab() {
  UpgradeManager* um = upgradeManager.get();
  int tier = um ? um->Tier() : 0;
  if (engine::Image* image = tierBadgeImage.get()) ApplyBadgeLook(*image, tierBadgeSprites, tier);
  bool numbered = um && um->CheckIfMaxTierReached();
  Shown(tierText, numbered);
  if (numbered) SetText(tierText, "Tier " + std::to_string(tier + 1));
  // Tiers count from 0 but are shown from 1, so the next one is tier + 2: at tier 0 the text reads
  // "Unlock Tier 2".
  SetText(unlockNextTierText, "Unlock Tier " + std::to_string(tier + 2));
}

// The badge grows from nothing to 1.2 times its size in 0.3 seconds and settles at 1 in another
// 0.1. The follow-up finds the tween manager through the badge's own world, so it does not need
// the panel to be alive.
void HarvestUpgradePanelUI::PopBadge(engine::Image& image) {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  Handle<engine::GameObject> go = image.gameObject().handle();
  image.transform().SetLocalScale(engine::Vec3(0.0f));
  tweens.Scale(go, 1.2f, 0.3f).onComplete([go] {
    if (engine::GameObject* o = go.get()) engine::Tween::Of(o->world()).Scale(go, 1.0f, 0.1f);
  });
}

void HarvestUpgradePanelUI::ShowTierScreen() {
  PopulateTierTab();
  Shown(GrinderData, false);
  Shown(TierUpgradeData, true);
  Shown(currentTierBadge, true);
  if (engine::Image* image = tierBadgeImage.get()) PopBadge(*image);
}

void HarvestUpgradePanelUI::OnUpgradeTierButtonClicked() {
  UpgradeManager* um = upgradeManager.get();
  if (!um) return;
  // The name is fixed before the video starts, so the click, start and completion entries agree
  // even though the reward changes the tier. At tier 0 it is "Tier_Upgrade_1".
  std::string placement = "Tier_Upgrade_" + std::to_string(um->Tier() + 1);
  constexpr auto kCategory = AnalyticsRvPlacementCategory::HarvesterTierUnlock;
  if (AnalyticsManager* analytics = analyticsManager.get())
    analytics->LogRewardedVideoClick(kCategory, placement);
  AdsManager* ads = adsManager.get();
  if (!ads) {
    engine::Log::Warn("HarvestUpgradePanelUI: no ads manager; the tier upgrade is not offered");
    return;
  }
  Handle<HarvestUpgradePanelUI> self = handleAs<HarvestUpgradePanelUI>();
  // Completion is logged even if the panel has gone by then; raising the tier does need it.
  // Logging comes first and does not depend on the upgrade.
  ads->ShowRewardedVideo(
      [self, placement, analyticsManager = analyticsManager] {
        if (AnalyticsManager* analytics = analyticsManager.get())
          analytics->LogRewardedVideoCompleted(kCategory, placement);
        if (HarvestUpgradePanelUI* s = self.get()) s->UpgradeTier();
      },
      [placement, analyticsManager = analyticsManager] {
        if (AnalyticsManager* analytics = analyticsManager.get())
          analytics->LogRewardedVideoStarted(kCategory, placement);
      });
}

void HarvestUpgradePanelUI::UpgradeTier() {
  UpgradeManager* um = upgradeManager.get();
  if (!um) return;
  um->RaiseTier(world().random());
  Shown(TierUpgradeData, false);
  // The old badge is hidden until PopTierBadgeLater dresses it for the new tier, so the previous
  // look is not seen on the returning page.
  Shown(currentTierBadge, false);
  // The rows are refreshed before their page is shown, so it does not appear with the values of
  // the previous tier.
  AnimatePanel();
  Shown(GrinderData, true);
  StartTask(PopTierBadgeLater());
}

engine::Task HarvestUpgradePanelUI::PopTierBadgeLater() {
  co_await engine::WaitForSeconds(kTierBadgeDelay);
  // The badge is looked up after the wait and not before, as it may have been destroyed in the
  // meantime.
  engine::Image* badge = currentTierBadge.get();
  if (!badge) co_return;
  DressTierBadge(*badge);
  PopBadge(*badge);
}

void HarvestUpgradePanelUI::DressTierBadge(engine::Image& badge) {
  UpgradeManager* um = upgradeManager.get();
  int tier = um ? um->Tier() : 0;
  // Tier 1 is the first with a badge and uses the first look, hence tier - 1. For tier 0 the clamp
  // in ApplyBadgeLook turns -1 into 0.
  ApplyBadgeLook(badge, badges, tier - 1);
  bool numbered = um && um->CheckIfMaxTierReached();
  Shown(tierNumber, numbered);
  if (numbered) SetText(tierNumber, std::to_string(tier + 1));
  badge.gameObject().SetActive(true);
}

// ---- Badge ----

std::optional<int> HarvestUpgradePanelUI::CheapestNextLevel() const {
  // Stays empty when nothing can be bought, which keeps "no line left" apart from any real price.
  // Lines that are full or have no price for their next level are passed over.
  std::optional<int> cheapest;
  UpgradeManager* um = upgradeManager.get();
  if (!um) return cheapest;
  for (const UpgradeDataHolder& row : upgradesData) {
    int level = um->CurrentLevel(row.type);
    const std::vector<Upgrade>* costs = CostsOf(row.type);
    if (level >= UpgradeManager::kMaxLevel || !costs || static_cast<size_t>(level) >= costs->size())
      continue;
    int price = (*costs)[static_cast<size_t>(level)].price;
    if (!cheapest || price < *cheapest) cheapest = price;
  }
  return cheapest;
}

int HarvestUpgradePanelUI::GetMinimumUpgradeCost() const {
  // kNoUpgradeCost is both the answer when nothing can be bought and the upper limit of the
  // result, so a dearer level also reports it.
  return std::min(kNoUpgradeCost, CheapestNextLevel().value_or(kNoUpgradeCost));
}

bool HarvestUpgradePanelUI::UpgradeAffordable(int coins) const {
  // A line at its cap has nothing to buy, whatever the coins.
  std::optional<int> cheapest = CheapestNextLevel();
  // Tests the optional and not GetMinimumUpgradeCost, so a player with a very large number of
  // coins does not light the badge when every line is full.
  return cheapest && coins >= *cheapest;
}

void HarvestUpgradePanelUI::CheckForUpgradeBadge(int coins) {
  GameManager* gm = gameManager.get();
  // The badge stays off while the screen is open; Hide catches up with changes skipped here.
  if (gm && gm->showingUpgradeScreen) return;
  SetBadge(UpgradeAffordable(coins));
}

void HarvestUpgradePanelUI::SetBadge(bool on) {
  if (GameManager* gm = gameManager.get()) gm->ToggleHarvesterUpgradeBadge(on);
}

// ---- Small helpers ----

void HarvestUpgradePanelUI::Press(engine::Button* button, float scale) {
  // Purely visual: the tweens run on while the caller goes on with the click's real work. A
  // missing button is accepted, so callers can pass a handle's content unchecked.
  if (!button) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  Handle<engine::GameObject> go = button->gameObject().handle();
  tweens.Scale(go, scale, kPressSeconds).onComplete([go] {
    if (engine::GameObject* o = go.get())
      engine::Tween::Of(o->world()).Scale(go, 1.0f, kPressSeconds);
  });
}

bool HarvestUpgradePanelUI::Flag(std::string_view key) const {
  // A key that was never saved reads as 0, so a hint counts as not yet seen on a new save.
  return Saved<int>(world().store(), std::string(key), 0).Get() != 0;
}

void HarvestUpgradePanelUI::SetFlag(std::string_view key) {
  // The flag goes into the world's saved store and the panel never resets it, so a finished hint
  // stays finished in later sessions.
  Saved<int>(world().store(), std::string(key), 0).Set(1);
}

}  // namespace game
