/*
 * Turns offers, button presses and finished videos into running power-ups, and counts the three
 * lasting ones down. An accepted offer, a paid video or an owned pack leads to AnimateUI, which
 * starts currentPowerUpType with the manager and begins its countdown, so that field has to be set
 * first. Update advances timePassed, Tick takes whole seconds off the entries in countdowns_, and
 * EndCountdown tells the manager and brings the side button back. The five-minute boosters use the
 * same entries with a flag set, and keep their state and remaining seconds in the saved store.
 * Widgets and managers are reached through handles that are tested before use.
 */
#include "game/ui/powerups/PowerUpUIPanel.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Easing.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/model/SavedKeys.h"
#include "game/offers/AdsManager.h"
#include "game/offers/IAPManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/kit/KitIcons.h"

namespace game {
namespace {

using engine::Vec3;
using GameEnums::AnalyticsRvPlacementCategory;
using GameEnums::AnalyticsUsageType;
using Type = GameEnums::PowerUpType;

// Values of the saved five-minute state. Start resumes the boosters on 1 and offers their button
// on 0, so once 2 is stored a restart does neither.
constexpr int kRunning = 1;
constexpr int kUsedUp = 2;

// The pointers refer to string literals, so an Offer can be copied and kept without owning
// anything.
struct Offer {
  const char* name;
  const char* description;
  const char* icon;
};

Offer OfferOf(Type type) {
  switch (type) {
    case Type::InfiniteCapacity:
      return {"Infinite Capacity", "Pick Unlimited Objects", "infinite"};
    case Type::InfiniteDamage:
      return {"Infinite Power", "Cut all Crops with Ease", "bolt"};
    case Type::FullLengthHarvester:
      return {"Harvester Width", "Harvest Wide Area", "harvester"};
    case Type::RazorBlade:
      return {"Razor Blade", "Cuts a whole lot of Crops", "cutter"};
    case Type::Magnet:
      return {"Magnet", "Pulls All The Dropped Crops", "place"};
  }
  // A value outside the enum gets empty texts rather than null pointers, since the callers build
  // strings from them.
  return {"", "", ""};
}

// Index into sideButtons and countdowns_, which have three entries. It does not check its
// argument: Magnet and RazorBlade have no entry there, so a caller that may hold one of them has
// to ask Lasting first, as CountdownRunning does.
size_t Slot(Type type) { return static_cast<size_t>(type); }
bool Lasting(Type type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < 3; }

// These helpers let a scene leave a widget out: an empty handle is skipped, and the rest of the
// panel's logic goes on.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->SetInteractable(on);
}

engine::GameObject* ObjectOf(const engine::Handle<engine::Button>& button) {
  engine::Button* b = button.get();
  return b ? &b->gameObject() : nullptr;
}

}  // namespace

void PowerUpUIPanel::Start() {
  // This event belongs to the class and not to one manager, so the bar also changes when the
  // power-up is started from somewhere other than this panel.
  subscriptions_ += PowerUpManager::OnInfiniteCapacityPowerUpStarted.Connect(
      this, &PowerUpUIPanel::StartCapacityBarAnimation);
  if (IAPManager* iap = iapManager.get()) {
    for (engine::Event<>* granted : {&iap->onInfiniteCapacityPurchasedSuccessfully,
                                     &iap->onSpecialInfiniteCapacityPurchasedSuccessfully})
      subscriptions_ += granted->Connect(this, &PowerUpUIPanel::HideInfiniteCapacityButton);
    for (engine::Event<>* granted :
         {&iap->onMaxWidthPurchasedSuccessfully, &iap->onSpecialMaxWidthPurchasedSuccessfully})
      subscriptions_ += granted->Connect(this, &PowerUpUIPanel::HideMaxWidthButton);
  }
  // A saved state of running means the last session ended with time left, so the boosters carry on
  // at once. The button is offered when they have not been started and the starter pack is owned.
  int state = Saved<int>(world().store(), keys::kFiveMinutesBooster).Get();
  if (state == kRunning)
    StartFiveMinuteBoosters();
  else if (state == 0 && Saved<int>(world().store(), keys::kStarterPack).Get() == 1)
    ShowFiveMinutesButton();
}

// The panel connects to a static event, which does not go away with the scene. Without this the
// event would still hold a connection to a destroyed panel.
void PowerUpUIPanel::OnDestroy() { subscriptions_.Clear(); }

// ---- Saved state ----

bool PowerUpUIPanel::PermanentCapacity() const {
  return Saved<int>(const_cast<engine::World&>(world()).store(), keys::kInfiniteCapacityPack)
             .Get() == 1;
}

bool PowerUpUIPanel::PermanentWidth() const {
  return Saved<int>(const_cast<engine::World&>(world()).store(), keys::kMaxWidthPack).Get() == 1;
}

