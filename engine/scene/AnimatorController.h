// The states of an animated thing and the rules that move it between them,
// shared by every Animator that plays it: named boolean parameters (what the
// game sets), named states with a length, and transitions that fire when
// their parameters hold the given values.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AnimatorController {
 public:
  // As a transition's source: from whatever state the animator is in.
  static constexpr const char* kAnyState = "*";

  struct Parameter {
    std::string name;
    bool defaultValue = false;
  };
  struct State {
    std::string name;
    float length = 1.0f;  // seconds of one play
    bool loop = true;
  };
  struct Condition {
    std::string parameter;
    bool value = true;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<int> parameters;
    std::vector<bool> values;
  };

  // A state per flag (named as the flag), entered from another state when
  // its flag is set and the other state's flag is not; the first is where
  // the animator starts. For "idle", "walk", "run" and the like.
  static AnimatorController FromFlags(const std::vector<std::string>& flags);

  // Index of the parameter (an existing one keeps its default).
  int AddBool(const std::string& name, bool defaultValue = false);
  // Index of the state; the first state added is the default.
  int AddState(const std::string& name, float length = 1.0f, bool loop = true);
  // False (nothing added) when a state or parameter is not known.
  bool AddTransition(const std::string& from, const std::string& to,
                     const std::vector<Condition>& conditions);
  bool SetDefaultState(const std::string& name);

  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
