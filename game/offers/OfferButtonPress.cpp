/*
 * Runs a button's squeeze as a task on the owning component and calls the offer's action when it
 * is over. Press notes the button in pressing_, Run takes it out about 0.6 s later, and Pressing
 * reads the same list to turn away taps in between. A stopped task never reaches that removal, so
 * the owner has to call Clear when its tasks stop.
 */
#include "game/offers/OfferButtonPress.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Tween.h"

namespace game {

bool OfferButtonPress::Pressing(const engine::GameObject* button) const {
  return std::any_of(
      pressing_.begin(), pressing_.end(),
      [&](const engine::Handle<engine::GameObject>& h) { return h.get() == button; });
}

bool OfferButtonPress::Press(engine::Component& owner, engine::GameObject* button,
                             std::function<void()> action) {
  // With no button there is nothing to animate, so the action runs at once, inside this call.
  if (!button) {
    if (action) action();
    return true;
  }
  if (Pressing(button)) return false;
  pressing_.push_back(button->handle());
  owner.StartTask(Run(owner, button->handle(), std::move(action)));
  return true;
}

engine::Task OfferButtonPress::Run(engine::Component& owner,
                                   engine::Handle<engine::GameObject> button,
                                   std::function<void()> action) {
  engine::TweenManager& tweens = engine::Tween::Of(owner.world());
  if (button) tweens.Scale(button, 0.5f, kStepSeconds).ease(engine::Ease::InBack);
  co_await engine::WaitForSeconds(kStepSeconds);
  if (button) tweens.Scale(button, 1.0f, kStepSeconds).ease(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(kStepSeconds);
  // A level change may have cancelled the tweens: the button ends whole.
  if (engine::GameObject* b = button.get()) b->transform().SetLocalScale(engine::Vec3(1.0f));
  // The entry goes before the action runs, so the action may press the same button again.
  std::erase_if(pressing_,
                [&](const engine::Handle<engine::GameObject>& h) { return !h || h == button; });
  if (action) action();
}

}  // namespace game
