// Start-up of the experiments: which selectors a run ends up with, what is
// saved and when, depending on whether the kit is ready before the manager
// starts, on first and later runs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingFixture.h"
#include "game/services/ConfigFields.h"
#include "support/ParamName.h"

namespace {

using game::AbTestingManager;
using game::Config;
using test::AbTestingFixture;

const Config& Record() { return AbTestingManager::AbConfig; }

class AbStartupTest : public AbTestingFixture {};

TEST_F(AbStartupTest, FirstRunKitReadyBeforeStartSavesTheRemoteValuesAndKeepsThem) {
  kit->load = [](Config& c) {
    c.ab_level_progression = 0;
    c.ab_fuel_system = 3;
    c.ab_factory_placement = 2;
  };
  kit->Initialise();
  LaunchAndStart();

  EXPECT_TRUE(AbTestingManager::IsValueFetchedFromServer);
  EXPECT_EQ(Record().ab_level_progression, 0);
  EXPECT_EQ(Record().ab_fuel_system, 3);
  EXPECT_EQ(store->GetInt("ab_level_progression", -9), 0);
  EXPECT_EQ(store->GetInt("ab_fuel_system", -9), 3);
  EXPECT_EQ(store->GetInt("ab_factory_placement", -9), 2);
  // Untouched selectors are saved with the record's value all the same.
  EXPECT_EQ(store->GetInt("ab_harvester_upgrade_cost", -9), 2);
}

TEST_F(AbStartupTest, FirstRunKitReadyLaterShowsDefaultsUntilTheCallback) {
  Remote(4);
  LaunchAndStart();
  world->RunFrames(3);
  EXPECT_FALSE(AbTestingManager::IsValueFetchedFromServer);
  EXPECT_EQ(Record().ab_level_progression, 2);
  EXPECT_FALSE(store->HasKey("ab_level_progression"));

  kit->Initialise();
  EXPECT_TRUE(AbTestingManager::IsValueFetchedFromServer);
  EXPECT_EQ(Record().ab_level_progression, 4);
  EXPECT_EQ(store->GetInt("ab_level_progression", -9), 4);
}

TEST_F(AbStartupTest, SecondRunKitReadyBeforeStartTheSavedVariantWins) {
  Remote(1);
  kit->Initialise();
  LaunchAndStart();
  NewRun();

  Remote(3);
  kit->Initialise();
  int savesBefore = store->saveCount();
  LaunchAndStart();
  EXPECT_EQ(Record().ab_level_progression, 1);
  EXPECT_EQ(store->GetInt("ab_level_progression", -9), 1);
  EXPECT_EQ(store->saveCount(), savesBefore) << "every key was present: nothing to save";
}

TEST_F(AbStartupTest, SecondRunKitReadyAfterStartTakesTheRemoteValuesAndKeepsTheSavedKey) {
  Remote(1);
  kit->Initialise();
  LaunchAndStart();
  NewRun();

  kit->load = [](Config& c) {
    c.ab_level_progression = 3;
    c.interstitialTimer = 12.0f;
  };
  LaunchAndStart();
  EXPECT_EQ(Record().ab_level_progression, 1) << "the saved selector, before the callback";
  kit->Initialise();
  EXPECT_EQ(Record().ab_level_progression, 3) << "the remote value, for the rest of the run";
  EXPECT_EQ(store->GetInt("ab_level_progression", -9), 1)
      << "the next run begins on the saved value again";
  EXPECT_EQ(Record().interstitialTimer, 12.0f) << "values that are never saved still arrive";
}

TEST_F(AbStartupTest, StartRegistersWithTheKitThenCopiesTheSavedSelectors) {
  // A ready kit answers during registration, so the copy that follows overrides it.
  store->SetInt("ab_crops_economy", 1);
  kit->load = [](Config& c) { c.ab_crops_economy = 0; };
  kit->Initialise();
  Launch();
  EXPECT_EQ(kit->loads, 0) << "nothing happens before Start";
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(kit->loads, 1);
  EXPECT_EQ(Record().ab_crops_economy, 1);
}

TEST_F(AbStartupTest, OnlyTheNineSelectorsAreSavedOneSavePerKeyWritten) {
  store->SetInt("ab_crops_economy", 1);
  store->SetInt("ab_ads_placement", 0);
  kit->load = [](Config& c) {
    c.ab_worker_system = 2;
    c.ab_custom_dimensions = 3;
    c.interstitialTimer = 12.0f;
    c.ab_experiment_group = "G";
  };
  kit->Initialise();
  int savesBefore = store->saveCount();
  LaunchAndStart();

  EXPECT_EQ(store->saveCount() - savesBefore, 7);
  for (const game::ConfigField& selector : game::PersistedSelectors())
    EXPECT_TRUE(store->HasKey(std::string(selector.name))) << selector.name;
  for (const char* never : {"ab_worker_system", "ab_custom_dimensions", "interstitialTimer",
                            "ab_experiment_group", "bannersDisabled", "interstitialStartTime",
                            "rvInterstitialTimer", "interstitialStartLevel"})
    EXPECT_FALSE(store->HasKey(never)) << never;
  EXPECT_EQ(store->GetInt("ab_crops_economy", -9), 1) << "present keys are never rewritten";
  EXPECT_EQ(store->GetInt("ab_ads_placement", -9), 0);
}

TEST_F(AbStartupTest, ASelectorKeyOfAnotherKindIsNotCopiedNorOverwritten) {
  store->SetFloat("ab_level_progression", 7.0f);
  kit->Initialise();
  LaunchAndStart();
  EXPECT_EQ(Record().ab_level_progression, 2);
  EXPECT_EQ(store->GetFloat("ab_level_progression", 0.0f), 7.0f);
}

TEST_F(AbStartupTest, TheCallbackLogsTheUpdatedValuesInOrder) {
  kit->load = [](Config& c) {
    c.interstitialTimer = 60.0f;
    c.rvInterstitialTimer = 30.5f;
    c.ab_experiment_group = "Spring";
    c.ab_difficulty_progression = 1;
    c.ab_custom_dimensions = 2;
  };
  kit->Initialise();
  engine::ScopedLogCapture log;
  LaunchAndStart();
  const char* lines[] = {"AB TESTING Updated: interstitialTimer =60\n",
                         "AB TESTING Updated: rvInterstitialTimer =30.5\n",
                         "AB TESTING Updated: interstitialStartLevel =2\n",
                         "AB TESTING Updated: interstitialStartTime =180\n",
                         "AB TESTING Updated: ab_experiment_group=Spring\n",
                         "AB TESTING Updated: ab_difficulty_progression=1\n",
                         "A/B Group: experimentgroup02"};
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = log.text().find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\nin:\n" << log.text();
    at = found;
  }
}

