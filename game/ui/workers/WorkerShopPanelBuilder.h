// Builds the worker shop panel's widgets under the game canvas: a window
// with its title and close button, and a card per slot with its locked face
// (unlock button, price, level notice) and unlocked face (pictures, level
// bar, upgrade buttons). The collaborators are the caller's to set.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class WorkerShopPanel;

// Hidden until shown.
WorkerShopPanel* BuildWorkerShopPanel(engine::GameObject& canvas);

}  // namespace game
