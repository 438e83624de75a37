// Small shared helpers used all over the game: timed tasks that move, turn,
// scale or fade one object or widget over a duration, a counting number, a
// delayed switch-off, two random helpers and a pointer-over-UI check.
//
// Each task factory only builds the task; the caller starts it on one of its
// own components (`StartTask`), which then owns it. All interpolating tasks
// step the same way:
//  - the first value is applied in the frame the task is started, using that
//    frame's scaled time;
//  - a delay waits in scaled game time before the first step (none when <= 0);
//  - progress grows by frameTime / duration and is clamped, so the last value
//    applied is exactly the final one; a duration <= 0 lands on it at once;
//  - the end action (callback, switch-off, bounce) runs one frame after the
//    final value;
//  - a target destroyed meanwhile ends the task at its next step, quietly.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/time/Easing.h"
#include "engine/time/Task.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

class TolvaUtils {
 public:
  using Callback = std::function<void()>;
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;
  using Quat = engine::Quat;

  // World position from `from` to `to`; `onComplete` (may be empty) is the end action.
  static engine::Task LerpPosition(engine::GameObject* target, Vec3 from, Vec3 to, float duration,
                                   Callback onComplete = {});
  // Starts at `from` in world space either way, then steps the local position
  // when `isLocal`, else the world position.
  static engine::Task LerpPosition(engine::GameObject* target, Vec3 from, Vec3 to, float duration,
                                   bool isLocal);
  // Along an arc `height` above the straight line (world up), after `delay`.
  static engine::Task LerpPositionProjectile(engine::GameObject* target, Vec3 from, Vec3 to,
                                             float duration, float height, float delay,
                                             bool isLocal);
  // The same arc, then a short hop of the local Y (up to 2.2, back to 0.8).
  static engine::Task LerpPositionProjectileWithBounce(engine::GameObject* target, Vec3 from,
                                                       Vec3 to, float duration, float height,
                                                       float delay, bool isLocal);
  // After `delay`, shrinks the local scale from what it is then to zero and deactivates the object.
  static engine::Task LerpScaleHide(engine::GameObject* target, float duration, float delay);
  // World rotation, spherically.
  static engine::Task LerpRotation(engine::GameObject* target, Quat from, Quat to, float duration);

  // Anchored position; the start value is never applied before the first step.
  static engine::Task LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                           float duration, Callback onComplete = {});
  static engine::Task LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                           float duration, float delay);
  static engine::Task LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                           float duration, engine::Ease curve);

  // Local scale; `onComplete` (may be empty) is the end action.
  static engine::Task LerpScale(engine::GameObject* target, Vec3 from, Vec3 to, float duration,
                                Callback onComplete = {});
  // After `delay`, the image's fill fraction.
  static engine::Task LerpFillAmount(engine::Image* target, float from, float to, float duration,
                                     float delay);
  // The opacity of the object's canvas group; ends at once if it has none.
  static engine::Task LerpCanvasGroupAlpha(engine::GameObject* groupObject, float from, float to,
                                           float duration);
  // The graphic's alpha, keeping its red, green and blue.
  static engine::Task LerpAlpha(engine::Graphic* target, float fromAlpha, float toAlpha,
                                float duration);

  // Counts the text from `currentCount` to `newCount` over `countTime`
  // seconds, as whole numbers truncated toward zero, ending on `newCount`.
  static engine::Task CountNumericalText(engine::Text* target, float countTime,
                                         int64_t currentCount, int64_t newCount,
                                         Callback onComplete = {});
  // Deactivates the object once `seconds` of game time have passed (at once for 0).
  static engine::Task TurnOffAfterDelay(engine::GameObject* target, float seconds = 0.0f);

  // `count` distinct integers from [min, max) in the order drawn; no list when
  // the range is empty, `count` is not positive, or the range holds fewer than
  // `count` numbers.
  static std::optional<std::vector<int>> GetUniqueRandomNumbers(int min, int max, int count,
                                                                engine::Random& random);

  // A uniformly chosen element; throws std::out_of_range for an empty list.
  template <class T>
  static const T& RandomItem(const std::vector<T>& list, engine::Random& random) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
  }

  // The pointer (touch or mouse) is over a UI element whose topmost hit lies
  // on the UI layer (see UiLayer.h). The no-argument form asks the current world.
  static bool IsPointerOverUIObject(engine::World& world);
  static bool IsPointerOverUIObject();

  // Switches every material of the renderers on `object` and its active
  // children (their own instances) to blended or opaque drawing, with `alpha`.
  static void SetGameObjectAlpha(engine::GameObject* object, float alpha, bool toTransparent);
  static void ToTransparentMode(engine::Material& material);
  static void ToOpaqueMode(engine::Material& material);

  // Total area of a triangle mesh; indices past the last whole triangle are ignored.
  static float CalculateSurfaceArea(const engine::Mesh& mesh);
};

}  // namespace game
