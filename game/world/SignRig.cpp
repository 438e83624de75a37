/*
 * Hangs a sign for each layout entry, in order, by matching its station name against the given
 * objects and passing the label, icon, tone and offset to MakeSign.
 */
#include "game/world/SignRig.h"

#include "engine/core/JsonField.h"
#include "engine/scene/GameObject.h"
#include "game/ui/kit/KitSign.h"

namespace game {

void BuildStationSigns(engine::World& world, const engine::JsonField& signs,
                       engine::GameObject& layer,
                       const std::vector<engine::GameObject*>& stations) {
  for (size_t i = 0; i < signs.size(); ++i) {
    engine::JsonField f = signs[i];
    std::string name = f["station"].AsString();
    engine::GameObject* station = nullptr;
    // Null stations are skipped; if two share a name, the later one gets the sign.
    for (engine::GameObject* s : stations)
      if (s && s->name() == name) station = s;
    if (!station) f["station"].Fail("no station named '" + name + "'");
    kit::SignSpec spec{f["label"].AsString(), f["icon"].AsString(), f.String("tone", "primary")};
    kit::MakeSign(world, layer, *station, spec,
                  engine::Vec3(0.0f, f.Float("height", 3.0f), f.Float("depth", 0.0f)));
  }
}

}  // namespace game
