/*
 * Runs the wait for free gems as a countdown of one-second steps and raises toggleFreeGemsAlert
 * when it reaches zero. Pausing stores the seconds left together with the current moment; starting
 * or resuming subtracts the time spent away and restarts the countdown if one was running. The
 * stored UTC moment is preferred, with the local time of day as a fallback. totalTimeInSeconds
 * holds the time left throughout, and countdownTask_ keeps it to a single countdown.
 */
#include "game/gems/FreeGemsInShopManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/model/SavedKeys.h"
#include "game/hub/UIManager.h"

namespace game {

void FreeGemsInShopManager::Awake() {
  // The first manager keeps the slot; later ones do not replace it.
  if (!Instance) Instance = this;
  // A countdown already running keeps its time; otherwise a full wait is set.
  if (!showingTimer) totalTimeInSeconds = WaitSeconds();
}

void FreeGemsInShopManager::Start() {
  // A countdown running when the game last stopped goes on where it was.
  if (Saved<int>(world().store(), keys::kShowingTimer).Get() == 1) Resume();
}

void FreeGemsInShopManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FreeGemsInShopManager::ResetTime() { totalTimeInSeconds = WaitSeconds(); }

void FreeGemsInShopManager::StopTimer() {
  // Stops every task of this component, not just the countdown. The time left is kept, so
  // StartTimer can go on from it.
  StopAllTasks();
  countdownTask_ = 0;
  showingTimer = false;
}

void FreeGemsInShopManager::StartTimer() {
  // Two countdowns at once would each take a second off the same total, so the old one has to stop
  // first.
  if (countdownTask_ != 0) StopTask(countdownTask_);
  countdownTask_ = StartTask(Countdown());
}

// Fractions are cut off, negative time shows as zero and the parts are not padded: 3725.9 gives
// 1:2:5.
std::string FreeGemsInShopManager::FormatRemaining(float seconds) {
  auto whole = static_cast<int64_t>(std::max(0.0f, seconds));
  return std::to_string((whole / 3600) % 24) + ":" + std::to_string((whole / 60) % 60) + ":" +
         std::to_string(whole % 60);
}

engine::Task FreeGemsInShopManager::Countdown() {
  engine::Log::Info("Free gems in: ", totalTimeInSeconds, " s");
  dontCallTimeCororoutine = true;
  showingTimer = true;
  while (totalTimeInSeconds > 0.0f) {
    co_await engine::WaitForSecondsRealtime(1.0);
    totalTimeInSeconds -= 1.0f;
    engine::Text* panel = timerPanel.get();
    // Only the display depends on the panel being visible; the time runs on while the shop is
    // closed.
    if (panel && panel->gameObject().activeInHierarchy())
      panel->SetText(FormatRemaining(totalTimeInSeconds));
  }
  showingTimer = false;
  countdownTask_ = 0;
  if (UIManager* hub = ui.get()) hub->toggleFreeGemsAlert.Raise(true);
  dontCallTimeCororoutine = false;
}

// ---- Kept across pauses ----

int FreeGemsInShopManager::SecondOfDayNow() const {
  const engine::WallClock& clock = world().clock();
  int64_t utc = clock.NowUtcTicks();
  // The offset is asked for at this very moment, so the result is the local time of day.
  int64_t local = utc / engine::kTicksPerSecond + clock.LocalOffsetSeconds(utc);
  int64_t second = local % engine::kSecondsPerDay;
  // The remainder of a negative number is negative in C++, so -1 becomes 86399, the last second of
  // the day.
  return static_cast<int>(second < 0 ? second + engine::kSecondsPerDay : second);
}

void FreeGemsInShopManager::SaveState() {
  engine::KeyValueStore& store = world().store();
  int now = SecondOfDayNow();
  // The time of day is split into three keys: 47109 is stored as 13, 5 and 9.
  Saved<int>(store, keys::kLastHour).Write(now / 3600);
  Saved<int>(store, keys::kLastMinute).Write(now / 60 % 60);
  Saved<int>(store, keys::kLastSecond).Write(now % 60);
  // Despite the key's name this is the time left, and Resume reads it that way.
  Saved<float>(store, keys::kElapsedSeconds).Write(totalTimeInSeconds);
  Saved<int>(store, keys::kShowingTimer).Write(showingTimer ? 1 : 0);
  // Kept as text because a 64-bit tick count does not fit the int values used for the other keys.
  Saved<std::string>(store, keys::kFreeGemsSavedAtUtc)
      .Write(std::to_string(world().clock().NowUtcTicks()));
  store.Save();
}

void FreeGemsInShopManager::OnApplicationPause(bool paused) {
  if (paused)
    SaveState();
  else
    Resume();
}

void FreeGemsInShopManager::OnApplicationQuit() {
  if (showingTimer) SaveState();
}

// False has two meanings, told apart by malformed: no stamp at all, where the caller falls back to
// the time of day, or a stamp that cannot be used.
bool FreeGemsInShopManager::SecondsSinceSaved(int64_t& seconds, bool& malformed) const {
  malformed = false;
  Saved<std::string> saved(world().store(), keys::kFreeGemsSavedAtUtc);
  if (!saved.Exists()) return false;
  std::string text = saved.Get();
  int64_t then = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), then);
  // The whole text must be one number within the tick range; trailing characters count as
  // malformed too.
  if (error != std::errc() || end != text.data() + text.size() || then < 0 ||
      then > engine::kMaxTicks) {
    malformed = true;
    return false;
  }
  // Negative if the clock now stands before the stamp; Resume raises that to zero.
  seconds = (world().clock().NowUtcTicks() - then) / engine::kTicksPerSecond;
  return true;
}