// Whether the player has met this power-up, by using it or by closing its offer. It makes later
// offers of most types paid ones and lets the side button appear.
bool PowerUpUIPanel::Met(Type type) const {
  return Saved<int>(const_cast<engine::World&>(world()).store(), keys::MetKey(type), 0).Get() == 1;
}

void PowerUpUIPanel::SetMet(Type type) {
  Saved<int>(world().store(), keys::MetKey(type), 0).Set(1);
}

bool PowerUpUIPanel::FiveMinutesState(int state) const {
  return Saved<int>(const_cast<engine::World&>(world()).store(), keys::kFiveMinutesBooster).Get() ==
         state;
}

// Without a game manager the harvester counts as on the platform, which keeps MoveButtonsToScreen
// from bringing the side buttons in.
bool PowerUpUIPanel::OnPlatform() const {
  GameManager* gm = gameManager.get();
  return !gm || gm->HarvesterOnPlatform();
}

// Without a game manager this is 0, which PaidOffer treats as the first level.
int PowerUpUIPanel::LevelNow() const {
  GameManager* gm = gameManager.get();
  return gm ? gm->Level() : 0;
}

// The cast relies on AnalyticsBoosterType numbering its values in the same order as PowerUpType. A
// type added to one enum has to be added at the same place in the other.
void PowerUpUIPanel::LogBoosterUsed(Type type, AnalyticsUsageType usage) {
  if (AnalyticsManager* a = analytics.get())
    a->LogBoosterUsed(static_cast<GameEnums::AnalyticsBoosterType>(type), usage);
}

// ---- Offer panel ----

bool PowerUpUIPanel::PaidOffer(Type type) const {
  // The first level is number 0, and there the three lasting types are free. Capacity is paid from
  // level 1 on even if it was not met, unless its pack is owned. On level 2, infinite power is
  // free until it has been met and paid afterwards. The last two types ignore the level and go by
  // Met alone.
  bool firstLevel = LevelNow() == 0;
  switch (type) {
    case Type::InfiniteCapacity:
      return !PermanentCapacity() && !firstLevel;
    case Type::InfiniteDamage:
      return Met(type) && !firstLevel;
    case Type::FullLengthHarvester:
      return Met(type) && !PermanentWidth() && !firstLevel;
    case Type::RazorBlade:
    case Type::Magnet:
      return Met(type);
  }
  return false;
}

// The price is 0 without an economy manager, but nothing is given away for it:
// DeductGemButtonClicked does not sell when that manager is missing.
int PowerUpUIPanel::GemPrice(Type type) const {
  EconomyManager* e = economy.get();
  if (!e) return 0;
  switch (type) {
    case Type::InfiniteCapacity:
      return e->gemsRequiredToEnableInfiniteCapacityPointForEachLevel;
    case Type::InfiniteDamage:
      return e->gemsRequiredToEnableInfiniteDamageForEachLevel;
    case Type::FullLengthHarvester:
      return e->gemsRequiredToEnableMaxWidthForEachLevel;
    case Type::RazorBlade:
      return e->gemsRequiredToEnableRazorBladesEachLevel;
    case Type::Magnet:
      return e->gemsRequiredToEnableMagnetEachLevel;
  }
  return 0;
}

void PowerUpUIPanel::OfferLooks(Type type) {
  Offer offer = OfferOf(type);
  SetText(powerUpIcon, kit::KitIcons::Get().Glyph(offer.icon));
  SetText(powerUpName, offer.name);
  SetText(powerUpDescription, offer.description);
  // The answer is kept, so the buttons shown and IsPaidOffer agree for as long as the offer is up,
  // even if the saved state changes meanwhile. The free button and the two paid ones exclude each
  // other.
  paidOffer_ = PaidOffer(type);
  SetActive(getButton, !paidOffer_);
  SetActive(RvButton, paidOffer_);
  SetActive(gemButton, paidOffer_);
  if (paidOffer_) {
    // The price is fixed here and charged later by DeductGemButtonClicked, so the player pays the
    // number on the button.
    gemsToBeDeducted = GemPrice(type);
    SetText(gemsRequiredToActivatePowerUp, std::to_string(gemsToBeDeducted));
  }
}

