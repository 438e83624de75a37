// Counting the events of a local run.
#include "game/services/LocalAnalyticsService.h"

namespace game {

void LocalAnalyticsService::DesignEvent(const std::string&) { ++eventsSent_; }

void LocalAnalyticsService::ProgressionEvent(bool, const std::string&, const std::string&) {
  ++eventsSent_;
}

}  // namespace game
