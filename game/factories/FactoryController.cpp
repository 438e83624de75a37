// A factory's saved values, initialisation, catch-up and production.
#include "game/factories/FactoryController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/store/StoredMoment.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryCatchUp.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/FactoryMoments.h"
#include "game/factories/ProductionAnimator.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/util/TolvaUtils.h"

namespace game {
namespace {

constexpr float kLockedSignHideSeconds = 0.5f;
constexpr float kCrateSpawnScale = 0.7f;
constexpr float kCrateScale = 0.4f;
constexpr float kCrateFlightSeconds = 1.0f;
constexpr float kCrateArcHeight = 1.0f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 2.0f;
constexpr float kTextPunch = 0.3f;
constexpr float kTextPunchSeconds = 0.5f;
const engine::Vec4 kReadyTitleColor{0.0f, 0.0f, 0.0f, 1.0f};

bool Active(const engine::Handle<engine::GameObject>& h) { return h && h->activeSelf(); }

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (h) h->SetActive(on);
}

}  // namespace

// The title is part of each saved key, so renaming a factory cuts it off from its stock and level,
// and two factories with the same title would share them.
std::string FactoryController::Key(std::string_view suffix) const {
  return keys::FactoryKey(factoryData.title, suffix);
}

int FactoryController::unitsCreated() const {
  return Saved<int>(world().store(), Key(keys::kFactoryUnitsCreated), 0).Get();
}
void FactoryController::SetUnitsCreated(int value) {
  Saved<int>(world().store(), Key(keys::kFactoryUnitsCreated), 0).Set(value);
}
int FactoryController::Level() const {
  return Saved<int>(world().store(), Key(keys::kFactoryLevel), 0).Get();
}
void FactoryController::SetLevel(int value) {
  Saved<int>(world().store(), Key(keys::kFactoryLevel), 0).Set(value);
}
// The key speaks of a lock, but the stored 1 means unlocked. CheckIfLocked treats any other value,
// including the default 0, as locked.
int FactoryController::isUnlocked() const {
  return Saved<int>(world().store(), Key(keys::kFactoryIsLocked), 0).Get();
}
void FactoryController::SetIsUnlocked(int value) {
  Saved<int>(world().store(), Key(keys::kFactoryIsLocked), 0).Set(value);
}

// One flag serves every kind of missing collaborator: the first one is logged, and later ones stay
// silent even when something else is missing. This keeps per-unit callers such as LaunchCrate from
// flooding the log.
void FactoryController::Warn(const char* missing) const {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warn("FactoryController '", factoryData.title, "': no ", missing);
}

// Without a game manager the level comes straight from the store, so the unlock check still has a
// number to compare.
int FactoryController::LevelExcludingBonus() const {
  if (GameManager* gm = gameManager.get()) return gm->LevelNumberExcludingBonus();
  Warn("game manager");
  return Saved<int>(world().store(), keys::kLevelExcludingBonus).Get();
}

// Level 0 is the state before unlocking, so at level 0 this gives entry 1. With a MaxLevel of 3,
// level 3 asks for 4 and gets null. The pointer leads into upgradesData and holds only while that
// vector is not resized.
const FactoryUpgrade* FactoryController::NextLevel() const {
  int next = Level() + 1;
  if (next < 1 || next > factoryData.MaxLevel()) return nullptr;
  return &factoryData.upgradesData[static_cast<size_t>(next)];
}

bool FactoryController::CheckLevelNeededToUnlock() const {
  return LevelExcludingBonus() >= factoryData.unlockAtLevel;
}

float FactoryController::GetTotalPotentialEarning() const {
  return currentPricePerUnit * static_cast<float>(unitsCreated());
}

// Counts the unit in production at its full length: with 4 of 10 units at 5 s each the result is
// 30 s, however far the fifth has come. SecondsIntoCurrentUnit has the part already spent.
float FactoryController::GetTimeRequiredToGetFull() const {
  return currentTimePerUnit * static_cast<float>(currentCapacity - unitsCreated());
}

// The two fields keep their last values after production stops, so the running flag decides
// whether they mean anything. A head start of 3 s and 2 s of running give 5 s.
float FactoryController::SecondsIntoCurrentUnit() const {
  return isFillCrateRoutineRunning ? headStart_ + timeSinceLastObjectCreated : 0.0f;
}

// Life cycle: the moment is written whenever the game may not come back.

void FactoryController::OnDisable() {
  // Once the flag is cleared, SecondsIntoCurrentUnit gives 0, so a moment saved after this no
  // longer contains the progress of the unit.
  isFillCrateRoutineRunning = false;
  productionTask_ = 0;
}