void PowerUpUIPanel::ShowPanel(Type type) {
  int kind = static_cast<int>(type);
  // An open offer is not replaced: a second pickup's request is dropped until the first offer has
  // been answered or hidden.
  if (offerOpen_ || kind < 0 || kind > static_cast<int>(Type::Magnet)) return;
  OfferLooks(type);
  currentPowerUpType = type;
  // Set before the panel widget is looked up, so the offer can be answered even in a scene without
  // that widget.
  offerOpen_ = true;
  engine::RectTransform* rt = panel.get();
  if (!rt) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  // A slide down from the previous offer may still be running on this object, and two slides would
  // fight over the position.
  tweens.CancelAll(rt->gameObject().handle());
  rt->gameObject().SetActive(true);
  rt->SetAnchoredPosition({0.0f, kPanelHiddenY});
  engine::Handle<engine::RectTransform> slide = panel;
  engine::Handle<engine::Text> icon = powerUpIcon;
  // The factor 1 - t brings y from -1200 to 0, passing -600 at t = 0.5. When the panel has
  // arrived, the icon swells to 1.2 and goes back to its size.
  tweens
      .Custom(rt->gameObject().handle(), 0.35f,
              [slide](float t) {
                if (slide) slide->SetAnchoredPosition({0.0f, kPanelHiddenY * (1.0f - t)});
              })
      .onComplete([this, icon] {
        engine::Text* i = icon.get();
        if (!i) return;
        engine::TweenManager& tw = engine::Tween::Of(world());
        engine::Handle<engine::GameObject> go = i->gameObject().handle();
        tw.Scale(go, 1.2f, 0.2f).onComplete([go, w = &world()] {
          engine::Tween::Of(*w).Scale(go, 1.0f, 0.2f);
        });
      });
}

void PowerUpUIPanel::HidePanel() {
  // Cleared before any return, so the buttons stop answering at once while the panel is still in
  // sight, and also when there is no panel widget.
  offerOpen_ = false;
  engine::RectTransform* rt = panel.get();
  if (!rt || !rt->gameObject().activeSelf()) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  // Asked again while on its way down (a pickup asks every frame while the
  // harvester is on the platform): the slide goes on.
  if (hideTween_ && tweens.IsRunning(hideTween_)) return;
  tweens.CancelAll(rt->gameObject().handle());
  engine::Handle<engine::RectTransform> slide = panel;
  // The slide starts from where the panel is now, since it may be hidden while still coming up.
  // From y = -300 it passes -750 at t = 0.5 and ends at -1200 without a jump.
  float from = rt->anchoredPosition().y;
  hideTween_ =
      tweens
          .Custom(rt->gameObject().handle(), 0.35f,
                  [slide, from](float t) {
                    if (slide)
                      slide->SetAnchoredPosition({0.0f, from + (kPanelHiddenY - from) * t});
                  })
          .onComplete([slide] {
            if (slide) slide->gameObject().SetActive(false);
          })
          .id();
}

void PowerUpUIPanel::OnGetButtonPressed() {
  // One answer per offer: a second tap while the panel slides away is lost.
  if (!offerOpen_) return;
  // AnimateUI below ends with HidePanel, so this method does not need to slide the panel away
  // itself.
  offerOpen_ = false;
  PowerUpManager::DestroyPowerUp.Raise(currentPowerUpType);
  LogBoosterUsed(currentPowerUpType, AnalyticsUsageType::Free);
  AnimateUI();
}

void PowerUpUIPanel::OnRvActivatePressed() {
  if (!offerOpen_) return;
  // The panel goes down now and the power-up starts when the video pays. RewardedVideoCompleted
  // takes the type from videoType_, so another offer may open in between.
  offerOpen_ = false;
  RequestVideo(currentPowerUpType, true);
  HidePanel();
}

void PowerUpUIPanel::DeductGemButtonClicked() {
  if (!offerOpen_) return;
  EconomyManager* e = economy.get();
  if (!e || e->Gems() < gemsToBeDeducted) {
    // The offer stays open behind the gem shop.
    if (GameManager* gm = gameManager.get())
      gm->ToggleIAPPanel(true, GameEnums::IAPScreenMode::Gems);
    return;
  }
  // The offer is closed only after the gems have been taken. If the economy manager refuses, the
  // panel stays up and can be answered again.
  if (!e->SubtractGems(gemsToBeDeducted)) return;
  offerOpen_ = false;
  LogBoosterUsed(currentPowerUpType, AnalyticsUsageType::Gems);
  AnimateUI();
  PowerUpManager::DestroyPowerUp.Raise(currentPowerUpType);
}

void PowerUpUIPanel::OnCloseButtonPressed() {
  if (!offerOpen_) return;
  PowerUpManager::OnPowerUpUiClosed.Raise();
  // Has to come before MoveButtonsToScreen, which reads the flag to decide whether this type's
  // side button may appear. HidePanel then clears offerOpen_.
  SetMet(currentPowerUpType);
  MoveButtonsToScreen();
  HidePanel();
}

// ---- Videos ----

