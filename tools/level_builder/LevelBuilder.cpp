/*
 * Turns a LevelRecipe into the JSON tree of one level. BuildLevel drives it: GrowField plants the
 * regions in a throwaway world and returns a flat list of Grown records, and the patches,
 * hotspots, piece total and crops table are all derived from that one list. The ground is written
 * twice, as collider objects and as a flat triangle list that ends up in LevelData. Growing has to
 * come first, and LevelData refers to the hotspot objects by path, so names and counts must agree
 * between the two. A recipe that cannot be satisfied ends in an exception through Refuse.
 */
#include "tools/level_builder/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/ProgressionLevels.h"
#include "game/harvester/CropProceduralGenerator.h"
#include "game/harvester/CropsGenerationSystem.h"
#include "tools/level_builder/LevelJson.h"

namespace game::tools {
namespace {

using Json = nlohmann::ordered_json;

// One planted crop, copied out of the scratch world so that it outlives it. `region` indexes
// LevelRecipe::regions; `crop` is the generated object's name, which later serves as the key for
// looks and item yields.
struct Grown {
  std::string crop;
  size_t region;
  engine::Vec3 position;
};

// Patches are keyed by region (it carries the tag), crop and square.
using PatchKey = std::tuple<size_t, std::string, int, int>;

// Puts the recipe's path in the message, not the level file's, since the recipe is what has to
// change. It never returns, so callers can use it as a plain guard.
[[noreturn]] void Refuse(const LevelRecipe& recipe, const std::string& what) {
  throw engine::ResourceError(engine::Resources::FilePath(RecipeResource(recipe.name)) + ": " +
                              what);
}

// The collider belongs to an object in `world`, so the returned pointer must not be kept after
// GrowField's scratch world is gone.
engine::Collider* AddCollider(engine::World& world, const RecipeCollider& c,
                              const std::string& name) {
  engine::GameObject* go = world.CreateObject(name);
  go->transform().SetPosition(c.center);
  go->transform().SetEulerAngles(c.rotation);
  if (c.shape == RecipeCollider::Shape::Sphere) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(c.radius);
    return sphere;
  }
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(c.size);
  return box;
}

// Rows (or columns) that fit in `extent` at `pitch`, and the inset that
// centres them, so that no crop sits on a collider's face, where the inside
// test could go either way.
std::pair<int, float> Fit(float extent, float pitch) {
  // Extent 17.4 at pitch 0.9 gives floor(16.95 / 0.9) + 1 = 19 rows. An extent under half a pitch
  // would give 0, so at least one row is forced.
  int count = std::max(1, static_cast<int>(std::floor((extent - pitch * 0.5f) / pitch)) + 1);
  // 19 rows span 18 * 0.9 = 16.2, leaving (17.4 - 16.2) / 2 = 0.6 on each side. Unless the count
  // was forced to one, the inset lies between a quarter and three quarters of a pitch.
  return {count, std::max(0.0f, (extent - static_cast<float>(count - 1) * pitch) * 0.5f)};
}

// Spacing from the region; rows and columns enough to cross the bounds at the
// closest spacing. Returns where the grid starts.
engine::Vec3 ConfigureGrid(CropsGenerationSystem& system, const RecipeRegion& region,
                           const engine::Bounds& bounds) {
  system.baseDelta = region.baseDelta;
  system.xLinearDistance = region.spacing.x;
  system.yLinearDistance = region.spacing.y;
  // A recipe may give a jitter range in either order, so the ends are sorted here: [0.6, 0.4]
  // works like [0.4, 0.6].
  system.xMinDistance = std::min(region.jitterX.x, region.jitterX.y);
  system.xMaxDistance = std::max(region.jitterX.x, region.jitterX.y);
  system.yMinDistance = std::min(region.jitterY.x, region.jitterY.y);
  system.yMaxDistance = std::max(region.jitterY.x, region.jitterY.y);
  // For the field approach the small end of the jitter counts. With baseDelta 0.5 and jitter [0.4,
  // 0.5] the pitch is 0.9, which puts 20 rows across 18 units; a pitch of 1.0 would give only 18.
  float pitchX = region.baseDelta + (region.linear ? region.spacing.x : system.xMinDistance);
  float pitchY = region.baseDelta + (region.linear ? region.spacing.y : system.yMinDistance);
  // Rows are counted along x and columns along z, so the settings named y describe the level's z
  // axis.
  auto [rows, insetX] = Fit(bounds.size().x, pitchX);
  auto [columns, insetZ] = Fit(bounds.size().z, pitchY);
  system.rows = rows;
  system.column = columns;
  return engine::Vec3(bounds.min.x + insetX, 0.0f, bounds.min.z + insetZ);
}

// Regions share the world, but each has its own generator that is handed only its own colliders.
// One grid covers the merged bounds of them all.
void GrowRegion(engine::World& world, const LevelRecipe& recipe, const BuilderSettings& settings,
                size_t index, std::vector<Grown>& out) {
  const RecipeRegion& region = recipe.regions[index];
  engine::GameObject* host = world.CreateObject("CropsGenerationSystem");
  auto* system = host->AddComponent<CropsGenerationSystem>();
  engine::Bounds bounds;
  for (size_t k = 0; k < region.colliders.size(); ++k) {
    engine::Collider* c = AddCollider(world, region.colliders[k], "CropCollider");
    bounds.Encapsulate(c->bounds());
    system->levelCropCollider.push_back(c->handleAs<engine::Collider>());
  }
  engine::GameObject* start = world.CreateObject("StartingPoint");
  // ConfigureGrid also fills in the system's spacing, rows and columns, so this has to come after
  // the loop has merged every collider and before either Generate call.
  start->transform().SetPosition(ConfigureGrid(*system, region, bounds));
  system->startingPoint = start;
  for (const std::string& crop : region.crops)
    system->cropsTemplates.push_back(settings.markerFolder + "/" + crop);
  // Gives each region its own seed: with recipe seed 1185, region 0 uses 1185 and region 2 uses
  // 1185 + 15838 = 17023. The arithmetic is unsigned, so a large seed wraps around with a defined
  // result.
  system->seed = recipe.seed + 7919u * static_cast<uint32_t>(index);
  if (region.linear)
    system->GenerateLinearColliderApproach();
  else
    system->GenerateFieldColliderApproach();
  // The order of `out` matters: PickHotspots draws indices into it, so appending in another order
  // would move the gems for the same seed.
  for (engine::Transform* crop : system->generatedRoot()->transform().children())
    out.push_back({crop->gameObject().name(), index, crop->position()});
}

std::vector<Grown> GrowField(const LevelRecipe& recipe, const BuilderSettings& settings) {
  engine::World world(recipe.seed);
  std::vector<Grown> grown;
  for (size_t i = 0; i < recipe.regions.size(); ++i) GrowRegion(world, recipe, settings, i, grown);
  // Rounding comes before grouping, so a crop's square is chosen from the same position that the
  // patch points and hotspots are computed from.
  for (Grown& g : grown) g.position = Rounded(g.position);
  return grown;
}

// Floor, not a plain cast: at size 12, x = -0.5 belongs to square -1. Truncation would give 0 and
// merge the squares on both sides of the axis.
int Square(float v, float size) { return static_cast<int>(std::floor(v / size)); }

// The map sorts patches by region, crop and square, which fixes their order in the file; points
// within a patch keep planting order. `size` must be above zero, which ReadSettings checks.
std::map<PatchKey, std::vector<engine::Vec3>> GroupIntoPatches(const std::vector<Grown>& grown,
                                                               float size) {
  std::map<PatchKey, std::vector<engine::Vec3>> patches;
  for (const Grown& g : grown)
    patches[{g.region, g.crop, Square(g.position.x, size), Square(g.position.z, size)}].push_back(
        g.position);
  return patches;
}

// `pieces` is the patch's own point count, so the particle limit is exactly one particle per crop.
Json ParticleSystemJson(const PieceLook& look, size_t pieces) {
  Json collision = {{"enabled", true},
                    {"radiusScale", Number(CropProceduralGenerator::kCollisionRadiusScale)},
                    {"sendCollisionMessages", true},
                    {"collidesWith", Json::array({CropProceduralGenerator::kCollidesWithLayer})}};
  return {{"type", "ParticleSystem"},    {"maxParticles", pieces},    {"mesh", look.mesh},
          {"color", Vector(look.color)}, {"size", Number(look.size)}, {"collision", collision}};
}

Json PatchJson(const LevelRecipe& recipe, const BuilderSettings& settings, const PatchKey& key,
               const std::vector<engine::Vec3>& points) {
  const auto& [regionIndex, crop, sx, sz] = key;
  const RecipeRegion& region = recipe.regions[regionIndex];
  // The origin is the centre of the square at height 0, and the points are stored relative to it.
  // Square -1 at size 12 is centred on -6, so a crop at x = -0.5 is written as 5.5.
  engine::Vec3 origin((static_cast<float>(sx) + 0.5f) * recipe.patchSize, 0.0f,
                      (static_cast<float>(sz) + 0.5f) * recipe.patchSize);
  Json flat = Json::array();
  for (const engine::Vec3& p : points)
    for (float v : {p.x - origin.x, p.y - origin.y, p.z - origin.z}) flat.push_back(Number(v));
  Json components = Json::array();
  components.push_back({{"type", "CropsIdentifier"}, {"cropType", crop}});
  // ReadRegion lets a vegetable through only together with the PickableGrass tag, so Pickable
  // appears on those patches alone.
  if (region.vegetable)
    components.push_back(
        {{"type", "Pickable"}, {"vegetableType", std::string(GameEnums::Name(*region.vegetable))}});
  components.push_back(ParticleSystemJson(settings.LookOf(crop), points.size()));
  components.push_back({{"type", "ParticleSystemGenerator"}, {"points", flat}});
  return {{"name", crop + CropProceduralGenerator::kNameSuffix},
          {"tag", region.tag},
          {"position", Vector(origin)},
          {"components", components}};
}

Json ColliderJson(const RecipeCollider& c, size_t index) {
  // Kept with the level as switched-off markers: they outline the field and
  // answer inside tests, but nothing collides with them in play.
  Json shape = c.shape == RecipeCollider::Shape::Sphere
                   ? Json{{"type", "SphereCollider"}, {"radius", Number(c.radius)}}
                   : Json{{"type", "BoxCollider"}, {"size", Vector(c.size)}};
  shape["isTrigger"] = true;
  shape["enabled"] = false;
  return {{"name", "CropCollider_" + std::to_string(index)},
          {"position", Vector(c.center)},
          {"rotation", Vector(c.rotation)},
          {"components", Json::array({shape})}};
}

// Writes one box object per rectangle and appends 18 numbers, two triangles of three corners, to
// `triangles`. In `size`, y is the side along z.
Json GroundJson(const std::vector<GroundRect>& ground, Json& triangles) {
  Json objects = Json::array();
  for (size_t i = 0; i < ground.size(); ++i) {
    const GroundRect& g = ground[i];
    // The name holds "Level": hay bundles that land on it settle there.
    std::string name = i == 0 ? "LevelGround" : "LevelGround_" + std::to_string(i);
    // The box is 1 thick and shifted down by half of that, so its top face lies at the rectangle's
    // center.y, level with the triangles.
    Json box = {{"type", "BoxCollider"},
                {"size", Vector(engine::Vec3(g.size.x, 1.0f, g.size.y))},
                {"center", Vector(engine::Vec3(0.0f, -0.5f, 0.0f))}};
    objects.push_back(
        {{"name", name}, {"position", Vector(g.center)}, {"components", Json::array({box})}});
    // Center [0, 0, 18] with size [24, 42] gives x from -12 to 12 and z from -3 to 39. Both
    // triangles share the diagonal from (x0, z0) to (x1, z1) and have the same winding.
    float x0 = g.center.x - g.size.x * 0.5f, x1 = g.center.x + g.size.x * 0.5f;
    float z0 = g.center.z - g.size.y * 0.5f, z1 = g.center.z + g.size.y * 0.5f, y = g.center.y;
    for (float v : {x0, y, z0, x0, y, z1, x1, y, z1, x0, y, z0, x1, y, z1, x1, y, z0})
      triangles.push_back(Number(v));
  }
  return objects;
}

// Distinct crop positions, drawn from the recipe's seed, where gems may appear.
std::vector<engine::Vec3> PickHotspots(const LevelRecipe& recipe, const std::vector<Grown>& grown) {
  // This has to precede the draw: with fewer crops than hotspots the loop below would never find
  // enough distinct indices and would not end.
  if (static_cast<size_t>(recipe.gemHotspots) > grown.size())
    Refuse(recipe, "more gem hotspots than crops");
  // The changed seed keeps this draw apart from the random sequences started with the recipe's own
  // seed.
  engine::Random random(recipe.seed ^ 0x9E3779B9u);
  std::vector<size_t> chosen;
  while (chosen.size() < static_cast<size_t>(recipe.gemHotspots)) {
    auto i = static_cast<size_t>(random.Range(0, static_cast<int>(grown.size())));
    // A repeated index is dropped and drawn again, so `chosen` holds distinct crops in the order
    // they were drawn.
    if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
  }
  std::vector<engine::Vec3> out;
  for (size_t i : chosen) out.push_back(grown[i].position + engine::Vec3(0.0f, 0.5f, 0.0f));
  return out;
}

// Sellable items of each crop: the cutter makes one per so many pieces.
Json CropsTable(const LevelRecipe& recipe, const BuilderSettings& settings,
                const std::vector<Grown>& grown) {
  std::map<std::string, int> pieces, items;
  // Pieces are summed per crop and tag over all regions before dividing. At 100 pieces per item,
  // regions of 70 and 50 together make 1 item, where dividing each region alone would make none.
  for (const Grown& g : grown) ++pieces[g.crop + "|" + recipe.regions[g.region].tag];
  for (const auto& [key, n] : pieces) {
    std::string crop = key.substr(0, key.find('|')), tag = key.substr(key.find('|') + 1);
    int per = settings.PiecesPerItem(crop, tag);
    // A yield of zero or less means the pair sells nothing; skipping it also avoids dividing by
    // zero.
    if (per > 0) items[crop] += n / per;
  }
  Json table = Json::array();
  for (const CropDetails& c : recipe.crops) {
    std::string crop(GameEnums::Name(c.cropType));
    if (items[crop] == 0)
      Refuse(recipe, "crops: " + crop + " yields nothing to sell in this level");
    table.push_back({{"cropType", crop}, {"priceFactor", c.priceFactor}, {"count", items[crop]}});
    // Erasing leaves only unlisted crops for the check below. It also means a crop listed twice is
    // refused, because its second lookup finds 0.
    items.erase(crop);
  }
  // A leftover crop with a count of 0 is allowed: it grew, but too few pieces for a single item.
  for (const auto& [crop, n] : items)
    if (n > 0) Refuse(recipe, "crops: " + crop + " is sold in this level but has no entry");
  return table;
}

Json LevelDataJson(const LevelRecipe& recipe, size_t pieces, Json triangles, size_t hotspots,
                   Json crops) {
  const HarvesterPositionData& h = recipe.harvesterPositionData;
  Json paths = Json::array();
  // These paths must match the group and object names that BuildLevel gives the hotspots.
  for (size_t i = 0; i < hotspots; ++i) paths.push_back("GemHotspots/Hotspot_" + std::to_string(i));
  return {{"type", "LevelData"},
          {"xPosForPlatform", Number(recipe.xPosForPlatform)},
          {"harvesterPositionData",
           {{"deltaPos", Vector(h.deltaPos)}, {"rowCount", h.rowCount}, {"colCount", h.colCount}}},
          {"totalMeshInField", pieces},
          {"totalGems", recipe.totalGems},
          {"totalGemsToBeEnabled", recipe.gemsToEnable},
          {"levelType", std::string(GameEnums::Name(recipe.levelType))},
          {"baseMesh", std::move(triangles)},
          {"levelTime", recipe.levelTime},
          {"baseRewardPerGoldenSack", recipe.baseRewardPerGoldenSack},
          {"gemHotspots", paths},
          {"hotspotParent", "Gems"},
          {"crops", std::move(crops)}};
}

Json Group(const std::string& name, Json children) {
  return {{"name", name}, {"children", std::move(children)}};
}

// The picture (painted in code from its seed) just above the ground, a glow for the reveal,
// and a trigger post at each reveal point, placed relative to the picture.
Json PaintingJson(const RecipePainting& p) {
  // Replaces the painting's own height. The glow sits 0.005 below the picture, at 0.015, so it
  // stays under the picture yet above ground at height 0.
  constexpr float kLift = 0.02f;
  constexpr float kPointSize = 1.2f;
  Json points = Json::array();
  points.push_back(
      {{"name", "Glow"},
       {"position", Vector(engine::Vec3(0.0f, -0.005f, 0.0f))},
       {"components",
        Json::array({{{"type", "MeshRenderer"},
                      {"mesh", "box"},
                      {"size", Vector(engine::Vec3(p.size.x + 1.0f, 0.01f, p.size.y + 1.0f))},
                      {"color", Vector(p.color)}}})}});
  for (size_t i = 0; i < p.revealPoints.size(); ++i) {
    // A reveal point at (3, 0, 10) with the painting centred on (1, 0, 8) becomes (2, 0.5, 2). The
    // given height is dropped, so the posts stand at one level.
    engine::Vec3 local = p.revealPoints[i] - p.center;
    local.y = 0.5f;
    points.push_back(
        {{"name", "Reveal_" + std::to_string(i)},
         {"position", Vector(local)},
         {"components", Json::array({{{"type", "RevealPaitingObject"}},
                                     {{"type", "BoxCollider"},
                                      {"size", Vector(engine::Vec3(kPointSize, 1.0f, kPointSize))},
                                      {"isTrigger", true}}})}});
  }
  engine::Vec3 at = p.center;
  at.y = kLift;
  return {{"name", "Painting"},
          {"position", Vector(at)},
          {"components",
           Json::array(
               {{{"type", "PaintingHotspots"}},
                {{"type", "PaintingPicture"}, {"seed", p.seed}, {"size", {p.size.x, p.size.y}}}})},
          {"children", std::move(points)}};
}

}  // namespace

