// Puts the upgrade parts on the harvester's model (cutter spin, head size,
// blades, rings and collider width, storage, wheels, the tier looks), the
// tyres' spin, the grinder colours and the full-cart feedback, and hands the
// parts to the upgrade screen's rows. Settings come from config/upgrades.json.
#pragma once

namespace engine {
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;

inline constexpr const char* kUpgradesResource = "config/upgrades";

// After the harvester, its cutter and the canvas were built. Parts the model
// lacks are skipped with a log line.
void AttachUpgrades(engine::World& world, GameManager& gm);
void AttachUpgrades(engine::World& world, const engine::JsonField& settings, GameManager& gm);

}  // namespace game
