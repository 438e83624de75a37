/*
 * Turns the building's ShowWorkerPanel signal into an open shop with two worker slots. ShowPanel
 * redraws both slots from the roster and the coins before the screen appears. A press checks its
 * conditions again, settles the coins or the video, and goes on to AnimateUnlock or ApplyUpgrade;
 * SetWorker settles the slot's look once an animation ends. The level lives in the roster, and
 * tier, bar and price are worked out from it on each read. busy_ is kept per slot, while
 * videoPending_ and workerIdforRV serve one video at a time for the whole panel.
 */
#include "game/ui/workers/WorkerShopPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/JoystickMovement.h"
#include "game/offers/AdsManager.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerUpgradeManager.h"

namespace game {
namespace {

using engine::Handle;

constexpr int kNoPrice = -1;
// A tier is level / 3 + 1: levels 0 to 2 are tier 1, levels 3 to 5 are tier 2, and level 6 reaches
// tier 3, past kLastTier.
constexpr int kLevelsPerTier = 3;
constexpr int kLastTier = 2;  // tier 3 is the end of the line

template <class W>
engine::GameObject* ObjectOf(const Handle<W>& widget) {
  W* w = widget.get();
  return w ? &w->gameObject() : nullptr;
}
// A game object's handle has no owner to look up, so this overload is preferred to the template
// for it.
engine::GameObject* ObjectOf(const Handle<engine::GameObject>& go) { return go.get(); }

template <class H>
void Shown(const H& widget, bool on) {
  // An empty handle is skipped, so a slot lacking one widget still runs through the rest of its
  // steps.
  if (engine::GameObject* go = ObjectOf(widget)) go->SetActive(on);
}

template <class H>
void ScaleNow(const H& widget, float scale) {
  if (engine::GameObject* go = ObjectOf(widget)) go->transform().SetLocalScale(engine::Vec3(scale));
}

template <class H>
void ScaleTo(const H& widget, float scale, float seconds = WorkerShopPanel::kStepSeconds) {
  if (engine::GameObject* go = ObjectOf(widget))
    engine::Tween::Of(go->world()).Scale(go->handle(), scale, seconds);
}

void SetText(const Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void Interactable(const Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->SetInteractable(on);
}

void FillTo(const Handle<engine::Image>& fill, float to, float seconds) {
  engine::Image* image = fill.get();
  if (!image) return;
  // The lambdas hold their own copy of the handle, since the tween outlives this call and the
  // image may go before it ends.
  Handle<engine::Image> h = fill;
  engine::Tween::Of(image->world())
      .ValueTo(
          image->gameObject().handle(), [h] { return h ? h->fillAmount() : 0.0f; }, to, seconds,
          [h](float v) {
            if (engine::Image* i = h.get()) i->SetFillAmount(v);
          });
}

std::string Lvl(int tier) { return "Lvl " + std::to_string(tier); }

}  // namespace

void WorkerShopPanel::Start() {
  // subscribed_ keeps a second Start from adding the handler twice and tells OnDestroy whether
  // there is one to remove. building must be set before this runs.
  if (Worker_AI::WorkerManager* m = building.get(); m && !subscribed_) {
    m->ShowWorkerPanel.Add(this, &WorkerShopPanel::ShowPanel);
    subscribed_ = true;
  } else if (!m) {
    engine::Log::Warn("WorkerShopPanel: no worker building; the panel never opens");
  }
}

void WorkerShopPanel::OnDestroy() {
  if (Worker_AI::WorkerManager* m = building.get(); m && subscribed_)
    m->ShowWorkerPanel.Remove(this, &WorkerShopPanel::ShowPanel);
}

// ---- Opening and closing ----

void WorkerShopPanel::ShowPanel(bool toggle) {
  if (!toggle) {
    // Only hides the screen; handing back the camera, the steering and the game's own state is
    // left to HidePanel.
    Hide();
    return;
  }
  // An unset workersOn counts as on.
  if (workersOn && !workersOn()) return;
  // Refreshed before showing, as the coins, the level or the roster may have changed while the
  // panel was closed.
  SetPanel();
  Show();
}

void WorkerShopPanel::HidePanel() {
  Hide();
  if (FollowCamera* follow = followCamera.get()) follow->StartFollowing();
  if (JoystickMovement* s = steering.get()) s->SetEnabled(true);
  if (GameManager* gm = gameManager.get()) gm->HideWorkerShopScreen();
}

void WorkerShopPanel::SetPanel() {
  engine::Log::Info("WorkerShopPanel: first worker costs ", UnlockPrice(0));
  for (int slot = 0; slot < kSlots; ++slot)
    SetText(workers[slot].unlockPrice, std::to_string(UnlockPrice(slot)));
  for (int slot = 0; slot < kSlots; ++slot) SetUnlockRow(slot);
  int active = 0;
  if (Worker_AI::WorkerUpgradeManager* r = roster.get()) active = r->ActiveWorkers();
  for (int slot = 0; slot < kSlots; ++slot) {
    // Kept by slot, so a second slot bought first shows as the bought one.
    bool bought = roster ? roster->IsSlotActive(slot + 1) : slot < active;
    Shown(workers[slot].unlocked, bought);
    Shown(workers[slot].locked, !bought);
  }
  SetWorker(0);
  SetWorker(1);
}

// The thresholds count levels from 0 and the label counts from 1: with a threshold of 4 the text
// reads "Unlocks at Level 5", and the button takes its place once Level() returns 4. Without a
// game manager the level is taken as 0.
void WorkerShopPanel::SetUnlockRow(int slot) {
  Worker& w = workers[slot];
  int threshold = slot == 0 ? unlockWorker1At : unlockWorker2At;
  int level = gameManager ? gameManager->Level() : 0;
  bool early = level < threshold;
  Shown(w.unlockButton, !early);
  Shown(w.unlockAtLevelText, early);
  if (early) {
    SetText(w.unlockAtLevelText, "Unlocks at Level " + std::to_string(threshold + 1));
    return;
  }
  Interactable(w.unlockButton, Coins() >= UnlockPrice(slot));
}

void WorkerShopPanel::SetWorker(int slot) {
  if (!ValidSlot(slot)) return;
  Worker& w = workers[slot];
  int tier = TierOf(slot);
  if (tier > kLastTier) {
    ShowFullyUpgraded(slot);
    return;
  }
  int level = LevelOf(slot);
  SetPictures(slot, tier);
  // The bar shows the steps done within the tier: level 4 gives 4 % 3 = 1, a third full, and level
  // 3 gives 0, an empty bar for the new tier.
  if (engine::Image* fill = w.barFill.get())
    fill->SetFillAmount(static_cast<float>(level % kLevelsPerTier) / kLevelsPerTier);
  SetText(w.currentLevelText, Lvl(tier));
  SetText(w.nextLevelText, Lvl(tier + 1));
  int price = StepPrice(slot, level);
  SetText(w.upgradePrice, price == kNoPrice ? "" : std::to_string(price));
  // kNoPrice is tested first because a coin count of 0 already passes Coins() >= -1.
  Interactable(w.upgradeButton, price != kNoPrice && Coins() >= price);
}

void WorkerShopPanel::ShowFullyUpgraded(int slot) {
  Worker& w = workers[slot];
  Shown(w.upgradeButton, false);
  Shown(w.upgradeRVButton, false);
  Shown(w.fullyUpgradeText, true);
}

void WorkerShopPanel::SetPictures(int slot, int tier) {
  // With no tints, size() - 1 below would wrap round to a huge index.
  if (workerSprites.empty()) return;
  auto tint = [this](int index) {
    // Kept inside the list: with three tints, tier 2 takes entries 1 and 2, and a higher index
    // would stay on the last.
    size_t i = static_cast<size_t>(std::max(0, index));
    return workerSprites[std::min(i, workerSprites.size() - 1)];
  };
  if (engine::Image* now = workers[slot].currentWorkerImage.get()) now->SetColor(tint(tier - 1));
  if (engine::Image* next = workers[slot].nextWorkerImage.get()) next->SetColor(tint(tier));
}

// ---- Buying ----

void WorkerShopPanel::OnUnlockPressed(int slot) {
  if (!ValidSlot(slot) || busy_[slot]) return;
  // A bought slot's unlock would take the coins a second time.
  if (roster && roster->IsSlotActive(slot + 1)) return;
  int price = UnlockPrice(slot);
  EconomyManager* e = economy.get();
  // Checked again at the press, since the button's state dates from the last refresh. A negative
  // price means there is none and must not reach SubtractCoins.
  if (!e || price < 0 || Coins() < price) return;
  e->SubtractCoins(price);
  Worker& w = workers[slot];
  // The pieces are switched on at scale 0 so that AnimateUnlock can grow them one after another.
  // The texts are not scaled, so they are switched off until their turn.
  for (const auto& pic : {w.currentWorkerImage, w.nextWorkerImage}) {
    ScaleNow(pic, 0.0f);
    Shown(pic, true);
  }
  for (const auto& b : {w.upgradeButton, w.upgradeRVButton}) {
    ScaleNow(b, 0.0f);
    Shown(b, true);
  }
  ScaleNow(w.bar, 0.0f);
  Shown(w.bar, true);
  if (engine::Image* fill = w.barFill.get()) fill->SetFillAmount(0.0f);
  Shown(w.currentLevelText, false);
  SetText(w.currentLevelText, Lvl(1));
  Shown(w.nextLevelText, false);
  SetText(w.nextLevelText, Lvl(2));
  Shown(w.powerText, false);
  Shown(w.fullyUpgradeText, false);
  // Set before the task starts, so a second press can neither charge again nor start a second
  // animation.
  busy_[slot] = true;
  StartTask(AnimateUnlock(slot));
}

// Tells the roster and then the building's listeners before anything moves, so the purchase does
// not wait for the show. The five waits of 0.4 s and the last of 0.2 s hold busy_ for 2.2 s.
engine::Task WorkerShopPanel::AnimateUnlock(int slot) {
  if (Worker_AI::WorkerUpgradeManager* r = roster.get()) r->UnlockWorkerById(slot + 1);
  if (Worker_AI::WorkerManager* m = building.get()) m->UnlockWorker.Raise(slot + 1);
  // The reference holds across the waits because workers is a fixed array inside the panel, whose
  // entries do not move.
  Worker& w = workers[slot];
  const float step = kStepSeconds + kStepSeconds;  // each 0.2 s after the previous one ends
  ScaleTo(w.unlockImage, 0.0f);
  co_await engine::WaitForSeconds(step);
  ScaleTo(w.unlockButton, 0.0f);
  co_await engine::WaitForSeconds(step);
  Shown(w.locked, false);
  Shown(w.unlocked, true);
  ScaleTo(w.currentWorkerImage, kPictureScale);
  co_await engine::WaitForSeconds(step);
  Shown(w.currentLevelText, true);
  ScaleTo(w.bar, 1.0f);
  co_await engine::WaitForSeconds(step);
  Shown(w.powerText, true);
  ScaleTo(w.nextWorkerImage, kPictureScale);
  co_await engine::WaitForSeconds(step);
  Shown(w.nextLevelText, true);
  int first = StepPrice(slot, LevelOf(slot));
  // Only switches the button off, so that it does not grow in looking affordable; SetWorker sets
  // its final state below.
  if (first == kNoPrice || Coins() < first) Interactable(w.upgradeButton, false);
  ScaleTo(w.upgradeButton, 1.0f);
  ScaleTo(w.upgradeRVButton, 1.0f);
  co_await engine::WaitForSeconds(kStepSeconds);
  SetWorker(slot);
  busy_[slot] = false;
}

void WorkerShopPanel::OnUpgradePressed(int slot) {
  // Slots count from 0 and the roster's ids from 1, hence slot + 1.
  if (!ValidSlot(slot) || busy_[slot] || !roster || !roster->IsSlotActive(slot + 1)) return;
  int price = StepPrice(slot, LevelOf(slot));
  EconomyManager* e = economy.get();
  if (!e || price == kNoPrice || Coins() < price) return;
  e->SubtractCoins(price);
  ApplyUpgrade(slot, true);
}

void WorkerShopPanel::OnRVUpgradePressed(int slot) {
  if (!ValidSlot(slot) || busy_[slot] || videoPending_) return;
  if (!roster || !roster->IsSlotActive(slot + 1) || TierOf(slot) > kLastTier) return;
  AdsManager* a = ads.get();
  if (!a) {
    engine::Log::Warn("WorkerShopPanel: no ads manager; the video upgrade is not offered");
    return;
  }
  // Both are set before the video is asked for, so a callback finds its slot however early it
  // comes.
  workerIdforRV = slot;
  videoPending_ = true;
  // The callbacks go through a handle, and do nothing if the panel is gone by the time they run.
  Handle<WorkerShopPanel> self = handleAs<WorkerShopPanel>();
  // Whatever the video's end, the panel takes presses again; only a video
  // played to its end grants, and only once.
  auto closed = [self] {
    if (WorkerShopPanel* p = self.get()) p->videoPending_ = false;
  };
  auto failed = [self] {
    if (WorkerShopPanel* p = self.get()) {
      p->videoPending_ = false;
      // A failed video forgets its slot, so a reward reported after it would stop at ValidSlot.
      p->workerIdforRV = -1;
    }
  };
  a->ShowRewardedVideo(
      [self] {
        if (WorkerShopPanel* p = self.get()) p->OnRvCompleted();
      },
      {}, closed, failed);
}

// The kit may report the reward after the close, so the remembered slot,
// not the pending flag, says whether this video still has a grant to give.
void WorkerShopPanel::OnRvCompleted() {
  if (!ValidSlot(workerIdforRV)) return;
  videoPending_ = false;
  int slot = workerIdforRV;
  // Cleared before the grant, so a repeated report finds -1 and stops above.
  workerIdforRV = -1;
  ApplyUpgrade(slot, false);
}

void WorkerShopPanel::ApplyUpgrade(int slot, bool updateAffordability) {
  Worker_AI::WorkerUpgradeManager* r = roster.get();
  if (!r) return;
  Worker& w = workers[slot];
  // Read before the roster changes, so that a crossed tier shows up in the comparison further
  // down.
  int tier = TierOf(slot);
  r->UpgradeWorkerLevelByID(slot + 1);
  int level = LevelOf(slot);
  // Unlike SetWorker's remainder, this lets a finished tier fill the bar: level 3 gives 3 / 3,
  // level 4 gives 1 / 3, and level 6 gives 3 / 3 again. After level 3, UpdateTier drains the full
  // bar.
  float fill = static_cast<float>(level > kLevelsPerTier ? level - kLevelsPerTier : level);
  FillTo(w.barFill, fill / kLevelsPerTier, kStepSeconds);
  int price = StepPrice(slot, level);
  if (price != kNoPrice) {
    SetText(w.upgradePrice, std::to_string(price));
    if (updateAffordability && Coins() < price) Interactable(w.upgradeButton, false);
  }
  int newTier = TierOf(slot);
  if (newTier == tier) return;
  // Level 6 gives tier 3, which has no next picture to turn to, so the buttons go at once and no
  // animation runs.
  if (newTier > kLastTier) {
    ShowFullyUpgraded(slot);
    return;
  }
  ScaleTo(w.upgradeButton, 0.0f);
  ScaleTo(w.upgradeRVButton, 0.0f);
  busy_[slot] = true;
  StartTask(UpdateTier(slot, 0.3f));
}

// Turns the slot over to its new tier: the next picture swells from 0.7 to 1, both pictures shrink
// while the bar empties, and they grow back in new tints. With a delay of 0.3 s the slot stays
// busy for 0.9 s.
engine::Task WorkerShopPanel::UpdateTier(int slot, float delay) {
  busy_[slot] = true;
  Worker& w = workers[slot];
  int tier = TierOf(slot);
  co_await engine::WaitForSeconds(delay);
  ScaleTo(w.nextWorkerImage, 1.0f);
  co_await engine::WaitForSeconds(kStepSeconds);
  ScaleTo(w.nextWorkerImage, 0.0f);
  FillTo(w.barFill, 0.0f, kStepSeconds);
  ScaleTo(w.currentWorkerImage, 0.0f);
  co_await engine::WaitForSeconds(kStepSeconds);
  // Recoloured once the shrinking has had its time, so the change of tint goes unseen.
  SetPictures(slot, tier);
  ScaleTo(w.currentWorkerImage, kPictureScale);
  ScaleTo(w.nextWorkerImage, kPictureScale);
  SetText(w.currentLevelText, Lvl(tier));
  SetText(w.nextLevelText, Lvl(tier + 1));
  ScaleTo(w.upgradeButton, 1.0f);
  ScaleTo(w.upgradeRVButton, 1.0f);
  co_await engine::WaitForSeconds(kStepSeconds);
  SetWorker(slot);
  busy_[slot] = false;
}

bool WorkerShopPanel::IsBusy(int slot) const { return ValidSlot(slot) && busy_[slot]; }

// ---- Reading the game ----

int WorkerShopPanel::Coins() const { return economy ? economy->Coins() : 0; }

// A negative slot turns into a huge size_t and fails the range test, so it yields kNoPrice as
// well.
int WorkerShopPanel::UnlockPrice(int slot) const {
  const EconomyManager* e = economy.get();
  if (!e || static_cast<size_t>(slot) >= e->workerUnlockPrice.size()) return kNoPrice;
  return e->workerUnlockPrice[static_cast<size_t>(slot)];
}

// The entry at the current level is the price of reaching the next one: entry 0 buys level 1. A
// list of six entries therefore answers for levels 0 to 5.
int WorkerShopPanel::StepPrice(int slot, int level) const {
  const EconomyManager* e = economy.get();
  if (!e || level < 0 || static_cast<size_t>(slot) >= e->workerUpgrades.size()) return kNoPrice;
  const auto& list = e->workerUpgrades[static_cast<size_t>(slot)].upgradeList;
  if (static_cast<size_t>(level) >= list.size()) return kNoPrice;
  return list[static_cast<size_t>(level)].price;
}

// A missing roster or a negative answer counts as level 0, which keeps TierOf at 1 or more.
int WorkerShopPanel::LevelOf(int slot) const {
  int level = roster ? roster->GetWorkerUpgradeLevelByID(slot + 1) : -1;
  return level < 0 ? 0 : level;
}

int WorkerShopPanel::TierOf(int slot) const { return LevelOf(slot) / kLevelsPerTier + 1; }

}  // namespace game
