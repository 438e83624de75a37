/*
 * Builds a coin mesh from cylinders and boxes and gives it to a new renderer on the passed object.
 * CoinMesh tags each part with a slot, and AddCoinModel lists its materials in the same order, so
 * the enum and that list must change together.
 */
#include "game/visual/CoinModel.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/visual/ModelParts.h"

namespace game {
namespace {

using engine::Vec3;

// The minimum caps a brightened channel: 0.9 at k 1.2 would be 1.08 and becomes 1.0. Alpha is not
// scaled.
engine::Vec4 Shade(engine::Vec4 c, float k) {
  return {std::fmin(c.x * k, 1.0f), std::fmin(c.y * k, 1.0f), std::fmin(c.z * k, 1.0f), c.w};
}

// One mesh for every coin of a size: the disc, its rim, and the stamp's
// five points on each face.
std::shared_ptr<engine::Mesh> CoinMesh(float size) {
  enum { kFace, kRim, kStamp };
  float r = size * 0.5f, t = size * 0.14f;
  std::vector<engine::MeshPart> parts = {
      model::Cylinder(Vec3(0.0f), r * 0.86f, t, kFace, Vec3(0.0f), 24),
      model::Cylinder(Vec3(0.0f), r, t * 0.8f, kRim, Vec3(0.0f), 24),
  };
  for (float side : {1.0f, -1.0f}) {
    // Centred on the face disc's surface, half of the stamp's thickness is sunk and t * 0.15
    // stands out.
    float y = side * t * 0.5f;
    parts.push_back(model::Cylinder({0.0f, y, 0.0f}, r * 0.16f, t * 0.3f, kStamp, Vec3(0.0f), 10));
    // Each bar crosses the centre, so turns of 0 to 144 degrees go all the way round; 180 would
    // repeat the first.
    for (int i = 0; i < 5; ++i)
      parts.push_back(model::Box({0.0f, y, 0.0f}, {r * 0.14f, t * 0.3f, r * 0.95f}, kStamp,
                                 {0.0f, static_cast<float>(i) * 36.0f, 0.0f}));
  }
  return engine::CombineMeshes(parts);
}

}  // namespace

void AddCoinModel(engine::GameObject& coin, float size, engine::Vec4 gold) {
  auto* renderer = coin.AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(CoinMesh(size));
  renderer->SetSharedMaterials(
      {std::make_shared<engine::Material>("CoinFace", gold),
       std::make_shared<engine::Material>("CoinRim", Shade(gold, 0.75f)),
       std::make_shared<engine::Material>("CoinStamp", Shade(gold, 1.2f))});
}

}  // namespace game
