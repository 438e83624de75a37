// Marks a cut-piece visual that carries its own particle effect: such a
// visual is left behind in the world to play out instead of being flipped
// over on the cutter.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class CropParticleEffect : public engine::Component {};

}  // namespace game
