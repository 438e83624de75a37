/*
 * Writes a worker's record as JSON text and reads it back as a whole or not at all: one failed
 * check returns the defaults for both members.
 */
#include "game/workers/UpgradeWorkerData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game::Worker_AI {
namespace {

// Fails 4.0 and "4" as well as numbers out of range, since the value must be a JSON integer.
// Comparing as long long comes before any narrowing to int.
bool IntegerIn(const nlohmann::json& v, long long lo, long long hi) {
  if (!v.is_number_integer()) return false;
  long long n = v.get<long long>();
  return n >= lo && n <= hi;
}

}  // namespace

std::string UpgradeWorkerData::ToJson() const {
  // Members in this order, as stores written before expect.
  return "{\"id\":" + std::to_string(id) + ",\"upgradeLevel\":" + std::to_string(upgradeLevel) +
         "}";
}

UpgradeWorkerData UpgradeWorkerData::FromJson(const std::string& text,
                                              const UpgradeWorkerData& defaults, int maxLevel,
                                              const std::string& key) {
  // The false turns exceptions off, so malformed text yields a discarded value, which has to be
  // tested before any member is looked up.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const char* fault = nullptr;
  if (j.is_discarded() || !j.is_object())
    fault = "is not a JSON object";
  else if (!j.contains("id") || !IntegerIn(j["id"], defaults.id, defaults.id))
    fault = "names another worker";
  else if (!j.contains("upgradeLevel") || !IntegerIn(j["upgradeLevel"], 0, maxLevel))
    fault = "has no upgrade level in range";
  if (fault) {
    engine::Log::Warn("Worker record '", key, "' ", fault, "; using the slot's defaults");
    return defaults;
  }
  return {defaults.id, j["upgradeLevel"].get<int>()};
}

}  // namespace game::Worker_AI
