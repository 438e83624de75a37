// Forwards the short calls to the right World's TweenManager.
#include "engine/time/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

// Hands static calls on to the TweenManager that belongs to a World. A start call resolves the
// object's World through For and, when that yields null, returns an empty builder whose id is 0
// and whose chained options do nothing. Cancels and queries look the manager up with findSystem
// instead, so a World without one simply has nothing to cancel or report. Calls that take only an
// id, and Float, have no object to ask and depend on the current World.
TweenManager& Tween::Of(World& world) { return world.system<TweenManager>(); }

TweenManager* Tween::For(GameObject* go) {
  if (go) return &Of(go->world());
  Log::Warn("tween not started: no target object");
  return nullptr;
}

// Null both when no World is current and when the current one has no manager, so callers need a
// single check.
TweenManager* Tween::Existing() {
  World* world = World::Current();
  return world ? world->findSystem<TweenManager>() : nullptr;
}

TweenBuilder Tween::Move(GameObject* go, const Vec3& to, float duration) {
  TweenManager* m = For(go);
  return m ? m->Move(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveLocal(GameObject* go, const Vec3& to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveLocal(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveX(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveX(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveY(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveY(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveZ(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveZ(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveLocalX(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveLocalX(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveLocalY(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveLocalY(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::MoveLocalZ(GameObject* go, float to, float duration) {
  TweenManager* m = For(go);
  return m ? m->MoveLocalZ(go, to, duration) : TweenBuilder();
}

TweenBuilder Tween::Rotate(GameObject* go, const Vec3& eulerDegrees, float duration) {
  TweenManager* m = For(go);
  return m ? m->Rotate(go, eulerDegrees, duration) : TweenBuilder();
}

TweenBuilder Tween::RotateLocal(GameObject* go, const Vec3& eulerDegrees, float duration) {
  TweenManager* m = For(go);
  return m ? m->RotateLocal(go, eulerDegrees, duration) : TweenBuilder();
}

TweenBuilder Tween::RotateAround(GameObject* go, const Vec3& axis, float degrees, float duration,
                                 RotateSpace space) {
  TweenManager* m = For(go);
  return m ? m->RotateAround(go, axis, degrees, duration, space) : TweenBuilder();
}

TweenBuilder Tween::Scale(GameObject* go, const Vec3& to, float duration) {
  TweenManager* m = For(go);
  return m ? m->Scale(go, to, duration) : TweenBuilder();
}

// The single amount applies to all three axes: 0.2 means a punch of 20% of the object's own scale
// on each.
TweenBuilder Tween::PunchScale(GameObject* go, float amount, float duration) {
  TweenManager* m = For(go);
  return m ? m->PunchScale(go, amount, duration) : TweenBuilder();
}

// Goes through For, so a null object is refused here, although the manager's own Custom accepts a
// null target.
TweenBuilder Tween::Custom(GameObject* go, float duration, std::function<void(float)> apply,
                           std::function<void()> begin) {
  TweenManager* m = For(go);
  return m ? m->Custom(go, duration, std::move(apply), std::move(begin)) : TweenBuilder();
}

TweenBuilder Tween::Float(float from, float to, float duration,
                          std::function<void(float)> onUpdate) {
  World* world = World::Current();
  if (!world) {
    Log::Warn("tween not started: no world");
    return {};
  }
  return Of(*world).Float(from, to, duration, std::move(onUpdate));
}

// Searches the current World only. Ids come from one counter shared by all Worlds, so an id from
// another World finds nothing here rather than hitting an unrelated tween.
void Tween::Cancel(int id) {
  if (TweenManager* m = Existing()) m->Cancel(id);
}

// Uses the object's own World, which need not be the current one.
void Tween::CancelAll(GameObject* go) {
  if (go)
    if (auto* m = go->world().findSystem<TweenManager>()) m->CancelAll(go);
}

bool Tween::IsRunning(int id) {
  TweenManager* m = Existing();
  return m && m->IsRunning(id);
}

bool Tween::IsTweening(GameObject* go) {
  auto* m = go ? go->world().findSystem<TweenManager>() : nullptr;
  return m && m->IsTweening(go);
}

}  // namespace engine
