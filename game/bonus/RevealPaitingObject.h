// One reveal point of a bonus level's painting, a trigger under it: the
// harvester touching it reports it once and switches it off.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/bonus/PaintingHotspots.h"

namespace engine {
class Collider;
class GameObject;
class JsonField;
class TemplateContext;
}  // namespace engine

namespace game {

class RevealPaitingObject : public engine::Component {
 public:
  static void FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                           engine::TemplateContext&);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Handle<PaintingHotspots> revealPaitingController;

 private:
  bool reported_ = false;
};

}  // namespace game
