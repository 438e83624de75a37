// The custom dimension as the local build reports it: a line in the log,
// where the analytics service would take it.
#pragma once

#include <string>

#include "game/services/AnalyticsCustomDimension.h"

namespace game {

class LoggingCustomDimension final : public AnalyticsCustomDimension {
 public:
  void SetCustomDimension01(const std::string& value) override;
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

}  // namespace game
