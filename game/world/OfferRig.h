// The offer screens of the game scene: the shop, the secondary selling
// sheet and the unlock screen under the canvas, and the secondary selling
// point that each new field gets; laid out by config/world.json ("offers").
#pragma once

#include "game/world/SceneManagers.h"

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

void BuildOffers(engine::World& world, const engine::JsonField& layout, engine::GameObject& canvas,
                 GameManager& gm, const SceneManagers& managers);

}  // namespace game
