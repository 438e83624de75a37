/*
 * Keeps the latest custom dimension value and writes each one to the log.
 */
#include "game/services/LoggingCustomDimension.h"

#include "engine/core/Log.h"

namespace game {

void LoggingCustomDimension::SetCustomDimension01(const std::string& value) {
  value_ = value;
  engine::Log::Info("Analytics: custom dimension 01 = ", value);
}

}  // namespace game
