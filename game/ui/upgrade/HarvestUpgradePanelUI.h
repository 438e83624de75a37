// The harvester upgrade screen: the grinder tab with the four cutter lines,
// the truck tab with storage and truck speed, each line bought level by
// level with coins or a rewarded video, and the tier page that takes over
// the grinder tab once the cutter lines are full. While closed it keeps the
// HUD's upgrade badge in line with the coins.
//
// The screen object stays active while hidden (its first child is the
// panel), so it hears every coin change.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/scene/Connection.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/hub/UiScreen.h"
#include "game/model/GameEnums.h"
#include "game/upgrades/UpgradeDataHolder.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class EconomyManager;
class FollowCamera;
class GameManager;
class UpgradeManager;

struct Upgrade;

// A badge look: the sprite and the colour it is drawn in.
struct BadgeLook {
  std::string sprite = "circle";
  engine::Vec4 color{1.0f};
};

class HarvestUpgradePanelUI : public UI::Base_UI::UiScreen {
 public:
  // What GetMinimumUpgradeCost answers when no line has a level left to buy.
  static constexpr int kNoUpgradeCost = 100000;
  static constexpr float kTierScreenDelay = 0.7f;
  static constexpr float kVideoGrantDelay = 0.3f;

  // Parts built elsewhere; each is called only when set.
  struct Hooks {
    std::function<void()> showRateUs;
  } hooks;

  void Start() override;
  void OnDestroy() override;

  using UiScreen::Show;
  void Show() override;
  void Hide() override;

  // Bound to the widgets.
  void GrinderTabPressed();
  void TruckTabPressed();
  void CloseButtonClicked();
  void OnUpgradeButtonClicked(const std::string& type);
  void OnRVUpgradeButtonClicked(int index);
  void OnUpgradeTierButtonClicked();

  void CheckForUpgradeBadge(int coins);
  void AnimatePanel();
  void UpdateButtonsState();
  void ShowTierScreen();
  void PopulateTierTab();
  void UpgradeTier();
  // The cheapest next level over the lines below the cap, from
  // kNoUpgradeCost; CheapestNextLevel has none when nothing is left to buy.
  int GetMinimumUpgradeCost() const;
  std::optional<int> CheapestNextLevel() const;
  // Whether any line's next level costs at most `coins`.
  bool UpgradeAffordable(int coins) const;
  bool TruckPageShowing() const;

  // Scene references.
  engine::Handle<engine::GameObject> grinderPressedObject, truckPressedObject;
  engine::Handle<engine::GameObject> grinderDefaultObject, truckDefaultObject;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::GameObject> GrinderData, TruckData, TierUpgradeData;
  engine::Handle<engine::Image> tierBadgeImage;
  engine::Handle<engine::Text> tierText, unlockNextTierText;
  std::vector<BadgeLook> tierBadgeSprites;
  engine::Handle<engine::Image> currentTierBadge;
  engine::Handle<engine::Text> tierNumber;
  std::vector<BadgeLook> badges;
  std::vector<UpgradeDataHolder> upgradesData;
  engine::Handle<engine::GameObject> ftueUpgradeArrow, ftueTruckArrow;
  engine::Handle<engine::GameObject> panel;

  int index = 0;
  bool didUpgradeAnything = false;

  // Handed over when the scene is wired (game/world/SceneWiring.cpp).
  engine::Handle<AdsManager> adsManager;
  engine::Handle<AnalyticsManager> analyticsManager;
  engine::Handle<EconomyManager> economyManager;
  engine::Handle<FollowCamera> followCamera;
  engine::Handle<GameManager> gameManager;
  engine::Handle<UpgradeManager> upgradeManager;

 private:
  struct VideoPlacement {
    GameEnums::UpgradeType type;
    GameEnums::AnalyticsRvPlacementCategory category;
    const char* placement;
  };
  static const VideoPlacement* PlacementOf(int index);

  UpgradeDataHolder* RowOf(GameEnums::UpgradeType type);
  const std::vector<Upgrade>* CostsOf(GameEnums::UpgradeType type) const;
  // The level bought on the row, after its new level was stored: analytics,
  // press and bar animation, the purchase itself, then the row's new state.
  void BuyLevel(UpgradeDataHolder& row, GameEnums::AnalyticsUsageType usage);
  void RefreshRow(UpgradeDataHolder& row);
  void ShowRowMaxed(UpgradeDataHolder& row);
  void ShowTierScreenSoon();
  void ApplyBadgeLook(engine::Image& image, const std::vector<BadgeLook>& looks, int index);
  void PopBadge(engine::Image& image);
  // The grinder page's badge for the current tier, shown.
  void DressTierBadge(engine::Image& badge);
  void SetBadge(bool on);
  void Press(engine::Button* button, float scale);
  bool Flag(std::string_view key) const;
  void SetFlag(std::string_view key);
  engine::Task GrantVideoUpgrade(int index);
  engine::Task PopTierBadgeLater();

  engine::Connections subscriptions_;  // ended when it goes
};

}  // namespace game
