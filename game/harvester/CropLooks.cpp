/*
 * Turns the crop looks JSON into a map from crop type to plant look and hands those looks to
 * particle systems. The constructor walks the "looks" object, and each entry goes through
 * ReadLook, which starts from a default PlantLook and overwrites what the entry gives; a bad value
 * is reported through the JSON field it came from. Nothing changes the map after construction, so
 * the pointers For returns stay valid as long as the CropLooks does.
 */
#include "game/harvester/CropLooks.h"

#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "game/services/JsonEnum.h"

namespace game {
namespace {

using engine::PlantShape;

const std::pair<const char*, PlantShape> kShapes[] = {
    {"Grain", PlantShape::Grain},
    {"Grass", PlantShape::Grass},
    {"Cane", PlantShape::Cane},
    {"LeafyRoot", PlantShape::LeafyRoot},
    {"Gourd", PlantShape::Gourd},
    {"FruitBush", PlantShape::FruitBush},
    {"Rosette", PlantShape::Rosette},
    {"Spiky", PlantShape::Spiky},
    {"SpikyFruit", PlantShape::SpikyFruit},
    {"Cactus", PlantShape::Cactus},
    {"Sunflower", PlantShape::Sunflower},
    {"Tulip", PlantShape::Tulip},
    {"Cotton", PlantShape::Cotton},
};

PlantShape ReadShape(const engine::JsonField& f) {
  std::string name = f.AsString();
  for (const auto& [known, shape] : kShapes)
    if (name == known) return shape;
  // The loop needs an exact match, case included. Nothing is returned after this line, so Fail
  // must not return.
  f.Fail("'" + name + "' is not a plant shape");
}

engine::Vec4 ReadColor(const engine::JsonField& f, const char* key, const engine::Vec4& fallback) {
  return f.Has(key) ? engine::Vec4(f[key].AsVec3(), 1.0f) : fallback;
}

engine::PlantLook ReadLook(const engine::JsonField& f) {
  engine::PlantLook look;
  look.shape = ReadShape(f["shape"]);
  look.leaf = ReadColor(f, "leaf", look.leaf);
  look.accent = ReadColor(f, "accent", look.accent);
  look.stubble = ReadColor(f, "stubble", look.stubble);
  look.height = f.Float("height", look.height);
  // Written as a negated range so that a NaN height fails too; the bounds themselves are refused.
  if (!(look.height > 0.05f && look.height < 5.0f))
    f["height"].Fail("expected a height between 0.05 and 5");
  if (f.Has("fruit")) {
    engine::JsonField fruit = f["fruit"];
    if (fruit.size() != 2) fruit.Fail("expected [size, length]");
    look.fruit = {fruit[0].AsFloat(), fruit[1].AsFloat()};
  }
  return look;
}

}  // namespace

CropLooks::CropLooks(const engine::JsonField& file) {
  engine::JsonField looks = file["looks"];
  if (!looks.IsObject()) looks.Fail("expected an object of crop types");
  for (const auto& [name, value] : looks.raw().items()) {
    engine::JsonField entry = looks[name];
    // The crop name is a key, not a value, so it is wrapped as a JSON string with the entry's file
    // and path for ReadEnum to read like a field.
    nlohmann::json typeName = name;
    engine::JsonField key(typeName, entry.file(), entry.path());
    looks_[ReadEnum<GameEnums::CropType>(key, "CropType")] = ReadLook(entry);
  }
}

const CropLooks& CropLooks::Shipped() {
  // Built by the first call; if loading throws, the next call tries again.
  static const CropLooks looks(engine::Resources::Load(kResource));
  return looks;
}

const engine::PlantLook* CropLooks::For(GameEnums::CropType type) const {
  auto it = looks_.find(type);
  return it == looks_.end() ? nullptr : &it->second;
}

void CropLooks::Apply(engine::ParticleSystem& system, GameEnums::CropType type) const {
  if (const engine::PlantLook* look = For(type)) system.renderer().plant = *look;
}

}  // namespace game
