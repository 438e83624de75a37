// Reads a LevelData component from a level template:
//
//   { "type": "LevelData", "level": "", "xPosForPlatform": 70,
//     "harvesterPositionData": { "deltaPos": [0.5, 0.4, 0.6], "rowCount": 3, "colCount": 4 },
//     "totalMeshInField": 1520, "totalGems": 3, "totalGemsToBeEnabled": 2, "levelType": "Mastery",
//     "baseMesh": [ax, ay, az, bx, by, bz, cx, cy, cz, ...], "levelTime": 30,
//     "baseRewardPerGoldenSack": 100, "gemHotspots": ["GemHotspots/Hotspot_0", ...],
//     "hotspotParent": "Gems", "crops": [ { "cropType": "Wheat", "priceFactor": 0, "count": 240 } ]
//     }
//
// Object references are paths of names below the template's root ("" is the root).
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelData.h"
#include "game/services/JsonEnum.h"

namespace game {
namespace {

// Fills a LevelData from JSON in two stages. FromTemplate adds the component and reads the plain
// values at once, then queues ResolveReferences through the context, because a path may name an
// object that has not been created yet. Values that break a rule are reported through Fail on the
// field concerned, so the message can point at the place in the template. Most absent fields keep
// a default, but a path that names nothing is an error.
engine::GameObject* Resolve(const engine::JsonField& field, engine::TemplateContext& context) {
  std::string path = field.AsString();
  engine::GameObject* found = context.FindByPath(path);
  if (!found) field.Fail("no object at '" + path + "' in this template");
  return found;
}

// The fallback applies only when the key is absent; a negative number in the template is refused,
// not replaced.
int NonNegative(const engine::JsonField& fields, const std::string& key, int fallback) {
  int value = fields.Int(key, fallback);
  if (value < 0) fields[key].Fail("must not be negative");
  return value;
}

// A fresh HarvesterPositionData supplies the defaults, so a template may give just some of the
// three values.
HarvesterPositionData ReadStacking(const engine::JsonField& f) {
  HarvesterPositionData d;
  d.deltaPos = f.Vector3("deltaPos", d.deltaPos);
  d.rowCount = NonNegative(f, "rowCount", d.rowCount);
  d.colCount = NonNegative(f, "colCount", d.colCount);
  return d;
}

std::vector<CropDetails> ReadCrops(const engine::JsonField& list) {
  std::vector<CropDetails> out;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::JsonField f = list[i];
    CropDetails crop;
    crop.cropType = ReadEnum<GameEnums::CropType>(f["cropType"], "CropType");
    // -1 marks a fixed price that calibration leaves alone, 0 means a plain share by count, and
    // higher values add percentage points. Anything below -1 is refused.
    crop.priceFactor = f.Int("priceFactor", 0);
    if (crop.priceFactor < CropDetails::kFixedPrice)
      f["priceFactor"].Fail("must be -1 (fixed price) or more");
    crop.count = NonNegative(f, "count", 0);
    out.push_back(crop);
  }
  return out;
}

// Nine numbers make one triangle, three corners of x, y and z. A list of 18 gives two triangles,
// while 20 is refused here instead of being cut short later.
std::vector<float> ReadTriangles(const engine::JsonField& list) {
  if (!list.IsArray() || list.size() % 9 != 0) list.Fail("expected nine numbers per triangle");
  std::vector<float> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].AsFloat());
  return out;
}

// The Has checks leave the component's own defaults in place, such as the Mastery level type or an
// empty base mesh.
void ReadValues(LevelData& d, const engine::JsonField& f) {
  d.xPosForPlatform = f.Float("xPosForPlatform", 0.0f);
  if (f.Has("harvesterPositionData"))
    d.harvesterPositionData = ReadStacking(f["harvesterPositionData"]);
  d.totalMeshInField = NonNegative(f, "totalMeshInField", 0);
  d.totalGems = NonNegative(f, "totalGems", 0);
  d.totalGemsToBeEnabled = NonNegative(f, "totalGemsToBeEnabled", 0);
  if (f.Has("levelType")) d.levelType = ReadEnum<GameEnums::LevelType>(f["levelType"], "LevelType");
  if (f.Has("baseMesh")) d.baseMesh = ReadTriangles(f["baseMesh"]);
  d.levelTime = NonNegative(f, "levelTime", d.levelTime);
  d.baseRewardPerGoldenSack = NonNegative(f, "baseRewardPerGoldenSack", d.baseRewardPerGoldenSack);
  if (f.Has("crops")) d.crops = ReadCrops(f["crops"]);
}

// Runs after ReadValues, and the last check depends on that: it compares totalGemsToBeEnabled with
// the hotspots resolved just above. Asking for 3 gems with 2 hotspots fails.
void ResolveReferences(engine::Handle<LevelData> self, const engine::JsonField& f,
                       engine::TemplateContext& ctx) {
  LevelData& d = *self;
  // Without a "level" field the template's root stands for the level, so the handle is set either
  // way.
  d.Level = f.Has("level") ? Resolve(f["level"], ctx) : &ctx.root();
  if (f.Has("hotspotParent")) d.hotspotParent = Resolve(f["hotspotParent"], ctx);
  if (f.Has("gemHotspots")) {
    engine::JsonField list = f["gemHotspots"];
    for (size_t i = 0; i < list.size(); ++i) d.gemHotspots.push_back(Resolve(list[i], ctx));
  }
  // Gems go to distinct hotspots, so a level cannot ask for more than it has.
  if (static_cast<size_t>(d.totalGemsToBeEnabled) > d.gemHotspots.size())
    f["totalGemsToBeEnabled"].Fail("more than the " + std::to_string(d.gemHotspots.size()) +
                                   " gem hotspots");
}

}  // namespace

void LevelData::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                             engine::TemplateContext& context) {
  auto* data = object.AddComponent<LevelData>();
  ReadValues(*data, fields);
  engine::Handle<LevelData> self(data);
  // The handle and the JSON fields are captured by value, but the context by reference, so the
  // context has to outlive its queued callbacks.
  context.Later([self, fields, &context] { ResolveReferences(self, fields, context); });
}

}  // namespace game