// Every way a video ends leaves the game running: a completed one pays
// once (even when its reward comes after it closed), one that fails to show
// or closes early pays nothing and lets the next video be asked for.
void PowerUpUIPanel::RequestVideo(Type type, bool removePickup) {
  // One video at a time: a further request is dropped before it can change videoType_, which says
  // what the running video pays for.
  if (videoPending_) return;
  videoPending_ = true;
  videoPaid_ = false;
  videoType_ = type;
  // Each request gets its own number, and a callback acts only while its number is the latest. If
  // request 3 failed and request 4 is under way, a late answer to 3 finds 4 and does nothing.
  int request = ++videoRequest_;
  std::string name(GameEnums::Name(type));
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoClick(AnalyticsRvPlacementCategory::Boosters, name);
  if (removePickup) PowerUpManager::DestroyPowerUp.Raise(type);
  AdsManager* adsManager = ads.get();
  if (!adsManager) {
    engine::Log::Error("PowerUpUIPanel: no AdsManager; no video to show");
    // Ends the request like a video that was not watched. Otherwise videoPending_ would stay set
    // and block later requests.
    RewardedVideoNotWatched();
    return;
  }
  // The callbacks hold a handle and not this, because the panel may be gone by the time the video
  // ends.
  engine::Handle<PowerUpUIPanel> self = handleAs<PowerUpUIPanel>();
  auto ifCurrent = [self, request](void (PowerUpUIPanel::*fn)()) {
    return [self, request, fn] {
      PowerUpUIPanel* p = self.get();
      if (p && p->videoRequest_ == request) (p->*fn)();
    };
  };
  adsManager->ShowRewardedVideo(ifCurrent(&PowerUpUIPanel::RewardedVideoCompleted),
                                ifCurrent(&PowerUpUIPanel::RewardedVideoStarted),
                                ifCurrent(&PowerUpUIPanel::RewardedVideoNotWatched),
                                ifCurrent(&PowerUpUIPanel::RewardedVideoNotWatched));
}

void PowerUpUIPanel::RewardedVideoStarted() {
  // A start reported after the reward would pause the game again, with the completion that lifts
  // the pause already past.
  if (videoPaid_) return;
  rewardedVideoStarted = true;
  if (GameManager* gm = gameManager.get()) gm->gamePaused = true;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoStarted(AnalyticsRvPlacementCategory::Boosters,
                               std::string(GameEnums::Name(videoType_)));
}

void PowerUpUIPanel::RewardedVideoCompleted() {
  rewardedVideoStarted = false;
  videoPending_ = false;
  if (GameManager* gm = gameManager.get()) gm->gamePaused = false;
  // The pause is lifted on every call, but a repeated reward for the same request stops here.
  // RewardedVideoNotWatched leaves videoPaid_ alone, so a reward that follows the closing still
  // passes.
  if (videoPaid_) return;
  videoPaid_ = true;
  if (AnalyticsManager* a = analytics.get())
    a->LogRewardedVideoCompleted(AnalyticsRvPlacementCategory::Boosters,
                                 std::string(GameEnums::Name(videoType_)));
  LogBoosterUsed(videoType_, AnalyticsUsageType::RV);
  // currentPowerUpType may have moved on to another offer during the video, and AnimateUI starts
  // whatever it holds.
  currentPowerUpType = videoType_;
  AnimateUI();
}

void PowerUpUIPanel::RewardedVideoNotWatched() {
  rewardedVideoStarted = false;
  videoPending_ = false;
  if (GameManager* gm = gameManager.get()) gm->gamePaused = false;
}

// ---- Activation ----

void PowerUpUIPanel::AnimateUI() {
  ++activations;
  PowerUpManager* manager = powerUpManager.get();
  // Asked before the switch below starts anything, so a first power-up does not count as a
  // recharge of itself.
  if (manager && manager->IsAnyPowerUpEnabled()) {
    if (AnalyticsManager* a = analytics.get()) a->LogBoosterRecharged();
    ShowRecharged();
    // Every running time-limited power-up gets its full time back; the
    // five-minute boosters keep their own countdown.
    for (Type type : {Type::InfiniteCapacity, Type::InfiniteDamage, Type::FullLengthHarvester}) {
      Countdown& c = countdowns_[Slot(type)];
      if (!c.running || c.fiveMinutes) continue;
      StartTimer(type);
    }
  }
  switch (currentPowerUpType) {
    case Type::InfiniteCapacity:
      StartCapacityButtonAnimation();
      break;
    case Type::InfiniteDamage:
      StartDamageButtonAnimation();
      break;
    case Type::FullLengthHarvester:
      StartWidthButtonAnimation();
      break;
    case Type::RazorBlade:
    case Type::Magnet:
      // The boosters run and end on their own (BoosterManager).
      SetMet(currentPowerUpType);
      if (manager) manager->OnPowerUpStarted(currentPowerUpType);
      break;
  }
  HidePanel();
}

