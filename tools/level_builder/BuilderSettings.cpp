/*
 * Loads the level builder's settings resource into one struct and answers lookups by crop and tag.
 * Load passes each section to ReadLook or ReadCounts, which check names and ranges while reading,
 * so that a bad entry fails at its own field. The lookups expect gaps: a crop without a look gets
 * the default one, and a crop without an override gets the tag's count.
 */
#include "tools/level_builder/BuilderSettings.h"

#include "engine/scene/Resources.h"
#include "game/model/CropPatchTags.h"
#include "game/model/GameEnums.h"

namespace game::tools {
namespace {

PieceLook ReadLook(const engine::JsonField& f) {
  PieceLook look;
  look.mesh = f.String("mesh", look.mesh);
  if (look.mesh != "Quad" && look.mesh != "Cube" && look.mesh != "Sphere" && look.mesh != "Stalk")
    f["mesh"].Fail("unknown particle mesh '" + look.mesh + "'");
  look.color = f.Vector4("color", look.color);
  look.size = f.Float("size", look.size);
  // Written as a negated comparison so that NaN is refused too.
  if (!(look.size > 0.0f)) f["size"].Fail("must be positive");
  return look;
}

std::map<std::string, int> ReadCounts(const engine::JsonField& f, bool tags) {
  std::map<std::string, int> out;
  for (auto it = f.raw().begin(); it != f.raw().end(); ++it) {
    engine::JsonField entry = f[it.key()];
    bool known = tags ? patch_tags::IsPatchTag(it.key())
                      : GameEnums::FromName<GameEnums::CropType>(it.key()).has_value();
    if (!known) entry.Fail("unknown name");
    int n = entry.AsInt();
    if (n < 0) entry.Fail("must not be negative");
    out[it.key()] = n;
  }
  return out;
}

}  // namespace

const PieceLook& BuilderSettings::LookOf(const std::string& crop) const {
  // Static because the function returns a reference, which must outlive the call.
  static const PieceLook fallback;
  auto it = looks.find(crop);
  return it == looks.end() ? fallback : it->second;
}

int BuilderSettings::PiecesPerItem(const std::string& crop, const std::string& tag) const {
  auto tagIt = piecesPerItem.find(tag);
  // A missing or zero tag wins over any crop override: with the tag at 0 and the crop at 4, the
  // result is 0.
  if (tagIt == piecesPerItem.end() || tagIt->second == 0) return 0;
  auto cropIt = piecesPerItemByCrop.find(crop);
  return cropIt == piecesPerItemByCrop.end() ? tagIt->second : cropIt->second;
}

BuilderSettings BuilderSettings::Load() {
  engine::JsonField f = engine::Resources::Load(kResource);
  BuilderSettings s;
  s.markerFolder = f.String("markerFolder", s.markerFolder);
  engine::JsonField looks = f["looks"];
  for (auto it = looks.raw().begin(); it != looks.raw().end(); ++it) {
    if (!GameEnums::FromName<GameEnums::CropType>(it.key())) looks[it.key()].Fail("not a CropType");
    s.looks[it.key()] = ReadLook(looks[it.key()]);
  }
  s.piecesPerItem = ReadCounts(f["piecesPerItem"], true);
  if (f.Has("piecesPerItemByCrop"))
    s.piecesPerItemByCrop = ReadCounts(f["piecesPerItemByCrop"], false);
  return s;
}

}  // namespace game::tools
