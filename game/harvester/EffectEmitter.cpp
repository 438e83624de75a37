/*
 * Runs a puff effect: Play lets out the burst, Update adds puffs at the set rate, and both go
 * through Emit to Puff, which makes one mesh object and hands its movement, scale and fade to the
 * tween manager. Once made, a puff no longer depends on the emitter's playing state, so stopping
 * ends new puffs and leaves the old ones to finish.
 */
#include "game/harvester/EffectEmitter.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"

namespace game {
namespace {

constexpr float kSoftGrowth = 2.2f;

}  // namespace

void EffectEmitter::Start() {
  if (playOnStart) Play();
}

void EffectEmitter::Play() {
  if (playing_) return;
  playing_ = true;
  playedFor_ = 0.0f;
  owed_ = 0.0f;
  Emit(burst);
}

void EffectEmitter::Stop() { playing_ = false; }

void EffectEmitter::OnDisable() { playing_ = false; }

void EffectEmitter::SetColor(const engine::Vec4& c) {
  if (material) material->SetColor(c);
}

engine::Vec4 EffectEmitter::color() const {
  return material ? material->color() : engine::Vec4(1.0f);
}

void EffectEmitter::Update() {
  if (!playing_) return;
  float dt = world().time().deltaTime();
  playedFor_ += dt;
  owed_ += rate * dt;
  // Whole puffs are let out and the fraction is carried over: at a rate of 8 and 60 frames a
  // second each frame adds about 0.133, so the eighth frame reaches 1.07, lets out one puff and
  // keeps 0.07.
  int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
  if (!looping && playedFor_ >= duration) playing_ = false;
}

void EffectEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Puff();
}

void EffectEmitter::Puff() {
  ++emitted_;
  if (!mesh || !material) return;
  engine::World& w = world();
  engine::GameObject* puff = w.CreateObject(gameObject().name() + "Puff");
  puff->transform().SetPosition(transform().position());
  puff->transform().SetLocalScale(engine::Vec3(size));
  bool soft = material->surface() == engine::Surface::Soft;
  auto* renderer = puff->AddComponent<engine::MeshRenderer>(mesh, material);
  engine::Random& rng = w.random();
  engine::Vec3 side(rng.Range(-spread, spread), rng.Range(0.0f, spread),
                    rng.Range(-spread, spread));
  // Drift turns with the emitter, while the scatter stays in world axes and never points down.
  engine::Vec3 to = transform().position() + transform().rotation() * drift + side;
  auto& tweens = w.system<engine::TweenManager>();
  engine::Handle<engine::GameObject> h = puff->handle();
  tweens.Move(h, to, lifetime).ease(engine::Ease::OutQuad);
  auto destroy = [h] {
    if (engine::GameObject* go = h.get()) go->world().Destroy(go);
  };
  if (!soft) {
    tweens.Scale(h, 0.0f, lifetime).ease(engine::Ease::InQuad).onComplete(destroy);
    return;
  }
  // Soft puffs billow out as they thin away.
  tweens.Scale(h, size * kSoftGrowth, lifetime).ease(engine::Ease::OutQuad);
  // The fade's end is what destroys a soft puff; its move and growth run for the same lifetime and
  // need no callback of their own.
  engine::Handle<engine::MeshRenderer> r = renderer->handleAs<engine::MeshRenderer>();
  // material() gives the puff its own copy to fade.
  tweens
      .Value(h, material->color().w, 0.0f, lifetime,
             [r](float a) {
               if (engine::MeshRenderer* m = r.get()) m->material().SetAlpha(a);
             })
      .ease(engine::Ease::InQuad)
      .onComplete(destroy);
}

}  // namespace game