void PowerUpUIPanel::ShowRecharged() {
  engine::Text* text = rechargedText.get();
  if (!text) return;
  engine::GameObject& go = text->gameObject();
  go.SetActive(true);
  // An earlier showing may have been cut off half faded or shrunk, so colour and scale are set
  // back before the new one begins.
  text->SetColor(engine::Vec4(1.0f));
  go.transform().SetLocalScale(Vec3(1.0f));
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> h = go.handle();
  engine::Handle<engine::Text> t = rechargedText;
  tweens.CancelAll(h);
  engine::World* w = &world();
  // The text grows for 1 s, settles for 0.25 s, then shrinks over 0.5 s while its fade takes 0.9
  // s. It is switched off after the fade, 2.15 s in all.
  tweens.Scale(h, 1.1f, 1.0f).ease(engine::Ease::OutBack).onComplete([w, h, t] {
    engine::TweenManager& tw = engine::Tween::Of(*w);
    tw.Scale(h, 1.0f, 0.25f).ease(engine::Ease::InBack).onComplete([w, h, t] {
      engine::TweenManager& tw2 = engine::Tween::Of(*w);
      tw2.Scale(h, 0.0f, 0.5f);
      tw2.Custom(h, 0.9f,
                 [t](float k) {
                   if (t) t->SetAlpha(1.0f - k);
                 })
          .onComplete([h] {
            if (h) h->SetActive(false);
          });
    });
  });
}

void PowerUpUIPanel::StartSideButton(Type type, bool withCapacityBar) {
  if (withCapacityBar) StartCapacityBarAnimation();
  SetMet(type);
  // The button stays disabled while the countdown runs; EndCountdown enables it again.
  SetInteractable(sideButtons[Slot(type)].button, false);
  if (PowerUpManager* manager = powerUpManager.get()) manager->OnPowerUpStarted(type);
  // Under the five-minute boosters it already runs on their countdown.
  Countdown& c = countdowns_[Slot(type)];
  // Starting the normal timer here would overwrite the entry and cut the five-minute boosters down
  // to the shorter time.
  if (!(c.running && c.fiveMinutes)) StartTimer(type);
}

void PowerUpUIPanel::StartCapacityButtonAnimation() {
  StartSideButton(Type::InfiniteCapacity, true);
}
void PowerUpUIPanel::StartDamageButtonAnimation() { StartSideButton(Type::InfiniteDamage, false); }
void PowerUpUIPanel::StartWidthButtonAnimation() {
  StartSideButton(Type::FullLengthHarvester, false);
}

void PowerUpUIPanel::StartCapacityBarAnimation() {
  SetInteractable(sideButtons[Slot(Type::InfiniteCapacity)].button, false);
  SetActive(infinityBar, true);
  SetActive(shineUI, true);
  // The ordinary bar is switched off and shrunk to nothing while the infinite one takes its place.
  // RestoreCapacityBar undoes both, and calling this twice changes nothing more.
  if (engine::GameObject* bar = capacityBar.get()) {
    bar->SetActive(false);
    bar->transform().SetLocalScale(Vec3(0.0f));
  }
}

void PowerUpUIPanel::RestoreCapacityBar() {
  PowerUpManager* manager = powerUpManager.get();
  // The manager's flag decides, which is why EndCountdown calls EndPowerUp before it comes here.
  if (manager && manager->isInfiniteCapacityActive) return;
  if (engine::GameObject* bar = capacityBar.get()) {
    bar->SetActive(true);
    bar->transform().SetLocalScale(Vec3(0.75f));
  }
  SetActive(infinityBar, false);
  SetActive(shineUI, false);
}

// ---- Side buttons ----

void PowerUpUIPanel::OnCapacityButtonClicked() {
  currentPowerUpType = Type::InfiniteCapacity;
  // Owners of the pack start it without a video. For the others AnimateUI runs once the video has
  // paid.
  if (PermanentCapacity())
    AnimateUI();
  else
    RequestVideo(Type::InfiniteCapacity, false);
}

void PowerUpUIPanel::OnDamageButtonClicked() {
  currentPowerUpType = Type::InfiniteDamage;
  RequestVideo(Type::InfiniteDamage, false);
}

void PowerUpUIPanel::OnWidthButtonClicked() {
  currentPowerUpType = Type::FullLengthHarvester;
  if (PermanentWidth())
    AnimateUI();
  else
    RequestVideo(Type::FullLengthHarvester, false);
}

