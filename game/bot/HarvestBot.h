// The autoplay bot's player: from the platform it drives into the field,
// sweeps what still stands lane by lane, takes a full cart to the selling
// point and waits there until the cart is empty, and comes back for more,
// until the field is cut. With coins for an upgrade after a sale it drives
// into the upgrade station and buys the cheapest lines it can afford; it
// buys worker slots at the worker shop as soon as they are on sale and it
// can pay, and workers' upgrades when no harvester line is affordable. Once
// the level is unlocked it drives to the next-level spot and taps the map's
// next button; on a bonus level it taps the intro's go button, cuts until
// the time is up and taps the end panel's next button. After a sale, or
// with the field cut, it drives to a factory that stands ready to unlock
// (free, or with the gems), holds half its storage, or has a level it can
// afford, and taps the card's unlock, sell and upgrade buttons, then closes
// it; it confirms the factory announcements and takes the offline income.
// It steers only with the stick (the stick's
// direction is the harvester's direction on the ground: up is forward, right
// is right) and sees only its HarvestView. With the same game it makes the
// same moves: it draws no random numbers of its own.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/input/AutoplayPolicy.h"
#include "game/bot/HarvestView.h"
#include "game/bot/SweepPlanner.h"

namespace game {

class HarvestBot : public engine::AutoplayPolicy {
 public:
  enum class Mode {
    Starting,
    Sweeping,
    ToSell,
    Selling,
    ToUpgrade,
    Upgrading,
    ToWorkers,
    AtWorkers,
    ToMap,
    AtMap,
    ToFactory,
    AtFactory,
    Done
  };
  static constexpr const char* kRatingSkipButton = "RateUsUiPanel/Content/Skip";

  struct Settings {
    float arriveDistance = 0.35f;
    // Lanes are this share of the cutter's width apart, so they overlap.
    float laneOverlap = 0.85f;
    // Driving that covers less than stuckDistance in stuckSeconds gives
    // up on the current waypoint.
    float stuckSeconds = 1.5f;
    float stuckDistance = 0.25f;
    // A route that ended short of its station was blocked (a hay bundle on
    // the ground): the next one first backs off this far and steps this far
    // aside, to the other side each time.
    float detourBack = 1.5f;
    float detourSide = 2.5f;
    // The harvester's way since it last sold is kept at this spacing, so a
    // full cart leaves the field over ground it has cut: a full cart drops
    // each bundle it cuts in front of the harvester, in its way.
    float trailSpacing = 1.0f;
    // It goes to sell with this much of the cart in use, leaving room for
    // what it cuts as it turns to leave.
    float sellAtPercent = 90.0f;
    // The longest wait at the selling point for the cart to empty.
    float sellTimeout = 20.0f;
    // How far past a zone's edge the gates between zones lie.
    float gateDepth = 1.5f;
    // Whole sweeps that cut nothing before the rest counts as out of reach.
    int fruitlessPlans = 2;
    // Time between taps, for a screen to answer the last one.
    float tapGap = 0.3f;
    // The longest wait for the upgrade screen or the map's next button.
    float screenTimeout = 8.0f;
    // How long the stick may show without the harvester steering before
    // the bot touches it again.
    float idleStickSeconds = 2.0f;
    // Taps on one visit of the upgrade screen before it is closed anyway.
    int upgradeTapsPerVisit = 24;
    // A factory is worth the trip once it holds this share of its storage.
    float factoryStockShare = 0.5f;
    // Game time before the same factory is visited again.
    float factoryRevisitSeconds = 40.0f;
    int factoryTapsPerVisit = 8;
    // Gems kept for the factories: a coin bundle is bought only with what
    // is left above them after its price.
    int gemReserve = 40;
    // Time between two visits of the shop.
    float shopGap = 20.0f;
  };

  explicit HarvestBot(const HarvestView& view) : HarvestBot(view, Settings{}) {}
  HarvestBot(const HarvestView& view, Settings settings);

  engine::AutoplayAction Decide() override;

