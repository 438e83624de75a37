/*
 * Creates one crop patch object when the component awakes: the named object gets its
 * CropsIdentifier, then a particle system that collides with the Player layer and reports its
 * collisions. ConfigurePatchSystem is static, so a patch's system can be set up the same way
 * without a generator.
 */
#include "game/harvester/CropProceduralGenerator.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/harvester/CropsIdentifier.h"

namespace game {

void CropProceduralGenerator::ConfigurePatchSystem(engine::ParticleSystem& system) {
  engine::ParticleCollisionModule& collision = system.collision();
  collision.enabled = true;
  collision.sendCollisionMessages = true;
  collision.radiusScale = kCollisionRadiusScale;
  collision.collidesWith = engine::Layers::GetMask({kCollidesWithLayer});
}

void CropProceduralGenerator::Awake() {
  // The engine's particle systems always simulate in their local space.
  std::string name = std::string(GameEnums::Name(type)) + kNameSuffix;
  engine::GameObject* patch = world().CreateObject(name);
  patch->AddComponent<CropsIdentifier>(type);
  ConfigurePatchSystem(*patch->AddComponent<engine::ParticleSystem>());
  created_ = patch;
}

}  // namespace game
