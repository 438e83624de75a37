// The factory info card: showing, filling, the progress bar and its buttons.
#include "game/factories/FactoryInfoPanel.h"

#include <cmath>
#include <memory>

#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryNumberText.h"
#include "game/model/SavedKeys.h"
#include "game/offers/AdsManager.h"
#include "game/rating/RatingManagementSystem.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

using engine::Handle;
using engine::Vec2;

// Drives one card for whichever factory currFactory points at. ShowFactoryData slides the card in
// and binds the factory, the two Update methods fill the locked or unlocked view, a per-frame task
// moves the progress bar, and the buttons call into the factory. The fill methods take the
// definition as an argument but read the live state through currFactory, so it has to be set
// before they run. barFillRoutine is both the task's id and the sign that a bar is running, with 0
// for none.
constexpr float kSellPulseScale = 1.15f;
constexpr float kSellPulseSeconds = 1.0f;
constexpr float kButtonPunch = 0.2f;
constexpr float kButtonPunchSeconds = 0.5f;
constexpr float kIconPunchDelay = 0.5f;
constexpr float kIconPunch = 0.4f;
constexpr float kIconPunchSeconds = 1.0f;
constexpr float kCrateIconSeconds = 0.5f;
constexpr float kUnitsPunch = 0.5f;
constexpr float kUnitsPunchSeconds = 0.75f;

