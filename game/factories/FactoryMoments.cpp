// Reading and writing stored moments.
#include "game/factories/FactoryMoments.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredMoment.h"

namespace game {

// Keeps moments as text in the key-value store and hands them out as UTC ticks.
// SecondsSinceStoredMoment goes through ReadStoredMoment, so an unreadable value gives no elapsed
// time either, and callers have one absent case to handle.
std::optional<int64_t> ReadStoredMoment(const engine::KeyValueStore& store, const std::string& key,
                                        const engine::WallClock& clock) {
  // A key never written returns here without a warning, which is kept for a value that exists but
  // does not decode.
  if (!store.HasKey(key)) return std::nullopt;
  // A key of another kind reads as the empty text, which the decoder refuses.
  std::optional<int64_t> ticks = engine::DecodeMoment(store.GetString(key), clock);
  if (!ticks) engine::Log::Warn("the moment saved as '", key, "' is treated as absent");
  return ticks;
}

void SaveStoredMoment(engine::KeyValueStore& store, const std::string& key, int64_t utcTicks) {
  store.SetString(key, engine::EncodeLocalMoment(utcTicks));
  store.Save();
}

std::optional<double> SecondsSinceStoredMoment(const engine::KeyValueStore& store,
                                               const std::string& key,
                                               const engine::WallClock& clock) {
  std::optional<int64_t> then = ReadStoredMoment(store, key, clock);
  // None is not the same as 0.0, which means the moment is now.
  if (!then) return std::nullopt;
  return engine::SecondsBetween(*then, clock.NowUtcTicks());
}

}  // namespace game
