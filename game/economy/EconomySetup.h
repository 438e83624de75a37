// Puts the economy manager into the game scene with the designers' economy
// settings. The experiments manager must exist already: the prices are taken
// from its variants when the economy manager is created.
#pragma once

namespace engine {
class World;
}

namespace game {

class EconomyManager;

// Throws engine::ResourceError when the shipped settings are damaged.
EconomyManager* CreateEconomyManager(engine::World& world);

}  // namespace game
