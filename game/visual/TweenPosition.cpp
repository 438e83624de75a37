/*
 * Places the object at `from` on start and hands each move to the tween manager, which carries it
 * out over `duration` seconds. With isUi the move goes through a getter and setter on the widget's
 * anchored position; otherwise the manager moves the object itself. Start asks for its move in
 * local space and PlayTo in world space, a choice that counts only without isUi.
 */
#include "game/visual/TweenPosition.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::Vec3 Anchored(const engine::RectTransform* rt) {
  return rt ? engine::Vec3(rt->anchoredPosition(), 0.0f) : engine::Vec3(0.0f);
}

}  // namespace

void TweenPosition::Start() {
  SetLocalPosition(from);
  engine::TweenBuilder tween = TweenTo(to, false);
  tween.delay(startDelay);
  if (isLoop)
    tween.loops(-1, engine::LoopType::PingPong).ease(engine::Ease::InOutSine);
  else
    tween.ease(engine::Ease::Linear);
}

void TweenPosition::ResetToBeginning() { SetLocalPosition(from); }

void TweenPosition::PlayTo(const engine::Vec3& target) { TweenTo(target, true).delay(startDelay); }

engine::TweenBuilder TweenPosition::TweenTo(const engine::Vec3& target, bool worldSpace) {
  auto& tweens = world().system<engine::TweenManager>();
  engine::Handle<engine::GameObject> go = gameObject().handle();
  if (!isUi)
    return worldSpace ? tweens.Move(go, target, duration) : tweens.MoveLocal(go, target, duration);
  // The closures keep a handle rather than a pointer because they are called after this function
  // returns, when the widget may be gone; the setter then does nothing.
  engine::Handle<engine::RectTransform> rt(gameObject().GetComponent<engine::RectTransform>());
  return tweens.ValueTo(
      go, [rt] { return Anchored(rt.get()); }, target, duration,
      [rt](engine::Vec3 p) {
        if (rt) rt->SetAnchoredPosition(engine::Vec2(p));
      });
}

engine::Vec3 TweenPosition::LocalPosition() const {
  if (isUi) return Anchored(gameObject().GetComponent<engine::RectTransform>());
  return transform().localPosition();
}

void TweenPosition::SetLocalPosition(const engine::Vec3& p) {
  if (!isUi) {
    transform().SetLocalPosition(p);
  } else if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
    rt->SetAnchoredPosition(engine::Vec2(p));
  }
}

}  // namespace game
