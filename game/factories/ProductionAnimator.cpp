// Stepping the production animation.
#include "game/factories/ProductionAnimator.h"

#include <cmath>

#include "engine/scene/World.h"

namespace game {

void ProductionAnimator::Awake() {
  // The rest position is taken once, before any movement, and every later position is measured
  // from it.
  if (engine::GameObject* p = press.get()) pressRest_ = p->transform().localPosition();
}

void ProductionAnimator::Update() {
  // Half a second at speed 2 with a clip of 4 seconds adds 0.25 cycle.
  const double step = static_cast<double>(world().time().deltaTime()) * speed / clipLength_;
  cycles_ += step;
  // Only the fraction sets the pose: 2.25 cycles give 0.25, which is -90 degrees on the wheel and
  // half the press travel.
  const double phase = cycles_ - std::floor(cycles_);
  if (engine::GameObject* w = wheel.get())
    w->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(phase * -360.0)});
  if (engine::GameObject* p = press.get()) {
    // Down and back up once a cycle.
    const float depth = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * 3.14159265358979));
    p->transform().SetLocalPosition(pressRest_ - engine::Vec3(0.0f, pressTravel * depth, 0.0f));
  }
}

}  // namespace game
