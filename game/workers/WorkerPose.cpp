/*
 * Turns one running phase into limb angles and body height in each late update. The animator's
 * state picks how fast the phase runs and how wide the limbs swing.
 */
#include "game/workers/WorkerPose.h"

#include <cmath>

#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game::Worker_AI {
namespace {

void Swing(const engine::Handle<engine::GameObject>& limb, float degrees) {
  if (engine::GameObject* go = limb.get()) go->transform().SetLocalEulerAngles({degrees, 0, 0});
}

}  // namespace

void WorkerPose::LateUpdate() {
  const engine::Animator* a = animator.get();
  if (!a) return;
  const bool run = a->IsInState("run"), walk = a->IsInState("walk");
  // Radians per second: a full cycle takes about 0.45 seconds running, 0.79 walking and 3.14 idle.
  const float rate = run ? 14.0f : walk ? 8.0f : 2.0f;
  const float reach = run ? 45.0f : walk ? 28.0f : 0.0f;
  // Wrapped at a full turn, where the sine repeats, so the pose doesn't jump and the phase stays
  // small.
  phase_ = std::fmod(phase_ + rate * world().time().frameTime(), 6.2831853f);
  const float s = std::sin(phase_);
  Swing(leftLeg, reach * s);
  Swing(rightLeg, -reach * s);
  // Each arm swings against the leg on its side, at 0.8 of its reach: 36 degrees for a 45 degree
  // stride.
  Swing(leftArm, -reach * 0.8f * s);
  Swing(rightArm, reach * 0.8f * s);
  if (engine::GameObject* b = body.get()) {
    // The absolute sine lifts the body twice per cycle, up to 0.06. Idle moves it once, between 0
    // and 0.02.
    float breath = walk || run ? std::fabs(s) * 0.06f : (s + 1.0f) * 0.01f;
    b->transform().SetLocalPosition({0, 0.55f + breath, 0});
    b->transform().SetLocalEulerAngles({run ? 12.0f : 0.0f, 0, 0});
  }
}

}  // namespace game::Worker_AI
