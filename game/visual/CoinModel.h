// A 3D coin: a gold disc of `size` across with a raised rim and a star
// stamped on both faces, so that it reads as a coin and its spin shows.
// Its face lies in the object's XZ plane.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

void AddCoinModel(engine::GameObject& coin, float size, engine::Vec4 gold);

}  // namespace game
