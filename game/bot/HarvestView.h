// What the harvest bot can see of the game: read-only questions about the
// harvester, the field, the stations and the cart, as a player reads them off
// the screen. Positions are on the ground plane: x to the right, y along the
// world's forward (z) axis.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// An axis-aligned area of the ground.
struct GroundRect {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{0.0f};

  bool Contains(engine::Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  engine::Vec2 Center() const { return (min + max) * 0.5f; }
  GroundRect Shrunk(engine::Vec2 by) const { return {min + by, max - by}; }
};

struct CartState {
  float percent = 0.0f; // of the capacity in use
  bool full = false;
};

class HarvestView {
public:
  virtual ~HarvestView() = default;

  virtual float Time() const = 0;
  // Whether the stick drives the harvester now (not during a level change,
  // a shop visit or a screen that takes the controls).
  virtual bool CanSteer() const = 0;
  virtual engine::Vec2 HarvesterPosition() const = 0;
  virtual engine::Vec2 HarvesterForward() const = 0;
  // Half the harvester's footprint, for keeping it on the ground.
  virtual engine::Vec2 HarvesterHalfSize() const = 0;
  // How far ahead of the harvester's centre the cutter cuts, and how wide.
  virtual float CutterLead() const = 0;
  virtual float CutterWidth() const = 0;

  // The areas the harvester drives on; none while they are not there.
  virtual std::optional<GroundRect> Platform() const = 0;
  virtual std::optional<GroundRect> Link() const = 0; // platform to field
  virtual std::optional<GroundRect> Field() const = 0;
  virtual std::optional<GroundRect> SellingPoint() const = 0;

  // The crop pieces still standing in the current field (appended to `out`).
  virtual void StandingPieces(std::vector<engine::Vec2> &out) const = 0;
  virtual int StandingPieceCount() const = 0;

  // None while the harvester has no cart.
  virtual std::optional<CartState> Cart() const = 0;

  // Progress shown on the HUD and the saved balance.
  virtual int Level() const = 0;
  virtual int PiecesCutThisLevel() const = 0;
  virtual int Coins() const = 0;
  // Items sold since the level began; none while the harvester has no cart.
  virtual std::optional<int> ItemsSoldThisLevel() const = 0;
};

} // namespace game
