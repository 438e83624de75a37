// The shared timed tasks and small helpers (see TolvaUtils.h).
#include "game/util/TolvaUtils.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SurfaceArea.h"
#include "game/model/GameLayers.h"
#include "game/util/Interpolation.h"
#include "game/util/TimedStep.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Task;

namespace {

constexpr float kArcPi = 3.1415927f;
const TolvaUtils::Vec3 kWorldUp(0.0f, 1.0f, 0.0f);
// The landing hop after a projectile arc, in local Y.
constexpr float kBounceHighY = 2.2f;
constexpr float kBounceLowY = 0.8f;
constexpr float kBounceLegSeconds = 0.15f;

// Lets a null target through as a null world, which Run turns into an empty task; the factories
// can therefore build their step before testing the target.
template <class T>
engine::World* WorldOf(const T* target) {
  return target ? &target->world() : nullptr;
}

// A task with nothing to drive: starting it does nothing.
Task Nothing() { return Task(); }

Task Run(engine::World* world, TimedStep step) {
  return world ? RunTimedStep(world, std::move(step)) : Nothing();
}

// Dereferences the handle without a test, so it may run only from a step whose alive check has
// just passed.
void SetPosition(const Handle<GameObject>& target, const TolvaUtils::Vec3& p, bool local) {
  if (local)
    target->transform().SetLocalPosition(p);
  else
    target->transform().SetPosition(p);
}

// The lift follows half a sine wave along world up: with a height of 4 it is about 2.83 at t =
// 0.25, 4 at t = 0.5 and 0 at the end. It is added to the straight line between the two points, so
// they may lie at different heights.
TolvaUtils::Vec3 ArcPoint(const TolvaUtils::Vec3& from, const TolvaUtils::Vec3& to, float t,
                          float height) {
  // sin(pi) is not quite 0 in floats: the landing must be exactly on `to`.
  float lift = t >= 1.0f ? 0.0f : std::sin(LerpExact(0.0f, kArcPi, t)) * height;
  return LerpExact(from, to, t) + kWorldUp * lift;
}

TimedStep ProjectileStep(Handle<GameObject> target, TolvaUtils::Vec3 from, TolvaUtils::Vec3 to,
                         float duration, float height, float delay, bool isLocal) {
  TimedStep step;
  step.alive = AliveCheck(target);
  // Runs before the delay, so the object already waits at the start point while the delay passes.
  step.atStart = [target, from] { target->transform().SetPosition(from); };
  step.delay = delay;
  step.duration = duration;
  step.apply = [target, from, to, height, isLocal](float t) {
    SetPosition(target, ArcPoint(from, to, t, height), isLocal);
  };
  return step;
}

// The second leg starts from the first one's completion, so the two never pull on the same Y
// together; the hop takes 0.3 s in all. Both are tweens of the world, not part of the arc's task,
// which ends right after starting the first.
void Bounce(engine::World* world, Handle<GameObject> target) {
  engine::Tween::Of(*world)
      .MoveLocalY(target, kBounceHighY, kBounceLegSeconds)
      .onComplete([world, target] {
        engine::Tween::Of(*world).MoveLocalY(target, kBounceLowY, kBounceLegSeconds);
      });
}

// Has no atStart, so the widget keeps its old position during a delay. The first step then already
// includes a frame's progress: a 0.02 s frame over 0.5 s puts it 4% of the way from `from` to
// `to`.
TimedStep AnchoredStep(Handle<engine::RectTransform> target, TolvaUtils::Vec2 from,
                       TolvaUtils::Vec2 to, float duration) {
  TimedStep step;
  step.alive = AliveCheck(target);
  step.duration = duration;
  step.apply = [target, from, to](float t) { target->SetAnchoredPosition(LerpExact(from, to, t)); };
  return step;
}

// With no time to count over, the count lands at once (and 0/0 never happens).
double AdvanceCount(double progress, float frameTime, float countTime) {
  // Infinity ends the counting loop after one pass, and LerpExact turns it into exactly the new
  // count.
  if (!(countTime > 0.0f)) return std::numeric_limits<double>::infinity();
  return progress + static_cast<double>(frameTime) * (1.0 / static_cast<double>(countTime));
}

// Counting from 10 to 20 over 1 s in frames of 0.25 s shows 12, 15, 17 and 20. Progress is then
// exactly 1, so one more pass shows 20 again before the loop ends and onComplete runs.
Task CountText(engine::World* world, Handle<engine::Text> target, float countTime, int64_t from,
               int64_t to, TolvaUtils::Callback onComplete) {
  double progress = 0.0;
  // `<=`, not `<`: the frame in which progress passes 1 shows the new count.
  while (progress <= 1.0) {
    if (!IsAlive(target)) co_return;
    progress = AdvanceCount(progress, world->time().deltaTime(), countTime);
    // Doubles carry whole numbers exactly up to 2^53, where a float stops at 2^24, so large counts
    // do not jump in coarse steps.
    double shown = LerpExact(static_cast<double>(from), static_cast<double>(to), progress);
    target->SetText(std::to_string(static_cast<int64_t>(shown)));  // truncates toward zero
    co_await engine::NextFrame();
  }
  // A frame has passed since the last check, and the callback must not run for a text that is
  // gone.
  if (!IsAlive(target)) co_return;
  if (onComplete) onComplete();
}

// Waits before it subtracts, so the time of the frame that starts the task does not count, unlike
// in RunTimedStep. With 0.05 s and frames of 0.02 s, 0.03 and 0.01 remain, and the third frame
// switches the object off. With zero or less the loop is skipped and no frame passes.
Task TurnOff(engine::World* world, Handle<GameObject> target, float seconds) {
  float remaining = seconds;
  while (remaining > 0.0f) {
    co_await engine::NextFrame();
    if (!IsAlive(target)) co_return;
    remaining -= world->time().deltaTime();
  }
  if (IsAlive(target)) target->SetActive(false);
}

}  // namespace

