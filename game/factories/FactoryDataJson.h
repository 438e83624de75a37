// Reads a factory's definition from its entry in config/factories.json,
// failing with the file and field named when something is missing or wrong.
#pragma once

#include "engine/core/JsonField.h"
#include "game/factories/FactoryData.h"

namespace game {

inline constexpr const char* kFactoriesResource = "config/factories";

// The level models are not part of the data; the scene builder adds them.
FactoryData ReadFactoryData(const engine::JsonField& entry);

}  // namespace game
