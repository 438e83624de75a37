// The shipped levels and progression lists: every level loads through the
// generic loader and keeps the limits the game relies on, every list names
// loadable levels, and a damaged level file is refused with its file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LevelsFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/core/ProgressionLevels.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/Pickable.h"
#include "game/model/CropPatchTags.h"
#include "game/services/Config.h"
#include "store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Read from the current root on each call, so the result follows Resources::SetRoot.
std::string LevelFolder() { return engine::Resources::Root() + "/GameLevel"; }

// "5" for GameLevel/Level_5.json.
std::vector<std::string> ShippedLevelNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(LevelFolder())) {
    std::string stem = entry.path().stem().string();
    // rfind with position 0 only matches at the start, so this is a prefix test; substr(6) then
    // drops the six characters of "Level_".
    if (entry.path().extension() == ".json" && stem.rfind("Level_", 0) == 0)
      names.push_back(stem.substr(6));
  }
  // Directory iteration has no fixed order, so sorting keeps the test order stable. The order is
  // textual: "10" comes before "5".
  std::sort(names.begin(), names.end());
  return names;
}

// The parameter is a bare level name such as "5"; LoadLevel turns it into a resource path and
// builds the level in the fixture's world. A file the loader refuses throws, so the test fails at
// the load.
class ShippedLevelTest : public test::LevelsFixture,
                         public testing::WithParamInterface<std::string> {
 protected:
  engine::GameObject* LoadLevel() {
    return engine::ObjectTemplate::Instantiate(world,
                                               game::ProgressionLevels::LevelResource(GetParam()));
  }
};

TEST_P(ShippedLevelTest, PiecesMatchTotalMeshInFieldAndGrowInsideTheCropColliders) {
  engine::GameObject* level = LoadLevel();
  auto* data = level->GetComponent<game::LevelData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(level->name(), "Level_" + GetParam());
  // The declared total is checked twice: here against the generation points, before any frame has
  // run, and below against the particles that exist after one frame.
  EXPECT_EQ(static_cast<size_t>(data->totalMeshInField), test::GenerationPointsIn(*level));
  world.Step(1.0f / 60.0f);
  int pieces = 0;
  for (auto* ps : level->GetComponentsInChildren<engine::ParticleSystem>())
    pieces += ps->particleCount();
  EXPECT_EQ(pieces, data->totalMeshInField);
  // Without this a level declaring 0 pieces and growing none would pass both comparisons.
  EXPECT_GT(pieces, 0);
  std::vector<engine::Collider*> bounds = level->transform()
                                              .Find("CropColliders")
                                              ->gameObject()
                                              .GetComponentsInChildren<engine::Collider>(true);
  // With no colliders every point would be reported as outside; stopping here names the real
  // cause.
  ASSERT_FALSE(bounds.empty());
  for (auto* c : bounds) ASSERT_NE(c->worldShape(), nullptr);
  for (auto* g : level->GetComponentsInChildren<game::ParticleSystemGenerator>()) {
    for (size_t i = 0; i < g->pointCount(); ++i) {
      // Points are stored relative to their generator, while the colliders are queried in world
      // space, so each point is transformed first.
      engine::Vec3 p = g->transform().TransformPoint(g->point(i));
      // Inside, or off a face by no more than the file's rounding of positions.
      bool inside = false;
      // One collider is enough: a point may lie outside all the others. A point inside gives
      // distance 0, and one 0.001 off a face still passes, while 0.003 fails.
      for (auto* c : bounds) inside = inside || glm::length(c->ClosestPoint(p) - p) <= 0.002f;
      ASSERT_TRUE(inside) << g->gameObject().name() << " point " << i;
    }
  }
}