// Knows nothing of the date, so it can only tell absences shorter than a day: saved at 86390 and
// read at 10 gives 20 seconds.
int64_t FreeGemsInShopManager::SecondsSinceSavedTimeOfDay() const {
  engine::KeyValueStore& store = world().store();
  int64_t now = SecondOfDayNow();
  int64_t then = int64_t{Saved<int>(store, keys::kLastHour).Get()} * 3600 +
                 int64_t{Saved<int>(store, keys::kLastMinute).Get()} * 60 +
                 Saved<int>(store, keys::kLastSecond).Get();
  engine::Log::Info("Current Time ", now);
  engine::Log::Info("Last Saved Time ", then);
  engine::Log::Info("Backgrund Differnce ", now - then);
  // A time of day before the saved one has crossed midnight.
  return now >= then ? now - then : now - then + engine::kSecondsPerDay;
}

void FreeGemsInShopManager::Resume() {
  engine::KeyValueStore& store = world().store();
  float saved = Saved<float>(store, keys::kElapsedSeconds).Get();
  engine::Log::Info("Total Elapsed Time ", saved);
  int64_t away = 0;
  bool malformed = false;
  if (!SecondsSinceSaved(away, malformed)) away = SecondsSinceSavedTimeOfDay();
  // A clock moved back has not given back any waiting time.
  away = std::max<int64_t>(away, 0);
  // With 300 seconds saved and 120 away, 180 are left. An unusable stamp ends the wait.
  float left = malformed ? 0.0f : saved - static_cast<float>(away);
  // This has to come before the clamp, which would let NaN through.
  if (!std::isfinite(left)) left = 0.0f;
  // The upper bound keeps a stored value from making the wait longer than a full one.
  totalTimeInSeconds = std::clamp(left, 0.0f, WaitSeconds());
  engine::Log::Info("Total Elapsed Time ", totalTimeInSeconds);
  // The time left is updated even when no countdown was running; only the restart depends on the
  // flag.
  if (Saved<int>(store, keys::kShowingTimer).Get() != 1) return;
  StopTimer();
  StartTimer();
  // Only while it still runs: a wait that ended while away is ready now.
  dontCallTimeCororoutine = showingTimer;
}

}  // namespace game
