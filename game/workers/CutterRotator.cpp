/*
 * Turns by speed times frame time, so 100 gives 50 degrees in half a second.
 */
#include "game/workers/CutterRotator.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace game::Worker_AI {

void CutterRotator::Update() {
  transform().Rotate(engine::Vec3(0.0f, speed * world().time().frameTime(), 0.0f));
}

}  // namespace game::Worker_AI
