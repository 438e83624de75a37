// A headless world for the factories: the store, an injected wall clock,
// the experiments (their factory tables are not used: the factories keep
// their test figures) and the economy, frames of 0.05 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/analytics/AnalyticsManager.h"
#include "game/economy/EconomyFixture.h"
#include "game/factories/FactoryTestKit.h"
#include "support/FakeWallClock.h"

namespace test {

class RecordingFactoryAnalytics final : public game::AnalyticsService {
 public:
  void DesignEvent(const std::string& text) override { events.push_back(text); }
  void ProgressionEvent(bool, const std::string&, const std::string&) override {}
  bool Sent(const std::string& text) const {
    for (const std::string& e : events)
      if (e == text) return true;
    return false;
  }
  std::vector<std::string> events;
};

class FactoryFixture : public EconomyFixture {
 protected:
  static constexpr float kFrame = 0.05f;

  FactoryFixture() {
    auto fake = std::make_unique<engine::FakeWallClock>();
    clock = fake.get();
    world.SetClock(std::move(fake));
    economy = CreateEconomy();
    analytics =
        world.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>(analyticsService);
  }

  game::FactoryController* Factory(const game::FactoryData& data = TestFactoryData("Ketchup")) {
    game::FactoryController* f = MakeTestFactory(world, data);
    f->economy = economy;
    f->analytics = analytics;
    // The scene wiring hands it the experiments; these factories keep their test figures.
    f->abTesting = {};
    return f;
  }
  // An unlocked factory at `level` holding `units`, as a save would have it.
  game::FactoryController* SavedFactory(
      int units, int level = 1, const game::FactoryData& data = TestFactoryData("Ketchup")) {
    store->SetInt(data.title + "isLocked", 1);
    store->SetInt(data.title + "level", level);
    store->SetInt(data.title + "unitsCreated", units);
    return Factory(data);
  }
  // Seconds of play: frames and the wall clock move together.
  void Play(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      world.Step(kFrame);
      clock->SetNow(clock->NowUtcTicks() + static_cast<int64_t>(kFrame * engine::kTicksPerSecond));
    }
  }
  void Away(int64_t seconds) {
    world.SendApplicationPause(true);
    clock->AdvanceSeconds(seconds);
    world.SendApplicationPause(false);
  }
  int Units(const std::string& title = "Ketchup") const {
    return store->GetInt(title + "unitsCreated");
  }

  RecordingFactoryAnalytics analyticsService;
  game::AnalyticsManager* analytics = nullptr;
  engine::FakeWallClock* clock = nullptr;
  game::EconomyManager* economy = nullptr;
};

}  // namespace test
