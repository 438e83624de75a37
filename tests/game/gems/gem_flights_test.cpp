// Gem showers: one gem per landing icon, and nothing lost when a flight
// cannot land.
#include <gtest/gtest.h>

#include <functional>

#include "game/gems/GemsFixture.h"
#include "support/ParamName.h"

namespace {

class GemFlightsTest : public test::GemsFixture {};

TEST_F(GemFlightsTest, AShowerAddsOneGemPerLandingIcon) {
  LaunchGems();
  std::vector<int> balances;
  economy->gemsValueChanged.Subscribe([&](int g) { balances.push_back(g); });
  gems->StartSpawnGems(5, engine::Vec3(0.0f));
  EXPECT_EQ(Earned(), 0) << "nothing before the first icon lands";
  EXPECT_EQ(gems->ValueInFlight(), 5);
  UntilLanded();
  EXPECT_EQ(Earned(), 5);
  EXPECT_EQ(balances, (std::vector<int>{gemsAtStart + 1, gemsAtStart + 2, gemsAtStart + 3,
                                        gemsAtStart + 4, gemsAtStart + 5}));
  EXPECT_EQ(gems->gemsLanded, 5);
  EXPECT_EQ(gems->gemsCreditedAtOnce, 0);
  EXPECT_EQ(gems->ValueInFlight(), 0);
  EXPECT_FLOAT_EQ(counter->transform().localScale().x, 0.75f) << "the counter rests after";
}

struct StopCase {
  const char* name;
  std::function<void(engine::World&, game::GemSpawnSystem&)> stop;
  // Everything is credited at once; otherwise the broken flights are, and
  // the shower goes on with the rest.
  bool allAtOnce;
  bool systemGone = false;
};

class GemFlightStopTest : public GemFlightsTest, public testing::WithParamInterface<StopCase> {};

// Whatever stops the shower halfway, the five gems are all credited,
// what could not land at once, and the icons still flying after a stop of
// the whole system land worth nothing.
TEST_P(GemFlightStopTest, WhatCannotLandIsCreditedAtOnce) {
  const StopCase& c = GetParam();
  LaunchGems();
  gems->StartSpawnGems(5, engine::Vec3(0.0f));
  Frame(2);  // two icons launched, three still to come
  ASSERT_EQ(Earned(), 0);
  c.stop(world, *gems);
  Frame();
  if (c.allAtOnce) {
    EXPECT_EQ(Earned(), 5);
  } else {
    EXPECT_GE(Earned(), 2) << "the broken flights";
    EXPECT_EQ(Earned() + gems->ValueInFlight(), 5);
  }
  UntilLanded();
  EXPECT_EQ(Earned(), 5) << "never paid twice";
  if (!c.systemGone) {
    EXPECT_EQ(gems->ValueInFlight(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, GemFlightStopTest,
    testing::Values(
        StopCase{"EveryTweenCancelled",
                 [](engine::World& w, game::GemSpawnSystem&) { engine::Tween::Of(w).CancelAll(); },
                 false},
        StopCase{"SystemDisabled",
                 [](engine::World&, game::GemSpawnSystem& g) { g.SetEnabled(false); }, true},
        StopCase{"AppPaused",
                 [](engine::World& w, game::GemSpawnSystem&) { w.SendApplicationPause(true); },
                 true},
        StopCase{"AppQuits",
                 [](engine::World& w, game::GemSpawnSystem&) { w.SendApplicationQuit(); }, true},
        StopCase{"IconsDestroyed",
                 [](engine::World& w, game::GemSpawnSystem& g) {
                   for (engine::Transform* t : g.gemParent->transform().children())
                     w.Destroy(&t->gameObject());
                 },
                 false},
        StopCase{"SystemDestroyed",
                 [](engine::World& w, game::GemSpawnSystem& g) { w.Destroy(&g.gameObject()); },
                 true, true}),
    test::ByCaseName());

TEST_F(GemFlightsTest, TheFreeBundleFliesItsGemsFromTheGameManager) {
  LaunchGems();
  gm->SpawnGemsAfterCollectingFreeGems();
  UntilLanded();
  EXPECT_EQ(Earned(), iap->rewardForFreeGemBundle);
  EXPECT_EQ(gems->gemsLanded, iap->rewardForFreeGemBundle);
}

TEST_F(GemFlightsTest, FieldGemsArePickupsTaggedForTheCutter) {
  LaunchGems();
  Seconds(0.5f);
  ASSERT_FALSE(fieldGems.empty());
  for (const auto& gem : fieldGems) EXPECT_EQ(gem->tag(), "Gem");
}

}  // namespace
