// Builds the harvester upgrade screen under the game canvas from
// config/upgrade_screen.json: the window with its title and close button,
// the grinder and truck tabs, one row per upgrade line, the tier page and
// the tier badge, all bound to a HarvestUpgradePanelUI.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

class GameManager;
class HarvestUpgradePanelUI;

inline constexpr const char* kUpgradeScreenResource = "config/upgrade_screen";

// Hidden until the game manager shows it; hands itself to the game manager
// as its harvestUpgradePanelUI. Throws engine::ResourceError naming the
// field when the layout is damaged.
HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World& world, engine::GameObject& canvas,
                                                GameManager& gm);
HarvestUpgradePanelUI* BuildHarvestUpgradePanel(engine::World& world,
                                                const engine::JsonField& layout,
                                                engine::GameObject& canvas, GameManager& gm);

}  // namespace game
