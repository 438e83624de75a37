// The UI event hub: one instance holding the events through which gameplay
// tells the screens what happened, so neither side holds the other.
// Handlers subscribe when they start or become active and unsubscribe when
// disabled (or subscribe with themselves as owner).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

class UIManager : public engine::Component {
 public:
  // Set when the hub is created, cleared when it is destroyed.
  static inline UIManager* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Storage bar: fill 0..1.
  engine::Event<float> increaseCapacityThreshold;
  engine::Event<float> decreaseCapacityThreshold;
  engine::Event<> resetCapacityThreshold;
  // Mastery bar: fill 0..1.
  engine::Event<float> increaseMasteryThreshold;
  engine::Event<> resetMasteryThreshold;

  // Pointer arrow and its scale animation.
  engine::Event<bool> toggleArrow;
  engine::Event<> moveArrowUpwards;
  engine::Event<> moveArrowDownwards;
  engine::Event<> resetFtuePosition;

  engine::Event<> enableExtraSellButton;
  engine::Event<bool> animateExtraSellButton;
  // Coin amount to float up from the coin counter.
  engine::Event<int> triggerFadingCoinText;

  // Arrow trails.
  engine::Event<bool> togglePlatformArrows;
  engine::Event<bool> toggleNextLevelPlaform;
  engine::Event<bool> toggleFactoryArrowTrail;

  // True when the free gems are ready.
  engine::Event<bool> toggleFreeGemsAlert;
  // Gem count for the popup.
  engine::Event<int> EnableGemsPopup;
  engine::Event<> checkIfLevelNeedsToBeTransitioned;
  engine::Event<> UpdateBuyingState;

  engine::Event<bool> toggleGameplayPanelInteractability;
  engine::Event<bool> OnMaxCapacityVisualsStarted;
  engine::Event<bool> OnShowInGameLoading;
  // True puts the gameplay controls back on.
  engine::Event<bool> ToggleScreenSpacePanels;

  engine::Event<> OnShowFactoryRewardsMultiplierPanel;
  engine::Event<> OnShowCapacityBarTutorial;
  engine::Event<> OnWorkerTutorialCompleted;
  engine::Event<> OnShowRateUsScreen;
};

}  // namespace game
