// Hands every game component the managers it works with as it joins the
// scene (the scene builders install it first), and hands them again when a
// manager joins later (a manager made after its users, or the next scene's
// managers for those that outlive a scene load). Game logic never looks a
// manager up itself.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace game {

class SceneWiring : public engine::WorldSystem {
 public:
  // Sets one kind of component's links; `report` logs the managers missing.
  using Wire = void (*)(engine::Component&, bool report);

  void OnComponentJoined(engine::Component& component) override;
  // Logs, once for each kind of component and manager, the managers still
  // missing after the frame in which their users joined.
  void OnAfterUpdate(engine::World& world) override;

 private:
  struct Kind {
    std::vector<Wire> wires;
    bool manager = false;
  };
  struct Wired {
    engine::Handle<engine::Component> component;
    const Kind* kind;
  };
  void Rewire();

  std::unordered_map<std::type_index, Kind> kinds_;
  std::vector<Wired> wired_;
  std::vector<Wired> unchecked_;
};

// Safe to call more than once: a world has one wiring.
void InstallSceneWiring(engine::World& world);

}  // namespace game