TEST_P(ShippedLevelTest, KeepsTheLimitsTheGameRelies) {
  engine::GameObject* level = LoadLevel();
  auto* data = level->GetComponent<game::LevelData>();
  // The cast also catches a negative gem count, which turns into a huge unsigned value and fails
  // the comparison.
  EXPECT_LE(static_cast<size_t>(data->totalGemsToBeEnabled), data->gemHotspots.size());
  EXPECT_TRUE(data->hotspotParent);
  EXPECT_EQ(data->Level.get(), level);
  // The level's own data and its name decide separately whether it is a bonus level, and the two
  // must agree.
  EXPECT_EQ(data->IsBonusLevel(), game::ProgressionLevels::IsBonusName(GetParam()));
  if (data->IsBonusLevel()) {
    EXPECT_EQ(data->totalGemsToBeEnabled, 0);
    // A bonus field hides a painting whose reveal points the harvester can drive over.
    auto* painting = level->GetComponentInChildren<game::PaintingHotspots>();
    ASSERT_NE(painting, nullptr);
    auto points = painting->gameObject().GetComponentsInChildren<game::RevealPaitingObject>();
    EXPECT_FALSE(points.empty());
    for (auto* point : points) {
      auto* trigger = point->gameObject().GetComponent<engine::BoxCollider>();
      ASSERT_NE(trigger, nullptr);
      EXPECT_TRUE(trigger->isTrigger());
    }
  } else {
    // The rule holds both ways: a painting in an ordinary level is as wrong as a bonus level
    // without one.
    EXPECT_EQ(level->GetComponentInChildren<game::PaintingHotspots>(), nullptr);
  }
  EXPECT_GT(data->BaseMeshSurfaceArea(), 0.0f);
  EXPECT_FALSE(data->crops.empty());
  for (const game::CropDetails& crop : data->crops) EXPECT_GT(crop.count, 0);
  // Hay bundles settle on anything named like the level's ground.
  EXPECT_NE(level->transform().Find("LevelGround"), nullptr);
  for (auto* ps : level->GetComponentsInChildren<engine::ParticleSystem>()) {
    engine::GameObject& patch = ps->gameObject();
    SCOPED_TRACE(patch.name());
    EXPECT_TRUE(game::patch_tags::IsPatchTag(patch.tag())) << patch.tag();
    EXPECT_NE(patch.GetComponent<game::CropsIdentifier>(), nullptr);
    // Comparing two booleans ties the component to the tag in both directions: pickable grass must
    // have it, and a patch with another tag must not.
    EXPECT_EQ(patch.GetComponent<game::Pickable>() != nullptr,
              patch.tag() == game::patch_tags::kPickableGrass);
    // Each generation point grows one piece, so a patch with 50 points needs room for at least 50
    // particles.
    EXPECT_GE(static_cast<size_t>(ps->maxParticles()),
              patch.GetComponent<game::ParticleSystemGenerator>()->pointCount());
    EXPECT_TRUE(ps->collision().enabled);
    // Enabled collision with an empty mask would still select no layer, so both settings are
    // checked.
    EXPECT_NE(ps->collision().collidesWith, 0u);
  }
}

// The folder is listed when googletest registers the cases, before any fixture is set up, so the
// resource root must be right by then. A new Level_ file gets its tests without a change here.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, testing::ValuesIn(ShippedLevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // googletest accepts only letters, digits and underscores in these
                           // names, which limits what a level file may be called.
                           return "Level_" + info.param;
                         });

class LevelSetTest : public test::LevelsFixture {};

// Levels are loaded one after another, and sets gather the distinct crop types and tags, so
// repeats count once. The tag count is exact: a fifth kind of patch fails just as a lost one does.
TEST_F(LevelSetTest, TheLevelsMakeAVariedGrowingGame) {
  std::vector<std::string> names = ShippedLevelNames();
  EXPECT_GE(names.size(), 20u);
  std::set<game::GameEnums::CropType> crops;
  std::set<std::string> tags;
  int bonus = 0;
  for (const std::string& name : names) {
    engine::GameObject* level =
        engine::ObjectTemplate::Instantiate(world, game::ProgressionLevels::LevelResource(name));
    bonus += level->GetComponent<game::LevelData>()->IsBonusLevel() ? 1 : 0;
    for (auto* id : level->GetComponentsInChildren<game::CropsIdentifier>()) {
      crops.insert(id->type);
      tags.insert(id->gameObject().tag());
    }
    // Each level is destroyed and a frame run before the next is loaded, so the levels do not pile
    // up in the world.
    world.Destroy(level);
    world.Step(1.0f / 60.0f);
  }
  EXPECT_GE(bonus, 2);
  EXPECT_GE(crops.size(), 10u);
  EXPECT_EQ(tags.size(), 4u);  // hay, flowers, vegetables and mastery-only grass
}

