// The gems of the game scene: the field gem pickups, the flying icons, the
// popup and the free-gems countdown, laid out by config/world.json ("gems"),
// and their collaborators handed to them and to the game manager, the
// level controller, the mastery stars and the cutter.
#pragma once

#include "game/world/SceneManagers.h"

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;
class GemPopupUiPanel;
class GrassCutter;

// Builds them under `canvas` (flights last, over everything) and wires them.
void BuildGems(engine::World& world, const engine::JsonField& layout, engine::GameObject& canvas,
               GameManager& gm, const SceneManagers& managers);
// The cutter's field gems are its rewards.
void ConnectCutterToGems(GrassCutter& cutter, GameManager& gm);

}  // namespace game
