// How each kind of tween reads its start value and applies a step.
#include "engine/time/TweenState.h"

namespace engine {
namespace {

// Exact at both ends: mix(a, b, 1) is b, not a + (b - a).
Vec3 Mix(const Vec4& a, const Vec4& b, float e) { return Vec3(a * (1.0f - e) + b * e); }
float Mix(float a, float b, float e) { return a * (1.0f - e) + b * e; }

Quat Slerp(const Quat& a, const Quat& b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  return glm::slerp(a, b, e);
}

}  // namespace

bool TweenState::TargetGone() const {
  GameObject* go = target.get();
  return !go || go->IsMarkedDestroyed();
}

void TweenState::Begin() {
  if (kind == TweenKind::Custom || kind == TweenKind::Float) {
    if (begin) begin();
    return;
  }
  Transform& t = target->transform();
  switch (kind) {
    case TweenKind::Move:
    case TweenKind::MoveAxis:
      from = Vec4(t.position(), 0.0f);
      break;
    case TweenKind::MoveLocal:
    case TweenKind::MoveLocalAxis:
      from = Vec4(t.localPosition(), 0.0f);
      break;
    case TweenKind::Rotate:
    case TweenKind::RotateAroundWorld:
      fromRotation = t.rotation();
      break;
    case TweenKind::RotateLocal:
    case TweenKind::RotateAroundSelf:
      fromRotation = t.localRotation();
      break;
    default:  // Scale, PunchScale
      from = Vec4(t.localScale(), 0.0f);
      break;
  }
}

void TweenState::Apply(float e) {
  if (kind == TweenKind::Float) return;  // reported through onUpdate
  if (kind == TweenKind::Custom) {
    if (apply) apply(e);
    return;
  }
  Transform& t = target->transform();
  switch (kind) {
    case TweenKind::Move:
      return t.SetPosition(Mix(from, to, e));
    case TweenKind::MoveLocal:
      return t.SetLocalPosition(Mix(from, to, e));
    case TweenKind::MoveAxis: {
      // Only this axis is driven, so other code may move the others meanwhile.
      Vec3 p = t.position();
      p[axis] = Mix(from[axis], to[axis], e);
      return t.SetPosition(p);
    }
    case TweenKind::MoveLocalAxis: {
      Vec3 p = t.localPosition();
      p[axis] = Mix(from[axis], to[axis], e);
      return t.SetLocalPosition(p);
    }
    case TweenKind::Rotate:
      return t.SetRotation(Slerp(fromRotation, toRotation, e));
    case TweenKind::RotateLocal:
      return t.SetLocalRotation(Slerp(fromRotation, toRotation, e));
    case TweenKind::RotateAroundSelf:
      return t.SetLocalRotation(fromRotation * AngleAxis(to.w * e, Vec3(to)));
    case TweenKind::RotateAroundWorld:
      // Pre-multiplying by a world turn, then expressed back in local terms by SetRotation.
      return t.SetRotation(AngleAxis(to.w * e, Vec3(to)) * fromRotation);
    case TweenKind::Scale:
      return t.SetLocalScale(Mix(from, to, e));
    default: {  // PunchScale: `to` holds the amount
      Vec3 base(from);
      return t.SetLocalScale(base + base * Vec3(to) * PunchCurve(e));
    }
  }
}

float TweenState::Reported(float e) const {
  return kind == TweenKind::Float ? Mix(from.x, to.x, e) : e;
}

}  // namespace engine