TEST_F(LevelSetTest, FieldsGrowAlongTheDefaultProgression) {
  std::vector<game::ProgressionLevels> lists = game::LoadProgressionLevels();
  // A default-constructed Config supplies the index of the list that applies when nothing
  // overrides it.
  int defaultList = game::Config{}.ab_level_progression;
  // Guards the indexing below; a negative index becomes huge in the cast and is refused too.
  ASSERT_LT(static_cast<size_t>(defaultList), lists.size());
  float first = 0, last = 0;
  int firstPieces = 0, lastPieces = 0;
  for (const std::string& name : lists[static_cast<size_t>(defaultList)].levels) {
    engine::GameObject* level =
        engine::ObjectTemplate::Instantiate(world, game::ProgressionLevels::LevelResource(name));
    auto* data = level->GetComponent<game::LevelData>();
    if (!data->IsBonusLevel()) {
      // Zero marks that no ordinary level has been seen yet, which works because ground areas are
      // required to be above zero.
      if (first == 0) {
        first = data->BaseMeshSurfaceArea();
        firstPieces = data->totalMeshInField;
      }
      // Equal areas are allowed, shrinking is not, and bonus levels are left out. Areas of 100,
      // 100 and 450 pass, since 450 is also more than 4 x 100; 100, 90 and 450 fail at the second
      // level. Piece counts are compared only between the first and last ordinary level, so they
      // may dip in between.
      EXPECT_GE(data->BaseMeshSurfaceArea(), last) << name;
      last = data->BaseMeshSurfaceArea();
      lastPieces = data->totalMeshInField;
    }
    world.Destroy(level);
    world.Step(1.0f / 60.0f);
  }
  EXPECT_GT(last, first * 4);
  EXPECT_GT(lastPieces, firstPieces * 4);
}

TEST_F(LevelSetTest, AllShippedLevelsTogetherStayUnderTenMegabytes) {
  uintmax_t total = 0;
  // Every entry in the folder counts, not only Level_ files. The limit is 10,485,760 bytes, and
  // reaching it exactly fails.
  for (const auto& entry : fs::directory_iterator(LevelFolder())) total += entry.file_size();
  EXPECT_LT(total, 10u * 1024u * 1024u);
}

TEST_F(LevelSetTest, EveryProgressionListNamesLoadableLevels) {
  std::vector<game::ProgressionLevels> lists = game::LoadProgressionLevels();
  ASSERT_GE(lists.size(), 4u);  // lists 0, 1 and 2 for the experiments, and one more
  for (size_t i = 0; i < lists.size(); ++i) {
    SCOPED_TRACE("list " + std::to_string(i));
    EXPECT_GE(lists[i].levels.size(), 20u);
    for (const std::string& name : lists[i].levels) {
      std::string path = game::ProgressionLevels::LevelResource(name);
      // Checked before loading so that a list entry without a file fails with its name instead of
      // an exception from the loader.
      ASSERT_TRUE(engine::Resources::Exists(path)) << name;
      engine::GameObject* level = engine::ObjectTemplate::Instantiate(world, path);
      auto* data = level->GetComponent<game::LevelData>();
      ASSERT_NE(data, nullptr) << name;
      EXPECT_EQ(data->IsBonusLevel(), game::ProgressionLevels::IsBonusName(name)) << name;
      world.Destroy(level);
    }
    world.Step(1.0f / 60.0f);
  }
}

TEST_F(LevelSetTest, TheFuelFactorsShip) {
  game::FuelTimeSettings fuel = game::FuelTimeSettings::Load();
  EXPECT_GT(fuel.fuelMultiplier, 0.0f);
  EXPECT_GT(fuel.fuelProvidedPercentage, 0.0f);
}

// A level with one hotspot and a gem for it, which each case damages.
json SmallLevel() {
  // This has to be a valid level by itself, or a case could be refused for something other than
  // its own damage. The cases address it by position, with components[0] as the LevelData and
  // children[1] as "Gems", so reordering it changes both their edits and the paths they expect.
  return json::parse(R"({
    "name": "Level_Bad",
    "components": [ { "type": "LevelData", "totalMeshInField": 1, "totalGemsToBeEnabled": 1,
                      "levelType": "Mastery", "baseMesh": [0, 0, 0, 0, 0, 1, 1, 0, 0],
                      "gemHotspots": ["Spots/A"], "hotspotParent": "Gems",
                      "crops": [ { "cropType": "Wheat", "priceFactor": 0, "count": 1 } ] } ],
    "children": [ { "name": "Spots", "children": [ { "name": "A" } ] }, { "name": "Gems" } ]
  })");
}

