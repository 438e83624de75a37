// The gameplay HUD and the level loop's screens of the game scene: the
// widgets laid out by config/world.json ("hud", "gameplayHud",
// "levelScreens"), handed to the game manager as its scene references, and
// the game manager's HUD and screen calls connected to them.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class BonusLevelEndPanel;
class GameManager;
class GamePlayUIPanel;
class GrassCutter;
class MapPopupUIPanel;

// Builds the HUD on `panel` (the gameplay panel under the canvas).
GamePlayUIPanel* BuildGamePlayHud(engine::World& world, const engine::JsonField& layout,
                                  engine::GameObject& panel, GameManager& gm);
// The map popup, the bonus intro and the bonus end panel under the canvas.
void BuildLevelLoopScreens(engine::World& world, const engine::JsonField& layout,
                           engine::GameObject& canvas, GameManager& gm);
// The game manager's calls into the HUD, the map popup and the end panel.
// Each may be null; its calls are then left unset.
void WireGamePlayHud(GameManager& gm, GamePlayUIPanel* hud, MapPopupUIPanel* map,
                     BonusLevelEndPanel* end);
// The HUD on the game manager's gameplay panel, or null.
GamePlayUIPanel* HudOf(const GameManager& gm);
// The cutter's worker-shop trigger starts the HUD's worker tutorial.
void ConnectCutterToHud(GrassCutter& cutter, GameManager& gm);

}  // namespace game
