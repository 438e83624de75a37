// The saved keys that only ever rise in play: level and tier counters, the
// workers in the field, owned and unlocked flags, and the steps of the
// tutorials once done. A soak run reads them after every level and fails
// when one went back. Not among them: LevelExcludingBonus (lowered on bonus
// levels) and the upgrade lines' levels (back to 0 with each harvester tier).
#pragma once

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

const std::vector<std::string>& RisingKeyNames();
// Their values, in the order of RisingKeyNames (an absent key reads 0).
std::vector<int> ReadRisingKeys(const engine::KeyValueStore& store);
// The names of the keys lower in `now` than in `before`.
std::vector<std::string> FallenKeys(const std::vector<int>& before, const std::vector<int>& now);

}  // namespace game
