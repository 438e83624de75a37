// The power-ups of the game scene: the five pickup templates, the director
// on the harvester, and the power-up panel (offer, side buttons with their
// countdowns, the five-minute boosters' button and the HUD's infinite
// storage bar), laid out by config/world.json ("powerUps"), with the game
// manager's power-up calls pointed at the panel.
#pragma once

#include "game/world/SceneManagers.h"

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

void BuildPowerUps(engine::World& world, const engine::JsonField& layout,
                   engine::GameObject& canvas, GameManager& gm, const SceneManagers& managers);

}  // namespace game