// Pausing tears the run-time state down and resuming goes through the whole of Initialize, which
// pays for the time away by the same path as a fresh start.
void FactoryController::OnApplicationPause(bool paused) {
  if (!paused) {
    Initialize();
    return;
  }
  // Must come before StopProduction, which clears the running flag; the seconds already spent on
  // the unit would otherwise be saved as 0.
  SaveProductionMoment();
  StopProduction();
  // Lets Initialize run again on resume, and makes SaveProductionMoment do nothing until then, so
  // a focus loss or quit while paused cannot replace the saved moment with a later one.
  isInitialized = false;
}

// Losing focus saves the moment but leaves production running, so gaining focus has nothing to
// restore.
void FactoryController::OnApplicationFocus(bool focused) {
  if (!focused) SaveProductionMoment();
}

void FactoryController::OnApplicationQuit() { SaveProductionMoment(); }

void FactoryController::SaveProductionMoment() {
  if (CheckIfLocked() || !isInitialized) return;
  // The unit in production was begun this long ago; time away adds to it.
  const double into = SecondsIntoCurrentUnit();
  // Stores the start of the unit instead of the present: 5 s into a unit, the moment is now minus
  // 5 s, and the next catch-up counts those seconds along with the time away.
  const int64_t now = world().clock().NowUtcTicks();
  SaveStoredMoment(world().store(), Key(keys::kFactoryOldDateTime),
                   now - static_cast<int64_t>(into * static_cast<double>(engine::kTicksPerSecond)));
}

// Initialisation.

void FactoryController::Initialize() {
  // The order below matters. The experiment values feed the level figures, the figures feed the
  // catch-up, and the catch-up settles the unit count that the crates, the coin and the choice
  // between producing and full depend on.
  if (isInitialized) return;
  ApplyAbValues();
  ComputeLevelFigures();
  ShowOnlyModel(Level());
  SetCapacityText("", false);
  if (!CheckIfLocked()) {
    HideLockedSign();
    ShowReadyLook();
    UpdateTimeBoundVariables();
    PlaceStoredCrates();
    const int units = unitsCreated();
    // The coin stays hidden below two units, and also while a panel is bound, since the stock is
    // then sold from the panel.
    ToggleQuickSell(units >= kQuickSellMinimumUnits && !factoryInfoPanel);
    if (units < currentCapacity) {
      // The part of a unit left over from the catch-up goes into the first unit. The animator
      // waits for that unit to be finished; MakeUnit then switches it on.
      StartProduction(extraTimeElapsed);
      shouldStartAnimatorOnNextCrate = true;
    } else {
      StopProduction();
      DisableAnimators();
      ToggleCapcityFull(true);
    }
  } else if (CheckLevelNeededToUnlock()) {
    // Still locked, but the player's level is high enough: show the building as a preview. A
    // factory below its level keeps its sign and its entry 0 model.
    MarkFactoryReadyToUnlock();
  }
  isInitialized = true;
}

// Replaces scene values with experiment values wherever a setting exists. The values are assigned,
// not added, so running this again after each pause does not pile them up. Without a manager the
// scene values stand.
void FactoryController::ApplyAbValues() {
  AbTestingManager* ab = abTesting.get();
  if (!ab) {
    Warn("experiments manager");
    return;
  }
  std::vector<FactoryUpgrade>& levels = factoryData.upgradesData;
  if (const FactoryAbUnitPriceSetting* price = ab->GetFactoryPriceSetting(factoryData.type)) {
    factoryData.pricePerUnit = static_cast<float>(price->baseUnitPrice);
    // Bounded by both lists: with 5 levels and 3 entries, levels 0 to 2 are replaced and 3 and 4
    // keep their scene values.
    for (size_t i = 0; i < levels.size() && i < price->factoryUpgradesData.size(); ++i)
      levels[i].pricePerUnitIncrement = price->factoryUpgradesData[i].pricePerUnitIncrement;
  }
  if (const FactoryAbGemSetting* gems = ab->GetFactoryGemSetting(factoryData.type)) {
    factoryData.gemsToUnlock = gems->gemToUnlockPrice;
    for (size_t i = 0; i < levels.size() && i < gems->factoryUpgradesGemData.size(); ++i)
      levels[i].requiredGems = gems->factoryUpgradesGemData[i].requiredGems;
  }
  if (const FactoryAbPlacementSetting* at = ab->GetFactoryPlacementSetting(factoryData.type))
    factoryData.unlockAtLevel = at->factoryPlacement;
}

