// The skin shop building: its locked and open looks on the shop's station and
// the manager that switches between them.
#pragma once

namespace engine {
class GameObject;
class JsonField;
class World;
}  // namespace engine

namespace game {

void BuildSkinShop(engine::World& world, const engine::JsonField& layout,
                   engine::GameObject& platform);

}  // namespace game
