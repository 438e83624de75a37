// The mastery stars' rewards, on the introductory level and later ones, and
// the level unlock they give.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/core/GameCoreFixture.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/mastery/MasteryManager.h"

namespace {

using game::MasteryManager;

// Drives a real MasteryManager by raising its three star events by hand and checks what follows:
// the level unlock, the coin payout and the gem award. Build starts the game core at a chosen
// level, adds the manager and the coin spawner, and subscribes to two UI events whose arguments
// pile up in vectors, so a test can check both the values and how often they came. Time moves
// through Seconds and Frame, so the payout is checked at fixed points along its flight. Build has
// to come first in each test, as the pointers are null until then.
class MasteryTest : public test::GameCoreFixture {
 protected:
  // Both level keys are saved ahead of Launch so that the core comes up on the wanted level.
  void Build(int level) {
    Saved("Level", level);
    Saved("LevelExcludingBonus", level);
    Launch();
    // 305 does not divide evenly by the ten coins of the burst: 30 each makes 300 and leaves 5, so
    // a lost remainder would show in the final balance.
    economy->coinsOnSecondStarAchieved = 305;
    mastery = world.CreateObject("MasteryManager")->AddComponent<MasteryManager>();
    mastery->gemSpawnSystem = gems;
    coins = world.CreateObject("CoinSpawnManager")->AddComponent<game::CoinSpawnManager>();
    coins->coinsParent = canvas->handle();
    game::UIManager::instance->toggleNextLevelPlaform.Subscribe(
        [this](bool on) { platformShown.push_back(on); });
    game::UIManager::instance->triggerFadingCoinText.Subscribe(
        [this](int amount) { fadingTexts.push_back(amount); });
    Frame();
  }
  MasteryManager* mastery = nullptr;
  game::CoinSpawnManager* coins = nullptr;
  std::vector<bool> platformShown;
  std::vector<int> fadingTexts;
};

TEST_F(MasteryTest, OnTheIntroductoryLevelOnlyTheThirdStarCountsAndUnlocks) {
  Build(0);
  int before = economy->Coins();
  mastery->firstStarReached.Raise();
  EXPECT_FALSE(mastery->CheckIfLevelUnlocked());
  mastery->secondStarReached.Raise();
  // Longer than the 2.5 s after which a paying star shows its amount, so an empty list means no
  // text was merely pending.
  Seconds(4.0f);
  EXPECT_EQ(economy->Coins(), before);
  EXPECT_TRUE(fadingTexts.empty());

  mastery->thirdtStarReached.Raise();
  EXPECT_TRUE(mastery->CheckIfLevelUnlocked());
  EXPECT_TRUE(gm->CheckIfLevelUnlocked());
  EXPECT_EQ(platformShown, std::vector<bool>{true});
  // The level's mastery gems wait for their popup.
  EXPECT_EQ(gems->AwardWaiting(), gm->GetCurrLevelData()->totalGems);
  EXPECT_FALSE(gems->awardFromField);
}

TEST_F(MasteryTest, LaterLevelsUnlockOnTheFirstStarAndPayTheSecondInFull) {
  Build(1);
  int before = economy->Coins();
  mastery->firstStarReached.Raise();
  EXPECT_TRUE(gm->CheckIfLevelUnlocked());

  mastery->secondStarReached.Raise();
  // The mastery flight: one coin from (150, 750) grows into the screen
  // centre, then bursts into the ten that fly to the counter.
  auto flying = [this] {
    // A coin marked destroyed may still be listed among the children, so it is left out of the
    // count.
    size_t n = 0;
    for (engine::Transform* t : coins->coinsParent->transform().children())
      n += t->gameObject().name() == "Coin" && !t->gameObject().IsMarkedDestroyed();
    return n;
  };
  Seconds(0.3f);
  EXPECT_EQ(flying(), 0u);
  Seconds(0.1f);
  // Has to be an ASSERT: with no coin in flight, first would stay null and be dereferenced below.
  ASSERT_EQ(flying(), 1u);
  // Just set off towards the centre.
  engine::RectTransform* first = nullptr;
  for (engine::Transform* t : coins->coinsParent->transform().children())
    if (t->gameObject().name() == "Coin")
      first = t->gameObject().GetComponent<engine::RectTransform>();
  // The start point is taken now and compared at the end, because this coin is gone once the burst
  // replaces it. Adding half the size to the rect's corner gives its centre wherever the pivot
  // lies.
  engine::Rect r = first->rect();
  engine::Vec2 start =
      first->LocalToScreenPoint(engine::Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
  // 0.3 + 0.1 + 2.2 = 2.6 s since the star, just past the 2.5 s mark.
  Seconds(2.2f);
  // The star shows its amount once, 2.5 s after it was reached.
  EXPECT_EQ(fadingTexts, std::vector<int>{305});
  Seconds(0.9f);
  EXPECT_EQ(flying(), 10u) << "the burst";
  EXPECT_EQ(economy->Coins(), before) << "nothing lands before the burst";
  Seconds(3.0f);
  EXPECT_EQ(fadingTexts, std::vector<int>{305});
  EXPECT_EQ(economy->Coins(), before + 305)
      << "10 coins carry the whole amount, remainder included";
  EXPECT_EQ(coins->ValueInFlight(), 0)
      << before << " " << economy->Coins() << " flights " << coins->FlightCount();
  EXPECT_NEAR(start.x, 150.0f, 40.0f);
  EXPECT_NEAR(start.y, 750.0f, 40.0f);

  // The first star already showed the platform, so the list must still hold its single true; the
  // third star adds just the gem award.
  mastery->thirdtStarReached.Raise();
  EXPECT_EQ(platformShown, std::vector<bool>{true});
  EXPECT_EQ(gems->AwardWaiting(), gm->GetCurrLevelData()->totalGems);
}

TEST_F(MasteryTest, EachLevelStartLocksTheLevelAgain) {
  Build(1);
  mastery->firstStarReached.Raise();
  ASSERT_TRUE(mastery->levelUnlocked);
  gm->OnLevelStarted.Raise();
  EXPECT_FALSE(mastery->levelUnlocked);
  EXPECT_FALSE(gm->CheckIfLevelUnlocked());
}

}  // namespace
