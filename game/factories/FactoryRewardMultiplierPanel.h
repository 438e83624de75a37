// The "factories full" screen: what all factories hold, row by row, and
// twice the amount for a video; skipping closes it and collects nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/factories/FactoryEarningDataHolder.h"
#include "game/hub/UiScreen.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AdsManager;
class AnalyticsManager;
class CoinSpawnManager;
class EconomyManager;
class IdleFactoryManager;
class UIManager;

class FactoryRewardMultiplierPanel : public UI::Base_UI::UiScreen {
 public:
  static constexpr int kCoins = 15;
  static constexpr float kSecondsPerCoin = 0.05f;

  void Start() override;
  void OnDisable() override;

  using UiScreen::Show;
  void Show() override;
  void Hide() override;
  void OnClaimRewardClicked();
  void OnSkipClicked();

  bool isOpen() const { return open_; }
  int64_t offeredAmount() const { return total_; }

  engine::Handle<engine::Text> totalEarningsText, rvBtnText;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::Button> skipBtn;
  engine::Handle<engine::GameObject> blackOverlay, topFactoryIcon, whiteSmoke;
  std::vector<FactoryEarningDataHolder> factoriesEarningData;

  engine::Handle<IdleFactoryManager> factories;
  engine::Handle<CoinSpawnManager> coinSpawner;
  engine::Handle<EconomyManager> economy;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;
  engine::Handle<UIManager> uiEvents;
  // Takes the HUD's double-coins button away once the doubled coins are paid.
  std::function<void()> hideMultiplierButton;

 private:
  void OnShowRequested() { Show(); }
  void AnimateCard();
  std::string Placement() const;

  int64_t total_ = 0;
  bool open_ = false;
  bool collecting_ = false;
  bool subscribed_ = false;
};

}  // namespace game
