// The tutorial's shared state: the first step on a new game, the flags other
// parts flip, and the per-level play timer.
#include <gtest/gtest.h>

#include "game/core/GameCoreFixture.h"
#include "game/core/NextLevelDetection.h"
#include "game/tutorial/FTUEManager.h"

namespace {

using game::FTUEManager;

// AddTutorial runs no frame itself, so a test can subscribe to events or look at the state before
// the tutorial's first update.
class FtueTest : public test::GameCoreFixture {
 protected:
  FTUEManager* AddTutorial() {
    ftue = world.CreateObject("FTUEManager")->AddComponent<FTUEManager>();
    timer = world.CreateObject("SessionTimer")->AddComponent<game::SessionTimer>();
    return ftue;
  }
  int arrowToggles = 0;
  FTUEManager* ftue = nullptr;
  game::SessionTimer* timer = nullptr;
};

TEST_F(FtueTest, ANewGameStartsOnTheFieldStepOnceAndHidesTheArrow) {
  Launch();
  AddTutorial();
  // Subscribed after Launch, when the hub exists, and before the first frame, when the tutorial
  // hides the arrow. Any later and the event would be missed.
  game::UIManager::instance->toggleArrow.Subscribe([this](bool shown) {
    EXPECT_FALSE(shown);
    ++arrowToggles;
  });
  EXPECT_EQ(ftue->state, FTUEManager::kNone);
  Frame();
  EXPECT_EQ(ftue->state, FTUEManager::kGoToField);
  EXPECT_EQ(store->GetInt("moveToFields", 0), 1);
  EXPECT_EQ(arrowToggles, 1);

  // A later run finds the key written and leaves the step alone.
  world.Destroy(&ftue->gameObject());
  // The old tutorial is given a frame to go away before its replacement is added.
  Frame();
  AddTutorial();
  Frame();
  // The saved "moveToFields" key holds back both the step and the arrow event, so the state stays
  // at its initial value and the toggle count at 1.
  EXPECT_EQ(ftue->state, FTUEManager::kNone);
  EXPECT_EQ(arrowToggles, 1);
  EXPECT_TRUE(ftue->harvesterInFields) << "flags start afresh on every run";
}

TEST_F(FtueTest, ArrowTargetFollowsTheStep) {
  Launch();
  AddTutorial();
  engine::GameObject* shop = world.CreateObject("Shop");
  engine::GameObject* station = world.CreateObject("Station");
  engine::GameObject* map = world.CreateObject("Map");
  ftue->shop = shop;
  ftue->upgradeShop = station;
  ftue->map = map;
  // The field step has no object to point at and gives null, just as no step does. No frame runs
  // in this test, so the start-up logic cannot overwrite the states set by hand.
  const std::pair<int, engine::GameObject*> cases[] = {{FTUEManager::kNone, nullptr},
                                                       {FTUEManager::kGoToField, nullptr},
                                                       {FTUEManager::kGoToSellingPoint, shop},
                                                       {FTUEManager::kGoToUpgradeStation, station},
                                                       {FTUEManager::kGoToMap, map}};
  for (auto [state, target] : cases) {
    ftue->state = state;
    EXPECT_EQ(ftue->ArrowTarget(), target) << state;
  }
}

TEST_F(FtueTest, ZoomingOutWithTheArrowShownFlipsWhetherTheHarvesterIsInTheFields) {
  Launch();
  AddTutorial();
  Frame();
  int ups = 0, downs = 0;
  game::UIManager::instance->moveArrowUpwards.Subscribe([&] { ++ups; });
  game::UIManager::instance->moveArrowDownwards.Subscribe([&] { ++downs; });

  gm->FTUEArrow->gameObject().SetActive(true);
  // The flag starts true, so the first zoom turns it false and the second turns it back. Each flip
  // raises one of the two arrow events, hence one of each after two calls.
  gm->ZoomOutCamera();
  EXPECT_FALSE(ftue->harvesterInFields);
  gm->ZoomOutCamera();
  EXPECT_TRUE(ftue->harvesterInFields);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(downs, 1);

  gm->FTUEArrow->gameObject().SetActive(false);
  // The flag is true again here, so a flip made in spite of the hidden arrow would show up as
  // false.
  gm->ZoomOutCamera();
  EXPECT_TRUE(ftue->harvesterInFields) << "a hidden arrow leaves the flag";
}

TEST_F(FtueTest, SessionTimerCountsGameTimeUntilReset) {
  Launch();
  AddTutorial();
  Seconds(2.0f);
  // The timer runs from its creation without being started. The tolerance leaves room for time
  // moving in whole frames.
  EXPECT_NEAR(timer->GetSessionTime(), 2.0f, 0.06f);
  timer->ResetTimer();
  Seconds(1.0f);
  // Without the reset this would read about 3 seconds.
  EXPECT_NEAR(timer->GetSessionTime(), 1.0f, 0.06f);
}

}  // namespace
