// A station's sign: a plate of the kit with an icon and a name that hangs
// over a point of the 3D scene. Each frame it is placed on the screen where
// the main camera sees that point, and it hides while the point is behind
// the camera or off the screen, so a sign reads at any size of window.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game::kit {

class KitSign : public engine::Component {
 public:
  void LateUpdate() override;

  // Where the sign hangs: `offset` above the target's position.
  engine::Handle<engine::GameObject> target;
  engine::Vec3 offset{0.0f, 3.0f, 0.0f};

  // Whether the sign was on the screen at its last placement.
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

struct SignSpec {
  std::string label;
  std::string icon;              // a KitIcons name
  std::string tone = "primary";  // a KitStyle tone for the icon's disc
};

// A sign under `layer` (a full-screen node of the canvas) for `target`.
KitSign* MakeSign(engine::World& world, engine::GameObject& layer, engine::GameObject& target,
                  const SignSpec& spec, engine::Vec3 offset);

}  // namespace game::kit
