// What each station on the platform looks like, built from primitive shapes
// on top of its pad (the station object, whose box is its trigger): a market
// stall for the selling point, a workshop with a gear for the upgrade
// station, a house for the worker building, a kennel for the pet shop, a
// finish flag for the next-level spot and a chimney works for the factory
// area. The structures stand at the pad's far edge, so the harvester on the
// pad is never hidden from the camera.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The model kinds, by station name; false for a name with no model.
bool HasStationModel(const std::string& station);
// Adds the model of `station` (named as on the platform) as the child
// "Model" of `object`, whose pad is `size` and painted `accent`.
engine::GameObject* BuildStationModel(engine::World& world, engine::GameObject& object,
                                      const std::string& station, engine::Vec3 size,
                                      engine::Vec4 accent);

}  // namespace game