void PowerUpUIPanel::SlideX(engine::GameObject* target, float x, float seconds, bool hideAfter) {
  if (!target) return;
  auto* rt = target->GetComponent<engine::RectTransform>();
  if (!rt) return;
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> h = target->handle();
  // One slide per object: a slide in has to replace a slide out that has not finished.
  tweens.CancelAll(h);
  float from = rt->anchoredPosition().x;
  engine::Handle<engine::RectTransform> slide = rt->handleAs<engine::RectTransform>();
  tweens
      .Custom(h, seconds,
              [slide, from, x](float t) {
                if (engine::RectTransform* r = slide.get()) {
                  engine::Vec2 p = r->anchoredPosition();
                  // Moves x in a straight line and reads y anew at each step, so a change of
                  // height is kept. From 300 to 0, x is 225 at t = 0.25.
                  r->SetAnchoredPosition({from + (x - from) * t, p.y});
                }
              })
      .onComplete([h, hideAfter] {
        if (h && hideAfter) h->SetActive(false);
      });
}

void PowerUpUIPanel::MoveButtonsToScreen() {
  // Under the five-minute boosters the countdowns take the buttons' place, and on the platform the
  // buttons stay away.
  if (FiveMinutesState(kRunning) || OnPlatform()) return;
  PowerUpManager* manager = powerUpManager.get();
  bool capacityOn = manager && manager->isInfiniteCapacityActive;
  bool damageOn = manager && manager->isInfiniteDamageActive;
  bool widthOn = manager && manager->isFullLengthActive;
  // In the order of Slot. Infinite power needs to have been met, while the width button also
  // appears from level 1 on without that. A power-up that is already active shows no button.
  bool show[3] = {
      (Met(Type::InfiniteCapacity) || PermanentCapacity()) && !capacityOn,
      Met(Type::InfiniteDamage) && !damageOn,
      (Met(Type::FullLengthHarvester) || PermanentWidth() || LevelNow() > 0) && !widthOn,
  };
  // The video icon goes when the pack is owned, because a press then starts the power-up directly.
  SetActive(sideButtons[Slot(Type::InfiniteCapacity)].rvIcon, !PermanentCapacity());
  SetActive(sideButtons[Slot(Type::FullLengthHarvester)].rvIcon, !PermanentWidth());
  for (size_t i = 0; i < 3; ++i) {
    if (!show[i] || countdowns_[i].running) continue;
    engine::GameObject* go = ObjectOf(sideButtons[i].button);
    if (!go) continue;
    go->SetActive(true);
    auto* rt = go->GetComponent<engine::RectTransform>();
    // A button already in place is left alone, so repeated calls do not start its slide anew.
    if (rt && rt->anchoredPosition().x != kShownX) SlideX(go, kShownX, 0.3f);
  }
}

void PowerUpUIPanel::MoveButtonsAwayFromScreen() {
  // The buttons are moved out but stay active, and the timers are not touched, so a running
  // countdown remains visible.
  for (SideButton& side : sideButtons) SlideX(ObjectOf(side.button), kHiddenX, 0.3f);
}

void PowerUpUIPanel::HideInfiniteCapacityButton() {
  SlideX(ObjectOf(sideButtons[Slot(Type::InfiniteCapacity)].button), kHiddenX, 0.3f, true);
}

void PowerUpUIPanel::HideMaxWidthButton() {
  SlideX(ObjectOf(sideButtons[Slot(Type::FullLengthHarvester)].button), kHiddenX, 0.3f, true);
}

void PowerUpUIPanel::CheckForInfiniteBoosters() {
  // Runs after a countdown has ended as well, where it puts the infinite bar back and sends the
  // buttons of owned packs away again.
  if (PermanentCapacity()) {
    StartCapacityBarAnimation();
    HideInfiniteCapacityButton();
  }
  if (PermanentWidth()) HideMaxWidthButton();
}

// ---- Countdowns ----

void PowerUpUIPanel::BeginCountdown(Type type, int seconds, bool fiveMinutes) {
  Countdown& c = countdowns_[Slot(type)];
  // Replaces whatever was running for this type. Taking lastTick from the current clock gives the
  // first second its full length.
  c = Countdown{true, fiveMinutes, seconds, timePassed, true};
  SideButton& side = sideButtons[Slot(type)];
  SlideX(ObjectOf(side.button), kHiddenX, 0.3f);
  if (engine::GameObject* timer = side.timerObject.get()) {
    timer->SetActive(true);
    SlideX(timer, kTimerShownX, 0.3f);
  }
  if (engine::Text* text = side.timerText.get()) {
    // Pulse may have left the text red and enlarged in the last seconds of the countdown before.
    text->SetColor(defaultTimerColor);
    text->transform().SetLocalScale(Vec3(1.0f));
  }
  WriteTimer(type, c);
}

void PowerUpUIPanel::StartTimer(Type type) {
  PowerUpManager* manager = powerUpManager.get();
  // Fractions are cut off, so 59.9 counts as 59 seconds. Without a manager it is 30 seconds.
  int time = static_cast<int>(manager ? manager->GetPowerUpTime() : 30.0f);
  BeginCountdown(type, time, false);
}

