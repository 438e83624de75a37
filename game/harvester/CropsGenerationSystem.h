// Level-building operations: fill the inside of a level's crop colliders
// with crop objects on a jittered grid (the field approach) or a regular one
// (the linear approach). Not used during play; the level builder runs it in
// a scratch world and turns the crops it places into patch generation points.
//
// Layouts are reproducible: the system draws from its own generator, seeded
// by `seed` when an operation begins, so a recipe always grows the same field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class CropsGenerationSystem : public engine::Component {
 public:
  static constexpr const char* kGeneratedRootName = "New Crops Generated";

  void GenerateFieldColliderApproach() { Generate(false); }
  void GenerateLinearColliderApproach() { Generate(true); }

  // Odd crossings of the segments between (0, 5000, 0) and the point mean inside.
  static bool IsInCollider(const engine::Collider& collider, const engine::Vec3& point);
  // Times the segment from `from` to `to` enters the collider.
  static int Cast_Till(const engine::Vec3& from, const engine::Vec3& to,
                       const engine::Collider& collider);

  // The object the last operation put its crops under (none before the first).
  engine::GameObject* generatedRoot() const { return generated_.get(); }

  engine::Handle<engine::GameObject> startingPoint;
  std::vector<std::string> cropsTemplates;  // resource paths of object templates
  std::vector<engine::Handle<engine::Collider>> levelCropCollider;
  float baseDelta = 0.5f;
  float xMinDistance = 0.4f;
  float xMaxDistance = 0.5f;
  float yMinDistance = 0.4f;
  float yMaxDistance = 0.6f;
  float xLinearDistance = 1.0f;
  float yLinearDistance = 1.0f;
  int rows = 0;
  int column = 0;
  float xDelta = 0.0f;
  float yDelta = 0.0f;
  int counter = 0;
  uint32_t seed = 1;

 private:
  void Generate(bool linear);
  void ChooseSpacing(bool linear);
  void PlantAt(const engine::Vec3& point, engine::GameObject& parent);
  std::string FirstTemplateName() const;

  engine::Random random_;
  engine::Handle<engine::GameObject> generated_;
};

}  // namespace game
