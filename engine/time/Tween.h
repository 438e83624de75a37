// Short calls for game code: each reaches the TweenManager of the object's
// own World, so `Tween::MoveLocal(go, {0, 1, 0}, 0.5f).ease(Ease::InSine);`
// needs nothing else at hand. Calls without an object use World::Current().
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TweenBuilder.h"
#include "engine/time/TweenManager.h"

namespace engine {

class World;

class Tween {
 public:
  static TweenManager& Of(World& world);

  static TweenBuilder Move(GameObject* go, const Vec3& to, float duration);
  static TweenBuilder MoveLocal(GameObject* go, const Vec3& to, float duration);
  static TweenBuilder MoveX(GameObject* go, float to, float duration);
  static TweenBuilder MoveY(GameObject* go, float to, float duration);
  static TweenBuilder MoveZ(GameObject* go, float to, float duration);
  static TweenBuilder MoveLocalX(GameObject* go, float to, float duration);
  static TweenBuilder MoveLocalY(GameObject* go, float to, float duration);
  static TweenBuilder MoveLocalZ(GameObject* go, float to, float duration);
  static TweenBuilder Rotate(GameObject* go, const Vec3& eulerDegrees, float duration);
  static TweenBuilder RotateLocal(GameObject* go, const Vec3& eulerDegrees, float duration);
  static TweenBuilder RotateAround(GameObject* go, const Vec3& axis, float degrees, float duration,
                                   RotateSpace space = RotateSpace::Self);
  static TweenBuilder Scale(GameObject* go, const Vec3& to, float duration);
  static TweenBuilder PunchScale(GameObject* go, float amount, float duration);
  static TweenBuilder Custom(GameObject* go, float duration, std::function<void(float)> apply,
                             std::function<void()> begin = nullptr);
  static TweenBuilder Float(float from, float to, float duration,
                            std::function<void(float)> onUpdate = nullptr);

  static void Cancel(int id);
  static void CancelAll(GameObject* go);
  static bool IsRunning(int id);
  static bool IsTweening(GameObject* go);

 private:
  // The object's manager; null (with a warning) for a missing object.
  static TweenManager* For(GameObject* go);
  // The current world's manager if it has one, without creating it.
  static TweenManager* Existing();
};

}  // namespace engine
