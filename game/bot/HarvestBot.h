// The autoplay bot's player: from the platform it drives into the field,
// sweeps what still stands lane by lane, takes a full cart to the selling
// point and waits there until the cart is empty, and comes back for more,
// until the field is cut. It steers only with the stick (the stick's
// direction is the harvester's direction on the ground: up is forward, right
// is right) and sees only its HarvestView. With the same game it makes the
// same moves: it draws no random numbers of its own.
#pragma once

#include <deque>
#include <vector>

#include "engine/input/AutoplayPolicy.h"
#include "game/bot/HarvestView.h"
#include "game/bot/SweepPlanner.h"

namespace game {

class HarvestBot : public engine::AutoplayPolicy {
public:
  enum class Mode { Starting, Sweeping, ToSell, Selling, Done };

  struct Settings {
    float arriveDistance = 0.35f;
    // Lanes are this share of the cutter's width apart, so they overlap.
    float laneOverlap = 0.85f;
    // Driving that covers less than stuckDistance in stuckSeconds gives
    // up on the current waypoint.
    float stuckSeconds = 1.5f;
    float stuckDistance = 0.25f;
    // The longest wait at the selling point for the cart to empty.
    float sellTimeout = 20.0f;
    // How far past a zone's edge the gates between zones lie.
    float gateDepth = 1.5f;
    // Whole sweeps that cut nothing before the rest counts as out of reach.
    int fruitlessPlans = 2;
  };

  explicit HarvestBot(const HarvestView &view) : HarvestBot(view, Settings{}) {}
  HarvestBot(const HarvestView &view, Settings settings);

  engine::AutoplayAction Decide() override;

  Mode mode() const { return mode_; }
  const std::vector<Lane> &plan() const { return plan_; }
  int plansMade() const { return plansMade_; }
  int salesVisited() const { return salesVisited_; }

private:
  void Start();
  void Finish();
  void Replan();
  void GoSell();
  bool CartFull() const;
  bool CartEmpty() const;
  void RouteTo(engine::Vec2 target);
  engine::AutoplayAction Drive();
  void Enter(Mode mode);

  const HarvestView &view_;
  Settings settings_;
  Mode mode_ = Mode::Starting;
  float modeSince_ = 0.0f;
  int level_ = -1;
  std::deque<engine::Vec2> path_;
  std::vector<Lane> plan_;
  std::vector<engine::Vec2> pieces_;
  int plansMade_ = 0;
  int salesVisited_ = 0;
  int lastPlanPieces_ = -1;
  int fruitless_ = 0;
  bool finishing_ = false;
  engine::Vec2 stuckFrom_{0.0f};
  float stuckSince_ = 0.0f;
};

} // namespace game
