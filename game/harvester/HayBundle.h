// A hay bundle: its two colliders and its body while it lies loose, removed
// when it is stacked on the cart. A bundle made while the cart is full pops
// out onto the ground; one that lands on the level's ground settles upright.
#pragma once

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/model/GameEnums.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class TemplateContext;
}  // namespace engine

namespace game {

class HayBundle : public engine::Component {
 public:
  static constexpr float kRestHeight = 0.6f;

  void OnCollisionEnter(const engine::Collision& collision) override;

  // Destroys the two colliders and the body.
  void DisableCollision();
  // Up by 1, then down to the resting height.
  void PopOut();

  // { "type": "HayBundle", "cropType": "Wheat" } on an object with two
  // colliders and a body: the first two colliders and the body are taken.
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext& context);

  engine::Handle<engine::Collider> collider1;
  engine::Handle<engine::Collider> collider2;
  engine::Handle<engine::Rigidbody> rigidbody;
  // The crop it was cut from, so its value is known wherever it is picked.
  GameEnums::CropType cropType = GameEnums::CropType::Wheat;
};

}  // namespace game