// The index in upgradesData is the level, with entry 0 for the locked state. A level outside the
// list hides every model.
void FactoryController::ShowOnlyModel(int level) {
  for (size_t i = 0; i < factoryData.upgradesData.size(); ++i)
    if (engine::GameObject* model = factoryData.upgradesData[i].factoryObject.get()) {
      model->SetActive(static_cast<int>(i) == level);
      // Swaps and pulses leave models at other scales. Back at 1, a new pulse starts from the true
      // size instead of growing on top of the old one.
      model->transform().SetLocalScale(engine::Vec3(1.0f));
    }
}

// Caches what the saved level and factoryData give, so it must run again after either changes;
// production, selling and the panel read the cached values.
void FactoryController::ComputeLevelFigures() {
  FactoryFigures f = FiguresAt(factoryData, Level());
  currentCapacity = f.capacity;
  currentTimePerUnit = f.secondsPerUnit;
  currentPricePerUnit = f.pricePerUnit;
}

// Turns the time since the stored moment into units and a head start. With 10 s a unit, room for 5
// and 2 saved, 25 s away give 4 units and a head start of 5 s, and the new moment is now minus 5
// s.
void FactoryController::UpdateTimeBoundVariables() {
  const std::string key = Key(keys::kFactoryOldDateTime);
  std::optional<double> away = SecondsSinceStoredMoment(world().store(), key, world().clock());
  if (away && *away < 0.0)
    engine::Log::Info("Factory ", factoryData.title, ": the clock is ", -*away,
                      " s behind its last moment; no units for the time away");
  const int saved = unitsCreated();
  FactoryCatchUp caught = CatchUpUnits(saved, currentCapacity, currentTimePerUnit, away);
  // Also writes when no time was added but the saved count lay outside the storage and was brought
  // into it.
  if (caught.units != saved) SetUnitsCreated(caught.units);
  extraTimeElapsed = caught.headStart;
  // From now on the time away is accounted for: a kill before the next
  // pause must not pay it again.
  const int64_t now = world().clock().NowUtcTicks();
  SaveStoredMoment(world().store(), key,
                   now - static_cast<int64_t>(static_cast<double>(caught.headStart) *
                                              static_cast<double>(engine::kTicksPerSecond)));
}

// Makes the scene match the saved count: with 3 units, crates 0 to 2 are shown and the rest
// hidden. Units beyond the number of crates still count but have nothing to show.
void FactoryController::PlaceStoredCrates() {
  const int units = unitsCreated();
  engine::Vec3 start = crateStartPos ? crateStartPos->transform().position() : engine::Vec3(0.0f);
  for (size_t i = 0; i < storageCrates.size(); ++i) {
    engine::GameObject* crate = storageCrates[i].get();
    if (!crate) continue;
    const bool stored = static_cast<int>(i) < units;
    crate->SetActive(stored);
    if (!stored) continue;
    // A crate may still be shrinking from its launch; that tween would go on changing the scale
    // set below.
    engine::Tween::Of(world()).CancelAll(crate->handle());
    crate->transform().SetPosition(start + crateGrid.PositionOf(static_cast<int>(i)));
    crate->transform().SetLocalScale(engine::Vec3(kCrateScale));
  }
}

void FactoryController::ShowReadyLook() {
  if (engine::Text* title = titleText.get()) title->SetColor(kReadyTitleColor);
  if (engine::GameObject* line = boundaryLine.get(); line && readyToUnlockMat)
    for (auto* r : line->GetComponentsInChildren<engine::MeshRenderer>(true))
      r->SetSharedMaterial(readyToUnlockMat);
}

void FactoryController::HideLockedSign() {
  engine::GameObject* sign = lockedSign.get();
  // A sign that is missing or already hidden is left alone, so the initialise, unlock and show
  // paths can each call this without checking.
  if (!sign || !sign->activeSelf()) return;
  engine::Handle<engine::GameObject> h = sign->handle();
  engine::Tween::Of(world())
      .Scale(h, 0.0f, kLockedSignHideSeconds)
      .ease(engine::Ease::InSine)
      .onComplete([h] {
        // The handle is resolved again because the sign may be gone by the time the tween ends.
        if (engine::GameObject* s = h.get()) s->SetActive(false);
      });
}

