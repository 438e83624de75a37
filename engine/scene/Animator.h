// Plays an AnimatorController on a scene object: holds the values of its
// boolean parameters (what the game logic sets), and after every Update
// moves to the state the transitions ask for and advances the state's time.
// A renderer or a model rig reads the current state and its time to pose
// the model. Without a controller it holds no parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // An unknown name is ignored, with one log line per name.
  void SetBool(const std::string& name, bool value);
  // False for an unknown name.
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // "" without a controller or states.
  const std::string& currentState() const;
  int currentStateIndex() const { return state_; }
  bool IsInState(const std::string& name) const { return currentState() == name; }
  // Seconds in the current state (scaled by speed).
  float stateTime() const { return time_; }
  // Plays done in the current state: looping states wrap into [0, 1).
  float normalizedTime() const;
  // Playback rate of the state time; 0 holds the pose.
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  // Moves to a state now, starting it from its beginning; false when unknown.
  bool Play(const std::string& state);
  // Counts the state changes, so a rig can tell a restart of the same pose.
  int changes() const { return changes_; }

  void LateUpdate() override;

 private:
  void Evaluate();
  bool Holds(const AnimatorController::Transition& t) const;
  void Enter(int state);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  std::vector<std::string> warned_;
  int state_ = -1;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  int changes_ = 0;
};

}  // namespace engine
