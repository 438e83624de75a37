// The HUD's life cycle and subscriptions, the counters, the storage and
// mastery bars with their stars, the small widgets, the queries and the
// touch release. The extra sell is in GamePlayUIPanelExtraSell.cpp, the
// tutorials and the bonus level in GamePlayUIPanelGuides.cpp.
#include "game/ui/hud/GamePlayUIPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/IAPManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/hud/HudTweens.h"

namespace game {
namespace {

using engine::Ease;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kMasteryBarSlideSeconds = 1.0f;
constexpr float kMasteryBarSlideDelay = 0.7f;
// Anchored x positions of the free-gems tip: where it rests in view, and where it parks off the
// screen.
constexpr float kTooltipInX = -250.0f;
constexpr float kTooltipOutX = 200.0f;
constexpr float kTooltipSlideSeconds = 0.8f;
constexpr float kTooltipStayDelay = 3.0f;
constexpr float kStartTooltipDelay = 2.0f;
constexpr float kCapacityTutorialBarX = 100.0f;
constexpr float kFullTextGrowSeconds = 1.0f;
constexpr float kFullTextPulse = 0.75f;
constexpr float kFullTextPulseSeconds = 0.4f;
constexpr float kShopPointerDelay = 1.0f;
constexpr float kBubbleHideSeconds = 1.0f;
constexpr float kRewardButtonInX = 150.0f;
constexpr float kRewardButtonOutX = -350.0f;
constexpr float kRewardButtonDelay = 0.6f;
constexpr float kCoinTextGrowSeconds = 0.75f;
constexpr float kCoinTextShrinkSeconds = 1.0f;
// Longer than growing and shrinking together (0.75 + 1 = 1.75 s), so the text is already at scale
// 0 when it is switched off.
constexpr float kCoinTextLifetime = 3.0f;
constexpr float kCoinTextScaleDownSeconds = 0.5f;

// Lets null through, so callers can pass a handle's get() without a check of their own.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? &c->gameObject() : nullptr; }

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

// Whole units with thousands separators.
std::string N0(float value) {
  std::string digits = std::to_string(static_cast<long long>(std::lround(value)));
  bool negative = !digits.empty() && digits[0] == '-';
  std::string out;
  size_t start = negative ? 1 : 0;
  for (size_t i = start; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is before the 2 (6 left) and before the 5 (3 left), giving 1,234,567. The first digit is
    // left out of the test, so 123 gets no leading comma.
    if (i > start && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace

void GamePlayUIPanel::Awake() {
  if (RectTransform* sell = extraSell.get())
    extraSellButtonDefaultPosition = sell->anchoredPosition();
}

void GamePlayUIPanel::OnEnable() { Subscribe(); }

void GamePlayUIPanel::OnDisable() { Unsubscribe(); }

// Connects the HUD to its event sources, once. OnEnable and Start both call it: if the game
// manager or the hub is missing the first time, nothing is connected and the later call tries
// again. The economy, mastery, extra sell and purchase managers are optional; one that is absent
// when the connection succeeds is left out until the panel is disabled and enabled again.
void GamePlayUIPanel::Subscribe() {
  GameManager* gm = gameManager.get();
  UIManager* ui = uiManager.get();
  if (subscribed_ || !gm || !ui) return;
  // The other methods reach the game manager through gm_, so until this line has run they act as
  // if there were none.
  gm_ = gm->handleAs<GameManager>();
  subscriptions_ += gm->OnLevelStarted.Connect(this, &GamePlayUIPanel::ResetChecks);
  subscriptions_ += gm->OnBonusLevelStarted.Connect(this, &GamePlayUIPanel::BonusLevelStarted);
  subscriptions_ +=
      gm->OnHarvestingCurrentLevelStarted.Connect(this, &GamePlayUIPanel::OnHarvestingStarted);
  subscriptions_ += ui->increaseCapacityThreshold.Connect(this, &GamePlayUIPanel::FillProgressBar);
  subscriptions_ +=
      ui->decreaseCapacityThreshold.Connect(this, &GamePlayUIPanel::ReduceCapacityBar);
  subscriptions_ += ui->resetCapacityThreshold.Connect(this, &GamePlayUIPanel::ResetProgressBar);
  subscriptions_ += ui->increaseMasteryThreshold.Connect(this, &GamePlayUIPanel::FillCapacityBar);
  subscriptions_ += ui->resetMasteryThreshold.Connect(this, &GamePlayUIPanel::ResetCapacitysBar);
  subscriptions_ += ui->toggleArrow.Connect(this, &GamePlayUIPanel::ToggleFTUE);
  subscriptions_ +=
      ui->triggerFadingCoinText.Connect(this, &GamePlayUIPanel::EnableFadingAnimation);
  subscriptions_ +=
      ui->enableExtraSellButton.Connect(this, &GamePlayUIPanel::EnableExtraSellButton);
  subscriptions_ += ui->checkIfLevelNeedsToBeTransitioned.Connect(
      this, &GamePlayUIPanel::ShowNextLevelTransition);
  subscriptions_ += ui->toggleFreeGemsAlert.Connect(this, &GamePlayUIPanel::ToggleIAPAlert);
  subscriptions_ +=
      ui->toggleGameplayPanelInteractability.Connect(this, &GamePlayUIPanel::ToggleInteractability);
  subscriptions_ +=
      ui->animateExtraSellButton.Connect(this, &GamePlayUIPanel::PulseExtraSellButton);
  subscriptions_ +=
      ui->OnShowCapacityBarTutorial.Connect(this, &GamePlayUIPanel::ShowCapacityBarTutorial);
  // These two events belong to the classes, not to an instance, so they need no null check. An
  // emptied cart and a started infinite-capacity power-up both end the full warning.
  subscriptions_ +=
      PlayerController::OnCartEmptied.Connect(this, &GamePlayUIPanel::RemoveFullCapacityAnimation);
  subscriptions_ += PowerUpManager::OnInfiniteCapacityPowerUpStarted.Connect(
      this, &GamePlayUIPanel::RemoveFullCapacityAnimation);
  if (EconomyManager* economy = economyManager.get()) {
    subscriptions_ += economy->coinsValueChanged.Connect(this, &GamePlayUIPanel::UpdateCoinsBar);
    subscriptions_ += economy->gemsValueChanged.Connect(this, &GamePlayUIPanel::UpdateGemsBar);
  }
  if (MasteryManager* mastery = masteryManager.get()) {
    subscriptions_ += mastery->firstStarReached.Connect(this, &GamePlayUIPanel::UpdateFirstStar);
    subscriptions_ += mastery->secondStarReached.Connect(this, &GamePlayUIPanel::UpdateSecondStar);
    subscriptions_ += mastery->thirdtStarReached.Connect(this, &GamePlayUIPanel::UpdateThirdStar);
  }
  if (ExtraSellManager* sell = extraSellManager.get())
    subscriptions_ += sell->onButtonClicked.Connect(this, &GamePlayUIPanel::UpdateTimeOnSellButton);
  if (IAPManager* iap = iapManager.get()) {
    subscriptions_ += iap->onVipPackPurchased.Connect(this, &GamePlayUIPanel::HideExtraSellButton);
    subscriptions_ +=
        iap->onStarterPackPurchased.Connect(this, &GamePlayUIPanel::HideExtraSellButton);
  }
  subscribed_ = true;
}

void GamePlayUIPanel::Unsubscribe() {
  // Drops every connection at once; clearing the flag below lets the next OnEnable connect again.
  subscriptions_.Clear();
  subscribed_ = false;
}

void GamePlayUIPanel::Start() {
  // Managers created after the panel in the same batch are there by now.
  Subscribe();
  if (!joystick) joystick = world().FindObjectOfType<engine::VirtualJoystick>(true);
  if (EconomyManager* economy = economyManager.get()) {
    // The change events have not reported the present balances, so both counters are filled by
    // hand.
    UpdateCoinsBar(economy->Coins());
    UpdateGemsBar(economy->Gems());
  }
  UpdateTimeOnSellButton(0);
  if (RectTransform* sell = extraSell.get())
    extraSellButtonDefaultPosition = sell->anchoredPosition();
  GameManager* gm = gm_.get();
  bool bonus = gm && gm->IsBonusLevel();
  if (!bonus)
    hud::SlideTo(masteryBar.get(), 1, kMasteryBarDownY, kMasteryBarSlideSeconds, Ease::Linear,
                 kMasteryBarSlideDelay);
  // The first level hides the alert and the extra sell button. This comes before the tooltip check
  // below, which looks at whether the alert is active, so no tip slides in on that level.
  if (gm && gm->Level() == 0) {
    hud::SetShown(iapAlert.get(), false);
    hud::SetShown(ObjectOf(extraSell.get()), false);
  }
  engine::GameObject* alert = iapAlert.get();
  if (alert && alert->activeSelf() && !bonus) StartTask(IapTooltip(kStartTooltipDelay));
  if (Saved<int>(world().store(), keys::kExtraSell).Get() == 1) HideExtraSellButton();
}

// Counters.

std::string GamePlayUIPanel::FormatCoins(int coins) {
  // Up to 9999 the number is written in full; from there on in thousands with one decimal, so
  // 10000 reads 10.0k and 12345 reads 12.3k.
  if (coins < 10000) return std::to_string(coins);
  char text[32];
  std::snprintf(text, sizeof text, "%.1fk", static_cast<double>(coins) / 1000.0);
  return text;
}

std::string GamePlayUIPanel::FormatCountdown(float seconds) {
  int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  int rest = static_cast<int>(std::lround(std::fmod(seconds, 60.0f)));
  // Both parts are padded to two digits: 65 s splits into 1 and 5 and reads 01:05.
  std::string text = (minutes < 10 ? "0" : "") + std::to_string(minutes);
  text += (rest < 10 ? ":0" : ":") + std::to_string(rest);
  return text;
}

void GamePlayUIPanel::UpdateCoinsBar(int coins) { SetText(coinsBar, FormatCoins(coins)); }
void GamePlayUIPanel::UpdateGemsBar(int gems) { SetText(gemsBar, std::to_string(gems)); }

// Prepares the HUD for a level that has just started. Clearing the three flags is what lets
// ReachStar pay out again.
void GamePlayUIPanel::ResetChecks() {
  firstStarAchieved = secondStarAchieved = thirdStarAchieved = false;
  EconomyManager* economy = economyManager.get();
  // Rounded, not cut off, so a product that lands just under a whole number does not show one
  // percent too little. A factor of 0.25 reads +25% Sell.
  int percent =
      economy ? static_cast<int>(std::lround(economy->sellingFactorIncrement * 100.0f)) : 0;
  SetText(extraSellValueSet, "+" + std::to_string(percent) + "% Sell");
  hud::SetShown(bonusLevelUI.get(), false);
  // A bonus level's time is not up before its countdown has run.
  StopBonusTimer();
  GameManager* gm = gm_.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  remainingTimeInBonusLevel = data && data->IsBonusLevel() ? data->levelTime : 0;
}

// Storage bar.

float GamePlayUIPanel::Blend(float current, float threshold) const {
  // Quick after a few seconds of play; from 10 s on the bar goes straight there.
  float t = engine::Clamp01(static_cast<float>(0.1 * world().time().fixedTime()));
  return engine::Clamp01(current + (threshold - current) * t);
}

PlayerController* GamePlayUIPanel::Player() const {
  GameManager* gm = gm_.get();
  engine::GameObject* h = gm ? gm->GetPlayerController() : nullptr;
  return h ? h->GetComponent<PlayerController>() : nullptr;
}

// Writes the load as a share of the cart's capacity: a threshold of 0.5 with capacity 200 reads
// 100/200. At a threshold of 1 the load is no longer below the capacity, and the text becomes FULL
// if always is set; ReduceCapacityBar passes false and so leaves the old text standing.
void GamePlayUIPanel::ApplyStorageLabel(float threshold, bool always) {
  PlayerController* player = Player();
  float capacity = player ? static_cast<float>(player->GetCapacity()) : 0.0f;
  if (capacity > capacity * threshold)
    SetText(capacityText, N0(capacity * threshold) + "/" + N0(capacity));
  else if (always)
    SetText(capacityText, "FULL");
}

// Moves the storage bar up and handles what follows from a full cart. The new fill is worked out
// before it is written, because the first level's tutorial may hold the bar back; in that case
// neither the bar nor the label changes.
void GamePlayUIPanel::FillProgressBar(float threshold) {
  engine::Image* bar = capacityProgress.get();
  if (!bar) return;
  float fill = Blend(bar->fillAmount(), threshold);
  GameManager* gm = gm_.get();
  PowerUpManager* powerUps = powerUpManager.get();
  if (fill > kCapacityTutorialFill && gm && gm->Level() == 0 && !gm->capacityBarFTUEShown) {
    // The bar waits where it is until the tutorial has shown it.
    if (powerUps && powerUps->isInfiniteDamageActive) return;
    if (RectTransform* base = capacityBase.get())
      hud::SlideTo(base, 0, kCapacityTutorialBarX, 1.0f);
    // Comes back to this panel's own ShowCapacityBarTutorial through the hub. Until
    // capacityBarFTUEShown is set, later fills past the mark end up here again.
    if (UIManager* ui = uiManager.get()) ui->OnShowCapacityBarTutorial.Raise();
    return;
  }
  bar->SetFillAmount(fill);
  if (fill >= 1.0f) {
    bool selling = Player() && Player()->IsSelling();
    bool infinite = powerUps && powerUps->isInfiniteCapacityActive;
    // A cart being sold, or one with infinite capacity, is not reported as full, though the bar
    // and the label still show it.
    if (!selling && !infinite) {
      PlayerController::OnFullCapacityReached.Raise();
      StartFullPulse();
      if (FTUEManager* ftue = ftueManager.get()) ftue->infiniteCapacityShownForFirstTime = true;
      // The saved key limits the pointer to the shop to one time per save; ShopPointer sets it
      // before its wait, not after, so fills during the delay find it set.
      if (Saved<int>(world().store(), FTUEManager::moveToShop).Get() == 0)
        StartTask(ShopPointer(kShopPointerDelay));
    }
  }
  ApplyStorageLabel(threshold, true);
}

// Grows the warning text to 1.2 and then lets it pulse until RemoveFullCapacityAnimation stops it.
// The pulse starts from the growth's completion, so the two do not work on the scale at the same
// time.
void GamePlayUIPanel::StartFullPulse() {
  engine::Text* text = fullText.get();
  if (!text) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  // A bar that fills again while it still pulses starts the pulse afresh.
  tweens.Cancel(capacityFullAnimationId);
  tweens.Cancel(fullTextGrow_);
  engine::GameObject& go = text->gameObject();
  go.SetActive(true);
  text->SetColor(Vec4(1.0f));
  engine::Handle<GamePlayUIPanel> self = handleAs<GamePlayUIPanel>();
  engine::Handle<engine::GameObject> target = go.handle();
  fullTextGrow_ = tweens.Scale(target, 1.2f, kFullTextGrowSeconds)
                      .ease(Ease::OutBack)
                      .onComplete([self, target] {
                        // The panel or the text may be gone by the time the growth ends, so both
                        // handles are checked before the pulse starts.
                        GamePlayUIPanel* panel = self.get();
                        if (panel && target)
                          panel->capacityFullAnimationId =
                              hud::Pulse(target.get(), kFullTextPulse, kFullTextPulseSeconds);
                      });
  // Until the pulse takes over, this id names the growth, so cancelling it stops whichever of the
  // two is running.
  capacityFullAnimationId = fullTextGrow_;
}

// Lowers the bar with the same blend as filling, but without the tutorial or the full-cart steps.
void GamePlayUIPanel::ReduceCapacityBar(float threshold) {
  engine::Image* bar = capacityProgress.get();
  if (!bar) return;
  bar->SetFillAmount(Blend(bar->fillAmount(), threshold));
  ApplyStorageLabel(threshold, false);
}

void GamePlayUIPanel::ResetProgressBar() {
  if (engine::Image* bar = capacityProgress.get()) {
    bar->SetFillAmount(0.0f);
    engine::Tween::Of(world()).CancelAll(bar->gameObject().handle());
  }
  SetText(capacityText, "");
}

void GamePlayUIPanel::RemoveFullCapacityAnimation() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.Cancel(capacityFullAnimationId);
  tweens.Cancel(fullTextGrow_);
  capacityFullAnimationId = fullTextGrow_ = 0;
  if (engine::Text* text = fullText.get()) {
    // StartFullPulse does not set a starting scale; leaving the text at 0 makes the next warning
    // grow from nothing.
    text->transform().SetLocalScale(Vec3(0.0f));
    text->gameObject().SetActive(false);
  }
}

engine::Task GamePlayUIPanel::ShopPointer(float delay) {
  Saved<int>(world().store(), FTUEManager::moveToShop).Set(1);
  if (FTUEManager* ftue = ftueManager.get()) {
    // The step is set before the arrow is raised, because FTUEManager::ArrowTarget picks the shop
    // from it.
    ftue->state = FTUEManager::kGoToSellingPoint;
    ftue->dontToggle = true;
  }
  co_await engine::WaitForSeconds(delay);
  if (UIManager* ui = uiManager.get()) ui->toggleArrow.Raise(true);
}

// Mastery bar.

int GamePlayUIPanel::BonusTotal() const {
  GameManager* gm = gm_.get();
  LevelData* data = gm ? gm->GetCurrLevelData() : nullptr;
  PlayerController* player = Player();
  int perBundle = player ? player->GetGrassPerBundle() : 0;
  // A missing player gives 0 per bundle; leaving here keeps the division below from dividing by
  // zero.
  if (!data || perBundle <= 0) return 0;
  // Bundles in the field times the reward multiplier, cut to a whole number: 100 pieces at 10 per
  // bundle with a multiplier of 2.5 give 25.
  return static_cast<int>(gm->GetBonusRewardAfterMultiplier() *
                          static_cast<float>(data->totalMeshInField / perBundle));
}

void GamePlayUIPanel::FillCapacityBar(float threshold) {
  GameManager* gm = gm_.get();
  // A bonus level has its own bar and ignores the threshold: progress is counted from the pieces
  // cut and shown as a share of the reward.
  if (gm && gm->IsBonusLevel()) {
    LevelData* data = gm->GetCurrLevelData();
    int total = BonusTotal();
    if (!data || data->totalMeshInField <= 0 || total <= 0) return;
    // With 150 of 300 pieces and a total of 80, done is 40: the text reads 40/80 and the bar
    // stands at half.
    int done =
        static_cast<int>(static_cast<float>(gm->meshCollided) /
                         static_cast<float>(data->totalMeshInField) * static_cast<float>(total));
    SetText(bonusMasteryText, std::to_string(done) + "/" + std::to_string(total));
    if (engine::Image* fill = bonusMasteryProgress.get())
      fill->SetFillAmount(static_cast<float>(done) / static_cast<float>(total));
    // With a total of 80 the next-level platform is raised from 61 on, and again at each later
    // call.
    if (done > total - 20)
      if (UIManager* ui = uiManager.get()) ui->toggleNextLevelPlaform.Raise(true);
    return;
  }
  engine::Image* bar = masteryProgress.get();
  if (!bar) return;
  float fill = Blend(bar->fillAmount(), threshold);
  bar->SetFillAmount(fill);
  // Each star is reached once per level: its reward must not pay again.
  if (fill >= kFirstStarFill) ReachStar(firstStarAchieved, 1, 1);
  // The three checks stand apart, so one big step of the bar can reach several stars. They run in
  // rising order, which leaves the highest count set in the game manager.
  if (fill >= kSecondStarFill) ReachStar(secondStarAchieved, 2, 2);
  if (fill >= kThirdStarFill) ReachStar(thirdStarAchieved, 3, 3);
}

void GamePlayUIPanel::ReachStar(bool& flag, int stars, int which) {
  if (flag) return;
  // Set before the events go out, so a listener that leads back here cannot reach the same star
  // again. The flag is the caller's own member, passed by reference.
  flag = true;
  if (GameManager* gm = gm_.get()) gm->SetStarsAchieved(stars);
  MasteryManager* mastery = masteryManager.get();
  if (!mastery) return;
  // The star pictures are not touched here: UpdateFirstStar and its two siblings are connected to
  // these events.
  if (which == 1) mastery->firstStarReached.Raise();
  if (which == 2) mastery->secondStarReached.Raise();
  if (which == 3) mastery->thirdtStarReached.Raise();
}

// Reports the stars of the level that is ending and empties the bar. The fill has to be read
// first, since it decides the count. Three stars use their own mark, kThreeStarReport, and a
// result of no stars is not logged. The achieved flags stay set until ResetChecks runs at the next
// level start.
void GamePlayUIPanel::ResetCapacitysBar() {
  engine::Image* bar = masteryProgress.get();
  double fill = bar ? static_cast<double>(bar->fillAmount()) : 0.0;
  int stars = fill >= kThreeStarReport                       ? 3
              : fill >= static_cast<double>(kSecondStarFill) ? 2
              : fill >= static_cast<double>(kFirstStarFill)  ? 1
                                                             : 0;
  if (stars > 0)
    if (AnalyticsManager* analytics = analyticsManager.get())
      analytics->LogLevelCompleteMastery(stars);
  if (bar) bar->SetFillAmount(0.0f);
  ResetStars();
}

void GamePlayUIPanel::SetStarLook(engine::Image* star, const SpriteLook& look) {
  if (!star) return;
  star->SetSprite(look.sprite);
  star->SetColor(look.color);
}

void GamePlayUIPanel::ResetStars() {
  for (engine::Image* star : {firstStar.get(), secondStar.get(), thirdStar.get()})
    SetStarLook(star, disabledStar);
  // The star animations hide these reward icons when they finish, so a new round has to bring them
  // back.
  for (engine::GameObject* icon : {levelIcon.get(), coinIcon.get(), gemIcon.get()})
    hud::SetShown(icon, true);
}

void GamePlayUIPanel::UpdateFirstStar() {
  engine::Image* star = firstStar.get();
  SetStarLook(star, enabledStar);
  if (star) {
    engine::Handle<engine::GameObject> go = star->gameObject().handle();
    engine::Handle<engine::GameObject> icon = levelIcon;
    // The callback holds handles to the two objects and not the panel, so it still works if the
    // panel goes first.
    engine::Tween::Of(world()).Scale(go, 1.7f, 0.35f).onComplete([go, icon] {
      if (go) hud::ScaleTo(go.get(), 1.0f, 0.35f);
      hud::SetShown(icon.get(), false);
    });
  }
  GameManager* gm = gm_.get();
  // The flying icon and the popup are left out on bonus levels and on the first level; the star
  // itself lights up on both.
  if (!gm || gm->IsBonusLevel() || gm->Level() == 0) return;
  FlyLevelIcon();
  StartTask(NewLevelPopup());
}

// Creates a level icon that flies to its place, swells and then removes itself. It is a new object
// for each flight, and the last tween of the chain destroys it.
void GamePlayUIPanel::FlyLevelIcon() {
  RectTransform* parent = parentForNextLevelIcon.get();
  if (!parent) return;
  engine::GameObject* go = world().CreateObject("LevelIcon", &parent->transform());
  go->SetLayer(parent->gameObject().layer());
  RectTransform& rt = RectTransform::Require(*go);
  rt.SetSizeDelta(levelIconSize);
  rt.SetAnchoredPosition(Vec2(50.0f, 750.0f));
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(levelIconTemplate.sprite);
  image->SetColor(levelIconTemplate.color);
  engine::Handle<engine::GameObject> h = go->handle();
  hud::ScaleTo(go, 2.0f, 0.4f);
  engine::Handle<RectTransform> r(&rt);
  // The flight takes 0.6 s. On arrival the icon grows for 0.3 s and settles back to 2; its
  // shrinking starts 3.3 s after the growth, lasts 0.4 s and ends in the destruction.
  engine::Tween::Of(world())
      .Value(h, Vec3(50.0f, 750.0f, 0.0f), Vec3(-430.0f, -10.0f, 0.0f), 0.6f,
             [r](Vec3 p) {
               if (r) r->SetAnchoredPosition(Vec2(p));
             })
      .onComplete([h] {
        if (!h) return;
        engine::TweenManager& tweens = engine::Tween::Of(h->world());
        tweens.Scale(h, 2.5f, 0.3f).onComplete([h] {
          if (!h) return;
          engine::TweenManager& t = engine::Tween::Of(h->world());
          t.Scale(h, 2.0f, 0.3f);
          // Gone 3.6 s after it arrived.
          t.Scale(h, 0.0f, 0.4f).delay(3.3f).onComplete([h] {
            if (h) h->world().Destroy(h.get());
          });
        });
      });
}

engine::Task GamePlayUIPanel::NewLevelPopup() {
  co_await engine::WaitForSeconds(0.3);
  engine::CanvasGroup* group = popup.get();
  if (!group) co_return;
  group->gameObject().SetActive(true);
  hud::FadeTo(group, 0.0f, 1.0f, 0.75f);
  // Set to 0 before the scaling starts, so the popup grows from nothing even if it was left at
  // another size.
  group->transform().SetLocalScale(Vec3(0.0f));
  hud::ScaleTo(&group->gameObject(), 1.0f, 1.0f, Ease::OutBack);
  co_await engine::WaitForSeconds(4.0);
  // The group may have been destroyed during the four seconds, so it is fetched again instead of
  // reusing the old pointer.
  if (!(group = popup.get())) co_return;
  hud::ScaleTo(&group->gameObject(), 0.0f, 0.4f);
  hud::FadeTo(group, 1.0f, 0.0f, 1.0f);
}

void GamePlayUIPanel::UpdateSecondStar() {
  engine::Image* star = secondStar.get();
  SetStarLook(star, enabledStar);
  if (!star) return;
  engine::Handle<engine::GameObject> go = star->gameObject().handle();
  engine::Handle<engine::GameObject> icon = coinIcon;
  // The star swells, and at its largest the coin icon is hidden and the star shrinks back to its
  // normal size.
  engine::Tween::Of(world()).Scale(go, 1.7f, 0.5f).onComplete([go, icon] {
    hud::SetShown(icon.get(), false);
    if (go) hud::ScaleTo(go.get(), 1.0f, 0.5f);
  });
}

void GamePlayUIPanel::UpdateThirdStar() {
  engine::Image* star = thirdStar.get();
  SetStarLook(star, enabledStar);
  if (!star) return;
  engine::Handle<engine::GameObject> go = star->gameObject().handle();
  engine::Handle<engine::GameObject> icon = gemIcon;
  engine::Tween::Of(world()).Scale(go, 1.7f, 0.5f).onComplete([go, icon] {
    hud::SetShown(icon.get(), false);
    if (go) hud::ScaleTo(go.get(), 1.0f, 0.5f);
  });
}

// Small widgets.

engine::Task GamePlayUIPanel::IapTooltip(float delay) {
  RectTransform* tip = freeGemsToolTip.get();
  if (!tip) co_return;
  // Parked off the screen, the tip is switched off; it shows while it slides.
  tip->gameObject().SetActive(true);
  int in = hud::SlideTo(tip, 0, kTooltipInX, kTooltipSlideSeconds, Ease::Linear, delay);
  co_await engine::WaitWhile([in] { return engine::Tween::IsRunning(in); });
  if (!(tip = freeGemsToolTip.get())) co_return;
  int out =
      hud::SlideTo(tip, 0, kTooltipOutX, kTooltipSlideSeconds, Ease::Linear, kTooltipStayDelay);
  co_await engine::WaitWhile([out] { return engine::Tween::IsRunning(out); });
  if ((tip = freeGemsToolTip.get())) tip->gameObject().SetActive(false);
}

void GamePlayUIPanel::ToggleIAPAlert(bool toggle) {
  GameManager* gm = gm_.get();
  // On these levels the alert is left as it is, also when the request is to hide it.
  if (gm && (gm->Level() == 0 || gm->IsBonusLevel())) return;
  hud::SetShown(iapAlert.get(), toggle);
  if (toggle) StartTask(IapTooltip(0.0f));
}

void GamePlayUIPanel::ToggleFactoriesInfo(bool toggle, const std::string& info) {
  RectTransform* bubble = factorySpeechBubble.get();
  if (!bubble) return;
  engine::GameObject& go = bubble->gameObject();
  // A shrink still running would switch the bubble off at its end, even if it had been opened
  // again meanwhile.
  engine::Tween::Of(world()).CancelAll(go.handle());
  if (toggle) {
    SetText(factoryInfoText, info);
    // A cancelled shrink leaves the bubble at some size in between, so the full size is set
    // outright.
    go.transform().SetLocalScale(Vec3(1.0f));
    go.SetActive(true);
    return;
  }
  if (!go.activeSelf()) return;
  // The bubble shrinks away, then switches off.
  engine::Handle<engine::GameObject> h = go.handle();
  engine::Tween::Of(world()).Scale(h, 0.0f, kBubbleHideSeconds).onComplete([h] {
    if (h) h->SetActive(false);
  });
}

void GamePlayUIPanel::ToggleRewardMultiplierButton(bool toggle) {
  RectTransform* button = rewardMultiplierBtn.get();
  if (!button) return;
  engine::GameObject& go = button->gameObject();
  engine::Tween::Of(world()).CancelAll(go.handle());
  if (toggle) {
    go.SetActive(true);
    hud::SlideTo(button, 0, kRewardButtonInX, 1.0f, Ease::InBack, kRewardButtonDelay);
    return;
  }
  engine::Handle<engine::GameObject> h = go.handle();
  int out = hud::SlideTo(button, 0, kRewardButtonOutX, 1.0f, Ease::InBack);
  // An id of 0 means that no slide was started, so there is nothing to hang the switch-off on and
  // the button stays active.
  if (out == 0) return;
  engine::TweenBuilder(&engine::Tween::Of(world()), out).onComplete([h] {
    if (h) h->SetActive(false);
  });
}

void GamePlayUIPanel::EnableFadingAnimation(int amount) {
  engine::Text* text = floatingCoinText.get();
  if (!text) return;
  engine::GameObject& go = text->gameObject();
  engine::Handle<engine::GameObject> h = go.handle();
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.CancelAll(h);
  // The switch-off planned for an earlier amount would otherwise cut the new one short. A new
  // amount replaces the one on show; the two are not added up.
  CancelInvoke("HideFloatingCoinText");
  text->SetText("+" + std::to_string(amount));
  go.transform().SetLocalScale(Vec3(0.0f));
  go.SetActive(true);
  tweens.Scale(h, 1.0f, kCoinTextGrowSeconds).ease(Ease::OutBack).onComplete([h] {
    if (h) hud::ScaleTo(h.get(), 0.0f, kCoinTextShrinkSeconds, Ease::InBack);
  });
  Invoke(
      "HideFloatingCoinText", [h] { hud::SetShown(h.get(), false); }, kCoinTextLifetime);
}

// Shrinks the text early but leaves it active; the pending HideFloatingCoinText still switches it
// off.
void GamePlayUIPanel::ScaleDownFloatingCoinText() {
  engine::Text* text = floatingCoinText.get();
  if (text && text->gameObject().activeSelf())
    hud::ScaleTo(&text->gameObject(), 0.0f, kCoinTextScaleDownSeconds, Ease::InBack);
}

void GamePlayUIPanel::ToggleInteractability(bool toggle) {
  if (engine::Image* back = background.get()) back->SetRaycastTarget(toggle);
}

void GamePlayUIPanel::IAPButtonClicked() {
  if (GameManager* gm = gm_.get()) gm->ToggleIAPPanel(true, GameEnums::IAPScreenMode::Default);
}

void GamePlayUIPanel::ShowReawardMultiplierPopup() {
  if (GameManager* gm = gm_.get())
    CallHook(gm->hooks.analytics.logFactoryFullPopupStarted, std::string("2x_button"));
  if (UIManager* ui = uiManager.get()) ui->OnShowFactoryRewardsMultiplierPanel.Raise();
}

// Queries.

engine::Vec3 GamePlayUIPanel::GetCoinPanelPsotion() const {
  engine::Text* text = coinsBar.get();
  RectTransform* rt = text ? text->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rt) return Vec3(0.0f);
  // The counter's local origin as a screen point with z at 0. A missing counter gives the zero
  // vector, which a caller cannot tell from a real corner position.
  return Vec3(rt->LocalToScreenPoint(Vec2(0.0f)), 0.0f);
}

float GamePlayUIPanel::GetCapacityBarFillAmount() const {
  engine::Image* bar = capacityProgress.get();
  return bar ? bar->fillAmount() : 0.0f;
}

float GamePlayUIPanel::GetMasteryFillAmount() const {
  engine::Image* bar = masteryProgress.get();
  return bar ? bar->fillAmount() : 0.0f;
}

// Touch release.

void GamePlayUIPanel::SetJoystickShown(bool shown) {
  if (engine::VirtualJoystick* stick = joystick.get()) stick->gameObject().SetActive(shown);
}

// Says whether a lifted finger may give movement back. Any screen, load, pause or guide that holds
// control makes it false, and so does a missing game manager.
bool GamePlayUIPanel::MovementMayResume() const {
  GameManager* gm = gm_.get();
  if (!gm || gm->showingUpgradeScreen || gm->isLoadingNextLevel || gm->gamePaused) return false;
  // A guide or a panel that took control away gives it back itself.
  if (showingNextLevelFTUE || showingCapacityBarFTUE || showingWorkerFTUE_) return false;
  engine::VirtualJoystick* stick = joystick.get();
  // Panels such as BonusLevelEndPanel hide the joystick while they hold control, so a hidden stick
  // counts as held.
  if (stick && !stick->gameObject().activeInHierarchy()) return false;
  if (engine::GameObject* refuel = gm->refuelUIPanel.get(); refuel && refuel->activeInHierarchy())
    return false;
  // An unset callback means that nobody else holds control.
  return !controlHeldElsewhere || !controlHeldElsewhere();
}

void GamePlayUIPanel::Update() {
  // Any finger lifted, not only the first one down: the finger on the stick
  // may have come down second.
  const std::vector<engine::Touch>& touches = world().system<engine::Input>().touches();
  // Most of the work is skipped on frames without a lifted finger; the checks below run on a
  // release.
  if (std::none_of(touches.begin(), touches.end(),
                   [](const engine::Touch& t) { return t.ended(); }))
    return;
  if (!MovementMayResume()) return;
  if (PlayerController* player = Player()) player->ToggleMovement(true);
}

}  // namespace game
