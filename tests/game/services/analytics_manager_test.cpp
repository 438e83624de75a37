// The analytics manager's log lines and events for a completed level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/GameCoreFixture.h"

namespace {

class RecordingAnalytics final : public game::AnalyticsService {
 public:
  void DesignEvent(const std::string& text) override { events.push_back(text); }
  void ProgressionEvent(bool complete, const std::string& a, const std::string& b) override {
    events.push_back(std::string(complete ? "complete " : "start ") + a + " " + b);
  }
  std::vector<std::string> events;
};

class AnalyticsManagerTest : public test::GameCoreFixture {};

TEST_F(AnalyticsManagerTest, LevelCompleteLinesWithAndWithoutRefuel) {
  struct Case {
    int refuels;
    const char* line;
  } cases[] = {
      {0, "TOLVA-ANALYTICS: Fuel:Level_Complete_Without_Refuel:Level_004:Stars_2"},
      {3, "TOLVA-ANALYTICS: Fuel:Level_Complete_With_Refuel:Refuel_Attempts_3:Level_004:Stars_2"},
  };
  Saved("Level", 4);
  Launch();
  RecordingAnalytics service;
  auto* analytics = world.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>(service);
  gm->hooks.analytics.logLevelCompleteWithRefuel = [analytics] {
    analytics->LogLevelCompleteWithRefuel();
  };
  gm->hooks.analytics.logLevelCompleteWithoutRefuel = [analytics] {
    analytics->LogLevelCompleteWithoutRefuel();
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuels);
    gm->SetLevel(4);
    gm->SetRefuelAttempts(c.refuels);
    gm->SetStarsAchieved(2);
    service.events.clear();
    engine::ScopedLogCapture log;
    gm->LevelCompleted();
    EXPECT_TRUE(log.Contains(std::string(c.line) + "\n")) << log.text();
    ASSERT_EQ(service.events.size(), 1u);
    EXPECT_EQ(service.events[0], std::string(c.line).substr(17));
  }
}

TEST_F(AnalyticsManagerTest, LevelSuccessSendsTheProgressionCompletion) {
  Saved("Level", 11);
  Launch();
  RecordingAnalytics service;
  world.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>(service);
  Frame();
  service.events.clear();  // the level start of the first frame
  engine::ScopedLogCapture log;
  gm->OnLevelSuccess.Raise();
  EXPECT_TRUE(log.Contains("TOLVA-ANALYTICS: Progression_Event: Level_Complete: Level_012"))
      << log.text();
  EXPECT_EQ(service.events.front(), "complete Level 012");
  EXPECT_EQ(game::AnalyticsManager::ThreeDigits(1234), "1234");
}

}  // namespace
