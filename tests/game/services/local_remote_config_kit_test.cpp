// The local remote configuration service: loading named values with type
// checks, becoming ready at once or after real time, and reading its file.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/services/AbTestingFixture.h"
#include "game/services/ConfigFields.h"
#include "game/services/LocalRemoteConfigKit.h"
#include "store/TempDir.h"
#include "support/ParamName.h"

namespace {

using game::Config;
using game::LocalRemoteConfigKit;
using nlohmann::json;

struct TypeCase {
  const char* field;
  json value;
  const char* wanted;  // empty when the value is taken
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.field << "=" << c.value.dump(); }

class RemoteValueTypeTest : public testing::TestWithParam<TypeCase> {
 protected:
  engine::World world;
  LocalRemoteConfigKit& kit = world.system<LocalRemoteConfigKit>();
};

TEST_P(RemoteValueTypeTest, AValueOfTheWrongTypeIsLoggedAndTheFieldKeepsItsValue) {
  const TypeCase& c = GetParam();
  kit.Serve(json{{c.field, c.value}}, "test.json");
  Config loaded;
  engine::ScopedLogCapture log;
  kit.LoadInto(loaded);
  Config defaults;
  // Compare through the name table: only the named field may change, and only when the type fits.
  bool changed = false;
  for (const game::ConfigField& f : game::ConfigFields())
    std::visit([&](auto member) { changed = changed || !(loaded.*member == defaults.*member); },
               f.member);
  if (*c.wanted) {
    EXPECT_FALSE(changed);
    EXPECT_TRUE(log.Contains(std::string("test.json: ") + c.field + ": expected " + c.wanted))
        << log.text();
  } else {
    EXPECT_TRUE(changed);
    EXPECT_EQ(log.text(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValueTypeTest,
    testing::Values(TypeCase{"interstitialTimer", 30, ""}, TypeCase{"interstitialTimer", 12.5, ""},
                    TypeCase{"interstitialTimer", "30", "a number"},
                    TypeCase{"interstitialTimer", true, "a number"},
                    TypeCase{"interstitialStartLevel", 1e300, "a number"},
                    TypeCase{"ab_level_progression", 4, ""},
                    TypeCase{"ab_level_progression", 4.5, "a whole number"},
                    TypeCase{"ab_level_progression", "4", "a whole number"},
                    TypeCase{"ab_level_progression", 3000000000LL, "a whole number"},
                    TypeCase{"ab_worker_system", json::array({1}), "a whole number"},
                    TypeCase{"bannersDisabled", true, ""},
                    TypeCase{"bannersDisabled", 1, "true or false"},
                    TypeCase{"ab_experiment_group", "Spring", ""},
                    TypeCase{"ab_experiment_group", 7, "a string"},
                    TypeCase{"ab_experiment_group", nullptr, "a string"}),
    [](const testing::TestParamInfo<TypeCase>& info) {
      return std::to_string(info.index) + "_" + test::NameFromText(info.param.field) + "_" +
             test::NameFromText(info.param.value.type_name());
    });

TEST(LocalRemoteConfigKitTest, LoadsEveryNamedFieldAndWarnsOfUnknownNames) {
  engine::World world;
  auto& kit = world.system<LocalRemoteConfigKit>();
  kit.Serve(json{{"ab_fuel_system", 3},
                 {"rvInterstitialTimer", 20},
                 {"ab_experiment_group", "B"},
                 {"abFuel", 1}},
            "remote");
  Config c;
  c.ab_crops_economy = 1;
  engine::ScopedLogCapture log;
  kit.LoadInto(c);
  EXPECT_EQ(c.ab_fuel_system, 3);
  EXPECT_EQ(c.rvInterstitialTimer, 20.0f);
  EXPECT_EQ(c.ab_experiment_group, "B");
  EXPECT_EQ(c.ab_crops_economy, 1) << "a field with no remote value keeps its value";
  EXPECT_TRUE(log.Contains("no field named 'abFuel'"));
}

TEST(LocalRemoteConfigKitTest, BecomesReadyAfterItsDelayOfRealTimeAndRunsEachCallbackOnce) {
  engine::World world;
  auto& kit = world.system<LocalRemoteConfigKit>();
  std::vector<std::string> calls;
  kit.WhenInitialised([&] { calls.push_back("early"); });
  world.RunFrames(30);
  EXPECT_TRUE(calls.empty()) << "a kit that is never served never becomes ready";

  world.time().SetTimeScale(0.0f);  // the delay is real time, not game time
  kit.Serve(json::object(), "remote", 1.0f);
  kit.WhenInitialised([&] { calls.push_back("second"); });
  world.RunFrames(50, 0.01f);
  EXPECT_FALSE(kit.initialised());
  world.RunFrames(60, 0.01f);
  ASSERT_TRUE(kit.initialised());
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "second"}));

  kit.WhenInitialised([&] { calls.push_back("late"); });
  world.RunFrames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "second", "late"}));
}

TEST(LocalRemoteConfigKitTest, ServesTheBuiltInRemoteDefaultsWithoutAFile) {
  engine::World world;
  auto& kit = world.system<LocalRemoteConfigKit>();
  kit.ServeFile("");
  ASSERT_TRUE(kit.initialised());
  Config c;
  c.ab_level_progression = 9;
  engine::ScopedLogCapture log;
  kit.LoadInto(c);
  EXPECT_EQ(c.ab_level_progression, Config{}.ab_level_progression);
  EXPECT_EQ(log.text(), "") << "the shipped defaults name only real fields, with their types";
}

