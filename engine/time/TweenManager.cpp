// Starting, stepping, cancelling and finding tweens.
#include "engine/time/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Shared by every World so an id handed to the wrong one never hits a stranger.
std::atomic<int> g_nextId{1};

// Float frame times summed in double drift a hair under round totals
// (3 x 0.1f < 0.3f); this keeps such a leg ending on the frame it should.
constexpr double kTimeEpsilon = 1e-6;

// Binary search, so the list must stay sorted by id. The pointer is good only until the list next
// grows or is swept.
TweenState* FindIn(std::vector<TweenState>& list, int id) {
  auto it = std::lower_bound(list.begin(), list.end(), id,
                             [](const TweenState& s, int v) { return s.id < v; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

// Builds a typed tween on top of Custom. The two callbacks share one from/to pair through the
// shared_ptr, so the start value that begin stores is the one apply reads. With from 2 and to 10,
// progress 0.25 sets 2 * 0.75 + 10 * 0.25 = 4.
template <class T>
TweenBuilder StartValue(TweenManager& m, Handle<GameObject> owner, std::function<T()> get, T from,
                        T to, float duration, std::function<void(T)> set) {
  auto range = std::make_shared<std::pair<T, T>>(from, to);
  std::function<void()> begin;
  if (get) begin = [range, get = std::move(get)] { range->first = get(); };
  auto apply = [range, set = std::move(set)](float e) {
    if (set) set(range->first * (1.0f - e) + range->second * e);  // exact at both ends
  };
  return m.Custom(owner, duration, std::move(apply), std::move(begin));
}

}  // namespace

// --- starting --------------------------------------------------------------

TweenState* TweenManager::Create(TweenKind kind, Handle<GameObject> target, bool needsTarget,
                                 float duration) {
  GameObject* go = target.get();
  if (needsTarget && (!go || go->IsMarkedDestroyed())) {
    Log::Warn("tween not started: its target is missing or destroyed");
    return nullptr;
  }
  TweenState s;
  s.id = g_nextId.fetch_add(1);
  s.kind = kind;
  s.target = target;
  // Remembers whether there was a target at creation, which lets later checks tell a lost target
  // from one that was not given.
  s.hasTarget = go != nullptr;
  // Negative, infinite and NaN durations all become 0, which ends a finite tween on its first
  // step.
  s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  // During a pass Advance holds a reference into tweens_, and a push there could reallocate it, so
  // new tweens go to added_.
  std::vector<TweenState>& list = updating_ ? added_ : tweens_;
  list.push_back(std::move(s));
  return &list.back();
}

TweenBuilder TweenManager::Start(TweenKind kind, Handle<GameObject> go, const Vec3& to,
                                 float duration) {
  TweenState* s = Create(kind, go, true, duration);
  if (s) s->to = Vec4(to, 0.0f);
  return BuilderFor(s);
}

TweenBuilder TweenManager::Move(Handle<GameObject> go, const Vec3& to, float duration) {
  return Start(TweenKind::Move, go, to, duration);
}

TweenBuilder TweenManager::MoveLocal(Handle<GameObject> go, const Vec3& to, float duration) {
  return Start(TweenKind::MoveLocal, go, to, duration);
}

TweenBuilder TweenManager::MoveAxis(Handle<GameObject> go, int axis, float to, float duration,
                                    bool local) {
  Vec3 target(0.0f);
  target[axis] = to;
  TweenBuilder b =
      Start(local ? TweenKind::MoveLocalAxis : TweenKind::MoveAxis, go, target, duration);
  // Start knows nothing of axes, so the index is filled in afterwards, before any step can run. A
  // failed start has id 0, for which Find returns null.
  if (TweenState* s = Find(b.id())) s->axis = axis;
  return b;
}

// The goal is converted once and kept in toRotation; `to` stays unused for this kind.
TweenBuilder TweenManager::Rotate(Handle<GameObject> go, const Vec3& eulerDegrees, float duration) {
  TweenState* s = Create(TweenKind::Rotate, go, true, duration);
  if (s) s->toRotation = EulerToQuat(eulerDegrees);
  return BuilderFor(s);
}

TweenBuilder TweenManager::RotateLocal(Handle<GameObject> go, const Vec3& eulerDegrees,
                                       float duration) {
  TweenState* s = Create(TweenKind::RotateLocal, go, true, duration);
  if (s) s->toRotation = EulerToQuat(eulerDegrees);
  return BuilderFor(s);
}

TweenBuilder TweenManager::RotateAround(Handle<GameObject> go, const Vec3& axis, float degrees,
                                        float duration, RotateSpace space) {
  // Written as a negated comparison so that an axis with a NaN length is rejected too.
  if (!(glm::length(axis) > 1e-6f) || !std::isfinite(degrees)) {
    Log::Warn("tween not started: rotate around needs a non-zero axis and a finite angle");
    return {};
  }
  TweenKind kind =
      space == RotateSpace::Self ? TweenKind::RotateAroundSelf : TweenKind::RotateAroundWorld;
  TweenState* s = Create(kind, go, true, duration);
  // Axis and angle share one Vec4: axis (0, 2, 0) with 90 degrees is stored as (0, 1, 0, 90), and
  // progress 0.5 then turns by 45 degrees.
  if (s) s->to = Vec4(glm::normalize(axis), degrees);
  return BuilderFor(s);
}

TweenBuilder TweenManager::Scale(Handle<GameObject> go, const Vec3& to, float duration) {
  return Start(TweenKind::Scale, go, to, duration);
}

TweenBuilder TweenManager::PunchScale(Handle<GameObject> go, const Vec3& amount, float duration) {
  return Start(TweenKind::PunchScale, go, amount, duration);
}

// Create returns null only when a target is required, so the result needs no check here or in
// Custom.
TweenBuilder TweenManager::Float(float from, float to, float duration,
                                 std::function<void(float)> onUpdate) {
  TweenState* s = Create(TweenKind::Float, nullptr, false, duration);
  s->from.x = from;
  s->to.x = to;
  s->onUpdate = std::move(onUpdate);
  return BuilderFor(s);
}

TweenBuilder TweenManager::Custom(Handle<GameObject> target, float duration,
                                  std::function<void(float)> apply, std::function<void()> begin) {
  TweenState* s = Create(TweenKind::Custom, target, false, duration);
  s->apply = std::move(apply);
  s->begin = std::move(begin);
  return BuilderFor(s);
}

TweenBuilder TweenManager::Value(Handle<GameObject> owner, float from, float to, float duration,
                                 std::function<void(float)> set) {
  return StartValue<float>(*this, owner, nullptr, from, to, duration, std::move(set));
}

TweenBuilder TweenManager::Value(Handle<GameObject> owner, const Vec3& from, const Vec3& to,
                                 float duration, std::function<void(Vec3)> set) {
  return StartValue<Vec3>(*this, owner, nullptr, from, to, duration, std::move(set));
}

TweenBuilder TweenManager::Value(Handle<GameObject> owner, const Vec4& from, const Vec4& to,
                                 float duration, std::function<void(Vec4)> set) {
  return StartValue<Vec4>(*this, owner, nullptr, from, to, duration, std::move(set));
}

// The 0 is a placeholder that begin overwrites before the first apply; it remains the start value
// if `get` is empty.
TweenBuilder TweenManager::ValueTo(Handle<GameObject> owner, std::function<float()> get, float to,
                                   float duration, std::function<void(float)> set) {
  return StartValue<float>(*this, owner, std::move(get), 0.0f, to, duration, std::move(set));
}

TweenBuilder TweenManager::ValueTo(Handle<GameObject> owner, std::function<Vec3()> get,
                                   const Vec3& to, float duration, std::function<void(Vec3)> set) {
  return StartValue<Vec3>(*this, owner, std::move(get), Vec3(0.0f), to, duration, std::move(set));
}

TweenBuilder TweenManager::ValueTo(Handle<GameObject> owner, std::function<Vec4()> get,
                                   const Vec4& to, float duration, std::function<void(Vec4)> set) {
  return StartValue<Vec4>(*this, owner, std::move(get), Vec4(0.0f), to, duration, std::move(set));
}

// --- cancelling and queries ------------------------------------------------

void TweenManager::End(TweenState& s) {
  // Only marks the tween. Erasing here would shift elements that a pass, or a callback's caller,
  // still refers to.
  s.dead = true;
  sweepNeeded_ = true;
}

void TweenManager::Cancel(int id) {
  if (TweenState* s = Find(id)) End(*s);
}

void TweenManager::CancelAll(Handle<GameObject> go) {
  if (!go) return;
  for (auto* list : {&tweens_, &added_})
    for (TweenState& s : *list)
      if (!s.dead && s.hasTarget && s.target == go) End(s);
}

void TweenManager::CancelAll() {
  for (auto* list : {&tweens_, &added_})
    for (TweenState& s : *list) End(s);
  // During a pass the sweep is left to OnAfterUpdate, which runs it once the loop is over.
  if (!updating_) Sweep();
}

// Looks in added_ as well, so options can be chained on a tween started inside a callback. Dead
// tweens count as absent, which makes a second Cancel do nothing.
TweenState* TweenManager::Find(int id) {
  if (id <= 0) return nullptr;
  TweenState* s = FindIn(tweens_, id);
  if (!s) s = FindIn(added_, id);
  return s && !s->dead ? s : nullptr;
}

const TweenState* TweenManager::Find(int id) const {
  return const_cast<TweenManager*>(this)->Find(id);
}

// Also true while the tween is still waiting out its delay.
bool TweenManager::IsRunning(int id) const {
  const TweenState* s = Find(id);
  return s && Live(*s);
}

bool TweenManager::IsTweening(Handle<GameObject> go) const {
  if (!go) return false;
  for (auto* list : {&tweens_, &added_})
    for (const TweenState& s : *list)
      if (s.hasTarget && s.target == go && Live(s)) return true;
  return false;
}

size_t TweenManager::runningCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    n += static_cast<size_t>(std::count_if(list->begin(), list->end(), Live));
  return n;
}

// --- stepping --------------------------------------------------------------

void TweenManager::OnAfterUpdate(World& world) {
  const Time& time = world.time();
  const double scaled = time.deltaTime();
  const double real = time.unscaledDeltaTime();
  updating_ = true;
  // Callbacks may start tweens (they go to added_) but never resize tweens_.
  for (size_t i = 0; i < tweens_.size(); ++i)
    if (!tweens_[i].dead) Advance(tweens_[i], tweens_[i].useRealTime ? real : scaled);
  updating_ = false;
  Sweep();
}

void TweenManager::Advance(TweenState& s, double dt) {
  // Comes before everything else, since Begin and Apply dereference the target.
  if (s.hasTarget && s.TargetGone()) return End(s);
  if (!s.started) {
    if (dt + kTimeEpsilon < s.delayLeft) {
      s.delayLeft -= dt;
      return;
    }
    // The part of the frame left after the delay counts towards the tween: with 0.05 s of delay
    // left and a 0.1 s frame, it starts 0.05 s in.
    dt = std::max(0.0, dt - s.delayLeft);
    s.delayLeft = 0.0;
    s.started = true;
    s.Begin();
    // The begin callback may have cancelled its own tween.
    if (s.dead) return;
  }
  s.elapsed += dt;
  if (s.elapsed + kTimeEpsilon >= s.duration && !NextLeg(s)) return Finish(s);
  float p = s.duration > 0.0f ? Clamp01(static_cast<float>(s.elapsed / s.duration)) : 1.0f;
  // Progress is mirrored before easing, so a return leg retraces the outward curve backwards.
  StepTo(s, EaseValue(s.ease, s.reversed ? 1.0f - p : p));
}

bool TweenManager::NextLeg(TweenState& s) {
  bool pingPong = s.loopType == LoopType::PingPong;
  if (s.duration <= 0.0f) {
    // Nothing to animate: a finite tween ends now, an endless one takes a leg per frame.
    if (s.loops >= 0) return false;
    s.elapsed = 0.0;
    s.reversed = pingPong ? !s.reversed : false;
    return true;
  }
  // A long frame can cover several legs: with duration 0.5 and elapsed 1.2, two legs are done, 0.2
  // s remains and the direction is unchanged.
  double legs = std::floor((s.elapsed + kTimeEpsilon) / s.duration);
  // Leaves legsDone and reversed untouched, because Finish works out the final direction from
  // them.
  if (s.loops >= 0 && s.legsDone + legs >= s.loops) return false;
  if (s.loops >= 0) s.legsDone += static_cast<int>(legs);  // endless loops only need the direction
  // The epsilon can count a leg as done slightly early, which would leave a tiny negative
  // remainder.
  s.elapsed = std::max(0.0, s.elapsed - legs * s.duration);
  if (pingPong && std::fmod(legs, 2.0) == 1.0) s.reversed = !s.reversed;
  return true;
}

void TweenManager::StepTo(TweenState& s, float e) {
  s.Apply(e);
  if (!s.dead && s.onUpdate) s.onUpdate(s.Reported(e));
}

void TweenManager::Finish(TweenState& s) {
  // The last leg's direction decides whether the tween ends at its target or its start.
  bool back = s.reversed;
  // Flips once more if an odd number of legs was skipped. With 2 loops both covered by one long
  // frame, (2 - 1 - 0) % 2 is 1, so the tween ends at its start value.
  if (s.loopType == LoopType::PingPong && (s.loops - 1 - s.legsDone) % 2 != 0) back = !back;
  // Passes exactly 0 or 1 without easing, so the end value doesn't depend on the curve or on frame
  // timing.
  StepTo(s, back ? 0.0f : 1.0f);
  if (s.dead) return;  // cancelled by its own last update
  // Marked dead before onComplete runs, so the callback already sees this id as not running.
  End(s);
  if (s.onComplete) s.onComplete();
}

void TweenManager::Sweep() {
  if (sweepNeeded_) {
    std::erase_if(tweens_, [](const TweenState& s) { return s.dead; });
    // A tween started during the pass may have been cancelled in that same pass.
    std::erase_if(added_, [](const TweenState& s) { return s.dead; });
    sweepNeeded_ = false;
  }
  if (added_.empty()) return;
  // Appending keeps tweens_ sorted, which FindIn relies on: ids in added_ were handed out later
  // than those already in the list.
  tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                 std::make_move_iterator(added_.end()));
  added_.clear();
}

}  // namespace engine
