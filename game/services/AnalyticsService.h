// The analytics service the game reports to: free-text design events and
// two-part progression events (start or complete).
#pragma once

#include <string>

namespace game {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void DesignEvent(const std::string& text) = 0;
  virtual void ProgressionEvent(bool complete, const std::string& part1,
                                const std::string& part2) = 0;
};

}  // namespace game
