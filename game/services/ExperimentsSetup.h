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

// The manager is woken and started at once, also inside a scene being built:
// the saved selectors, and the remote values of a kit that is ready, are in
// the record before any component created after it wakes. A second copy
// (the scene loaded again) removes itself. Throws engine::ResourceError when
// the shipped tables are damaged.
AbTestingManager* CreateAbTestingManager(engine::World& world,
                                         const std::string& remoteConfigFile = "",
                                         float readyDelaySeconds = 0.0f);

}  // namespace game
