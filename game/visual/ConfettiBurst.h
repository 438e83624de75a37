// The level-complete confetti: a burst of paper flakes in the party colours
// shot up over the harvester, fluttering down as they spin, gone after a
// few seconds. The flakes are made once and reused by every burst.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class ConfettiBurst : public engine::Component {
 public:
  static constexpr int kFlakes = 72;
  static constexpr float kSeconds = 2.6f;

  void Update() override;

  // Throws a burst from `target`'s position (this object's own when none),
  // `height` above it.
  void Play();
  bool isPlaying() const { return left_ > 0.0f; }
  int flakesFlying() const;

  engine::Handle<engine::GameObject> target;
  float height = 3.0f;
  float speed = 9.0f;
  float flakeSize = 0.22f;

 private:
  struct Flake {
    engine::Handle<engine::GameObject> object;
    engine::Vec3 velocity{0.0f};
    engine::Vec3 spin{0.0f};
    float phase = 0.0f;
  };

  void MakeFlakes();
  void Throw(Flake& flake, const engine::Vec3& from);

  std::vector<Flake> flakes_;
  float left_ = 0.0f;
};

}  // namespace game
