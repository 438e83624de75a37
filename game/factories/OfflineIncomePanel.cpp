// Time away, the offline-income screen and its two ways to collect.
#include "game/factories/OfflineIncomePanel.h"
#include "game/economy/EconomyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/factories/FactoryEarningRows.h"
#include "game/factories/FactoryMoments.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/offers/AdsManager.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

constexpr float kCardStartScale = 0.6f;
constexpr float kCardSeconds = 1.25f;
constexpr float kCoinsGrowSeconds = 1.0f;
constexpr float kCoinsBob = 30.0f;
constexpr float kCountSeconds = 1.0f;
constexpr float kTotalPunch = 0.1f;
constexpr float kTotalPunchSeconds = 0.5f;
constexpr float kTakeButtonDelay = 2.0f;
constexpr float kHideDelay = 0.5f;
constexpr float kHideSeconds = 0.25f;

// The whole coins of the stock; what the coin balance can take.
int64_t WholeCoins(float total) {
  // Written as a negated test so that NaN, which fails every comparison, ends up at 0 along with
  // zero and negative totals.
  if (!(total > 0.0f)) return 0;
  // The cap is half of the int range so that the doubled reward still fits an int: 1073741823
  // twice is 2147483646. Fractions are dropped, so 12.9 gives 12. The comparison is made in double
  // because float cannot hold the limit exactly.
  return static_cast<int64_t>(std::min<double>(std::trunc(static_cast<double>(total)),
                                               std::numeric_limits<int>::max() / 2));
}

}  // namespace

// One flag serves all missing parts, so only the first problem of this panel is logged.
bool OfflineIncomePanel::Warn(const char* missing) {
  if (!warned_) engine::Log::Warn("OfflineIncomePanel: no ", missing);
  warned_ = true;
  return false;
}

void OfflineIncomePanel::Start() {
  Invoke(
      "CheckIfOfflineIncomeAvailable", [this] { CheckIfOfflineIncomeAvailable(); }, kCheckDelay);
}

void OfflineIncomePanel::OnApplicationFocus(bool focused) {
  if (focused)
    CheckIfOfflineIncomeAvailable();
  else
    SaveLeaveMoment();
}

// A phone pauses the app without always taking its focus first.
void OfflineIncomePanel::OnApplicationPause(bool paused) {
  if (paused) SaveLeaveMoment();
}

void OfflineIncomePanel::OnApplicationQuit() { SaveLeaveMoment(); }

// Losing focus, pausing and quitting can follow one another; each overwrites the same key, so the
// last moment counts.
void OfflineIncomePanel::SaveLeaveMoment() {
  SaveStoredMoment(world().store(), Time_Saver_Id, world().clock().NowUtcTicks());
}

// Needs a stored moment at least timeThreshold seconds old and a closed screen. The opening itself
// is put off by another kCheckDelay, and Initialize then checks again.
void OfflineIncomePanel::CheckIfOfflineIncomeAvailable() {
  std::optional<double> away =
      SecondsSinceStoredMoment(world().store(), Time_Saver_Id, world().clock());
  if (!away || *away < timeThreshold || open_) return;
  IdleFactoryManager* group = factories.get();
  if (!group) {
    Warn("idle factory manager");
    return;
  }
  // The two conditions are kept apart so that the log can give each reason, or both.
  const bool unlocked = group->GetUnlockedFactoriesCount() > 0;
  const bool earnings = group->GetTotalPotentialEarnings() > 0.0f;
  if (unlocked && earnings) {
    Invoke(
        "Initialize", [this] { Initialize(); }, kCheckDelay);
    return;
  }
  if (!unlocked) engine::Log::Info("no offline income avaialable : reason no factories unlocked");
  if (!earnings) engine::Log::Info("no offline income avaialable : reason no earnings");
}

