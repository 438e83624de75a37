/*
 * Runs a state machine whose rules sit in a shared read-only controller, while parameter values,
 * current state and time are kept here per object. SetBool only stores a value; the next
 * LateUpdate picks a transition and then advances the time. States are entered through Enter, and
 * a state_ of -1 means there is nothing to play.
 */
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // values_ must match the controller's parameters index for index, since SetBool and Holds use
  // those indices directly.
  values_.clear();
  state_ = -1;
  time_ = 0.0f;
  if (!controller_) return;
  for (const AnimatorController::Parameter& p : controller_->parameters())
    values_.push_back(p.defaultValue);
  if (!controller_->states().empty()) Enter(controller_->defaultState());
}

void Animator::SetBool(const std::string& name, bool value) {
  int p = controller_ ? controller_->FindParameter(name) : -1;
  if (p >= 0) {
    values_[p] = value;
    return;
  }
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.push_back(name);
  Log::Warn("Animator on '", gameObject().name(), "': no parameter named '", name, "'");
}

bool Animator::GetBool(const std::string& name) const {
  int p = controller_ ? controller_->FindParameter(name) : -1;
  return p >= 0 && values_[p];
}

bool Animator::HasParameter(const std::string& name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ >= 0 ? controller_->states()[state_].name : none;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0.0f;
  const AnimatorController::State& s = controller_->states()[state_];
  // AddState keeps lengths above zero, so the division is defined. At 2.5 seconds of a 2 second
  // state, plays is 1.25: a looping state reports 0.25, any other stays at 1.
  float plays = time_ / s.length;
  return s.loop ? plays - std::floor(plays) : std::min(plays, 1.0f);
}

void Animator::SetSpeed(float speed) {
  // NaN and infinity leave the old speed; negative speeds become 0, so time never runs backwards.
  if (std::isfinite(speed)) speed_ = std::max(speed, 0.0f);
}

bool Animator::Play(const std::string& state) {
  int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) return false;
  // Naming the current state restarts it and counts as a change.
  Enter(s);
  return true;
}

void Animator::LateUpdate() {
  if (state_ < 0) return;
  Evaluate();
  time_ += world().time().deltaTime() * speed_;
}

// The current state's own transitions first, then those from any state; the
// first that holds and leads elsewhere is taken.
void Animator::Evaluate() {
  const std::vector<AnimatorController::Transition>& all = controller_->transitions();
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorController::Transition& t : all) {
      bool mine = pass == 0 ? t.from == state_ : t.from < 0;
      // Without the test on t.to, an any-state transition that keeps holding would re-enter its
      // state every frame and pin its time near zero.
      if (mine && t.to != state_ && Holds(t)) {
        Enter(t.to);
        return;
      }
    }
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // A transition without conditions holds at once.
  for (size_t i = 0; i < t.parameters.size(); ++i)
    if (values_[t.parameters[i]] != t.values[i]) return false;
  return true;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0f;
  ++changes_;
}

}  // namespace engine
