// Exhaust puffs: each is its own small soft puff that rises, grows and thins
// away over one second.
#include "game/harvester/SmokeEmitter.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftPuff.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game {
namespace {

// Puffs stop piling up when a frame is very long (a stall, a resume).
constexpr int kMaxPuffsPerFrame = 4;
constexpr float kRise = 1.2f;
constexpr float kGrowth = 2.5f;

}  // namespace

void SmokeEmitter::Update() {
  if (rateOverTime <= 0.0f) {
    due_ = 0.0f;
    return;
  }
  due_ += rateOverTime * world().time().deltaTime();
  int puffs = 0;
  while (due_ >= 1.0f && puffs < kMaxPuffsPerFrame) {
    due_ -= 1.0f;
    ++puffs;
    engine::GameObject* puff = world().CreateObject("SmokePuff");
    engine::Vec3 at = transform().position();
    puff->transform().SetPosition(at);
    puff->transform().SetLocalScale(engine::Vec3(puffSize));
    auto* renderer = puff->AddComponent<engine::MeshRenderer>(
        engine::SoftPuffMesh(), engine::MakeSoftMaterial("Smoke", color));
    engine::TweenManager& tweens = engine::Tween::Of(world());
    tweens.Move(puff->handle(), at + engine::Vec3(0.0f, kRise, 0.0f), kPuffSeconds);
    tweens.Scale(puff->handle(), puffSize * kGrowth, kPuffSeconds);
    engine::Handle<engine::MeshRenderer> r = renderer->handleAs<engine::MeshRenderer>();
    tweens.Value(puff->handle(), color.w, 0.0f, kPuffSeconds, [r](float a) {
      if (engine::MeshRenderer* m = r.get()) m->material().SetAlpha(a);
    });
    world().Destroy(puff, kPuffSeconds);
  }
  if (due_ >= 1.0f) due_ = 0.0f;
}

}  // namespace game