// Shows the level 1 model, half transparent and pulsing, in place of the locked one. Nothing saved
// changes here; OnUnlocked later makes the model opaque and stops the pulse.
void FactoryController::MarkFactoryReadyToUnlock() {
  HideLockedSign();
  ShowReadyLook();
  SetActive(factoryData.upgradesData.empty() ? engine::Handle<engine::GameObject>()
                                             : factoryData.upgradesData[0].factoryObject,
            false);
  if (factoryData.upgradesData.size() < 2) return;
  engine::GameObject* first = factoryData.upgradesData[1].factoryObject.get();
  if (!first) return;
  first->SetActive(true);
  if (engine::GameObject* look = levelFirstRenderer.get())
    TolvaUtils::SetGameObjectAlpha(look, transparentAlpha, true);
  StartPulse(*first);
}

// The target is 1.1 times the scale at the time of the call, so the model must already have its
// resting size. Any earlier pulse is cancelled first, so two never work on one model.
void FactoryController::StartPulse(engine::GameObject& model) {
  StopPulse();
  pulseTween_ =
      engine::Tween::Of(world())
          .Scale(model.handle(), model.transform().localScale() * kPulseScale, kPulseSeconds)
          .loops(-1, engine::LoopType::PingPong);
}

// An id of 0 means no pulse, which makes a repeated call harmless.
void FactoryController::StopPulse() {
  if (pulseTween_) engine::Tween::Of(world()).Cancel(pulseTween_);
  pulseTween_ = 0;
}

// Production.

void FactoryController::StartProduction(float headStart) {
  // Ends any earlier run first, so that two tasks do not fill the same storage.
  StopProduction();
  // The moment the unit now begun started, for the catch-up after a kill.
  const int64_t now = world().clock().NowUtcTicks();
  SaveStoredMoment(world().store(), Key(keys::kFactoryOldDateTime),
                   now - static_cast<int64_t>(static_cast<double>(headStart) *
                                              static_cast<double>(engine::kTicksPerSecond)));
  // The moment is already saved at this point, so an inactive factory starts no task, but its time
  // still counts at the next catch-up.
  if (!isActiveAndEnabled()) return;
  productionTask_ = StartTask(CratesFilling(headStart));
}

void FactoryController::StopProduction() {
  if (productionTask_) StopTask(productionTask_);
  productionTask_ = 0;
  isFillCrateRoutineRunning = false;
}

engine::Task FactoryController::CratesFilling(float headStart) {
  isFillCrateRoutineRunning = true;
  // Copied for the unit now begun: an upgrade halfway changes currentTimePerUnit, but this unit
  // keeps its old length and MakeUnit takes the new one for the next.
  timeToCreateCurrentUnit = currentTimePerUnit;
  timeSinceLastObjectCreated = 0.0f;
  headStart_ = headStart;
  while (isFillCrateRoutineRunning) {
    // The head start shortens only the first unit: with 10 s a unit and 4 s ahead it is done after
    // 6 s. The check comes before time is added, so a head start covering the whole unit makes it
    // on the first pass. At most one unit is made per frame.
    if (timeSinceLastObjectCreated >= timeToCreateCurrentUnit - headStart_) {
      MakeUnit();
      // MakeUnit clears the flag when the storage is full, and this ends the task.
      if (!isFillCrateRoutineRunning) co_return;
    }
    timeSinceLastObjectCreated += world().time().deltaTime();
    co_await engine::NextFrame();
  }
}

void FactoryController::MakeUnit() {
  // The count before the new unit is also the slot of its crate: with 3 stored, the fourth goes to
  // slot 3.
  const int index = unitsCreated();
  if (index >= currentCapacity) {
    // Full already (a level with no more room): nothing more to make.
    isFillCrateRoutineRunning = false;
    ToggleCapcityFull(true);
    return;
  }
  LaunchCrate(index);
  headStart_ = 0.0f;
  // The next unit begins now; saved together with the count.
  world().store().SetString(Key(keys::kFactoryOldDateTime),
                            engine::EncodeLocalMoment(world().clock().NowUtcTicks()));
  SetUnitsCreated(index + 1);
  timeSinceLastObjectCreated = 0.0f;
  timeToCreateCurrentUnit = currentTimePerUnit;
  if (CheckIfFactoryIsFull()) {
    ToggleCapcityFull(true);
    DisableAnimators();
    // This runs inside the production task, which ends itself once it sees the flag cleared, so
    // the id is simply forgotten instead of calling StopProduction.
    isFillCrateRoutineRunning = false;
    productionTask_ = 0;
    return;
  }
  if (!factoryInfoPanel && index + 1 > 0 && !Active(quickSellCoin)) ToggleQuickSell(true);
  if (shouldStartAnimatorOnNextCrate) {
    shouldStartAnimatorOnNextCrate = false;
    EnableAnimator();
  }
  // The count is only punched while its label is on show; ToggleQuickSell writes the text afresh
  // when it shows the label.
  if (capacityText && capacityText->gameObject().activeSelf()) SetCapacityText(StockText(), true);
  RefreshPanel();
}