  Mode mode() const { return mode_; }
  const std::vector<Lane>& plan() const { return plan_; }
  int plansMade() const { return plansMade_; }
  int salesVisited() const { return salesVisited_; }
  int upgradeVisits() const { return upgradeVisits_; }
  int workerShopVisits() const { return workerVisits_; }
  int taps() const { return taps_; }
  // Rating prompts it closed with their skip button.
  int ratingPromptsClosed() const { return ratingPromptsClosed_; }
  int factoryVisits() const { return factoryVisits_; }
  int shopVisits() const { return shopVisits_; }
  int gemPopupsAnswered() const { return popupsAnswered_; }
  int powerUpTaps() const { return powerUpTaps_; }

 private:
  void Start();
  void Finish();
  void Replan();
  void GoSell();
  void RecordTrail();
  bool PathIsCut(engine::Vec2 from, engine::Vec2 to, float reach) const;
  void RetraceTrail();
  void AfterSale();
  void NextStep();
  bool WantsUpgrade() const;
  void GoUpgrade();
  // A worker slot to buy is worth a visit before the harvester's lines; a
  // worker's upgrade only when no harvester line is affordable.
  bool WantsWorkers(bool upgrades) const;
  std::optional<WorkerOffer> BestWorkerOffer(bool upgrades) const;
  void GoWorkers();
  // The upgrade station, the worker shop or neither, in that order of want.
  bool GoShopping();
  std::optional<engine::Vec2> WorkerShopTap();
  void GoMap();
  std::optional<size_t> FactoryWorthAVisit() const;
  bool GoFactoryIfWorthIt();
  void GoFactory(size_t index);
  std::optional<engine::Vec2> FactoryCardTap();
  std::optional<engine::Vec2> FactoryScreenTap();
  bool InFactories(engine::Vec2 p) const;
  std::vector<engine::Vec2> FactoryExit() const;
  std::optional<engine::Vec2> ScreenTap();
  std::optional<engine::Vec2> IdleStickTap();
  std::optional<engine::Vec2> UpgradeScreenTap();
  std::optional<engine::Vec2> GemTap();
  std::optional<engine::Vec2> PowerUpTap();
  std::optional<engine::Vec2> ShopTap();
  // The cheapest coin bundle the gems buy while keeping the reserve (1 to 4).
  std::optional<int> BundleToBuy() const;
  bool WantsShop() const;
  bool On(const std::optional<GroundRect>& spot) const;
  bool CartFull() const;
  bool CartEmpty() const;
  bool InfiniteCart() const;
  void RouteTo(engine::Vec2 target);
  engine::AutoplayAction Drive();
  void Enter(Mode mode);

  const HarvestView& view_;
  Settings settings_;
  Mode mode_ = Mode::Starting;
  float modeSince_ = 0.0f;
  int level_ = -1;
  std::deque<engine::Vec2> path_;
  std::vector<Lane> plan_;
  std::vector<engine::Vec2> pieces_;
  int plansMade_ = 0;
  int salesVisited_ = 0;
  int upgradeVisits_ = 0;
  int workerVisits_ = 0;
  std::optional<int> workerVisitCoins_;
  int taps_ = 0;
  int ratingPromptsClosed_ = 0;
  float lastTap_ = -1.0e9f;
  std::optional<float> idleStickSince_;
  int visitTaps_ = 0;
  bool sawScreen_ = false;
  std::optional<int> visitCoins_;
  int lastPlanPieces_ = -1;
  int fruitless_ = 0;
  bool finishing_ = false;
  engine::Vec2 stuckFrom_{0.0f};
  float stuckSince_ = 0.0f;
  bool missed_ = false;              // the last route ended short of its station
  std::vector<engine::Vec2> trail_;  // where it swept since the last sale
  bool retracing_ = false;           // on its way back along trail_, out of the field
  float detourTurn_ = 1.0f;
  int factoryVisits_ = 0;
  std::optional<size_t> factory_;      // the factory being visited
  std::vector<float> factoryVisited_;  // when each factory was last visited
  bool sawFactoryCard_ = false;
  bool triedDouble_ = false;
  bool popupAnswered_ = false;
  int popupsAnswered_ = 0;
  int powerUpTaps_ = 0;
  int shopVisits_ = 0;
  float lastShop_ = -1.0e9f;
};

}  // namespace game
