// The worker building: locked until the player has reached one of its unlock
// levels, which it remembers in the store.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/workers/WorkerManager.h"

using game::Worker_AI::WorkerManager;

namespace {

// Builds a fresh world with the manager and the two objects it switches, and steps it once, so a
// test can read the outcome right after construction.
struct Building {
  engine::World world;
  WorkerManager* manager = nullptr;
  engine::GameObject *locked = nullptr, *unlocked = nullptr;

  explicit Building(int reached) {
    manager = world.CreateObject("WorkerManager")->AddComponent<WorkerManager>();
    locked = world.CreateObject("Locked");
    unlocked = world.CreateObject("Unlocked");
    manager->workerBuildingLocked = locked->handle();
    manager->workerBuildingUnlocked = unlocked->handle();
    manager->unlockWorkersAtLevel = {3, 8};
    // Captured by value, because the manager keeps the callback after the constructor's parameter
    // is gone.
    manager->levelNumberExcludingBonus = [reached] { return reached; };
    world.Step(0.02f);
  }
};

}  // namespace

TEST(WorkerBuilding, UnlockedFromTheFirstUnlockLevelOn) {
  struct Row {
    int reached;
    bool unlocked;
  } rows[] = {{0, false}, {2, false}, {3, true}, {5, true}, {9, true}};
  // A new Building per row means a new store, so an unlock remembered by one row cannot carry into
  // the next.
  for (const Row& r : rows) {
    Building b(r.reached);
    EXPECT_EQ(b.manager->IsWorkerUnlocked(), r.unlocked) << r.reached;
    EXPECT_EQ(b.unlocked->activeSelf(), r.unlocked) << r.reached;
    EXPECT_EQ(b.locked->activeSelf(), !r.unlocked) << r.reached;
    EXPECT_EQ(b.world.store().GetInt("UnlockWorker"), r.unlocked ? 1 : 0) << r.reached;
  }
}

TEST(WorkerBuilding, UnlockLevelsAreMatchedExactly) {
  Building b(0);
  EXPECT_FALSE(b.manager->CheckIfWorkerUnlocked(4));
  // 4 lies past 3 but equals neither entry, and 0 is also the first entry's position, so the index
  // alone does not prove a match.
  EXPECT_EQ(b.manager->GetWorkerUnlockedIndex(4), 0);
  EXPECT_FALSE(b.manager->IsWorkerUnlocked());
  // This lookup matches 8 and itself unlocks the building, so the locked check has to come before
  // it.
  EXPECT_EQ(b.manager->GetWorkerUnlockedIndex(8), 1);
  EXPECT_TRUE(b.manager->IsWorkerUnlocked());
  EXPECT_EQ(b.world.store().GetInt("UnlockWorker"), 1);
  EXPECT_TRUE(b.manager->CheckIfWorkerUnlocked(3));
}