struct DimensionCase {
  int abCustomDimensions;
  const char* dimension;
};

class CustomDimensionTest : public AbTestingFixture,
                            public testing::WithParamInterface<DimensionCase> {};

TEST_P(CustomDimensionTest, TheGroupGoesToDimensionOneAndTheLog) {
  int value = GetParam().abCustomDimensions;
  kit->load = [value](Config& c) { c.ab_custom_dimensions = value; };
  kit->Initialise();
  engine::ScopedLogCapture log;
  LaunchAndStart();
  ASSERT_EQ(dimension.values.size(), 1u);
  EXPECT_EQ(dimension.values[0], GetParam().dimension);
  EXPECT_TRUE(log.Contains(std::string("A/B Group: ") + GetParam().dimension));
}

INSTANTIATE_TEST_SUITE_P(Table, CustomDimensionTest,
                         testing::Values(DimensionCase{0, "defaultexperimentgroup"},
                                         DimensionCase{1, "experimentgroup01"},
                                         DimensionCase{2, "experimentgroup02"},
                                         DimensionCase{3, "experimentgroup03"},
                                         DimensionCase{4, "experimentgroup04"},
                                         DimensionCase{5, "defaultexperimentgroup"},
                                         DimensionCase{7, "defaultexperimentgroup"},
                                         DimensionCase{-1, "defaultexperimentgroup"}),
                         [](const testing::TestParamInfo<DimensionCase>& info) {
                           return "selector_" + test::NameFromInt(info.param.abCustomDimensions);
                         });

TEST_F(AbStartupTest, ASecondCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
  world->scenes().Register(1, "Game", {[](engine::World& w) { w.CreateObject("GameRoot"); }});
  AbTestingManager* first = LaunchAndStart();
  world->scenes().LoadScene(1);
  world->Step(1.0f / 60.0f);
  AbTestingManager* second = Launch();
  engine::Handle<engine::GameObject> secondObject = second->gameObject().handle();
  world->RunFrames(2);

  EXPECT_EQ(AbTestingManager::Instance, first);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(kit->waiting(), 1u) << "only the first copy registered with the kit";
  kit->Initialise();
  EXPECT_EQ(dimension.values.size(), 1u);
}

TEST_F(AbStartupTest, AKitThatAnswersAfterTheManagerIsGoneIsHarmless) {
  LaunchAndStart();
  world->Destroy(&AbTestingManager::Instance->gameObject());
  world->Step(1.0f / 60.0f);
  EXPECT_EQ(AbTestingManager::Instance, nullptr);
  kit->Initialise();
  EXPECT_FALSE(AbTestingManager::IsValueFetchedFromServer);
  EXPECT_TRUE(dimension.values.empty());
}

TEST_F(AbStartupTest, TheRecordIsReadableWithDefaultsBeforeAnyManagerExists) {
  EXPECT_EQ(Record().interstitialTimer, 90.0f);
  EXPECT_EQ(Record().interstitialStartTime, 180.0f);
  EXPECT_EQ(Record().rvInterstitialTimer, 45.0f);
  EXPECT_EQ(Record().interstitialStartLevel, 2.0f);
  EXPECT_FALSE(Record().bannersDisabled);
  EXPECT_EQ(Record().ab_experiment_group, "No_Group");
  EXPECT_EQ(Record().ab_factory_placement, 1);
  EXPECT_EQ(Record().ab_level_progression, 2);
  EXPECT_EQ(Record().ab_harvester_upgrade_cost, 2);
  EXPECT_EQ(Record().ab_ads_placement, 2);
  EXPECT_EQ(Record().ab_worker_system, 0);
  EXPECT_FALSE(AbTestingManager::IsValueFetchedFromServer);
}

}  // namespace