void PowerUpUIPanel::FiveMinutesTimer(Type type) {
  engine::Log::Info("Five Minute: Timer ", fiveMinuteTimer);
  BeginCountdown(type, fiveMinuteTimer, true);
}

void PowerUpUIPanel::StopCountdowns() {
  // Stops the counting only. The manager is not told, so the power-ups stay on and the timers stay
  // visible until a countdown is begun again.
  for (Countdown& c : countdowns_) c.running = false;
}

void PowerUpUIPanel::WriteTimer(Type type, const Countdown& c) {
  int t = c.time < 0 ? 0 : c.time;
  // Minutes and seconds: "0:30" ... "0:09" for a power-up, "5:00" for the
  // five-minute boosters, and a power-up time of a minute or more reads right.
  std::string text = std::to_string(t / 60) + (t % 60 < 10 ? ":0" : ":") + std::to_string(t % 60);
  SetText(sideButtons[Slot(type)].timerText, text);
}

void PowerUpUIPanel::Update() {
  // A slide cut short (a level change cancels every tween) still hides it.
  if (engine::RectTransform* rt = panel.get();
      rt && !offerOpen_ && rt->gameObject().activeSelf() &&
      !(hideTween_ && engine::Tween::Of(world()).IsRunning(hideTween_)))
    rt->gameObject().SetActive(false);
  GameManager* gm = gameManager.get();
  // Returning before the clock moves is what holds the countdowns during a pause or a video. The
  // panel check above still runs.
  if (gm && gm->gamePaused) return;
  timePassed += world().time().frameTime();
  for (Type type : {Type::InfiniteCapacity, Type::InfiniteDamage, Type::FullLengthHarvester})
    if (countdowns_[Slot(type)].running) Tick(type, countdowns_[Slot(type)]);
}

void PowerUpUIPanel::Tick(Type type, Countdown& c) {
  // Catches up after a long frame. With lastTick at 10.0 and the clock at 12.5 it takes two
  // seconds off and leaves lastTick at 12.0, so the half second counts towards the next one.
  // EndCountdown clears running, which ends the loop.
  while (c.running && timePassed - c.lastTick >= 1.0f) {
    c.lastTick += 1.0f;
    c.time -= 1;
    // Keeps the shared remaining time up to date, so SaveFiveMinutes can store it at any moment.
    if (c.fiveMinutes) fiveMinuteTimer = c.time;
    WriteTimer(type, c);
    if (c.time <= 0) EndCountdown(type, c);
  }
  if (c.running) Pulse(type, c);
}

void PowerUpUIPanel::Pulse(Type type, Countdown& c) {
  // The time is a whole number, so both tests begin at 5.
  bool lastSeconds = c.fiveMinutes ? c.time <= 5 : c.time < 6;
  engine::Text* text = sideButtons[Slot(type)].timerText.get();
  if (!lastSeconds || !text) return;
  text->SetColor(engine::Vec4(1.0f, 0.2f, 0.2f, 1.0f));
  float scale = text->transform().localScale().x;
  // One step per frame, not per second. With the default settings the text grows by 0.02 from 1.0
  // to 1.26, the first value above 1.25, and then shrinks until it falls below 1.0.
  scale += c.growing ? timerPoppingSpeed : -timerPoppingSpeed;
  if (scale > timerMaxScale) c.growing = false;
  if (scale < timerMinScale) c.growing = true;
  text->transform().SetLocalScale(Vec3(scale));
}

void PowerUpUIPanel::EndCountdown(Type type, Countdown& c) {
  // Cleared first, since MoveButtonsToScreen skips a type whose countdown is running.
  c.running = false;
  bool fiveMinutes = c.fiveMinutes;
  if (PowerUpManager* manager = powerUpManager.get()) manager->EndPowerUp(type);
  SideButton& side = sideButtons[Slot(type)];
  SetInteractable(side.button, true);
  if (type == Type::InfiniteCapacity) RestoreCapacityBar();
  SlideX(side.timerObject.get(), kHiddenX, 0.3f, true);
  // MoveButtonsToScreen returns early while the saved state is still running, so the button is
  // brought in directly here.
  if (fiveMinutes) {
    if (!OnPlatform())
      if (engine::GameObject* go = ObjectOf(side.button)) {
        go->SetActive(true);
        SlideX(go, kShownX, 0.3f);
      }
    // The first of these countdowns to end stores this. The others began with the same time and
    // finish on their own entries.
    Saved<int>(world().store(), keys::kFiveMinutesBooster).Set(kUsedUp);
  } else {
    MoveButtonsToScreen();
  }
  CheckForInfiniteBoosters();
}

// ---- Five-minute boosters ----

