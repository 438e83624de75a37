// The analytics service of the local build: there is no remote side, so it
// keeps the number of events it was sent for the run's summary; the event
// texts themselves are in the log, written by the analytics manager.
#pragma once

#include "engine/scene/WorldSystem.h"
#include "game/services/AnalyticsService.h"

namespace game {

class LocalAnalyticsService final : public AnalyticsService, public engine::WorldSystem {
 public:
  void DesignEvent(const std::string& text) override;
  void ProgressionEvent(bool complete, const std::string& part1, const std::string& part2) override;
  int eventsSent() const { return eventsSent_; }

 private:
  int eventsSent_ = 0;
};

}  // namespace game
