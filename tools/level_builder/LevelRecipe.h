// A level recipe: what the level builder needs to grow one level file —
// the ground, the crop regions with their colliders and spacing, the gems,
// the level's settings and its crops table. Recipes live in
// resources/recipes/levels/<name>.json and make GameLevel/Level_<name>.json.
//
//   { "name": "5", "seed": 1185, "levelType": "Mastery", "levelTime": 30,
//     "baseRewardPerGoldenSack": 100, "xPosForPlatform": 80,
//     "harvesterPositionData": { "deltaPos": [0.5, 0.35, 0.6], "rowCount": 3, "colCount": 3 },
//     "ground": [ { "center": [0, 0, 18], "size": [24, 42] } ],          (x and z sides; top at
//     center.y) "patchSize": 12,                                                   (one patch per
//     crop per square) "gems": { "hotspots": 6, "enabled": 2, "total": 3 }, "regions": [
//       { "crops": ["Wheat"], "tag": "HayProducingGrass", "approach": "linear", "spacing": [0.4,
//       0.4],
//         "colliders": [ { "shape": "box", "center": [0, 0, 9], "size": [20, 2, 17.4], "rotation":
//         [0, 10, 0] } ] },
//       { "crops": ["Carrots"], "tag": "PickableGrass", "vegetable": "Carrot", "approach": "field",
//         "baseDelta": 0.5, "jitter": { "x": [0.4, 0.5], "y": [0.4, 0.6] },
//         "colliders": [ { "shape": "sphere", "center": [5, 0, 27], "radius": 4 } ] } ],
//     "crops": [ { "cropType": "Wheat", "priceFactor": 0 }, { "cropType": "Carrots", "priceFactor":
//     -1 } ] }
//
// Crops grow at y = 0, so colliders should reach below and above it. The
// crops table lists every crop the level sells; the builder counts its items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "game/model/CropDetails.h"
#include "game/model/GameEnums.h"
#include "game/model/HarvesterPositionData.h"

namespace game::tools {

struct RecipeCollider {
  enum class Shape { Box, Sphere };
  Shape shape = Shape::Box;
  engine::Vec3 center{0.0f};
  engine::Vec3 rotation{0.0f};  // Euler degrees
  engine::Vec3 size{1.0f};      // box
  float radius = 0.5f;          // sphere
};

struct RecipeRegion {
  std::vector<std::string> crops;  // crop type names; each piece picks one at random
  std::string tag;
  std::optional<GameEnums::VegetableType> vegetable;  // for "PickableGrass"
  bool linear = true;
  float baseDelta = 0.5f;
  engine::Vec2 spacing{1.0f, 1.0f};  // the linear distances
  engine::Vec2 jitterX{0.4f, 0.5f};  // the field approach's ranges
  engine::Vec2 jitterY{0.4f, 0.6f};
  std::vector<RecipeCollider> colliders;
};

struct GroundRect {
  engine::Vec3 center{0.0f};
  engine::Vec2 size{10.0f, 10.0f};  // x and z
};

// A bonus level's hidden painting: a picture lying under the crops with reveal
// points on it that the harvester drives over.
struct RecipePainting {
  engine::Vec3 center{0.0f};
  engine::Vec2 size{8.0f, 8.0f};                // x and z
  engine::Vec4 color{1.0f, 0.95f, 0.6f, 1.0f};  // of the glow
  int seed = 1;                                 // which picture is painted
  std::vector<engine::Vec3> revealPoints;       // on the ground, in level space
};

struct LevelRecipe {
  std::string name;
  uint32_t seed = 1;
  GameEnums::LevelType levelType = GameEnums::LevelType::Mastery;
  int levelTime = 30;
  int baseRewardPerGoldenSack = 100;
  float xPosForPlatform = 0.0f;
  HarvesterPositionData harvesterPositionData;
  std::vector<GroundRect> ground;
  float patchSize = 12.0f;
  int gemHotspots = 0;
  int gemsToEnable = 0;
  int totalGems = 0;
  std::vector<RecipeRegion> regions;
  std::vector<CropDetails> crops;  // counts are filled in by the builder
  std::optional<RecipePainting> painting;
};

// Throws engine::ResourceError naming the file and field.
LevelRecipe ReadLevelRecipe(const engine::JsonField& json);
LevelRecipe LoadLevelRecipe(const std::string& name);
std::string RecipeResource(const std::string& name);

}  // namespace game::tools