int PowerUpUIPanel::StoredFiveMinutes() const {
  engine::KeyValueStore& store = const_cast<engine::World&>(world()).store();
  std::string key(keys::kFiveMinutesBoosterTime.name);
  PowerUpManager* manager = powerUpManager.get();
  int full = manager ? manager->StarterPackTime : 300;
  // Nothing stored means the boosters have not been interrupted yet, so they get their full time.
  if (!store.HasKey(key)) return full;
  // With a full time of 300, a stored 120 is taken as it is, while 301, -1 or something that is no
  // number gives 0.
  std::optional<int> stored = StoredInt(store, key);
  // What cannot be a time left counts as used up rather than as a new grant.
  if (!stored || *stored < 0 || *stored > full) {
    engine::Log::Warn("Five minute: stored time is not valid; the boosters count as used up");
    return 0;
  }
  return *stored;
}

void PowerUpUIPanel::StartFiveMinuteBoosters() {
  engine::Log::Info("Five minute: Function entry");
  // Serves the button, a restart and the return from a pause alike. Ordinary countdowns are
  // stopped because the shared one takes over their entries below.
  StopCountdowns();
  Saved<int>(world().store(), keys::kFiveMinutesBooster).Set(kRunning);
  // Has to be read before the FiveMinutesTimer calls, which take their seconds from this field.
  fiveMinuteTimer = StoredFiveMinutes();
  PowerUpManager* manager = powerUpManager.get();
  // An owned pack gives this power-up for good, so it gets no countdown that would end it.
  if (!PermanentCapacity()) {
    SetMet(Type::InfiniteCapacity);
    StartCapacityBarAnimation();
    if (manager) manager->OnPowerUpStarted(Type::InfiniteCapacity);
    FiveMinutesTimer(Type::InfiniteCapacity);
  }
  SetMet(Type::InfiniteDamage);
  SetInteractable(sideButtons[Slot(Type::InfiniteDamage)].button, false);
  if (manager) manager->OnPowerUpStarted(Type::InfiniteDamage);
  FiveMinutesTimer(Type::InfiniteDamage);
  if (!PermanentWidth()) {
    SetMet(Type::FullLengthHarvester);
    SetInteractable(sideButtons[Slot(Type::FullLengthHarvester)].button, false);
    if (manager) manager->OnPowerUpStarted(Type::FullLengthHarvester);
    FiveMinutesTimer(Type::FullLengthHarvester);
  }
  // Time that was already up ends them at the next frame.
  if (fiveMinuteTimer <= 0)
    for (Countdown& c : countdowns_) c.lastTick = timePassed - 1.0f;
}

void PowerUpUIPanel::ShowFiveMinutesButton() {
  engine::RectTransform* button = fiveMinutesBoosterButton.get();
  if (!button) return;
  button->gameObject().SetActive(true);
  SlideX(&button->gameObject(), kShownX, 0.3f);
}

void PowerUpUIPanel::OnFiveMinutesBoosterButtonClicked() {
  engine::Log::Info("Five minute: Button clicked");
  engine::RectTransform* button = fiveMinutesBoosterButton.get();
  if (button) SlideX(&button->gameObject(), kHiddenX, 0.3f, true);
  StartFiveMinuteBoosters();
}

bool PowerUpUIPanel::FiveMinutesRunning() const {
  for (const Countdown& c : countdowns_)
    if (c.running && c.fiveMinutes) return true;
  return false;
}

void PowerUpUIPanel::SaveFiveMinutes() {
  // Stopped first, so the stored time cannot fall behind a later tick. The saved state stays at
  // running, which lets Start or the end of the pause resume. Whole seconds are stored: a pause
  // 0.7 s into a second gives that second back in full.
  StopCountdowns();
  Saved<int>(world().store(), keys::kFiveMinutesBoosterTime).Set(fiveMinuteTimer);
}

void PowerUpUIPanel::OnApplicationPause(bool paused) {
  // Without running boosters there is nothing to save or resume, and the ordinary countdowns are
  // left as they are.
  if (!FiveMinutesState(kRunning)) return;
  if (paused)
    SaveFiveMinutes();
  else
    StartFiveMinuteBoosters();
}

void PowerUpUIPanel::OnApplicationQuit() {
  if (!FiveMinutesState(kRunning)) return;
  engine::Log::Info("Five Minute: Save Time ", fiveMinuteTimer);
  SaveFiveMinutes();
}

bool PowerUpUIPanel::CountdownRunning(Type type) const {
  // Lasting is tested first, because Slot of one of the other types would reach past the array.
  return Lasting(type) && countdowns_[Slot(type)].running;
}

int PowerUpUIPanel::CountdownSeconds(Type type) const {
  return CountdownRunning(type) ? countdowns_[Slot(type)].time : 0;
}

}  // namespace game
