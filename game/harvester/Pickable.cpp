#include "game/harvester/Pickable.h"

#include "engine/scene/GameObject.h"
#include "game/services/JsonEnum.h"

namespace game {

void Pickable::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                            engine::TemplateContext&) {
  auto type = ReadEnum<GameEnums::VegetableType>(fields["vegetableType"], "VegetableType");
  object.AddComponent<Pickable>(type, fields.Bool("harvested", false));
}

}  // namespace game
