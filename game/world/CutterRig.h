// Puts the cutting head on the front of the harvester: its trigger box on the
// Player layer (the layer the crop pieces and the next-level spot look for),
// the grass cutter and the crop-piece receiver, the cutting effects and the
// cut-piece visuals.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;
class GrassCutter;

// `layout` is config/world.json; its "cutter" entry sizes and colours the
// head. Returns null when the scene has no harvester.
GrassCutter* AttachCutter(engine::World& world, const engine::JsonField& layout, GameManager& gm);

}  // namespace game
