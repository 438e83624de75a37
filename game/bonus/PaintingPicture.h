// The picture of a bonus level's painting, made in code from its seed: a
// farm landscape laid flat on the ground under the crops (sky, sun and
// clouds, rolling hills, a barn, trees and a field of flowers), so
// harvesting the field uncovers it. Each seed gives its own sky, hills and
// placings; the same seed always paints the same picture.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class JsonField;
class TemplateContext;
}  // namespace engine

namespace game {

class PaintingPicture : public engine::Component {
 public:
  static constexpr const char* kPictureName = "Picture";

  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

  void Awake() override;

  // Paints (or paints again) the picture as the child kPictureName.
  void Paint();

  uint32_t seed = 1;
  engine::Vec2 size{10.0f, 10.0f};  // along x and z
  // How many separate shapes the last painting used.
  int shapeCount() const { return shapes_; }

 private:
  int shapes_ = 0;
};

}  // namespace game
