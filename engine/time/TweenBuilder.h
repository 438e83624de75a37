// Returned by every tween start so options read as one chained line:
//   int id = tweens.MoveLocal(go, {0, 1, 0}, 0.5f).ease(Ease::InSine).delay(0.25f).id();
// Options set later still change a running tween (all but delay, which only
// counts before the start); on a tween that has ended, or on the empty
// builder, they do nothing.
#pragma once

#include <functional>

#include "engine/time/Easing.h"
#include "engine/time/TweenState.h"

namespace engine {

class TweenManager;

class TweenBuilder {
 public:
  TweenBuilder() = default;
  TweenBuilder(TweenManager* manager, int id) : manager_(manager), id_(id) {}

  TweenBuilder& ease(Ease ease);
  // Seconds to wait before starting; the start value is read after the wait.
  TweenBuilder& delay(float seconds);
  // count -1 loops forever; a ping-pong count counts one-way legs.
  TweenBuilder& loops(int count, LoopType type = LoopType::Restart);
  // Once, after the last loop; never for a cancelled tween or a lost target.
  TweenBuilder& onComplete(std::function<void()> fn);
  // After every step: the value for Float tweens, the eased progress otherwise.
  TweenBuilder& onUpdate(std::function<void(float)> fn);
  // Runs on unscaled time, so it keeps going while the game is paused.
  TweenBuilder& useRealTime(bool real = true);

  // 0 when the tween could not be started.
  int id() const { return id_; }
  operator int() const { return id_; }

 private:
  TweenState* state() const;

  TweenManager* manager_ = nullptr;
  int id_ = 0;
};

}  // namespace engine
