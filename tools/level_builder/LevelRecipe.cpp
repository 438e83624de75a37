/*
 * Reads a recipe from JSON and checks it field by field, so that the builder can work without
 * repeating the checks. ReadLevelRecipe fills one LevelRecipe by way of small readers, one for
 * each kind of record, and optional fields fall back to the defaults in the structs. A bad value
 * stops the reading at the field concerned, because Fail throws. Checks that need the grown crops,
 * such as hotspots against crop count, are left to the builder.
 */
#include "tools/level_builder/LevelRecipe.h"

#include <algorithm>

#include "engine/scene/Resources.h"
#include "game/model/CropPatchTags.h"
#include "game/services/JsonEnum.h"

namespace game::tools {
namespace {

engine::Vec2 ReadVec2(const engine::JsonField& f) {
  if (!f.IsArray() || f.size() != 2) f.Fail("expected [a, b]");
  return {f[0].AsFloat(), f[1].AsFloat()};
}

engine::Vec2 Pair(const engine::JsonField& f, const std::string& key, engine::Vec2 fallback) {
  return f.Has(key) ? ReadVec2(f[key]) : fallback;
}

// Written as !(value > 0) so that NaN is refused along with zero and negative values.
void Positive(const engine::JsonField& f, const std::string& key, float value) {
  if (!(value > 0.0f)) f[key].Fail("must be positive");
}

// Only the fields of the chosen shape are read; the other shape's size or radius keeps its
// default.
RecipeCollider ReadCollider(const engine::JsonField& f) {
  RecipeCollider c;
  std::string shape = f.String("shape", "box");
  if (shape == "sphere") {
    c.shape = RecipeCollider::Shape::Sphere;
    c.radius = f["radius"].AsFloat();
    Positive(f, "radius", c.radius);
  } else if (shape == "box") {
    c.size = f["size"].AsVec3();
    if (!(c.size.x > 0.0f && c.size.y > 0.0f && c.size.z > 0.0f))
      f["size"].Fail("every side must be positive");
  } else {
    f["shape"].Fail("expected \"box\" or \"sphere\"");
  }
  c.center = f["center"].AsVec3();
  c.rotation = f.Vector3("rotation", c.rotation);
  return c;
}

void ReadSpacing(RecipeRegion& r, const engine::JsonField& f) {
  std::string approach = f.String("approach", "linear");
  // A missing approach has already become "linear", so failure here means the field is present and
  // wrong.
  if (approach != "linear" && approach != "field")
    f["approach"].Fail("expected \"linear\" or \"field\"");
  r.linear = approach == "linear";
  r.baseDelta = f.Float("baseDelta", r.baseDelta);
  r.spacing = Pair(f, "spacing", r.spacing);
  if (f.Has("jitter")) {
    r.jitterX = Pair(f["jitter"], "x", r.jitterX);
    r.jitterY = Pair(f["jitter"], "y", r.jitterY);
  }
  // This is the same pitch that ConfigureGrid computes and Fit divides by, so the limit also rules
  // out a zero or negative divisor. baseDelta 0.5 with spacing -0.4 gives 0.1 and is refused. Only
  // the chosen approach's distances are checked.
  float pitchX = r.baseDelta + (r.linear ? r.spacing.x : std::min(r.jitterX.x, r.jitterX.y));
  float pitchY = r.baseDelta + (r.linear ? r.spacing.y : std::min(r.jitterY.x, r.jitterY.y));
  if (!(pitchX >= 0.2f && pitchY >= 0.2f)) f.Fail("crops closer than 0.2 apart");
}

RecipeRegion ReadRegion(const engine::JsonField& f) {
  RecipeRegion r;
  engine::JsonField crops = f["crops"];
  if (crops.size() == 0) crops.Fail("needs at least one crop");
  for (size_t i = 0; i < crops.size(); ++i) r.crops.push_back(crops[i].AsString());
  // The parsed value is discarded: this pass only proves that each name is a known CropType. The
  // region keeps the strings, because the builder needs them for marker paths.
  for (size_t i = 0; i < crops.size(); ++i) ReadEnum<GameEnums::CropType>(crops[i], "CropType");
  r.tag = f["tag"].AsString();
  if (!patch_tags::IsPatchTag(r.tag)) f["tag"].Fail("not a crop patch tag: '" + r.tag + "'");
  if (f.Has("vegetable"))
    r.vegetable = ReadEnum<GameEnums::VegetableType>(f["vegetable"], "VegetableType");
  // Comparing the two conditions with != refuses both mistakes at once: the tag without a
  // vegetable, and a vegetable with another tag.
  if ((r.tag == patch_tags::kPickableGrass) != r.vegetable.has_value())
    f["tag"].Fail("a \"vegetable\" goes with the tag PickableGrass, and only with it");
  ReadSpacing(r, f);
  engine::JsonField colliders = f["colliders"];
  // Without a collider the region would have no bounds to lay its grid in.
  if (colliders.size() == 0) colliders.Fail("needs at least one collider");
  for (size_t i = 0; i < colliders.size(); ++i) r.colliders.push_back(ReadCollider(colliders[i]));
  return r;
}

GroundRect ReadGround(const engine::JsonField& f) {
  GroundRect g{f["center"].AsVec3(), ReadVec2(f["size"])};
  if (!(g.size.x > 0.0f && g.size.y > 0.0f)) f["size"].Fail("both sides must be positive");
  return g;
}

CropDetails ReadCrop(const engine::JsonField& f) {
  CropDetails c;
  c.cropType = ReadEnum<GameEnums::CropType>(f["cropType"], "CropType");
  c.priceFactor = f.Int("priceFactor", 0);
  // kFixedPrice is the lowest value allowed, so the one negative price factor a recipe can hold is
  // that marker.
  if (c.priceFactor < CropDetails::kFixedPrice)
    f["priceFactor"].Fail("must be -1 (fixed price) or more");
  return c;
}

void ReadGems(LevelRecipe& r, const engine::JsonField& f) {
  r.gemHotspots = f.Int("hotspots", 0);
  r.gemsToEnable = f.Int("enabled", 0);
  r.totalGems = f.Int("total", 0);
  // Negative counts must stop here, since PickHotspots casts the hotspot count to size_t, where -1
  // would become a huge number.
  if (r.gemHotspots < 0 || r.gemsToEnable < 0 || r.totalGems < 0)
    f.Fail("gem counts must not be negative");
  // `enabled` is limited by `hotspots`; `total` is not compared with either.
  if (r.gemsToEnable > r.gemHotspots) f["enabled"].Fail("more gems than hotspots");
}

RecipePainting ReadPainting(const engine::JsonField& f) {
  RecipePainting p;
  p.center = f["center"].AsVec3();
  engine::JsonField size = f["size"];
  p.size = {size[0].AsFloat(), size[1].AsFloat()};
  if (!(p.size.x > 0.0f && p.size.y > 0.0f)) size.Fail("must be positive");
  p.color = f.Vector4("color", p.color);
  p.seed = f.Int("seed", p.seed);
  engine::JsonField points = f["revealPoints"];
  if (points.size() == 0) points.Fail("needs at least one reveal point");
  // Kept in level space; PaintingJson makes them relative to the painting's centre.
  for (size_t i = 0; i < points.size(); ++i) p.revealPoints.push_back(points[i].AsVec3());
  return p;
}

void ReadSettings(LevelRecipe& r, const engine::JsonField& f) {
  r.name = f["name"].AsString();
  // A negative seed wraps instead of failing: -1 becomes 4294967295.
  r.seed = static_cast<uint32_t>(f["seed"].AsInt());
  if (f.Has("levelType")) r.levelType = ReadEnum<GameEnums::LevelType>(f["levelType"], "LevelType");
  r.levelTime = f.Int("levelTime", r.levelTime);
  r.baseRewardPerGoldenSack = f.Int("baseRewardPerGoldenSack", r.baseRewardPerGoldenSack);
  r.xPosForPlatform = f.Float("xPosForPlatform", 0.0f);
  if (f.Has("harvesterPositionData")) {
    // The block is optional as a whole, but once present all three of its fields are read without
    // fallbacks.
    engine::JsonField h = f["harvesterPositionData"];
    r.harvesterPositionData = {h["deltaPos"].AsVec3(), h["rowCount"].AsInt(),
                               h["colCount"].AsInt()};
  }
  r.patchSize = f.Float("patchSize", r.patchSize);
  Positive(f, "patchSize", r.patchSize);
  if (f.Has("gems")) ReadGems(r, f["gems"]);
  if (f.Has("painting")) {
    // Depends on levelType having been read above. A recipe that omits it is a Mastery level and
    // cannot have a painting.
    if (r.levelType != GameEnums::LevelType::Bonus)
      f["painting"].Fail("only bonus levels hide a painting");
    r.painting = ReadPainting(f["painting"]);
  }
}

}  // namespace

LevelRecipe ReadLevelRecipe(const engine::JsonField& json) {
  LevelRecipe r;
  ReadSettings(r, json);
  engine::JsonField ground = json["ground"];
  if (ground.size() == 0) ground.Fail("needs at least one rectangle");
  for (size_t i = 0; i < ground.size(); ++i) r.ground.push_back(ReadGround(ground[i]));
  // An empty list of regions or crops passes here; CropsTable later compares the crops entries
  // with what actually grew.
  engine::JsonField regions = json["regions"];
  for (size_t i = 0; i < regions.size(); ++i) r.regions.push_back(ReadRegion(regions[i]));
  engine::JsonField crops = json["crops"];
  for (size_t i = 0; i < crops.size(); ++i) r.crops.push_back(ReadCrop(crops[i]));
  return r;
}

// The loader and the builder's error messages both use this, so they point at the same file.
std::string RecipeResource(const std::string& name) { return "recipes/levels/" + name; }

LevelRecipe LoadLevelRecipe(const std::string& name) {
  engine::JsonField json = engine::Resources::Load(RecipeResource(name));
  LevelRecipe recipe = ReadLevelRecipe(json);
  // The file name picks the level file, the recipe's name its root object: they must agree.
  if (recipe.name != name) json["name"].Fail("must be the file's name, '" + name + "'");
  return recipe;
}

}  // namespace game::tools
