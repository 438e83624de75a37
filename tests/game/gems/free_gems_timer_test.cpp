// The free gem bundle's waiting time on a hand-set wall clock: the shown
// countdown, and the time left after a pause or a restart with the clock
// moved forward or back, a damaged saved moment, or an older store that
// has only the time of day.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/GameCoreFixture.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "support/FakeWallClock.h"
#include "support/ParamName.h"

namespace {

using game::FreeGemsInShopManager;

constexpr float kWait = 4.0f * 3600.0f;

class FreeGemsTimerTest : public test::GameCoreFixture {
 protected:
  FreeGemsTimerTest() {
    auto c = std::make_unique<engine::FakeWallClock>(engine::CivilToTicks(2026, 3, 10, 12, 0, 0));
    clock = c.get();
    world.SetClock(std::move(c));
  }
  void Start() {
    Launch();
    freeGems->timeToGiveFreeGemsAfter = 4.0f;
    freeGems->ResetTime();
    game::UIManager::instance->toggleFreeGemsAlert.Subscribe(
        [this](bool ready) { alerts.push_back(ready); });
    Frame();
  }
  // The bundle taken: the countdown runs from the whole wait.
  void TakeBundle() {
    freeGems->ResetTime();
    freeGems->StartTimer();
  }
  void PauseFor(int64_t seconds) {
    world.SendApplicationPause(true);
    clock->AdvanceSeconds(seconds);
    world.SendApplicationPause(false);
  }

  engine::FakeWallClock* clock = nullptr;
  std::vector<bool> alerts;
};

TEST_F(FreeGemsTimerTest, AFourHourWaitFirstShowsThreeFiftyNineFiftyNine) {
  Start();
  engine::Text* shown = world.CreateObject("Timer")->AddComponent<engine::Text>();
  freeGems->timerPanel = shown;
  TakeBundle();
  EXPECT_TRUE(freeGems->showingTimer);
  EXPECT_TRUE(freeGems->dontCallTimeCororoutine);
  Seconds(1.0f);
  EXPECT_EQ(shown->text(), "3:59:59");
  EXPECT_EQ(FreeGemsInShopManager::FormatRemaining(3600.0f + 5 * 60 + 9), "1:5:9");
}

TEST_F(FreeGemsTimerTest, TheWaitEndsWithTheReadyAlert) {
  Start();
  freeGems->timeToGiveFreeGemsAfter = 3.0f / 3600.0f;
  TakeBundle();
  Seconds(2.5f);
  EXPECT_TRUE(alerts.empty());
  Seconds(1.6f);
  EXPECT_FALSE(freeGems->showingTimer);
  EXPECT_FALSE(freeGems->dontCallTimeCororoutine);
  EXPECT_EQ(alerts, std::vector<bool>{true});
}

struct AwayCase {
  const char* name;
  int64_t awaySeconds;  // the wall clock's move while paused (negative: set back)
  float left;           // seconds left after the resume
};

class FreeGemsAwayTest : public FreeGemsTimerTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(FreeGemsAwayTest, ThePauseCountsByTheWallClockWithinTheWait) {
  Start();
  TakeBundle();
  Seconds(10.0f);
  float before = freeGems->GetTotalTimeRemainingForFreeGems();
  ASSERT_FLOAT_EQ(before, kWait - 10.0f);
  PauseFor(GetParam().awaySeconds);
  EXPECT_FLOAT_EQ(freeGems->GetTotalTimeRemainingForFreeGems(), GetParam().left);
  EXPECT_EQ(freeGems->showingTimer, GetParam().left > 0.0f);
  EXPECT_EQ(alerts.size(), GetParam().left > 0.0f ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Away, FreeGemsAwayTest,
    testing::Values(AwayCase{"OneHourForward", 3600, kWait - 10.0f - 3600.0f},
                    // A day later at the same time of day: the date counts.
                    AwayCase{"ADayForward", 86400, 0.0f},
                    AwayCase{"AcrossMidnight", 13 * 3600, 0.0f},
                    // A clock set back gives no time back, and never locks longer.
                    AwayCase{"ClockSetBackTwoHours", -7200, kWait - 10.0f},
                    AwayCase{"ClockSetBackAYear", -365 * 86400, kWait - 10.0f}),
    test::ByCaseName());

struct StoredCase {
  const char* name;
  std::optional<std::string> savedAtUtc;  // none: an older store without the key
  int hour, minute, second;               // the saved time of day
  float elapsed;                          // the saved time left
  float left;
};

class FreeGemsStoreTest : public FreeGemsTimerTest,
                          public testing::WithParamInterface<StoredCase> {};

// A countdown that was running when the game last stopped goes on at the
// next start, from whatever the store holds.
TEST_P(FreeGemsStoreTest, ARestartResumesFromTheStore) {
  const StoredCase& c = GetParam();
  Saved("showingTimer", 1);
  Saved("LastHour", c.hour);
  Saved("LastMinute", c.minute);
  Saved("LastSeconcd", c.second);
  store->SetFloat("ElapsedSeconds", c.elapsed);
  if (c.savedAtUtc) store->SetString("FreeGemsSavedAtUtc", *c.savedAtUtc);
  Start();
  EXPECT_NEAR(freeGems->GetTotalTimeRemainingForFreeGems(), c.left, 1.0f);
  EXPECT_EQ(freeGems->showingTimer, c.left > 0.0f);
  EXPECT_EQ(freeGems->dontCallTimeCororoutine, c.left > 0.0f) << "the shop shows the ready face";
}

const std::string kHalfHourAgo = std::to_string(engine::CivilToTicks(2026, 3, 10, 11, 30, 0));
const std::string kInTheFuture = std::to_string(engine::CivilToTicks(2026, 3, 11, 12, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Stores, FreeGemsStoreTest,
    testing::Values(
        StoredCase{"UtcMomentHalfAnHourAgo", kHalfHourAgo, 0, 0, 0, 7200.0f, 5400.0f},
        // The time of day is ignored when the moment is there.
        StoredCase{"UtcMomentWinsOverTheTimeOfDay", kHalfHourAgo, 3, 0, 0, 7200.0f, 5400.0f},
        StoredCase{"UtcMomentInTheFuture", kInTheFuture, 12, 0, 0, 7200.0f, 7200.0f},
        StoredCase{"MalformedMomentIsReady", std::string("12:00 yesterday"), 11, 0, 0, 7200.0f,
                   0.0f},
        StoredCase{"EmptyMomentIsReady", std::string(""), 11, 0, 0, 7200.0f, 0.0f},
        StoredCase{"OldStoreByTimeOfDay", std::nullopt, 11, 30, 0, 7200.0f, 5400.0f},
        StoredCase{"OldStoreAcrossMidnight", std::nullopt, 13, 0, 0, 7200.0f, 0.0f},
        StoredCase{"OldStoreNeverLongerThanTheWait", std::nullopt, 11, 59, 0, 1e9f, kWait}),
    test::ByCaseName());

}  // namespace
