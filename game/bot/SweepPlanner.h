// Plans the bot's sweep over what is left of a field: straight lanes along
// the field's length, one cutter width apart, over the strips that still have
// pieces standing, driven back and forth. Lanes are paths of the harvester's
// centre, set back by the cutter's lead so the cutter itself passes every
// piece, and kept inside the ground the harvester may drive on.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/bot/HarvestView.h"

namespace game {

struct Lane {
  engine::Vec2 from{0.0f};
  engine::Vec2 to{0.0f};
};

struct SweepSettings {
  float laneWidth = 1.8f;  // between neighbouring lanes
  float lead = 0.0f;       // the cutter's distance ahead of the centre
  float runIn = 1.5f;      // before a lane's first piece, to settle the heading
  float runOut = 0.5f;     // past its last piece
};

// `pieces` on the ground plane; `from` is where the harvester is now, and
// decides which end the sweep starts from. `drivable` bounds every lane's
// ends (where the harvester's centre may go).
std::vector<Lane> PlanSweep(const std::vector<engine::Vec2>& pieces, const SweepSettings& settings,
                            engine::Vec2 from, const GroundRect& drivable);

}  // namespace game
