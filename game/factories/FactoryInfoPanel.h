// The card that slides up while the harvester stands in a factory's area.
// Locked: at which level the factory unlocks, or the unlock (free for the
// first factory, else for gems). Unlocked: level, income per minute, the
// level's figures, the stock with the progress of the unit in production,
// the sell button and the next level's gains with its upgrades (gems or
// free, and a video). A close button lets the harvester drive on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"
#include "game/factories/FactoryData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class FactoryController;
class GameManager;
class RatingManagementSystem;

class FactoryInfoPanel : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.25f;
  static inline const engine::Vec2 kHiddenPosition{0.0f, -1000.0f};
  static inline const engine::Vec2 kLockedPosition{0.0f, -180.0f};

  void OnDisable() override;

  void ShowFactoryData(FactoryController& factory);
  void Hide();
  void UpdateLockedStatus(const FactoryData& data);
  void UpdateUnLockedStatus(const FactoryData& data);
  void OnSellButtonClicked();
  void OnUnlockFactoryClicked();
  void OnUpgradeFactoryUsingGemsClicked();
  void OnUpgradeFactoryUsingRVClicked();
  // The close button: the card goes, the harvester is free to drive on.
  void OnCloseClicked();

  FactoryController* currentFactory() const;

  // Widgets.
  engine::Handle<engine::RectTransform> mainParent;
  engine::Handle<engine::GameObject> lockedStateParent, unlockedStateParent,
      canBeUnlockedStateParent;
  engine::Handle<engine::Text> title, unlockText, levelText, unitsCreatedText, coinsPerSecondText,
      capacityText, pricePerUnitText, timePerUnitText, capacityIncrementText,
      pricePerUnitIncrementText, timePerUnitDecrementText, gemsToUnlockText, currLevelNumText,
      nextLevelNumText, upgradeLevelNumText, upgradeGemsCostText;
  engine::Handle<engine::Image> Icon, progressBar;
  engine::Handle<engine::GameObject> timePerUnitIcon, pricePerUnitIcon, capacityIcon,
      enabledCrateIcon;
  engine::Handle<engine::Button> sellBtn, unlockBtn, upgradeBtn, upgradeRVBtn;
  engine::Handle<engine::GameObject> maxUpgraded, readytoUnlockGemsPanel, readytoUnlockFreePanel,
      paidUpgradePanel, freeUpgradePanel;

  // Collaborators.
  engine::Handle<GameManager> gameManager;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;
  // Asked whenever the card hides whether the rating prompt is due.
  engine::Handle<RatingManagementSystem> rating;

  engine::Handle<FactoryController> currFactory;
  uint64_t barFillRoutine = 0;

 private:
  void SlideCard(engine::Vec2 from, engine::Vec2 to, float delay = 0.0f,
                 std::function<void()> done = {});
  void SetSellButtonLive(bool live);
  void ShowNextLevel(const FactoryController& f, const FactoryData& data);
  void ShowMaxLevel();
  void StartBar();
  void StopBar();
  engine::Task FillProgressBar();
  void OnBarFillCompleted();
  void PunchStatIcons();
  void OpenGemShop();

  int sellPulse_ = 0;
  int barUnits_ = 0;
};

}  // namespace game
