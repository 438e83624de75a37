/*
 * Start hands two endless back-and-forth tweens to the tween manager, and Update turns the gem
 * itself every frame. The three handles are independent, so an empty one skips just its own
 * effect.
 */
#include "game/gems/GemsVfx.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game::PowerUps {

void GemsVfx::Start() {
  engine::TweenManager& tweens = engine::Tween::Of(world());
  engine::Random& random = world().random();
  if (engine::GameObject* column = parentVfx.get()) {
    engine::Vec3 s = column->transform().localScale();
    // Height alone gets a new target; x and z repeat their current scale, so the swing leaves them
    // still.
    s.y = random.Range(6.0f, 7.5f);
    tweens.Scale(column->handle(), s, 2.0f)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::PingPong);
  }
  if (engine::GameObject* r = rays.get()) {
    if (auto* renderer = r->GetComponent<engine::MeshRenderer>();
        renderer && renderer->sharedMaterial()) {
      // Its own copy, so each gem fades on its own.
      engine::Material* material = &renderer->material();
      // The fade outlives this call, so it keeps a handle and looks the renderer up at each step.
      engine::Handle<engine::MeshRenderer> h = renderer->handleAs<engine::MeshRenderer>();
      float from = material->color().w;
      float to = random.Range(0.2f, 0.5f);
      // Tied to the rays, so the endless fade ends with the gem.
      tweens
          .Custom(r->handle(), 2.0f,
                  [h, from, to](float e) {
                    if (engine::MeshRenderer* m = h.get()) {
                      engine::Vec4 c = m->material().color();
                      // From 1.0 to 0.3, e = 0.5 gives 0.65.
                      c.w = from + (to - from) * e;
                      m->material().SetColor(c);
                    }
                  })
          .loops(-1, engine::LoopType::PingPong);
    }
  }
}

void GemsVfx::Update() {
  // At 90 degrees per second, a 0.02 s frame turns 1.8 degrees.
  if (engine::GameObject* g = gem.get())
    g->transform().Rotate(axis * (speedRotation * world().time().frameTime()));
}

}  // namespace game::PowerUps
