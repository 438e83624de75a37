// A fixed camera viewpoint for a shop or a factory, and what to do on arrival.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct CameraSetupData {
  engine::Vec3 position{0.0f};
  engine::Vec3 eulerAngles{0.0f};
  float FOV = 60.0f;  // vertical field of view, degrees
  std::vector<std::function<void()>> onPositionCompleteEvent;
};

}  // namespace game