nlohmann::ordered_json BuildLevel(const LevelRecipe& recipe, const BuilderSettings& settings) {
  std::vector<Grown> grown = GrowField(recipe, settings);
  Json triangles = Json::array();
  // The ground objects start the list of the level's children, and the same call fills `triangles`
  // for LevelData.
  Json children = GroundJson(recipe.ground, triangles);
  Json colliders = Json::array();
  for (const RecipeRegion& region : recipe.regions)
    for (const RecipeCollider& c : region.colliders)
      colliders.push_back(ColliderJson(c, colliders.size()));
  children.push_back(Group("CropColliders", colliders));
  Json spots = Json::array();
  for (const engine::Vec3& p : PickHotspots(recipe, grown))
    spots.push_back({{"name", "Hotspot_" + std::to_string(spots.size())}, {"position", Vector(p)}});
  children.push_back(Group("GemHotspots", spots));
  // An empty object, the one LevelData names as its hotspotParent.
  children.push_back({{"name", "Gems"}});
  Json patches = Json::array();
  for (const auto& [key, points] : GroupIntoPatches(grown, recipe.patchSize))
    patches.push_back(PatchJson(recipe, settings, key, points));
  children.push_back(Group("Crops", patches));
  if (recipe.painting) children.push_back(PaintingJson(*recipe.painting));
  // `grown.size()` counts every planted piece, including those that yield no item.
  Json data = LevelDataJson(recipe, grown.size(), triangles, spots.size(),
                            CropsTable(recipe, settings, grown));
  return {{"name", "Level_" + recipe.name},
          {"components", Json::array({data})},
          {"children", children}};
}

std::string BuildLevelFile(const LevelRecipe& recipe, const BuilderSettings& settings) {
  return FormatLevelJson(BuildLevel(recipe, settings));
}

std::string LevelFilePath(const std::string& levelName) {
  return engine::Resources::FilePath(ProgressionLevels::LevelResource(levelName));
}

}  // namespace game::tools
