// The plant each crop type grows as in the field: its shape, colours and
// height, read from resources/config/crop_looks.json. A patch's pieces get
// their crop's look when they are emitted, so the renderer draws each piece
// as that plant (and its stubble once cut); a crop with no entry keeps the
// patch's plain piece mesh.
#pragma once

#include <map>

#include "engine/core/JsonField.h"
#include "engine/particles/ParticleRenderData.h"
#include "game/model/GameEnums.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CropLooks {
 public:
  static constexpr const char* kResource = "config/crop_looks";

  // { "looks": { "<CropType>": { "shape": "Grain", "leaf": [r, g, b], "accent": [r, g, b],
  //   "stubble": [r, g, b], "height": h, "fruit": [size, length] } } }
  explicit CropLooks(const engine::JsonField& file);
  // The shipped looks, read on first use.
  static const CropLooks& Shipped();

  // Null when the crop has no look.
  const engine::PlantLook* For(GameEnums::CropType type) const;
  void Apply(engine::ParticleSystem& system, GameEnums::CropType type) const;
  size_t size() const { return looks_.size(); }

 private:
  std::map<GameEnums::CropType, engine::PlantLook> looks_;
};

}  // namespace game
