// Game time of a World: scaled time for gameplay, unscaled real time, and the
// fixed physics step. The frame's real duration is handed in by whoever steps
// the world (the window's clock, or a fixed step in headless runs).
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A longer frame (a hitch, a debugger stop) is cut to this much game time.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled duration of the current frame; the fixed step inside FixedUpdate.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float frameTime() const { return deltaTime(); }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale >= 0.0f ? scale : 0.0f; }

 private:
  friend class World;

  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = kFixedDeltaTime;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
