// Puts a crop patch's pieces into its particle system when the patch starts:
// one piece per generation point, at the point plus `offset`. The points are
// kept flat, [x0, y0, z0, x1, ...] in the patch's local space, because a
// field holds thousands of them and an object per point would cost far more
// than the pieces themselves.
#pragma once

#include <vector>

#include "engine/core/JsonField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TemplateContext;
}  // namespace engine

namespace game {

class ParticleSystemGenerator : public engine::Component {
 public:
  void Start() override { EmitParticles(); }

  // One piece per generation point, in order. Returns the pieces emitted;
  // points the system refuses (full, or not finite) are logged, not dropped silently.
  int EmitParticles();

  size_t pointCount() const { return generationPoint.size() / 3; }
  engine::Vec3 point(size_t index) const;
  void AddPoint(const engine::Vec3& localPosition);

  // { "type": "ParticleSystemGenerator", "system": "<path, default this object>",
  //   "offset": [0, 0, 0], "points": [x0, y0, z0, x1, ...] }
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext& context);

  engine::Handle<engine::ParticleSystem> system;
  engine::Vec3 offset{0.0f};
  std::vector<float> generationPoint;
};

}  // namespace game
