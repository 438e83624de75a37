// The free gem bundle's waiting time: once the bundle is taken, a countdown
// of timeToGiveFreeGemsAfter hours, shown in the shop as h:m:s, after which
// the HUD and the shop say that free gems are ready again. The time left is
// kept across pauses and restarts by the wall clock: a saved UTC moment
// where the store has one (the time of day of older stores otherwise),
// never more than the whole wait and never less than none.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

namespace engine {
class Text;
}

namespace game {

class UIManager;

class FreeGemsInShopManager : public engine::Component {
 public:
  static inline FreeGemsInShopManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Starts the countdown on this manager (StartFreeGemsTimer, a resume).
  void StartTimer();
  void ResetTime();
  void StopTimer();
  float GetTotalTimeRemainingForFreeGems() const { return totalTimeInSeconds; }
  float WaitSeconds() const { return timeToGiveFreeGemsAfter * 3600.0f; }
  // "{0:0}:{1:0}:{2:0}" of hours mod 24, minutes mod 60, seconds mod 60.
  static std::string FormatRemaining(float seconds);

  // Reads the saved keys and restarts a countdown that was running.
  void Resume();

  float timeToGiveFreeGemsAfter = 4.0f;
  float totalTimeInSeconds = 0.0f;
  bool showingTimer = false;
  bool dontCallTimeCororoutine = false;
  engine::Handle<engine::Text> timerPanel;

  // Collaborators, set by the scene builder.
  engine::Handle<UIManager> ui;

 private:
  engine::Task Countdown();
  void SaveState();
  // Seconds since the saved moment, or none when the store has no valid UTC
  // moment; `malformed` is set when one is present but unreadable.
  bool SecondsSinceSaved(int64_t& seconds, bool& malformed) const;
  int64_t SecondsSinceSavedTimeOfDay() const;
  int SecondOfDayNow() const;

  uint64_t countdownTask_ = 0;
};

}  // namespace game
