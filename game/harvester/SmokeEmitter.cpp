#include "game/harvester/SmokeEmitter.h"

namespace game {

void SmokeEmitter::Update() {}

} // namespace game
