// The factory group's queries.
#include "game/factories/IdleFactoryManager.h"

#include <algorithm>

#include "game/factories/FactoryController.h"

namespace game {

// A later manager replaces an earlier one here.
void IdleFactoryManager::Awake() { instance = this; }

void IdleFactoryManager::OnDestroy() {
  // Clears the pointer only if it is still this manager's, so destroying a replaced one does not
  // wipe out its successor.
  if (instance == this) instance = nullptr;
}

// Shared walk for the unlocked-only queries: dead handles are skipped, and a factory counts as
// unlocked only when isUnlocked() gives exactly 1. The template is defined in this source file, so
// only code here can use it.
template <class Fn>
void IdleFactoryManager::ForEachUnlocked(Fn&& fn) const {
  for (const auto& h : factoryControllers)
    if (FactoryController* f = h.get(); f && f->isUnlocked() == 1) fn(*f);
}

// If two entries share a type, the earlier one in the list wins; null means no live factory has
// it.
FactoryController* IdleFactoryManager::FirstOfType(GameEnums::FactoryType type) const {
  for (const auto& h : factoryControllers)
    if (FactoryController* f = h.get(); f && f->factoryData.type == type) return f;
  return nullptr;
}

void IdleFactoryManager::Initialize() {
  for (const auto& h : factoryControllers)
    if (FactoryController* f = h.get()) f->Initialize();
}

bool IdleFactoryManager::CheckIfFactoryIsUnlockedAtLevel(int levelNum) const {
  return GetNewUnlockedFactory(levelNum) != nullptr;
}

// Lock state is not looked at, only the level number. With two factories on one level the first in
// the list is returned, and null means the level unlocks none.
FactoryController* IdleFactoryManager::GetNewUnlockedFactory(int levelNum) const {
  for (const auto& h : factoryControllers)
    if (FactoryController* f = h.get(); f && f->factoryData.unlockAtLevel == levelNum) return f;
  return nullptr;
}

// Unlike the counts, this sum does not filter on the lock state: every live factory adds what it
// reports.
float IdleFactoryManager::GetTotalPotentialEarnings() const {
  float total = 0.0f;
  for (const auto& h : factoryControllers)
    if (FactoryController* f = h.get()) total += f->GetTotalPotentialEarning();
  return total;
}

int IdleFactoryManager::GetUnlockedFactoriesCount() const {
  int count = 0;
  ForEachUnlocked([&](FactoryController&) { ++count; });
  return count;
}

bool IdleFactoryManager::CheckIfFactoryIsUnlocked(GameEnums::FactoryType type) const {
  FactoryController* f = FirstOfType(type);
  return f && f->isUnlocked() == 1;
}

// A type with no live factory is worth 0, so callers need no null check.
float IdleFactoryManager::GetPotentialEarnings(GameEnums::FactoryType type) const {
  FactoryController* f = FirstOfType(type);
  return f ? f->GetTotalPotentialEarning() : 0.0f;
}

void IdleFactoryManager::SellFromAllFactories() {
  ForEachUnlocked([](FactoryController& f) { f.OnUnitsSoldExternally(); });
}

// Counting is needed because allFull starts true: with no unlocked factory the walk changes
// nothing, and the answer would be yes. Once one factory is not full, the others are no longer
// asked.
bool IdleFactoryManager::CheckIfAllUnlockedFactoriesAreFull() const {
  int unlocked = 0;
  bool allFull = true;
  ForEachUnlocked([&](FactoryController& f) {
    ++unlocked;
    allFull = allFull && f.CheckIfFactoryIsFull();
  });
  return unlocked > 0 && allFull;
}

int IdleFactoryManager::GetFullFactoriesCount() const {
  int full = 0;
  ForEachUnlocked([&](FactoryController& f) { full += f.CheckIfFactoryIsFull() ? 1 : 0; });
  return full;
}

std::string IdleFactoryManager::GetFullFactoriesName() const {
  std::string names;
  ForEachUnlocked([&](FactoryController& f) {
    if (f.CheckIfFactoryIsFull()) names += f.factoryData.title;
  });
  return names;
}

// Looks for a factory that is still locked although its level condition is met. TomatoKetchup is
// left out, so it can never make this true by itself.
bool IdleFactoryManager::CheckIfAFactoryIsAvailableToUnlock() const {
  for (const auto& h : factoryControllers) {
    FactoryController* f = h.get();
    if (f && f->CheckIfLocked() && f->CheckLevelNeededToUnlock() &&
        f->factoryData.type != GameEnums::FactoryType::TomatoKetchup)
      return true;
  }
  return false;
}

// The slowest factory decides: times of 40, 90 and 60 give 90. The result is 0 when none is
// unlocked.
float IdleFactoryManager::GetMaxFactoryTimeRequiredToFull() const {
  float longest = 0.0f;
  ForEachUnlocked(
      [&](FactoryController& f) { longest = std::max(longest, f.GetTimeRequiredToGetFull()); });
  return longest;
}

void IdleFactoryManager::ToggleTopCoinsFromFactories(bool on) {
  ForEachUnlocked([on](FactoryController& f) { f.ToggleQuickSell(on); });
}

}  // namespace game