void SetText(const Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void Show(const Handle<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

template <class T>
void ShowWidget(const Handle<T>& widget, bool on) {
  if (widget) widget->gameObject().SetActive(on);
}

void Punch(engine::World& world, engine::GameObject* object, float amount, float seconds) {
  if (object) engine::Tween::Of(world).PunchScale(object->handle(), amount, seconds);
}

// std::to_string writes the minus itself, so only the plus is added: 5 gives +5, 0 gives +0 and -3
// gives -3.
std::string Signed(int value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

// A leftover id would make UpdateUnLockedStatus and the sell button skip StartBar when the card is
// used again.
void FactoryInfoPanel::OnDisable() { barFillRoutine = 0; }

FactoryController* FactoryInfoPanel::currentFactory() const { return currFactory.get(); }

// Showing and hiding.

void FactoryInfoPanel::ShowFactoryData(FactoryController& factory) {
  // Activation comes before any filling, because StartBar gives up on an inactive card.
  gameObject().SetActive(true);
  if (!factory.CheckIfLocked()) {
    SlideCard(kHiddenPosition, Vec2(0.0f));
  } else {
    if (AnalyticsManager* a = analytics.get())
      a->LogEnteredLockedBuilding(factory.factoryData.buildingType);
    // A locked card rests lower than an unlocked one, at y -180 instead of 0.
    SlideCard(kHiddenPosition, kLockedPosition);
  }
  // Straight from one factory's pad to the next: the first lets go of the card.
  if (FactoryController* previous = currFactory.get(); previous && previous != &factory) {
    // Cleared before the unbind, so that a call back into the card meanwhile finds no current
    // factory.
    currFactory = nullptr;
    previous->UnBindInfoPanel();
  }
  // Set before the bind, since UpdateUnLockedStatus returns at once without a current factory and
  // UpdateLockedStatus would treat the level as not reached.
  currFactory = factory.handleAs<FactoryController>();
  factory.BindInfoPanel(*this);
}

void FactoryInfoPanel::Hide() {
  if (FactoryController* f = currFactory.get()) {
    if (!f->CheckIfLocked()) StopBar();
    currFactory = nullptr;
    f->UnBindInfoPanel();
  }
  currFactory = nullptr;
  if (gameObject().activeSelf()) {
    // Starts from where the card is now, so hiding it halfway through its slide in causes no jump.
    Vec2 from = mainParent ? mainParent->anchoredPosition() : kHiddenPosition;
    Handle<FactoryInfoPanel> self = handleAs<FactoryInfoPanel>();
    SlideCard(from, kHiddenPosition, 0.0f, [self] {
      FactoryInfoPanel* me = self.get();
      if (!me || me->currFactory) return;  // shown again meanwhile
      me->gameObject().SetActive(false);
      // The pulse loops without end, so it has to be cancelled when the card goes.
      me->SetSellButtonLive(false);
    });
  }
  // Reached even if the card was already inactive, and without waiting for the slide to end.
  if (RatingManagementSystem* r = rating.get()) r->ShowRateUs();
}

void FactoryInfoPanel::OnCloseClicked() {
  if (GameManager* gm = gameManager.get())
    gm->HideFactoryPanel();
  else
    Hide();
}

// Tweens the card between two positions, dropping its earlier tweens first so that two slides
// never write the position together. Without a card, done runs at once, so Hide still deactivates
// the panel.
void FactoryInfoPanel::SlideCard(Vec2 from, Vec2 to, float delay, std::function<void()> done) {
  engine::RectTransform* card = mainParent.get();
  if (!card) {
    if (done) done();
    return;
  }
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.CancelAll(card->gameObject().handle());
  // Only an immediate slide jumps to its start here; a delayed one leaves the card where it is
  // during this call.
  if (delay <= 0.0f) card->SetAnchoredPosition(from);
  // The step holds a handle, so it does nothing once the card is gone.
  Handle<engine::RectTransform> h = card->handleAs<engine::RectTransform>();
  auto builder = tweens.Value(card->gameObject().handle(), engine::Vec3(from, 0.0f),
                              engine::Vec3(to, 0.0f), kSlideSeconds, [h](engine::Vec3 p) {
                                if (h) h->SetAnchoredPosition(Vec2(p));
                              });
  builder.delay(delay);
  if (done) builder.onComplete(std::move(done));
}

// Filling.

void FactoryInfoPanel::UpdateLockedStatus(const FactoryData& data) {
  Show(unlockedStateParent, false);
  SetText(title, data.title + " Factory");
  FactoryController* f = currFactory.get();
  const bool reached = f && f->CheckLevelNeededToUnlock();
  Show(canBeUnlockedStateParent, reached);
  Show(lockedStateParent, !reached);
  if (reached) {
    // OnUnlockFactoryClicked reads the same key to decide whether gems are needed. The two tests
    // must agree, or the card would offer one thing and the button do another.
    const bool unlockedBefore = Saved<int>(world().store(), keys::kFirstFactoryUnlocked).Get() == 1;
    Show(readytoUnlockGemsPanel, unlockedBefore);
    Show(readytoUnlockFreePanel, !unlockedBefore);
    SetText(gemsToUnlockText, std::to_string(data.gemsToUnlock));
    return;
  }
  GameManager* gm = gameManager.get();
  // The number shown is one above the stored one: without a game manager, an unlockAtLevel of 4
  // reads as Level 5.
  int level =
      gm ? gm->GetLevelIndexInCurrentProgression(data.unlockAtLevel + 1) : data.unlockAtLevel + 1;
  SetText(unlockText, "Unlocks at Level " + std::to_string(level));
}

void FactoryInfoPanel::UpdateUnLockedStatus(const FactoryData& data) {
  FactoryController* f = currFactory.get();
  if (!f) return;
  const int level = f->Level();
  const FactoryFigures now = f->Figures();
  Show(lockedStateParent, false);
  Show(canBeUnlockedStateParent, false);
  Show(unlockedStateParent, true);
  SetText(title, data.title + " Factory");
  SetText(levelText, "Level " + std::to_string(level));
  // Units per minute times the price, with the fraction cut off below: 7 s and 5 coins make 42.86,
  // shown as 42/min.
  const float perMinute = 60.0f / now.secondsPerUnit * now.pricePerUnit;
  SetText(coinsPerSecondText,
          std::to_string(static_cast<long long>(std::trunc(perMinute))) + "/min");
  if (Icon) Icon->SetSprite(data.infoPanelIcon);
  SetText(capacityText, std::to_string(now.capacity));
  SetText(timePerUnitText, PlainDecimal(now.secondsPerUnit) + "s");
  SetText(pricePerUnitText, PlainDecimal(now.pricePerUnit));
  SetSellButtonLive(f->unitsCreated() > 0);
  SetText(currLevelNumText, "Lvl " + std::to_string(level));
  // NextLevel is null at the top level and ShowNextLevel dereferences it, so this test must come
  // first.
  if (f->NextLevel())
    ShowNextLevel(*f, data);
  else
    ShowMaxLevel();
  SetText(unitsCreatedText, std::to_string(f->unitsCreated()) + "/" + std::to_string(now.capacity));
  // A full factory makes nothing, so the bar stands at its end with no task. Otherwise a bar
  // already running is kept, because a second task would share barUnits_ and the id with it.
  if (f->CheckIfFactoryIsFull()) {
    StopBar();
    if (progressBar) progressBar->SetFillAmount(1.0f);
  } else if (!barFillRoutine) {
    StartBar();
  }
}

// The gains are over the current level: levels state their own offsets
// from the base, so the next level's offset alone would overstate them.
void FactoryInfoPanel::ShowNextLevel(const FactoryController& f, const FactoryData& data) {
  const int level = f.Level();
  const FactoryUpgrade& next = *f.NextLevel();
  const FactoryFigures now = f.Figures();
  const FactoryFigures then = FiguresAt(data, level + 1);
  // With a base of 10 and offsets of 5 and 8, level 1 holds 15 and level 2 holds 18, so the card
  // shows +3 and not +8.
  SetText(capacityIncrementText, Signed(then.capacity - now.capacity));
  // The share of the current time that is saved: going from 10 s to 8 s shows 20.0% faster.
  const float faster = 100.0f * (now.secondsPerUnit - then.secondsPerUnit) / now.secondsPerUnit;
  SetText(timePerUnitDecrementText, OneDecimal(faster) + "% faster");
  ShowWidget(pricePerUnitIncrementText, true);
  // Rounded before the cast, which would cut a float difference of 1.9999999 to 1.
  SetText(pricePerUnitIncrementText,
          Signed(static_cast<int>(std::lround(then.pricePerUnit - now.pricePerUnit))));
  SetText(nextLevelNumText, "Lvl " + std::to_string(level + 1));
  SetText(upgradeLevelNumText, "Upgrade to Level " + std::to_string(level + 1));
  const bool free = next.requiredGems <= 0;
  Show(freeUpgradePanel, free);
  Show(paidUpgradePanel, !free);
  SetText(upgradeGemsCostText, std::to_string(next.requiredGems));
  ShowWidget(upgradeBtn, !free);
  ShowWidget(upgradeRVBtn, !free);
  Show(maxUpgraded, false);
}

// Clears what ShowNextLevel fills, since the card is shared and may still hold another factory's
// gains. The price gain is hidden instead of blanked, which is why ShowNextLevel turns it on
// again.
void FactoryInfoPanel::ShowMaxLevel() {
  ShowWidget(pricePerUnitIncrementText, false);
  for (auto* text :
       {&capacityIncrementText, &timePerUnitDecrementText, &nextLevelNumText, &upgradeLevelNumText})
    SetText(*text, "");
  ShowWidget(upgradeBtn, false);
  ShowWidget(upgradeRVBtn, false);
  Show(freeUpgradePanel, false);
  Show(paidUpgradePanel, false);
  Show(maxUpgraded, true);
}

void FactoryInfoPanel::SetSellButtonLive(bool live) {
  engine::Button* sell = sellBtn.get();
  if (!sell) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  sell->SetInteractable(live);
  if (live) {
    // Every refresh of an unlocked card comes through here, so a running pulse is left alone
    // instead of starting over.
    if (sellPulse_ && tweens.IsRunning(sellPulse_)) return;
    sell->transform().SetLocalScale(engine::Vec3(1.0f));
    sellPulse_ = tweens.Scale(sell->gameObject().handle(), kSellPulseScale, kSellPulseSeconds)
                     .loops(-1, engine::LoopType::PingPong);
    return;
  }
  if (sellPulse_) tweens.Cancel(sellPulse_);
  sellPulse_ = 0;
  // A pulse cancelled midway would leave the button enlarged, up to 1.15 times.
  sell->transform().SetLocalScale(engine::Vec3(1.0f));
}

// The progress bar follows the unit in production; each unit made is
// marked on the card.

void FactoryInfoPanel::StartBar() {
  FactoryController* f = currFactory.get();
  if (!f || !isActiveAndEnabled()) return;
  // Starts from the present stock, so units made before the card opened are not announced as new.
  barUnits_ = f->unitsCreated();
  barFillRoutine = StartTask(FillProgressBar());
}

void FactoryInfoPanel::StopBar() {
  if (barFillRoutine) StopTask(barFillRoutine);
  barFillRoutine = 0;
}

// Sets the bar once a frame from the factory's own clock: 1.5 s into a 6 s unit fills a quarter.
// It ends when the factory is gone or a new unit fills the storage, and then clears the id so that
// a later StartBar can run.
engine::Task FactoryInfoPanel::FillProgressBar() {
  while (true) {
    FactoryController* f = currFactory.get();
    if (!f) break;
    const FactoryFigures now = f->Figures();
    if (progressBar)
      progressBar->SetFillAmount(
          f->CheckIfFactoryIsFull() ? 1.0f : f->SecondsIntoCurrentUnit() / now.secondsPerUnit);
    // Several units made within one frame are announced once: going from 3 to 5 gives one call,
    // and the text reads 5.
    if (f->unitsCreated() > barUnits_) {
      barUnits_ = f->unitsCreated();
      OnBarFillCompleted();
      if (f->CheckIfFactoryIsFull()) break;
    }
    // Follows the stock down as well. After a sale from 8 to 0, the next unit would not count as
    // new if 8 were still remembered.
    barUnits_ = f->unitsCreated();
    co_await engine::NextFrame();
  }
  barFillRoutine = 0;
}

void FactoryInfoPanel::OnBarFillCompleted() {
  FactoryController* f = currFactory.get();
  if (!f) return;
  if (f->unitsCreated() == 1) SetSellButtonLive(true);
  SetText(unitsCreatedText,
          std::to_string(f->unitsCreated()) + "/" + std::to_string(f->Figures().capacity));
  if (engine::GameObject* icon = enabledCrateIcon.get()) {
    icon->SetActive(true);
    Handle<engine::GameObject> h = icon->handle();
    Handle<engine::Text> units = unitsCreatedText;
    // Both handles are tested again when the delay is over, since the icon or the text may be gone
    // by then.
    Invoke(
        "HideCrateIcon",
        [this, h, units] {
          if (h) h->SetActive(false);
          if (units) Punch(world(), &units->gameObject(), kUnitsPunch, kUnitsPunchSeconds);
        },
        kCrateIconSeconds);
  }
}

// Buttons.

void FactoryInfoPanel::OnSellButtonClicked() {
  FactoryController* f = currFactory.get();
  if (!f) return;
  f->OnUnitsSold();
  // Switched off after the sale, and the text below is read after it too, so it shows what is left
  // in stock.
  SetSellButtonLive(false);
  SetText(unitsCreatedText,
          std::to_string(f->unitsCreated()) + "/" + std::to_string(f->Figures().capacity));
  // The task ends when the storage fills, so a sale has to start it again; a bar still running is
  // kept.
  if (!barFillRoutine) StartBar();
}

void FactoryInfoPanel::OpenGemShop() {
  if (GameManager* gm = gameManager.get()) gm->ToggleIAPPanel(true, GameEnums::IAPScreenMode::Gems);
}

void FactoryInfoPanel::OnUnlockFactoryClicked() {
  FactoryController* f = currFactory.get();
  // A second tap after the unlock finds the factory no longer locked and does nothing.
  if (!f || !f->CheckIfLocked()) return;
  const bool unlockedBefore = Saved<int>(world().store(), keys::kFirstFactoryUnlocked).Get() == 1;
  // Gems count only once a factory has been unlocked before; the first unlock goes through even
  // with too few.
  if (!f->CheckGemsNeededToUnlock() && unlockedBefore) {
    OpenGemShop();
    return;
  }
  // The last argument is the delay, not the duration: the slide to the unlocked position waits as
  // long as one slide takes.
  SlideCard(kHiddenPosition, Vec2(0.0f), kSlideSeconds);
  f->OnUnlocked();
}

void FactoryInfoPanel::OnUpgradeFactoryUsingGemsClicked() {
  FactoryController* f = currFactory.get();
  if (!f || !f->NextLevel()) return;
  if (!f->CheckGemsNeededToUpgrade()) {
    OpenGemShop();
    return;
  }
  if (upgradeBtn) Punch(world(), &upgradeBtn->gameObject(), kButtonPunch, kButtonPunchSeconds);
  // The flag tells the factory how the level was paid for: false for gems, true for a video.
  f->OnUpgraded(false);
  Invoke(
      "PunchStatIcons", [this] { PunchStatIcons(); }, kIconPunchDelay);
}

void FactoryInfoPanel::OnUpgradeFactoryUsingRVClicked() {
  FactoryController* f = currFactory.get();
  AdsManager* adsManager = ads.get();
  if (!f || !f->NextLevel() || !adsManager) return;
  const std::string placement =
      f->factoryData.title + ":New_Upgrade_Level:" + AnalyticsManager::ThreeDigits(f->Level() + 1);
  using Category = GameEnums::AnalyticsRvPlacementCategory;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(Category::FactoryUpgrade, placement);
  if (upgradeRVBtn) Punch(world(), &upgradeRVBtn->gameObject(), kButtonPunch, kButtonPunchSeconds);
  // The callbacks may run long after this call, so they hold handles. The factory is held apart
  // from the card, so the reward still reaches it if the card has closed or shows another factory.
  Handle<FactoryInfoPanel> self = handleAs<FactoryInfoPanel>();
  Handle<FactoryController> factory = f->handleAs<FactoryController>();
  Handle<AnalyticsManager> log = analytics;
  // The level the video was for: a reward reported twice, or after the
  // level was raised some other way, raises nothing more.
  const int forLevel = f->Level();
  // Shared, so that every copy of the callback sees the same flag; a bool captured by value would
  // be separate in each copy.
  auto paid = std::make_shared<bool>(false);
  adsManager->ShowRewardedVideo(
      [self, factory, log, placement, forLevel, paid] {
        FactoryController* target = factory.get();
        // If the video was started at level 2 and gems raise the factory to 3 meanwhile, the
        // levels differ and the reward is dropped.
        if (*paid || !target || target->Level() != forLevel) return;
        *paid = true;
        if (AnalyticsManager* a = log.get())
          a->LogRewardedVideoCompleted(Category::FactoryUpgrade, placement);
        target->OnUpgraded(true);
        // The card is needed only for the punch; the upgrade above does not depend on it.
        if (FactoryInfoPanel* me = self.get())
          me->Invoke(
              "PunchStatIcons", [me] { me->PunchStatIcons(); }, kIconPunchDelay);
      },
      [log, placement] {
        if (AnalyticsManager* a = log.get())
          a->LogRewardedVideoStarted(Category::FactoryUpgrade, placement);
      });
}

void FactoryInfoPanel::PunchStatIcons() {
  for (auto* icon : {&timePerUnitIcon, &pricePerUnitIcon, &capacityIcon})
    Punch(world(), icon->get(), kIconPunch, kIconPunchSeconds);
}

}  // namespace game
