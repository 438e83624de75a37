// The analytics service's first custom dimension, which carries the
// player's experiment group.
#pragma once

#include <string>

namespace game {

class AnalyticsCustomDimension {
 public:
  virtual ~AnalyticsCustomDimension() = default;
  virtual void SetCustomDimension01(const std::string& value) = 0;
};

}  // namespace game
