/*
 * Builds the crop marker from a template entry, reading the crop type before the component is
 * added to the object.
 */
#include "game/harvester/CropsIdentifier.h"

#include "engine/scene/GameObject.h"
#include "game/services/JsonEnum.h"

namespace game {

void CropsIdentifier::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                                   engine::TemplateContext&) {
  auto cropType = ReadEnum<GameEnums::CropType>(fields["cropType"], "CropType");
  object.AddComponent<CropsIdentifier>(cropType);
}

}  // namespace game
