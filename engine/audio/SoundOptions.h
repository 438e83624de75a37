// How one sound plays: its volume group, gain and pitch, looping, and where
// in the world it sits (a fixed point, or an object it follows).
#pragma once

#include <optional>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// 0 is no sound: what Play gives when it could not play.
using SoundId = int;

struct SoundOptions {
  AudioGroup group = AudioGroup::Effects;
  float gain = 1.0f;   // before the group's volume
  float pitch = 1.0f;  // 2 is an octave up, and twice as fast
  bool loop = false;
  // A world sound: at this point, or following this object each frame.
  // With neither, it plays at the listener (interface sounds).
  std::optional<Vec3> position;
  Handle<GameObject> follow;
};

}  // namespace engine
