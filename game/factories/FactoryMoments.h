// The moments the factories keep in the store (each factory's last pause,
// quit or unlock, and the game's last focus loss or quit): written as local
// moments over UTC ticks and saved at once, so a kill right after loses
// nothing and a daylight-saving change moves no time. A stored moment that
// is empty, malformed or out of range reads as absent, with a log line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
class WallClock;
}  // namespace engine

namespace game {

std::optional<int64_t> ReadStoredMoment(const engine::KeyValueStore& store, const std::string& key,
                                        const engine::WallClock& clock);
// Writes `utcTicks` under `key` and saves.
void SaveStoredMoment(engine::KeyValueStore& store, const std::string& key, int64_t utcTicks);
// Seconds from the stored moment to now (below zero for a clock set back);
// none when no readable moment is stored.
std::optional<double> SecondsSinceStoredMoment(const engine::KeyValueStore& store,
                                               const std::string& key,
                                               const engine::WallClock& clock);

}  // namespace game
