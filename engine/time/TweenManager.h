// Runs a World's tweens: after every Update of a frame and before waiting
// tasks resume. Each start returns a TweenBuilder for options; tweens are
// known by int ids that are never 0 and never reused.
//
// Other modules add their own kinds (alpha, colour, fill, anchored position)
// on top of Custom, Value and ValueTo, e.g.
//   tweens.ValueTo(go, [img] { return img->color(); }, Vec4(1, 1, 1, 0), 0.3f,
//                  [img](Vec4 c) { img->SetColor(c); });
// A tween given a target ends quietly (no callback) once that object is destroyed.
// A tween first steps in the next tween pass after it is started: the same
// frame when started from Update, the next one when started from a tween
// callback or a task.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/TweenBuilder.h"
#include "engine/time/TweenState.h"

namespace engine {

enum class RotateSpace { Self, World };

class TweenManager : public WorldSystem {
 public:
  int order() const override { return 0; }  // before the TaskScheduler (100)

  // Transform tweens; the start value is read when the tween starts (after its delay).
  TweenBuilder Move(Handle<GameObject> go, const Vec3& to, float duration);
  TweenBuilder MoveLocal(Handle<GameObject> go, const Vec3& to, float duration);
  TweenBuilder MoveX(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 0, to, duration, false);
  }
  TweenBuilder MoveY(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 1, to, duration, false);
  }
  TweenBuilder MoveZ(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 2, to, duration, false);
  }
  TweenBuilder MoveLocalX(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 0, to, duration, true);
  }
  TweenBuilder MoveLocalY(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 1, to, duration, true);
  }
  TweenBuilder MoveLocalZ(Handle<GameObject> go, float to, float duration) {
    return MoveAxis(go, 2, to, duration, true);
  }
  // Slerps to the rotation given by Euler degrees (the shortest way, so a
  // whole turn does nothing: use RotateAround for spins).
  TweenBuilder Rotate(Handle<GameObject> go, const Vec3& eulerDegrees, float duration);
  TweenBuilder RotateLocal(Handle<GameObject> go, const Vec3& eulerDegrees, float duration);
  // Turns by `degrees` about `axis`, taken in the object's own space or in world space.
  TweenBuilder RotateAround(Handle<GameObject> go, const Vec3& axis, float degrees, float duration,
                            RotateSpace space = RotateSpace::Self);
  TweenBuilder Scale(Handle<GameObject> go, const Vec3& to, float duration);
  TweenBuilder Scale(Handle<GameObject> go, float to, float duration) {
    return Scale(go, Vec3(to), duration);
  }
  // Scales out to base * (1 + amount) and settles back to base.
  TweenBuilder PunchScale(Handle<GameObject> go, const Vec3& amount, float duration);
  TweenBuilder PunchScale(Handle<GameObject> go, float amount, float duration) {
    return PunchScale(go, Vec3(amount), duration);
  }

  // A plain value with no target, handed to onUpdate every step.
  TweenBuilder Float(float from, float to, float duration,
                     std::function<void(float)> onUpdate = nullptr);

  // The generic entry point: `apply` gets the eased progress every step (0 at
  // the start, 1 at the end, outside that for Back/Elastic); `begin` runs
  // once when the tween starts, after its delay, to read start values. A
  // null target means the tween has none and runs to its end.
  TweenBuilder Custom(Handle<GameObject> target, float duration, std::function<void(float)> apply,
                      std::function<void()> begin = nullptr);
  // Typed values from -> to through a setter.
  TweenBuilder Value(Handle<GameObject> owner, float from, float to, float duration,
                     std::function<void(float)> set);
  TweenBuilder Value(Handle<GameObject> owner, const Vec3& from, const Vec3& to, float duration,
                     std::function<void(Vec3)> set);
  TweenBuilder Value(Handle<GameObject> owner, const Vec4& from, const Vec4& to, float duration,
                     std::function<void(Vec4)> set);
  // The same, starting from whatever `get` returns when the tween starts.
  TweenBuilder ValueTo(Handle<GameObject> owner, std::function<float()> get, float to,
                       float duration, std::function<void(float)> set);
  TweenBuilder ValueTo(Handle<GameObject> owner, std::function<Vec3()> get, const Vec3& to,
                       float duration, std::function<void(Vec3)> set);
  TweenBuilder ValueTo(Handle<GameObject> owner, std::function<Vec4()> get, const Vec4& to,
                       float duration, std::function<void(Vec4)> set);

  // Cancelled tweens stop where they are and never call onComplete. Safe
  // from inside any tween callback.
  void Cancel(int id);
  void CancelAll(Handle<GameObject> go);
  void CancelAll();

  bool IsRunning(int id) const;
  bool IsTweening(Handle<GameObject> go) const;
  size_t runningCount() const;

  void OnAfterUpdate(World& world) override;

 private:
  friend class TweenBuilder;

  TweenBuilder MoveAxis(Handle<GameObject> go, int axis, float to, float duration, bool local);
  // Adds a tween; null when it needs a target and the target is gone.
  TweenState* Create(TweenKind kind, Handle<GameObject> target, bool needsTarget, float duration);
  TweenBuilder Start(TweenKind kind, Handle<GameObject> go, const Vec3& to, float duration);
  TweenBuilder BuilderFor(const TweenState* s) {
    return s ? TweenBuilder(this, s->id) : TweenBuilder();
  }
  TweenState* Find(int id);
  const TweenState* Find(int id) const;
  static bool Live(const TweenState& s) { return !s.dead && !(s.hasTarget && s.TargetGone()); }

  void Advance(TweenState& s, double dt);
  // Moves past finished legs; false when none are left.
  bool NextLeg(TweenState& s);
  void StepTo(TweenState& s, float e);
  void Finish(TweenState& s);
  void End(TweenState& s);
  void Sweep();

  // Both sorted by id: tweens started during a pass wait in added_ until it ends.
  std::vector<TweenState> tweens_;
  std::vector<TweenState> added_;
  bool updating_ = false;
  bool sweepNeeded_ = false;
};

}  // namespace engine
