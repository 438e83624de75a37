// The custom dimension as the local build reports it: a line in the log,
// where the analytics service would take it. Kept by the World, like the
// other local services, so it lives as long as anything that reports to it.
#pragma once

#include <string>

#include "engine/scene/WorldSystem.h"
#include "game/services/AnalyticsCustomDimension.h"

namespace game {

class LoggingCustomDimension final : public AnalyticsCustomDimension, public engine::WorldSystem {
 public:
  void SetCustomDimension01(const std::string& value) override;
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

}  // namespace game
