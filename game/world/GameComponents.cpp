/*
 * Fills the engine's component registry with pairs of a type name and the FromTemplate function
 * that goes with it, after registering the game's layers. A template that names one of these types
 * in its "type" field can then be instantiated, as the field-test patch does with
 * "CropsIdentifier".
 */
#include "game/world/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/bonus/PaintingPicture.h"
#include "game/bonus/RevealPaitingObject.h"
#include "game/core/LevelData.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/HayBundle.h"
#include "game/harvester/ParticleSystemGenerator.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/VegetableManager.h"
#include "game/model/GameLayers.h"

namespace game {

void RegisterGameComponents() {
  // Layers come first because templates refer to them by name.
  RegisterGameLayers();
  using engine::ComponentRegistry;
  // Each string is the key that authored data uses, so renaming a class must leave its key as it
  // is, or the data has to change with it.
  ComponentRegistry::Register("LevelData", LevelData::FromTemplate);
  ComponentRegistry::Register("CropsIdentifier", CropsIdentifier::FromTemplate);
  ComponentRegistry::Register("Pickable", Pickable::FromTemplate);
  ComponentRegistry::Register("ParticleSystemGenerator", ParticleSystemGenerator::FromTemplate);
  ComponentRegistry::Register("VegetableManager", VegetableManager::FromTemplate);
  ComponentRegistry::Register("HayBundle", HayBundle::FromTemplate);
  ComponentRegistry::Register("PaintingHotspots", PaintingHotspots::FromTemplate);
  ComponentRegistry::Register("PaintingPicture", PaintingPicture::FromTemplate);
  ComponentRegistry::Register("RevealPaitingObject", RevealPaitingObject::FromTemplate);
}

}  // namespace game