// One way to spoil the level: name becomes the test's suffix, apply edits the parsed JSON in
// place, and field is the text expected right after the file path in the error. apply is a plain
// function pointer, so its lambdas cannot capture anything.
struct Damage {
  const char* name;
  void (*apply)(json&);
  const char* field;
};

class BadLevelTest : public test::LevelsFixture, public testing::WithParamInterface<Damage> {};

TEST_P(BadLevelTest, IsRefusedNamingItsFileAndField) {
  engine::TempDir dir;
  // An ofstream does not create folders, so this one must exist before the file is written.
  fs::create_directories(dir.path() + "/GameLevel");
  json level = SmallLevel();
  GetParam().apply(level);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the loader opens it.
  std::ofstream(dir.path() + "/GameLevel/Level_Bad.json") << level.dump();
  std::string previous = engine::Resources::Root();
  // The root is shared by the whole process, so the previous one is saved first and put back after
  // the load for the tests that follow.
  engine::Resources::SetRoot(dir.path());
  size_t before = world.objectCount();
  try {
    engine::ObjectTemplate::Instantiate(world, "GameLevel/Level_Bad");
    // ADD_FAILURE records the failure and carries on, unlike a FAIL, so the root is still restored
    // below.
    ADD_FAILURE() << "loaded";
  } catch (const engine::ResourceError& e) {
    // Only the start of the message is compared: the loader may add detail after the expected
    // text, but the file and field must come first.
    std::string expected = dir.path() + "/GameLevel/Level_Bad.json: " + GetParam().field;
    EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
  }
  engine::Resources::SetRoot(previous);
  // The count is taken after a frame, so anything built before the refusal has to be gone by then.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(world.objectCount(), before);  // nothing of it is left behind
}

// Each case makes a single edit. Appending one number leaves baseMesh with ten, not a multiple of
// nine, and asking for 2 gems exceeds the single hotspot.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelTest,
    testing::Values(
        Damage{"PieceCountNotANumber",
               [](json& l) { l["components"][0]["totalMeshInField"] = "many"; },
               "components[0].totalMeshInField: expected a whole number"},
        Damage{"NegativePieceCount", [](json& l) { l["components"][0]["totalMeshInField"] = -3; },
               "components[0].totalMeshInField: must not be negative"},
        Damage{"UnknownLevelType", [](json& l) { l["components"][0]["levelType"] = "Timed"; },
               "components[0].levelType: 'Timed' is not a LevelType"},
        Damage{"UnknownCrop", [](json& l) { l["components"][0]["crops"][0]["cropType"] = "Kale"; },
               "components[0].crops[0].cropType: 'Kale' is not a CropType"},
        Damage{"PriceFactorBelowFixed",
               [](json& l) { l["components"][0]["crops"][0]["priceFactor"] = -2; },
               "components[0].crops[0].priceFactor: must be -1"},
        Damage{"GroundNotInTriangles", [](json& l) { l["components"][0]["baseMesh"].push_back(1); },
               "components[0].baseMesh: expected nine numbers per triangle"},
        Damage{"MissingHotspot", [](json& l) { l["components"][0]["gemHotspots"][0] = "Spots/B"; },
               "components[0].gemHotspots[0]: no object at 'Spots/B'"},
        Damage{"MoreGemsThanHotspots",
               [](json& l) { l["components"][0]["totalGemsToBeEnabled"] = 2; },
               "components[0].totalGemsToBeEnabled: more than the 1 gem hotspots"},
        Damage{"UnknownComponent",
               [](json& l) {
                 // The innermost braces form a key and value, the next an object and the outermost
                 // an array around it, hence components[0] in the expected path.
                 l["children"][1]["components"] = {{{"type", "Scarecrow"}}};
               },
               "children[1].components[0].type: unknown component type 'Scarecrow'"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
