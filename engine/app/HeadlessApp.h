// The headless main loop: the same game with no window, stepped at a fixed
// frame time, deterministic for a seed. Tests, bots and benchmarks use it.
#pragma once

#include <functional>
#include <string>

#include "engine/app/AppOptions.h"

namespace engine {

class World;

struct GameHooks {
  // Registers scenes and services and starts the first scene.
  std::function<void(World&, const AppOptions&)> install;
  // Called every frame after the step; return false to stop early (a bot that is done).
  std::function<bool(World&)> afterFrame;
  // Extra words for the closing summary.
  std::function<std::string(World&)> summary;
};

int RunHeadless(const AppOptions& options, const GameHooks& hooks);

}  // namespace engine
