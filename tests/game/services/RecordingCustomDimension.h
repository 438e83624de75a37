// An analytics custom dimension that remembers every value it was given.
#pragma once

#include <string>
#include <vector>

#include "game/services/AnalyticsCustomDimension.h"

namespace test {

class RecordingCustomDimension final : public game::AnalyticsCustomDimension {
 public:
  void SetCustomDimension01(const std::string& value) override { values.push_back(value); }
  std::vector<std::string> values;
};

}  // namespace test
