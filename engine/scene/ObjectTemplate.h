// Object templates: a tree of objects with their components, read from a
// resource file and instantiated as many times as needed. This is the one
// loader through which levels, stations and other authored objects arrive.
//
//   { "name": "Crate", "tag": "Pickable", "layer": 3, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ],   (layer: a number or a layer
//     name) "children": [ { "name": "Lid" } ] }
#pragma once

#include <functional>
#include <string>

#include "engine/core/JsonField.h"

namespace engine {

class GameObject;
class Transform;
class World;

class ObjectTemplate {
 public:
  // Loads the template at a resource path and instantiates it. Throws
  // ResourceError (naming file and field) when it is missing or malformed;
  // nothing is left in the world in that case.
  static GameObject* Instantiate(World& world, const std::string& resourcePath,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(World& world, const JsonField& node, Transform* parent = nullptr);
};

}  // namespace engine
