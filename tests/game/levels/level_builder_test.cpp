// The level builder: committed level files are exactly what their recipes
// make, and the builder's counting and refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LevelsFixture.h"
#include "game/core/ProgressionLevels.h"
#include "tools/level_builder/LevelBuilder.h"
#include "tools/level_builder/RecipeList.h"

namespace {

using game::tools::BuilderSettings;
using nlohmann::json;

// Checks the level builder in two ways. Every recipe on disk is rebuilt and compared byte for byte
// with its committed level file, so a change to a recipe, the settings or the builder's output
// calls for rebuilding those files. A small recipe written inline is then built, and edited one
// field at a time, to test the counts, the effect of the seed and the messages for recipes that
// are refused.
std::string ReadFile(const std::string& path) {
  // Binary mode keeps line endings as they are, which a byte comparison needs. A file that cannot
  // be opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CommittedLevelTest : public testing::TestWithParam<std::string> {};

TEST_P(CommittedLevelTest, IsWhatItsRecipeMakes) {
  std::string built = game::tools::BuildLevelFile(game::tools::LoadLevelRecipe(GetParam()),
                                                  BuilderSettings::Load());
  std::string committed = ReadFile(game::tools::LevelFilePath(GetParam()));
  // Catches a missing file as well as an empty one, since ReadFile gives the same result for both.
  ASSERT_FALSE(committed.empty()) << game::tools::LevelFilePath(GetParam());
  // Compared as text first so a failure shows where they part.
  EXPECT_TRUE(built == committed)
      << "rebuild with level_builder; first difference at byte "
      << std::mismatch(built.begin(), built.end(), committed.begin(), committed.end()).first -
             built.begin();
}

// The list is read while tests are being registered, so a new recipe gets its own test without any
// change here.
INSTANTIATE_TEST_SUITE_P(Recipes, CommittedLevelTest, testing::ValuesIn(game::tools::ListRecipes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, and the names must differ, so recipe names have to
                           // keep to that too.
                           return "Level_" + info.param;
                         });

TEST(LevelRecipes, ThereIsARecipeForEveryShippedLevel) {
  std::vector<std::string> recipes = game::tools::ListRecipes();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  EXPECT_GE(recipes.size(), 20u);
  for (const std::string& name : recipes)
    EXPECT_TRUE(engine::Resources::Exists(game::ProgressionLevels::LevelResource(name))) << name;
}

// Two regions side by side: wheat on a 1-unit grid, red lettuce on a 2-unit grid.
json SmallRecipe() {
  // The grid step is the given spacing plus 0.5: 0.5 makes 1 unit and 1.5 makes 2. The boxes span
  // x from -4.75 to -0.25 and from 0.25 to 4.75, so no point falls in both regions.
  return json::parse(R"({
    "name": "Test", "seed": 7,
    "ground": [ { "center": [0, 0, 5], "size": [12, 12] } ],
    "gems": { "hotspots": 3, "enabled": 2, "total": 2 },
    "regions": [
      { "crops": ["Wheat"], "tag": "HayProducingGrass", "spacing": [0.5, 0.5],
        "colliders": [ { "center": [-2.5, 0, 5], "size": [4.5, 2, 9.5] } ] },
      { "crops": ["RedLettuce"], "tag": "PickableGrass", "vegetable": "RedLettuce", "spacing": [1.5, 1.5],
        "colliders": [ { "center": [2.5, 0, 5], "size": [4.5, 2, 9.5] } ] }
    ],
    "crops": [ { "cropType": "Wheat", "priceFactor": 0 }, { "cropType": "RedLettuce", "priceFactor": 10 } ]
  })");
}

class LevelBuilderTest : public test::LevelsFixture {
 protected:
  json Build(const json& recipe) {
    held_ = recipe;
    // The result is parsed back from the file's text, so the tests see what a loader would read.
    // "recipe" takes the place of a file name at the front of reading errors.
    return json::parse(game::tools::BuildLevelFile(
        game::tools::ReadLevelRecipe(engine::JsonField(held_, "recipe")), BuilderSettings::Load()));
  }
  // Separate from the base fixture's private member of the same name, which holds the nodes given
  // to Load.
  json held_;
};

TEST_F(LevelBuilderTest, CountsThePiecesAndTheItemsTheyMake) {
  json level = Build(SmallRecipe());
  const json& data = level["components"][0];
  // Wheat at 1 unit: 5 rows by 10 columns in its 4.5 by 9.5 box; lettuce at 2 units: 2 by 5.
  EXPECT_EQ(data["totalMeshInField"], 50 + 10);
  EXPECT_EQ(data["crops"][0]["count"], 10);  // five pieces a hay bundle
  EXPECT_EQ(data["crops"][1]["count"], 5);   // a lettuce every second piece
  EXPECT_EQ(data["gemHotspots"].size(), 3u);
  // The one ground rectangle becomes two triangles: 2 * 3 corners * 3 coordinates = 18 numbers,
  // with an area of 12 * 12 = 144.
  EXPECT_EQ(data["baseMesh"].size(), 18u);
  engine::GameObject* loaded = Load(level);
  // The loaded level must hold as many points as the count written into its data: 50 + 10.
  EXPECT_EQ(test::GenerationPointsIn(*loaded), 60u);
  EXPECT_FLOAT_EQ(loaded->GetComponent<game::LevelData>()->BaseMeshSurfaceArea(), 144.0f);
}

TEST_F(LevelBuilderTest, SameRecipeSameFileAnotherSeedAnotherField) {
  json recipe = SmallRecipe();
  // The field approach draws its spacing from the seed, so a new seed moves the wheat.
  recipe["regions"][0]["approach"] = "field";
  json first = Build(recipe);
  EXPECT_EQ(Build(recipe), first);
  recipe["seed"] = 8;
  EXPECT_NE(Build(recipe), first);
}

TEST_F(LevelBuilderTest, RefusesRecipesThatCannotMakeALevel) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; each edits the recipe it is handed.
    void (*apply)(json&);
    const char* message;
  };
  const Case cases[] = {
      {"unknown tag", [](json& r) { r["regions"][0]["tag"] = "Hay"; },
       "recipe: regions[0].tag: not a crop patch tag: 'Hay'"},
      {"vegetables without a vegetable", [](json& r) { r["regions"][1].erase("vegetable"); },
       "recipe: regions[1].tag: a \"vegetable\" goes with the tag PickableGrass, and only with it"},
      {"unknown approach", [](json& r) { r["regions"][0]["approach"] = "spiral"; },
       "recipe: regions[0].approach: expected \"linear\" or \"field\""},
      {"crops on top of each other",
       [](json& r) {
         // Along x the step becomes 0.5 - 0.45 = 0.05, under the 0.2 limit, while z keeps its 1
         // unit. One axis that is too tight is enough for a refusal.
         r["regions"][0]["spacing"] = {-0.45, 0.5};
       },
       "recipe: regions[0]: crops closer than 0.2 apart"},
      {"more gems than hotspots", [](json& r) { r["gems"]["enabled"] = 4; },
       "recipe: gems.enabled: more gems than hotspots"},
      {"a sold crop missing from the table", [](json& r) { r["crops"].erase(1); },
       "recipes/levels/Test.json: crops: RedLettuce is sold in this level but has no entry"},
      {"a painting on a mastery level",
       [](json& r) {
         r["painting"] = {{"center", {0, 0, 5}}, {"size", {4, 4}}, {"revealPoints", {{0, 0, 5}}}};
       },
       "recipe: painting: only bonus levels hide a painting"},
      {"a table entry that grows nowhere",
       [](json& r) {
         // The reverse of the missing entry above: the price table and the crops sold must match
         // in both directions.
         r["crops"].push_back({{"cropType", "Cotton"}});
       },
       "recipes/levels/Test.json: crops: Cotton yields nothing to sell in this level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that one edit cannot cause the next case's error.
    json recipe = SmallRecipe();
    c.apply(recipe);
    try {
      Build(recipe);
      ADD_FAILURE() << "built";
    } catch (const engine::ResourceError& e) {
      // Looks for the message anywhere in the error text, so added context around it does not fail
      // the test. Messages that begin with a recipes/levels path take "Test" from the recipe's
      // name.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