void OfflineIncomePanel::Initialize() {
  IdleFactoryManager* group = factories.get();
  // Start and a focus change can both have scheduled this call; the open_ test lets only the first
  // one open the screen.
  if (!group || open_) return;
  // The offer is fixed here. The captions and the payment use this number, whatever the factories
  // make while the screen is up.
  offered_ = WholeCoins(group->GetTotalPotentialEarnings());
  // A stock of 0.4 passes the earlier check for more than zero but holds no whole coin, so the
  // screen stays closed.
  if (offered_ <= 0) return;
  open_ = true;
  // Hide leaves these two flags as they are, so each showing has to reset them or its buttons
  // could stay dead.
  collecting_ = false;
  videoPending_ = false;
  engine::Log::Info("Offline income: ", offered_, " coins offered");
  Show();
  if (AnalyticsManager* a = analytics.get()) a->LogOfflineIncomeStarted();
  AnimateCard();
  // The number counts up from 0 to the offer, and the text gets its short punch when the count
  // ends.
  if (engine::Text* total = totalEarningsText.get())
    StartTask(TolvaUtils::CountNumericalText(total, kCountSeconds, 0, offered_, [this] {
      if (totalEarningsText)
        engine::Tween::Of(world()).PunchScale(totalEarningsText->gameObject().handle(), kTotalPunch,
                                              kTotalPunchSeconds);
    }));
  FillEarningRows(*this, factoriesEarningData, *group);
  if (skipBtnText) skipBtnText->SetText("Take " + std::to_string(offered_));
  if (rvBtnText) rvBtnText->SetText(std::to_string(2 * offered_));
  // Quick selling is off while the offer stands; Hide turns it on again.
  group->ToggleTopCoinsFromFactories(false);
  if (skipBtn) {
    // The take button stays hidden for the first two seconds, while the video button is left
    // alone. Hide cancels the pending reveal.
    skipBtn->gameObject().SetActive(false);
    engine::Handle<engine::Button> take = skipBtn;
    Invoke(
        "ShowTakeButton",
        [take] {
          if (take) take->gameObject().SetActive(true);
        },
        kTakeButtonDelay);
  }
}

void OfflineIncomePanel::AnimateCard() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  if (blackOverlay) blackOverlay->SetActive(false);
  engine::RectTransform* card = panel.get();
  if (!card) return;
  // A shrink still running from Hide would work on the same scale as the new growth.
  tweens.CancelAll(card->gameObject().handle());
  card->transform().SetLocalScale(engine::Vec3(kCardStartScale));
  engine::Handle<engine::GameObject> overlay = blackOverlay, coins = topCoins;
  // Three steps in a chain: the card springs to full size, then the overlay appears and the coins
  // grow, then the coins bob. The callbacks hold handles and test them again, since objects can
  // vanish between steps.
  tweens.Scale(card->gameObject().handle(), 1.0f, kCardSeconds)
      .ease(engine::Ease::OutElastic)
      .onComplete([overlay, coins, &tweens] {
        if (overlay) overlay->SetActive(true);
        if (!coins) return;
        coins->transform().SetLocalScale(engine::Vec3(0.0f));
        tweens.Scale(coins, 1.1f, kCoinsGrowSeconds)
            .ease(engine::Ease::OutElastic)
            .onComplete([coins, &tweens] {
              auto* rt = coins ? coins->GetComponent<engine::RectTransform>() : nullptr;
              if (!rt) return;
              // The resting position is read once and the bob is added to it, so the offset never
              // builds up: y = 12 always means 12 above rest.
              engine::Vec2 rest = rt->anchoredPosition();
              engine::Handle<engine::RectTransform> h = rt->handleAs<engine::RectTransform>();
              tweens
                  .Float(0.0f, kCoinsBob, 1.0f,
                         [h, rest](float y) {
                           if (h) h->SetAnchoredPosition(rest + engine::Vec2(0.0f, y));
                         })
                  .loops(-1, engine::LoopType::PingPong);
            });
      });
}

void OfflineIncomePanel::OnSkipClicked() {
  // One payment per showing, however many taps reach the button.
  if (!open_ || collecting_) return;
  collecting_ = true;
  if (AnalyticsManager* a = analytics.get()) a->LogOfflineIncomeCompleted("Normal_Reward");
  Collect(kTakeCoins, offered_, TotalTextScreenPoint());
}