Task TolvaUtils::LerpPosition(GameObject* target, Vec3 from, Vec3 to, float duration,
                              Callback onComplete) {
  Handle<GameObject> h(target);
  TimedStep step;
  step.alive = AliveCheck(h);
  step.atStart = [h, from] { h->transform().SetPosition(from); };
  step.duration = duration;
  // Both ends are captured by value, so the path stays fixed even if the object is moved by
  // something else meanwhile; the next step puts it back on the line.
  step.apply = [h, from, to](float t) { h->transform().SetPosition(LerpExact(from, to, t)); };
  step.onEnd = std::move(onComplete);
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpPosition(GameObject* target, Vec3 from, Vec3 to, float duration,
                              bool isLocal) {
  Handle<GameObject> h(target);
  TimedStep step;
  step.alive = AliveCheck(h);
  // World space at the start in both modes; the steps then follow isLocal.
  step.atStart = [h, from] { h->transform().SetPosition(from); };
  step.duration = duration;
  step.apply = [h, from, to, isLocal](float t) { SetPosition(h, LerpExact(from, to, t), isLocal); };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpPositionProjectile(GameObject* target, Vec3 from, Vec3 to, float duration,
                                        float height, float delay, bool isLocal) {
  return Run(WorldOf(target), ProjectileStep(Handle<GameObject>(target), from, to, duration, height,
                                             delay, isLocal));
}

Task TolvaUtils::LerpPositionProjectileWithBounce(GameObject* target, Vec3 from, Vec3 to,
                                                  float duration, float height, float delay,
                                                  bool isLocal) {
  Handle<GameObject> h(target);
  engine::World* world = WorldOf(target);
  TimedStep step = ProjectileStep(h, from, to, duration, height, delay, isLocal);
  // A null world cannot reach Bounce: Run then returns an empty task and this action is never
  // called.
  step.onEnd = [world, h] { Bounce(world, h); };
  return Run(world, std::move(step));
}

Task TolvaUtils::LerpScaleHide(GameObject* target, float duration, float delay) {
  Handle<GameObject> h(target);
  // Shared between two callbacks: afterDelay writes the scale and apply reads it. Capturing a
  // plain Vec3 by value would give each its own copy, and apply would start from zero.
  auto initial = std::make_shared<Vec3>(0.0f);
  TimedStep step;
  step.alive = AliveCheck(h);
  step.delay = delay;
  step.afterDelay = [h, initial] { *initial = h->transform().localScale(); };
  step.duration = duration;
  step.apply = [h, initial](float t) {
    h->transform().SetLocalScale(LerpExact(*initial, Vec3(0.0f), t));
  };
  // The scale is left at zero, so code that activates the object again must also restore its
  // scale.
  step.onEnd = [h] { h->SetActive(false); };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpRotation(GameObject* target, Quat from, Quat to, float duration) {
  Handle<GameObject> h(target);
  TimedStep step;
  step.alive = AliveCheck(h);
  step.atStart = [h, from] { h->transform().SetRotation(from); };
  step.duration = duration;
  // glm::slerp takes the shorter way round, so ends 270 degrees apart are joined by a 90 degree
  // turn in the other direction.
  step.apply = [h, from, to](float t) { h->transform().SetRotation(SlerpExact(from, to, t)); };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                      float duration, Callback onComplete) {
  TimedStep step = AnchoredStep(Handle<engine::RectTransform>(target), from, to, duration);
  step.onEnd = std::move(onComplete);
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                      float duration, float delay) {
  TimedStep step = AnchoredStep(Handle<engine::RectTransform>(target), from, to, duration);
  step.delay = delay;
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpRectTransformPos(engine::RectTransform* target, Vec2 from, Vec2 to,
                                      float duration, engine::Ease curve) {
  Handle<engine::RectTransform> h(target);
  TimedStep step = AnchoredStep(h, from, to, duration);
  // Replaces the linear apply set by AnchoredStep. LerpExact clamps the eased value too, so a
  // curve that goes above 1 holds the widget at `to` instead of carrying it past.
  step.apply = [h, from, to, curve](float t) {
    h->SetAnchoredPosition(LerpExact(from, to, engine::EaseValue(curve, t)));
  };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpScale(GameObject* target, Vec3 from, Vec3 to, float duration,
                           Callback onComplete) {
  Handle<GameObject> h(target);
  TimedStep step;
  step.alive = AliveCheck(h);
  step.atStart = [h, from] { h->transform().SetLocalScale(from); };
  step.duration = duration;
  step.apply = [h, from, to](float t) { h->transform().SetLocalScale(LerpExact(from, to, t)); };
  step.onEnd = std::move(onComplete);
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpFillAmount(engine::Image* target, float from, float to, float duration,
                                float delay) {
  Handle<engine::Image> h(target);
  TimedStep step;
  step.alive = AliveCheck(h);
  step.delay = delay;
  // Set after the delay, so the image keeps its current fill while waiting. The first step follows
  // in the same frame and moves on from this value.
  step.afterDelay = [h, from] { h->SetFillAmount(from); };
  step.duration = duration;
  step.apply = [h, from, to](float t) { h->SetFillAmount(LerpExact(from, to, t)); };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::LerpCanvasGroupAlpha(GameObject* groupObject, float from, float to,
                                      float duration) {
  // Looked up once: a group added later is not picked up.
  Handle<engine::CanvasGroup> group(groupObject ? groupObject->GetComponent<engine::CanvasGroup>()
                                                : nullptr);
  // Covers both a null object and one without a group, so the code below can rely on both.
  if (!group) return Nothing();
  TimedStep step;
  // Follows the group rather than the object alone: removing just the component ends the fade as
  // well.
  step.alive = AliveCheck(group);
  step.atStart = [group, from] { group->SetAlpha(from); };
  step.duration = duration;
  step.apply = [group, from, to](float t) { group->SetAlpha(LerpExact(from, to, t)); };
  return Run(WorldOf(groupObject), std::move(step));
}

Task TolvaUtils::LerpAlpha(engine::Graphic* target, float fromAlpha, float toAlpha,
                           float duration) {
  Handle<engine::Graphic> h(target);
  // The end colours are filled in when the task first runs, not when it is built, so a colour set
  // in between is kept. Shared, because atStart writes them and apply reads them.
  auto colours = std::make_shared<std::pair<engine::Vec4, engine::Vec4>>();
  TimedStep step;
  step.alive = AliveCheck(h);
  step.atStart = [h, colours, fromAlpha, toAlpha] {
    engine::Vec4 c = h->color();
    *colours = {engine::Vec4(c.x, c.y, c.z, fromAlpha), engine::Vec4(c.x, c.y, c.z, toAlpha)};
    h->SetColor(colours->first);
  };
  step.duration = duration;
  step.apply = [h, colours](float t) {
    // Writes the whole colour, so a change to red, green or blue made during the fade is
    // overwritten at the next step.
    h->SetColor(LerpExact(colours->first, colours->second, t));
  };
  return Run(WorldOf(target), std::move(step));
}

Task TolvaUtils::CountNumericalText(engine::Text* target, float countTime, int64_t currentCount,
                                    int64_t newCount, Callback onComplete) {
  // This path does not go through Run, so it makes its own empty task for a null target.
  if (!target) return Nothing();
  return CountText(WorldOf(target), Handle<engine::Text>(target), countTime, currentCount, newCount,
                   std::move(onComplete));
}

Task TolvaUtils::TurnOffAfterDelay(GameObject* target, float seconds) {
  if (!target) return Nothing();
  return TurnOff(WorldOf(target), Handle<GameObject>(target), seconds);
}

std::optional<std::vector<int>> TolvaUtils::GetUniqueRandomNumbers(int min, int max, int count,
                                                                   engine::Random& random) {
  // Drawing until `count` distinct numbers turn up never ends when the range
  // holds fewer than that, so such a request gets no list either.
  int64_t available = static_cast<int64_t>(max) - static_cast<int64_t>(min);
  // The size is taken in 64 bits because it can exceed an int: from -2000000000 to 2000000000
  // there are 4000000000 numbers.
  if (available <= 0 || count <= 0 || count > available) return std::nullopt;
  std::vector<int> drawn;  // in the order drawn
  // The set answers whether a number was drawn before, while the vector keeps the order, which the
  // set would lose.
  std::unordered_set<int> seen;
  drawn.reserve(static_cast<size_t>(count));
  // Repeats are thrown away and drawn again, so the work grows as `count` nears the size of the
  // range: for the last of 10 numbers out of 10, a uniform draw succeeds one time in ten.
  while (static_cast<int>(drawn.size()) < count) {
    int n = random.Range(min, max);
    if (seen.insert(n).second) drawn.push_back(n);
  }
  return drawn;
}

bool TolvaUtils::IsPointerOverUIObject(engine::World& world) {
  const auto* events = world.findSystem<engine::EventSystem>();
  const auto* input = world.findSystem<engine::Input>();
  if (!events || !input) return false;  // no UI, or no pointer, in this world
  std::vector<engine::Graphic*> hits = events->RaycastAll(input->mousePosition());
  // Judges the front hit alone: when that lies on another layer the answer is false, even if a
  // UI-layer element is hit beneath it.
  return !hits.empty() && hits.front()->gameObject().layer() == UiLayer();
}

bool TolvaUtils::IsPointerOverUIObject() {
  engine::World* world = engine::World::Current();
  // Without a current world there is nothing to point at, so the answer is false.
  return world && IsPointerOverUIObject(*world);
}

void TolvaUtils::ToTransparentMode(engine::Material& material) {
  // One switch keeps blend factors, depth writes, keyword, tag and queue consistent.
  material.SetBlendMode(engine::BlendMode::AlphaBlend);
}

void TolvaUtils::ToOpaqueMode(engine::Material& material) {
  material.SetBlendMode(engine::BlendMode::Opaque);
  material.SetOverrideTag("RenderType", "");
}

void TolvaUtils::SetGameObjectAlpha(engine::GameObject* object, float alpha, bool toTransparent) {
  if (!object) return;
  for (engine::MeshRenderer* renderer :
       object->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    for (size_t i = 0; i < renderer->sharedMaterials().size(); ++i) {
      engine::Material& material = renderer->material(i);  // the renderer's own instance
      if (toTransparent)
        ToTransparentMode(material);
      else
        ToOpaqueMode(material);
      engine::Vec4 c = material.color();
      // Alpha is written in both modes, so a caller going back to opaque must pass the alpha the
      // material should keep.
      material.SetColor({c.x, c.y, c.z, alpha});
    }
  }
}

float TolvaUtils::CalculateSurfaceArea(const engine::Mesh& mesh) {
  const auto& p = mesh.positions();
  const auto& idx = mesh.indices();
  double sum = 0.0;
  // Testing i + 2 keeps all three reads inside the list: with 7 indices the loop takes the
  // triangles at 0 and 3 and leaves the last index alone.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // A triangle that names a vertex the mesh does not have adds no area; the rest still count.
    if (idx[i] >= p.size() || idx[i + 1] >= p.size() || idx[i + 2] >= p.size()) continue;
    sum += TwiceTriangleArea(p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]);
  }
  // The sum holds twice the area, halved once here: a right triangle with legs 3 and 4 adds 12 and
  // gives 6. Summing in double keeps small triangles from being lost in a large total.
  return static_cast<float>(sum * 0.5);
}

}  // namespace game
