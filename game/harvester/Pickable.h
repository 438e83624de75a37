// Marks something that becomes a vegetable when cut or touched: a vegetable
// crop patch, or a loose vegetable lying in the field or riding in the cart.
#pragma once

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
class TemplateContext;
}  // namespace engine

namespace game {

class Pickable : public engine::Component {
 public:
  Pickable() = default;
  explicit Pickable(GameEnums::VegetableType type, bool wasHarvested = false)
      : vegetableType(type), harvested(wasHarvested) {}

  GameEnums::VegetableType GetVegetableType() const { return vegetableType; }

  // { "type": "Pickable", "vegetableType": "Carrot", "harvested": false }
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

  GameEnums::VegetableType vegetableType = GameEnums::VegetableType::Carrot;
  // True for vegetables that cutting has already produced.
  bool harvested = false;
};

}  // namespace game
