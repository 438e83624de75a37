// The level loop's screens: the map popup and its next button, bonus levels
// with their countdown and end panel, the painting reveal, the tutorial keys
// of a new game and the touch release.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/core/NextLevelDetection.h"
#include "game/hud/HudFixture.h"
#include "game/model/GameLayers.h"

namespace {

// Drives the screens around a level change and checks that each outcome happens once, however
// often its trigger fires. The tests raise the game manager's events or call the panels' click
// handlers directly, let frames or seconds pass, and then read counters, coins, saved keys and the
// steering state. Two shared bodies serve a pair of tests each: one runs a bonus level to its end
// panel and on to the next level, the other collects a painting's reveal points.
class HudLevelLoopTest : public test::HudFixture {
 protected:
  void RunBonusLevel(int levelTime, float redAfter);
  void RevealPainting(bool leaveEarly);
};

TEST_F(HudLevelLoopTest, TheMapShowsOnceOnEntryAndHidesOnceOnExit) {
  BuildHud(1);
  engine::GameObject* spot = world.CreateObject("NextLevelSpot");
  spot->transform().SetPosition(engine::Vec3(0.0f, 0.5f, -28.0f));
  spot->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  spot->AddComponent<game::NextLevelDetection>()->layerMask =
      engine::Layers::MaskOf(game::kPlayerLayer);
  harvester->SetLayer(game::kPlayerLayer);
  player->ToggleMovement(false);
  int shown = 0, hidden = 0;
  bool was = false;
  // Puts the harvester at z and runs three frames. It counts changes of the popup's state and not
  // the frames it is up, so a popup that flickers would raise both counts above one.
  auto drive = [&](float z) {
    harvester->transform().SetPosition(engine::Vec3(0.0f, 0.84f, z));
    for (int i = 0; i < 3; ++i) {
      Frame();
      bool now = gm->mapPopupUIPanel->activeSelf();
      shown += now && !was;
      hidden += !now && was;
      was = now;
    }
  };
  // The middle three stops are around the spot at z = -28, the first and last well away from it.
  // Moving about near the spot must neither close the map nor open it again.
  for (float z : {-10.0f, -29.5f, -28.0f, -26.6f, -10.0f}) drive(z);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
  // Levels are stored from zero and labelled from one: stored level 1 reads as the second, so the
  // next one is Level 3.
  EXPECT_EQ(Text(map->NextLevel), "Level 3 Locked");
}

TEST_F(HudLevelLoopTest, TheNextButtonLeadsOnOnlyWhenTheLevelIsUnlocked) {
  BuildHud(4);
  int successes = 0;
  gm->OnLevelSuccess.Subscribe([&] { ++successes; });
  gm->ShowMapPopupPanel();
  EXPECT_EQ(Text(map->NextLevel), "Level 6 Locked");
  EXPECT_FALSE(map->NextButton->interactable());
  // Called past the disabled button, so the handler has to check the lock for itself.
  map->OnNextClicked();
  EXPECT_EQ(successes, 0);
  EXPECT_FALSE(gm->isLoadingNextLevel);

  // A fill of 0.6 earns the first star, which unlocks the next level. The popup is then shown
  // again so that its label and button are read afresh.
  Mastery(0.6f);
  gm->ShowMapPopupPanel();
  EXPECT_EQ(Text(map->NextLevel), "Level 6 Unlocked");
  EXPECT_TRUE(map->NextButton->interactable());
  map->OnNextClicked();
  map->OnNextClicked();  // a second tap while the level ends
  EXPECT_TRUE(ftue->nextLevelEnabledThroughMap);
  RunLevelChange();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(gm->Level(), 5);
  EXPECT_FALSE(gm->mapPopupUIPanel->activeSelf());
}

// redAfter: seconds until the timer turns red; negative: never before the end.
void HudLevelLoopTest::RunBonusLevel(int levelTime, float redAfter) {
  {
    struct {
      int levelTime;
      float redAfter;
    } c{levelTime, redAfter};
    BuildHud(2);
    ASSERT_TRUE(gm->IsBonusLevel());
    gm->GetCurrLevelData()->levelTime = c.levelTime;
    int ended = 0;
    gm->OnBonusLevelEnded.Subscribe([&] { ++ended; });
    gm->OnBonusLevelStarted.Raise();
    EXPECT_EQ(Text(hud->timerText), std::to_string(c.levelTime));
    gm->OnHarvestingCurrentLevelStarted.Raise();
    gm->OnHarvestingCurrentLevelStarted.Raise();  // one countdown however often it starts
    if (c.redAfter > 0.0f) {
      // With 60 seconds and redAfter 48, this stops at 47 seconds, still orange; the next second
      // leaves 12 on the timer and turns it red.
      Seconds(c.redAfter - 1.0f);
      EXPECT_EQ(hud->timerBarFG->color(), hud->orangeTimerFill.color);
      EXPECT_FALSE(gm->CheckIfLevelUnlocked());
      Seconds(1.0f);
      EXPECT_EQ(Text(hud->timerText), "12");
      EXPECT_EQ(hud->timerBarFG->color(), hud->redTimerFill.color);
    }
    // Runs from wherever the block above left off to just past the end: 60 - 48 + 1.1 = 13.1
    // seconds, or 1.1 seconds for a level of zero seconds, whose negative redAfter counts as 0.
    Seconds(static_cast<float>(c.levelTime) - std::max(c.redAfter, 0.0f) + 1.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(hud->CheckIfTimeForLevelIsUp());
    EXPECT_TRUE(gm->CheckIfLevelUnlocked());
    ASSERT_TRUE(end->IsShowing());
    EXPECT_FALSE(steering->enabled());
    Release();  // the end panel holds control until a button is pressed
    EXPECT_FALSE(steering->enabled());
    // A countdown still running after the end would raise the event again within these seconds.
    Seconds(5.0f);
    EXPECT_EQ(ended, 1);

    int level = gm->Level();
    end->OnNextLevelButtonClicked();
    // The second click comes before the level change has run; counted as well, it would carry the
    // player two levels on.
    end->OnNextLevelButtonClicked();
    RunLevelChange();
    EXPECT_EQ(gm->Level(), level + 1);
    EXPECT_FALSE(end->IsShowing());
  }
}

TEST_F(HudLevelLoopTest, TheBonusCountdownEndsTheLevelOnceAndHoldsControl) {
  RunBonusLevel(60, 48.0f);
}

TEST_F(HudLevelLoopTest, ABonusLevelWithoutSecondsEndsAtTheFirstTick) { RunBonusLevel(0, -1.0f); }

void HudLevelLoopTest::RevealPainting(bool leaveEarly) {
  {
    BuildHud(2);
    harvester->SetTag("Player");
    engine::GameObject* painting = world.CreateObject("Painting");
    auto* hotspots = painting->AddComponent<game::PaintingHotspots>();
    std::vector<game::RevealPaitingObject*> points;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* point = world.CreateObject("Reveal", &painting->transform());
      point->AddComponent<engine::BoxCollider>()->SetTrigger(true);
      points.push_back(point->AddComponent<game::RevealPaitingObject>());
    }
    Frame();
    int before = Coins();
    auto* touch = harvester->GetComponent<engine::BoxCollider>();
    // The trigger is called by hand with the harvester's collider, so the test depends neither on
    // physics nor on where the points stand.
    points[0]->OnTriggerEnter(*touch);
    Seconds(5.0f);
    EXPECT_EQ(Coins(), before) << "one point is still to be found";
    // The last point is reported three times, twice by its trigger and once straight to the
    // hotspots, and must still count as one find.
    points[1]->OnTriggerEnter(*touch);
    points[1]->OnTriggerEnter(*touch);
    hotspots->PaintingRevealObjectCollided(points[1]->gameObject());
    EXPECT_FALSE(points[1]->gameObject().activeSelf());
    if (leaveEarly) {
      Seconds(0.5f);
      // The painting goes away half a second into its show, so the coins have to be paid by the
      // frame after its removal; the wait below then shows that no second payment follows.
      world.Destroy(painting);
      Frame();
      EXPECT_EQ(Coins() - before, game::PaintingHotspots::kRewardCoins);
    }
    Seconds(6.0f);
    EXPECT_EQ(Coins() - before, game::PaintingHotspots::kRewardCoins);
  }
}

TEST_F(HudLevelLoopTest, ThePaintingPaysItsCoinsOnce) { RevealPainting(false); }

TEST_F(HudLevelLoopTest, LeavingThePaintingBeforeItsShowEndsStillPaysOnce) { RevealPainting(true); }

TEST_F(HudLevelLoopTest, ANewGameWritesTheTutorialKeysInOrder) {
  BuildHud(0);
  using namespace game::keys;
  auto steps = [&] {
    return std::vector<int>{Stored(kMoveToFields), Stored(kMoveToShop), Stored(kMoveToMap)};
  };
  EXPECT_EQ(steps(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(ftue->state, game::FTUEManager::kGoToField);
  // The storage tutorial holds the bar below this fill on level 0, so the call ends at its limit
  // of 400 raises. The six seconds let the tutorial finish, after which the bar can fill and the
  // selling step begins.
  Storage(0.9f);  // the storage tutorial first
  Seconds(6.0f);
  Storage(1.0f);
  EXPECT_EQ(steps(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(ftue->state, game::FTUEManager::kGoToSellingPoint);
  EXPECT_FALSE(gm->FTUEArrow->gameObject().activeSelf());
  // The arrow is hidden when the step changes and must be back after about a second.
  Seconds(1.1f);
  EXPECT_TRUE(gm->FTUEArrow->gameObject().activeSelf());
  Mastery(1.0f);
  game::UIManager::instance->checkIfLevelNeedsToBeTransitioned.Raise();
  EXPECT_EQ(steps(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ftue->state, game::FTUEManager::kGoToMap);
}

TEST_F(HudLevelLoopTest, ATouchReleaseHandsControlBackOnlyWhenNothingHoldsIt) {
  BuildHud(1);
  gm->DisablePlayerControl();
  Release();
  EXPECT_TRUE(steering->enabled()) << "a plain release gives control back";
  game::UIManager::instance->OnShowCapacityBarTutorial.Raise();
  ASSERT_TRUE(hud->IsCapacityBarTutorialActive());
  EXPECT_FALSE(steering->enabled());
  joystick->gameObject().SetActive(true);  // even with the stick back early
  Release();
  EXPECT_FALSE(steering->enabled()) << "during the storage tutorial";
  Seconds(6.0f);
  Release();
  EXPECT_TRUE(steering->enabled());
  // Set by hand to stand for a level change in progress, which must keep control locked through a
  // release.
  gm->isLoadingNextLevel = true;
  gm->DisablePlayerControl();
  Release();
  EXPECT_FALSE(steering->enabled()) << "while the next level loads";
  // The second of two fingers lifts (the one on the stick, say).
  gm->isLoadingNextLevel = false;
  gm->DisablePlayerControl();
  engine::Input& input = world.system<engine::Input>();
  input.BeginTouch(8, 100.0f, 900.0f);
  input.BeginTouch(9, 300.0f, 300.0f);
  Frame();
  input.EndTouch(9, 300.0f, 300.0f);
  Frame();
  // Touch 8 is still down here: control must come back on the release of touch 9 and not wait for
  // the last finger.
  EXPECT_TRUE(steering->enabled()) << "any finger's release";
  input.EndTouch(8, 100.0f, 900.0f);
  Frame();
}

}  // namespace
