#include "game/harvester/HayBundle.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "game/services/JsonEnum.h"

namespace game {

void HayBundle::DisableCollision() {
  for (engine::Component* c : {static_cast<engine::Component*>(collider1.get()),
                               static_cast<engine::Component*>(collider2.get()),
                               static_cast<engine::Component*>(rigidbody.get())})
    if (c) world().Destroy(c);
  collider1 = nullptr;
  collider2 = nullptr;
  rigidbody = nullptr;
}

void HayBundle::PopOut() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> self = gameObject().handle();
  tweens.MoveLocalY(self, transform().localPosition().y + 1.0f, 0.2f).onComplete([self] {
    if (engine::GameObject* go = self.get())
      engine::Tween::Of(go->world()).MoveY(self, kRestHeight, 0.2f);
  });
}

void HayBundle::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->name().find("Level") == std::string::npos)
    return;
  if (engine::Rigidbody* body = rigidbody.get()) {
    // A kinematic body moves on at its velocity: a landed bundle must lie
    // still, not carry on at the speed it fell with.
    body->SetKinematic(true);
    body->SetVelocity(engine::Vec3(0.0f));
    body->SetAngularVelocity(engine::Vec3(0.0f));
  }
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Handle<engine::GameObject> self = gameObject().handle();
  float yaw = transform().eulerAngles().y;
  tweens.Rotate(self, engine::Vec3(0.0f, yaw, 0.0f), 0.15f);
  tweens.MoveY(self, kRestHeight, 0.15f);
}

void HayBundle::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                             engine::TemplateContext& context) {
  auto* bundle = object.AddComponent<HayBundle>();
  if (fields.Has("cropType"))
    bundle->cropType = ReadEnum<GameEnums::CropType>(fields["cropType"], "CropType");
  engine::Handle<HayBundle> h = bundle->handleAs<HayBundle>();
  engine::Handle<engine::GameObject> go = object.handle();
  context.Later([h, go] {
    HayBundle* b = h.get();
    engine::GameObject* o = go.get();
    if (!b || !o) return;
    std::vector<engine::Collider*> colliders = o->GetComponents<engine::Collider>();
    if (colliders.size() > 0) b->collider1 = colliders[0];
    if (colliders.size() > 1) b->collider2 = colliders[1];
    b->rigidbody = o->GetComponent<engine::Rigidbody>();
  });
}

}  // namespace game
