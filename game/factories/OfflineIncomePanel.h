// The screen that greets a player back after at least a minute away with
// goods waiting in the factories: it counts up what they hold, shows each
// unlocked factory's share, and pays it (take), or twice it for a video.
// Either way every factory is emptied. Every figure on it is the whole
// amount that taking pays; the video pays exactly twice that, once.
#pragma once

#include <cstdint>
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

class OfflineIncomePanel : public UI::Base_UI::UiScreen {
 public:
  static constexpr const char* Time_Saver_Id = "oldLaunchTime";
  static constexpr float kCheckDelay = 1.0f;
  static constexpr int kTakeCoins = 8;
  static constexpr int kDoubleCoins = 15;
  static constexpr float kSecondsPerCoin = 0.05f;

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void CheckIfOfflineIncomeAvailable();
  void Initialize();
  void OnSkipClicked();
  void OnClaimRewardClicked();
  using UiScreen::Show;
  void Hide() override;

  // What taking pays while the screen is up (0 when it is not).
  int64_t offeredAmount() const { return offered_; }
  bool isOpen() const { return open_; }

  float timeThreshold = 60.0f;
  engine::Handle<engine::RectTransform> panel;
  engine::Handle<engine::Button> skipBtn;
  engine::Handle<engine::Button> rvBtn;
  engine::Handle<engine::GameObject> blackOverlay;
  engine::Handle<engine::GameObject> topCoins;
  engine::Handle<engine::Text> totalEarningsText, rvBtnText, skipBtnText;
  std::vector<FactoryEarningDataHolder> factoriesEarningData;

  engine::Handle<IdleFactoryManager> factories;
  engine::Handle<CoinSpawnManager> coinSpawner;
  engine::Handle<EconomyManager> economy;
  engine::Handle<AdsManager> ads;
  engine::Handle<AnalyticsManager> analytics;

 private:
  void SaveLeaveMoment();
  void AnimateCard();
  void Collect(int coins, int64_t amount, engine::Vec3 from);
  engine::Vec3 TotalTextScreenPoint() const;
  bool Warn(const char* missing);

  int64_t offered_ = 0;
  bool open_ = false;
  bool collecting_ = false;  // a take or a reward is being paid
  bool videoPending_ = false;
  bool warned_ = false;
};

}  // namespace game