void FactoryController::LaunchCrate(int index) {
  // A unit without a crate is still counted by MakeUnit; just its picture is missing.
  if (index < 0 || static_cast<size_t>(index) >= storageCrates.size() || !storageCrates[index]) {
    Warn("crate for every unit");
    return;
  }
  engine::GameObject& crate = *storageCrates[static_cast<size_t>(index)];
  engine::Vec3 start = crateStartPos ? crateStartPos->transform().position() : engine::Vec3(0.0f);
  engine::Vec3 to = start + crateGrid.PositionOf(index);
  // Without a spawn point the crate starts at its own slot, so the flight begins and ends there.
  engine::Vec3 from = crateSpawnPos ? crateSpawnPos->transform().position() : to;
  crate.SetActive(true);
  engine::TweenManager& tweens = engine::Tween::Of(world());
  tweens.CancelAll(crate.handle());
  GameManager* gm = gameManager.get();
  // While the next level loads, the crate is put straight into its final place and size, with no
  // flight to run.
  if (gm && gm->isLoadingNextLevel) {
    crate.transform().SetPosition(to);
    crate.transform().SetLocalScale(engine::Vec3(kCrateScale));
    return;
  }
  crate.transform().SetPosition(from);
  crate.transform().SetLocalScale(engine::Vec3(kCrateSpawnScale));
  StartTask(TolvaUtils::LerpPositionProjectile(&crate, from, to, kCrateFlightSeconds,
                                               kCrateArcHeight, 0.0f, false));
  // Lasts as long as the flight, so the crate reaches its stored size as it lands.
  tweens.Scale(crate.handle(), kCrateScale, kCrateFlightSeconds);
}

// Level 1 uses animator 0; at level 0 the index is -1 and all are switched off. The speed fits one
// clip to one unit: a 2 s clip with 4 s a unit plays at 0.5. The level figures must be computed
// first, as they supply the divisor.
void FactoryController::EnableAnimator() {
  const int index = Level() - 1;
  for (size_t i = 0; i < animators.size(); ++i)
    if (ProductionAnimator* a = animators[i].get()) {
      a->SetEnabled(static_cast<int>(i) == index);
      a->speed = a->clipLength() / currentTimePerUnit;
    }
}

void FactoryController::DisableAnimators() {
  for (auto& a : animators)
    if (a) a->SetEnabled(false);
}

std::string FactoryController::StockText() const {
  return std::to_string(unitsCreated()) + "/" + std::to_string(currentCapacity);
}

void FactoryController::SetCapacityText(const std::string& text, bool punch) {
  engine::Text* label = capacityText.get();
  if (!label) return;
  label->SetText(text);
  if (punch)
    engine::Tween::Of(world()).PunchScale(label->gameObject().handle(), kTextPunch,
                                          kTextPunchSeconds);
}

void FactoryController::ToggleQuickSell(bool on) {
  SetActive(quickSellCoin, on);
  if (capacityText) capacityText->gameObject().SetActive(on);
  // The lock is checked as well because a locked factory with 0 units and a capacity of 0 would
  // also count as full.
  SetCapacityText(CheckIfFactoryIsFull() && !CheckIfLocked() ? "FULL" : StockText(), false);
  const bool tutorialDone = Saved<int>(world().store(), keys::kShowTutorial).Get() != 0;
  SetActive(handPointer, on && !tutorialDone);
}

// Switching off hides the indicator but leaves the text, so a caller that empties the storage sets
// the new text itself, as FinishSale does.
void FactoryController::ToggleCapcityFull(bool on) {
  if (on) SetCapacityText("FULL", false);
  SetActive(fullCapacityIndicator, on);
}

engine::Camera* FactoryController::MainCamera() const { return engine::Camera::main(world()); }

engine::Vec3 FactoryController::ScreenPointOf(
    const engine::Handle<engine::GameObject>& object) const {
  engine::Camera* camera = MainCamera();
  // Without a camera or object the point is the screen origin, so a sale still goes through and
  // only its coins start elsewhere.
  if (!camera || !object) return engine::Vec3(0.0f);
  engine::Vec3 p = camera->WorldToScreenPoint(object->transform().position());
  return {p.x, p.y, 0.0f};
}

}  // namespace game
