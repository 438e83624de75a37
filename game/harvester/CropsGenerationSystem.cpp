/*
 * Plants crop objects on a grid wherever a grid point falls inside one of the level's crop
 * colliders. Generate reseeds the generator and makes a new root object, then for each row and
 * column picks a spacing and passes the point to PlantAt, which tests the colliders and
 * instantiates a template under the root. The random draws here come from random_, so a layout
 * depends on the number and order of draws as well as on the seed.
 */
#include "game/harvester/CropsGenerationSystem.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace game {

bool CropsGenerationSystem::IsInCollider(const engine::Collider& collider,
                                         const engine::Vec3& point) {
  return engine::Physics::IsInsideCollider(collider, point);
}

int CropsGenerationSystem::Cast_Till(const engine::Vec3& from, const engine::Vec3& to,
                                     const engine::Collider& collider) {
  return engine::Physics::CountCrossings(from, to, collider);
}

void CropsGenerationSystem::Generate(bool linear) {
  counter = 0;
  random_.Seed(seed);
  engine::GameObject* parent = world().CreateObject(kGeneratedRootName);
  // Recorded before the template check, so generatedRoot gives an empty root when there is nothing
  // to plant.
  generated_ = parent;
  if (cropsTemplates.empty()) {
    engine::Log::Warn("CropsGenerationSystem on '", gameObject().name(),
                      "': no crop templates, nothing to plant");
    return;
  }
  engine::Vec3 start =
      startingPoint ? startingPoint->transform().position() : transform().position();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < column; ++c) {
      ChooseSpacing(linear);
      PlantAt(start + engine::Vec3(xDelta * static_cast<float>(r), 0.0f,
                                   yDelta * static_cast<float>(c)),
              *parent);
    }
  engine::Log::Info("Crops ", FirstTemplateName(), " Instantiated = ", counter);
}

void CropsGenerationSystem::ChooseSpacing(bool linear) {
  if (linear) {
    xDelta = baseDelta + xLinearDistance;
    yDelta = baseDelta + yLinearDistance;
    return;
  }
  // A fresh spacing is drawn for each cell and multiplied by the cell's index, so the jitter
  // widens away from the start: with the default distances, row 1 lies 0.9 to 1.0 along x and row
  // 10 lies 9 to 10.
  xDelta = baseDelta + random_.Range(xMinDistance, xMaxDistance);
  yDelta = baseDelta + random_.Range(yMinDistance, yMaxDistance);
  // A sideways jitter the layouts were designed with but never applied; drawn
  // still, so that a recipe's seed keeps giving the field it was tuned on.
  random_.Range(-0.25f, 0.25f);
}

void CropsGenerationSystem::PlantAt(const engine::Vec3& point, engine::GameObject& parent) {
  // The loop goes on after planting: a point inside two overlapping colliders gets two crops, and
  // counter rises by two.
  for (const auto& handle : levelCropCollider) {
    const engine::Collider* collider = handle.get();
    if (!collider || !IsInCollider(*collider, point)) continue;
    // Drawn from the seeded generator, not the clock, so rebuilding a level reproduces it.
    const std::string& path = cropsTemplates[static_cast<size_t>(
        random_.Range(0, static_cast<int>(cropsTemplates.size())))];
    engine::GameObject* crop =
        engine::ObjectTemplate::Instantiate(world(), path, &parent.transform());
    crop->transform().SetPosition(point);
    ++counter;
  }
}

std::string CropsGenerationSystem::FirstTemplateName() const {
  if (cropsTemplates.empty()) return "";
  const nlohmann::json& node = engine::Resources::LoadJson(cropsTemplates.front());
  return node.is_object() ? node.value("name", std::string("Object")) : std::string();
}

}  // namespace game
