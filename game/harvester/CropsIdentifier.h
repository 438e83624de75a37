// Marks a crop patch with its crop type; the cutter reads it to know what a
// cut piece was, and a level disables harvesting by destroying its markers.
#pragma once

#include "engine/core/JsonField.h"
#include "engine/scene/Component.h"
#include "game/model/GameEnums.h"

namespace engine {
class GameObject;
class TemplateContext;
}  // namespace engine

namespace game {

class CropsIdentifier : public engine::Component {
 public:
  CropsIdentifier() = default;
  explicit CropsIdentifier(GameEnums::CropType cropType) : type(cropType) {}

  GameEnums::CropType GetCropType() const { return type; }

  // { "type": "CropsIdentifier", "cropType": "Wheat" }
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

  GameEnums::CropType type = GameEnums::CropType::None;
};

}  // namespace game
