// The kinds of haptic feedback gameplay asks the device for.
#pragma once

namespace game {

enum class HapticKind { LightImpact, MediumImpact, RigidImpact };

}  // namespace game