void OfflineIncomePanel::OnClaimRewardClicked() {
  // videoPending_ blocks a second video request only. OnSkipClicked does not look at it, so taking
  // during the wait is possible, and the reward callback then finds collecting_ set.
  if (!open_ || collecting_ || videoPending_) return;
  AdsManager* adsManager = ads.get();
  if (!adsManager) {
    Warn("ads manager");
    return;
  }
  IdleFactoryManager* group = factories.get();
  const std::string placement =
      "Factories_Count_" + std::to_string(group ? group->GetUnlockedFactoriesCount() : 0);
  using Category = GameEnums::AnalyticsRvPlacementCategory;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(Category::OfflineIncome2x, placement);
  // Set before the request, so that a callback running inside the call can still clear it.
  videoPending_ = true;
  engine::Handle<OfflineIncomePanel> self = handleAs<OfflineIncomePanel>();
  // Used for both of the last two callbacks: it frees the video button for another try and pays
  // nothing.
  auto ended = [self] {
    if (OfflineIncomePanel* me = self.get()) me->videoPending_ = false;
  };
  adsManager->ShowRewardedVideo(
      [self, placement] {
        OfflineIncomePanel* me = self.get();
        // A reward reported twice, or after the take, pays nothing more.
        if (!me || !me->open_ || me->collecting_) return;
        me->collecting_ = true;
        me->videoPending_ = false;
        if (AnalyticsManager* a = me->analytics.get()) {
          a->LogOfflineIncomeCompleted("2x_RV:" + std::to_string(me->offered_));
          a->LogRewardedVideoCompleted(Category::OfflineIncome2x, placement);
        }
        // An offer of 250 pays 500 here, the figure shown on the video button.
        me->Collect(kDoubleCoins, 2 * me->offered_, me->TotalTextScreenPoint());
      },
      [self, placement] {
        OfflineIncomePanel* me = self.get();
        if (AnalyticsManager* a = me ? me->analytics.get() : nullptr)
          a->LogRewardedVideoStarted(Category::OfflineIncome2x, placement);
      },
      ended, ended);
}

// Both ways to collect end here, after the caller has set collecting_. Hiding is only scheduled,
// so the screen stays up for another half second while the coins start from the total.
void OfflineIncomePanel::Collect(int coins, int64_t amount, engine::Vec3 from) {
  Invoke(
      "HideOfflineIncome", [this] { Hide(); }, kHideDelay);
  // Offers are capped at half the int range, so neither caller reaches this limit; it guards the
  // narrowing to int.
  const int pay = static_cast<int>(std::min<int64_t>(amount, std::numeric_limits<int>::max()));
  // The spawner is given the whole payment as well as the number of coins. Without one the amount
  // is credited directly, so a missing effect costs the player nothing.
  if (CoinSpawnManager* spawner = coinSpawner.get())
    spawner->StartSpawnFactoryCoins(kSecondsPerCoin, coins, pay, from);
  else
    CoinSpawnManager::CreditNow(world(), economy.get(), pay);
  if (IdleFactoryManager* group = factories.get()) group->SellFromAllFactories();
}

// The screen position of the text's local origin, where the coins start; the zero point if the
// text or its transform is missing.
engine::Vec3 OfflineIncomePanel::TotalTextScreenPoint() const {
  auto* rt = totalEarningsText
                 ? totalEarningsText->gameObject().GetComponent<engine::RectTransform>()
                 : nullptr;
  if (!rt) return engine::Vec3(0.0f);
  return engine::Vec3(rt->LocalToScreenPoint(engine::Vec2(0.0f)), 0.0f);
}

void OfflineIncomePanel::Hide() {
  if (blackOverlay) blackOverlay->SetActive(false);
  CancelInvoke("ShowTakeButton");
  // Cleared at once and not after the shrink, so no button can collect while the card disappears.
  open_ = false;
  offered_ = 0;
  engine::RectTransform* card = panel.get();
  engine::Handle<OfflineIncomePanel> self = handleAs<OfflineIncomePanel>();
  // The base class version is named explicitly: a plain Hide() would come back to this override
  // and start over.
  auto done = [self] {
    if (OfflineIncomePanel* me = self.get()) me->UiScreen::Hide();
  };
  if (card)
    engine::Tween::Of(world())
        .Scale(card->gameObject().handle(), 0.0f, kHideSeconds)
        .onComplete(done);
  else
    done();
  if (IdleFactoryManager* group = factories.get()) group->ToggleTopCoinsFromFactories(true);
}

}  // namespace game
