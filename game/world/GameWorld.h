// Builds the game scene when it loads: the managers in their creation order,
// the platform with its stations, the ground to the field slot, the factory
// area, zone entries, boundaries, the next-level spot, water, light, camera,
// the harvester's model, and the canvas with the HUD and every screen the
// game manager routes. Positions and sizes come from config/world.json.
#pragma once

#include "game/model/GameSettings.h"

namespace engine {
class World;
}

namespace game {

class GameManager;

inline constexpr const char* kWorldResource = "config/world";

// Throws engine::ResourceError naming the file and field when a shipped
// layout or settings file is damaged.
GameManager* BuildGameWorld(engine::World& world, const GameSettings& settings = {});

}  // namespace game
