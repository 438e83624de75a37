// The signs over the stations, from the "signs" entry of config/world.json:
// for each station (by name) its label, icon, tone and how high it hangs.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

// Throws engine::ResourceError naming the field when an entry is malformed
// or names a station that `stations` lacks.
void BuildStationSigns(engine::World& world, const engine::JsonField& signs,
                       engine::GameObject& layer, const std::vector<engine::GameObject*>& stations);

}  // namespace game
