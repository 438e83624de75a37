// Puts the experiments into a world as the first scene needs them: the
// local remote-config service (serving `remoteConfigFile`, or the built-in
// remote defaults when it is empty), the logging analytics dimension, and the
// AbTestingManager object on the designers' variant tables.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class AbTestingManager;

// Throws engine::ResourceError when the shipped tables are damaged.
AbTestingManager* CreateAbTestingManager(engine::World& world, const std::string& remoteConfigFile = "",
                                         float readyDelaySeconds = 0.0f);

}  // namespace game
