/*
 * Builds the tables an Animator runs on, turning names into indices as transitions are added.
 * States and parameters must therefore be added before the transitions that name them. Entries are
 * only appended, so an index stays valid.
 */
#include "engine/scene/AnimatorController.h"

#include <cmath>

namespace engine {

AnimatorController AnimatorController::FromFlags(const std::vector<std::string>& flags) {
  AnimatorController c;
  for (const std::string& flag : flags) {
    c.AddBool(flag);
    c.AddState(flag);
  }
  // Three flags give six transitions, one per ordered pair. Setting "walk" while "idle" is still
  // set does not leave "idle". If several targets qualify, the one earlier in the flag list wins,
  // as its transition was added first.
  for (const std::string& from : flags)
    for (const std::string& to : flags)
      if (from != to) c.AddTransition(from, to, {{to, true}, {from, false}});
  return c;
}

int AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  int found = FindParameter(name);
  if (found >= 0) return found;
  parameters_.push_back({name, defaultValue});
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(const std::string& name, float length, bool loop) {
  int found = FindState(name);
  // An existing state keeps its length and loop setting.
  if (found >= 0) return found;
  // A zero, negative or non-finite length becomes 1, because Animator::normalizedTime divides by
  // it.
  states_.push_back({name, std::isfinite(length) && length > 0.0f ? length : 1.0f, loop});
  return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                       const std::vector<Condition>& conditions) {
  Transition t;
  t.from = from == kAnyState ? -1 : FindState(from);
  t.to = FindState(to);
  // FindState also returns -1 for an unknown name, so the name itself must tell that apart from
  // any state.
  if ((t.from < 0 && from != kAnyState) || t.to < 0) return false;
  for (const Condition& c : conditions) {
    int p = FindParameter(c.parameter);
    if (p < 0) return false;
    t.parameters.push_back(p);
    t.values.push_back(c.value);
  }
  transitions_.push_back(std::move(t));
  return true;
}

bool AnimatorController::SetDefaultState(const std::string& name) {
  int s = FindState(name);
  if (s < 0) return false;
  defaultState_ = s;
  return true;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
