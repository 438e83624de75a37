// The level map's path: a winding trail of level nodes from the levels
// already played, through the current one (marked with a pin and ringed),
// to the next one, which opens (its lock gives way to a glowing ring) once
// the mastery bar lets the player go on, and the levels after it, locked.
// The nodes are made once; Show() numbers and colours them.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class LevelMapPath : public engine::Component {
 public:
  static constexpr int kNodes = 6;
  // Where the current level sits on the trail: two played levels before it.
  static constexpr int kCurrentNode = 2;

  enum class NodeState { Played, Current, Opening, Locked };

  struct Node {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Image> disc;
    engine::Handle<engine::Text> number;
    engine::Handle<engine::GameObject> lock;
    engine::Handle<engine::GameObject> check;
    engine::Handle<engine::GameObject> ring;
    std::vector<engine::Handle<engine::GameObject>> trail;  // the dots on to the next node
    NodeState state = NodeState::Locked;
    int level = 0;  // as the player counts them, from 1
  };

  void Update() override;

  // `level` is the game manager's level index (0 for the first level);
  // `nextUnlocked` whether the next one may be played now.
  void Show(int level, bool nextUnlocked);

  const std::vector<Node>& nodes() const { return nodes_; }
  engine::Handle<engine::GameObject> pin;

 private:
  friend LevelMapPath* BuildLevelMapPath(engine::World&, engine::GameObject&);
  std::vector<Node> nodes_;
  float t_ = 0.0f;
};

// The path over the whole of `area`, its nodes laid out along a winding
// trail from the bottom up.
LevelMapPath* BuildLevelMapPath(engine::World& world, engine::GameObject& area);

}  // namespace game