TEST(LocalRemoteConfigKitTest, AnUnreadableFileIsLoggedAndServesNothing) {
  engine::TempDir dir;
  std::ofstream(dir.path() + "/list.json") << "[1, 2]";
  for (std::string path : {dir.path() + "/missing.json", dir.path() + "/list.json"}) {
    engine::World world;
    auto& kit = world.system<LocalRemoteConfigKit>();
    engine::ScopedLogCapture log;
    kit.ServeFile(path);
    EXPECT_TRUE(log.Contains("Remote config " + path)) << log.text();
    Config c;
    c.ab_fuel_system = 2;
    kit.LoadInto(c);
    EXPECT_EQ(c.ab_fuel_system, 2);
    EXPECT_TRUE(kit.initialised()) << "the service answers, with no values";
  }
}

std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<size_t>(depth), '[') + inner +
         std::string(static_cast<size_t>(depth), ']');
}

TEST(LocalRemoteConfigKitTest, AFileTooBigOrTooDeepIsRefusedBeforeItIsParsed) {
  struct Case {
    const char* name;
    std::string contents;
    const char* complaint;
  };
  const Case cases[] = {
      {"deep under a field", R"({"ab_fuel_system": )" + Nested(20000) + "}",
       "nested deeper than 32 levels"},
      {"deep under no field", R"({"zzz": )" + Nested(33) + "}", "nested deeper than 32 levels"},
      {"deep and big", R"({"ab_fuel_system": )" + Nested(100000) + "}", "larger than 65536 bytes"},
      {"too big",
       R"({"ab_experiment_group": ")" + std::string(game::kRemoteValuesMaxBytes, 'x') + "\"}",
       "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TempDir dir;
    std::string path = dir.path() + "/remote.json";
    std::ofstream(path) << c.contents;
    engine::World world;
    auto& kit = world.system<LocalRemoteConfigKit>();
    engine::ScopedLogCapture log;
    kit.ServeFile(path);
    EXPECT_TRUE(log.Contains("Remote config " + path + ": " + c.complaint + "; no remote values"))
        << log.text();
    EXPECT_LT(log.text().size(), 400u);
    Config loaded;
    kit.LoadInto(loaded);
    EXPECT_EQ(loaded.ab_fuel_system, Config{}.ab_fuel_system);
    EXPECT_TRUE(kit.initialised());
  }
}

TEST(LocalRemoteConfigKitTest, AWrongValueIsQuotedByItsStartHoweverBigOrDeep) {
  struct Case {
    const char* name;
    std::string value;  // as text: a deep value is parsed where it is used, never copied
    std::string quoted;
  };
  const Case cases[] = {
      {"short", "[1, [2]]", " got [1,[2]]; "},
      {"deep", Nested(100000), " got " + std::string(60, '[') + "...; "},
      {"long", '"' + std::string(5000, 'y') + '"', " got \"" + std::string(59, 'y') + "...; "},
      {"wide", R"({"a": [1, 2, 3], "b": {"c": null}})", R"( got {"a":[1,2,3],"b":{"c":null}}; )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    auto& kit = world.system<LocalRemoteConfigKit>();
    kit.Serve(json::parse(R"({"ab_level_progression": )" + c.value + "}"), "remote");
    Config loaded;
    engine::ScopedLogCapture log;
    kit.LoadInto(loaded);
    EXPECT_TRUE(log.Contains("ab_level_progression: expected a whole number," + c.quoted))
        << log.text();
    EXPECT_EQ(loaded.ab_level_progression, Config{}.ab_level_progression);
  }
}

// The whole start-up in a headless world: the file's values arrive a second in.
class LocalKitStartupTest : public test::AbTestingFixture {};

TEST_F(LocalKitStartupTest, ValuesFromTheFileArriveAfterTheDelayAndAreSaved) {
  engine::TempDir dir;
  std::ofstream(dir.path() + "/remote.json")
      << R"({"ab_level_progression": 1, "ab_custom_dimensions": 3,
                                                    "ab_fuel_system": "two"})";
  auto& local = world->system<LocalRemoteConfigKit>();
  local.ServeFile(dir.path() + "/remote.json", 1.0f);
  world->CreateObject("AbTesting")
      ->AddComponent<game::AbTestingManager>(test::SmallAbTables(), local, dimension);
  world->RunFrames(30);
  EXPECT_EQ(game::AbTestingManager::AbConfig.ab_level_progression, 2);
  EXPECT_FALSE(store->HasKey("ab_level_progression"));

  world->RunFrames(40);
  EXPECT_EQ(game::AbTestingManager::AbConfig.ab_level_progression, 1);
  EXPECT_EQ(game::AbTestingManager::AbConfig.ab_fuel_system, 0);
  EXPECT_EQ(store->GetInt("ab_level_progression", -9), 1);
  EXPECT_EQ(store->GetInt("ab_fuel_system", -9), 0);
  EXPECT_EQ(dimension.values, (std::vector<std::string>{"experimentgroup03"}));
}

}  // namespace
