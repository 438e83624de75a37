// The HUD's mastery bar, its stars and what they pay; the storage bar.
#include <gtest/gtest.h>

#include "game/hud/HudFixture.h"

namespace {

// Fills the mastery and storage bars through the UI manager's events and checks what the HUD
// shows, reports and pays. The fixture's Mastery and Storage repeat a raise until the bar has
// reached the target, since one raise may move it only part of the way. Counters subscribed before
// the filling show how often a star or a full cart was announced.
class HudMasteryTest : public test::HudFixture {};

TEST_F(HudMasteryTest, EachStarIsReachedAndPaidOncePerLevel) {
  BuildHud(1);
  int first = 0, second = 0, third = 0;
  mastery->firstStarReached.Subscribe([&] { ++first; });
  mastery->secondStarReached.Subscribe([&] { ++second; });
  mastery->thirdtStarReached.Subscribe([&] { ++third; });
  int before = Coins();
  Mastery(0.6f);
  EXPECT_TRUE(gm->CheckIfLevelUnlocked());
  EXPECT_EQ(gm->StarsAchieved(), 1);
  // Cuts go on past the second star: it must pay once, not with every cut.
  for (float fill : {0.82f, 0.85f, 0.9f, 0.95f}) Mastery(fill);
  Mastery(1.0f);
  // The bar is already full, so these raises must not announce the third star again.
  for (int i = 0; i < 5; ++i) game::UIManager::instance->increaseMasteryThreshold.Raise(1.0f);
  Seconds(5.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(gm->StarsAchieved(), 3);
  // Of the three stars only the second pays coins in this setup, so the total grows by a single
  // 305.
  EXPECT_EQ(Coins() - before, 305);
  EXPECT_EQ(hud->firstStar->color(), hud->enabledStar.color);
  EXPECT_EQ(hud->thirdStar->color(), hud->enabledStar.color);

  // The next level starts with its stars to earn again.
  game::UIManager::instance->resetMasteryThreshold.Raise();
  // The bar is emptied before the level starts, so the stars are reset against an empty bar. The
  // counters run on across levels, which is why the second star then stands at 2 and the coins at
  // 2 x 305 = 610.
  gm->OnLevelStarted.Raise();
  EXPECT_EQ(hud->secondStar->color(), hud->disabledStar.color);
  EXPECT_TRUE(Shown(hud->coinIcon.get()));
  Mastery(0.85f);
  Seconds(5.0f);  // the mastery flight: its last coin lands after 4 s
  EXPECT_EQ(second, 2);
  EXPECT_EQ(Coins() - before, 610);
}

TEST_F(HudMasteryTest, LevelEndReportsTheStarsOfTheFill) {
  BuildHud(1);
  // The fills lie close to the limits: 0.96 still counts as two stars and 0.97 as three, while 0.5
  // earns none and must leave the log without a report.
  struct Case {
    float fill;
    const char* report;  // null: nothing reported
  } cases[] = {{0.5f, nullptr}, {0.6f, ":1_Star"}, {0.96f, ":2_Star"}, {0.97f, ":3_Star"}};
  for (const Case& c : cases) {
    // Set on the image itself, so the report has to come from the fill alone, without any star
    // event before it.
    hud->masteryProgress->SetFillAmount(c.fill);
    engine::ScopedLogCapture log;
    game::UIManager::instance->resetMasteryThreshold.Raise();
    if (c.report)
      EXPECT_TRUE(log.Contains(std::string("Mastery:Level_002") + c.report)) << c.fill;
    else
      EXPECT_FALSE(log.Contains("Mastery:")) << c.fill;
    EXPECT_FLOAT_EQ(hud->GetMasteryFillAmount(), 0.0f);
  }
}

TEST_F(HudMasteryTest, CountersAndTheStorageLabel) {
  BuildHud(1);
  struct {
    int coins;
    const char* text;
  } coins[] = {{9999, "9999"}, {10000, "10.0k"}, {12345, "12.3k"}};
  for (auto c : coins) {
    economy->SetCoins(c.coins);
    economy->AddCoins(0);
    EXPECT_EQ(Text(hud->coinsBar), c.text);
  }
  economy->AddGems(7);
  EXPECT_EQ(Text(hud->gemsBar), std::to_string(economy->Gems()));

  int full = 0;
  game::PlayerController::OnFullCapacityReached.Subscribe(hud, [&] { ++full; });
  Storage(0.5f);
  EXPECT_EQ(Text(hud->capacityText), "50/100");
  Storage(1.0f);
  EXPECT_EQ(Text(hud->capacityText), "FULL");
  EXPECT_EQ(full, 1);
  EXPECT_TRUE(Shown(hud->fullText.get()));
  game::PlayerController::OnCartEmptied.Raise();
  EXPECT_FALSE(Shown(hud->fullText.get()));
}

TEST_F(HudMasteryTest, TheStorageTutorialHoldsTheBarOnTheFirstLevelUntilShown) {
  BuildHud(0);
  Storage(0.5f);
  // However often it is raised, the bar stays at 0.8 or below while the tutorial is due or
  // running.
  for (int i = 0; i < 50; ++i) game::UIManager::instance->increaseCapacityThreshold.Raise(0.95f);
  EXPECT_LE(hud->GetCapacityBarFillAmount(), 0.8f);
  EXPECT_TRUE(hud->IsCapacityBarTutorialActive());
  EXPECT_FALSE(joystick->gameObject().activeSelf());
  Seconds(6.0f);
  EXPECT_FALSE(hud->IsCapacityBarTutorialActive());
  EXPECT_TRUE(gm->capacityBarFTUEShown);
  EXPECT_TRUE(joystick->gameObject().activeSelf());
  // The same target now gets through, since the tutorial has been shown and no longer holds the
  // bar.
  Storage(0.95f);
  EXPECT_GT(hud->GetCapacityBarFillAmount(), 0.9f);
}

}  // namespace
