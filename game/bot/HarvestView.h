// What the harvest bot can see of the game: read-only questions about the
// harvester, the field, the stations and the cart, as a player reads them off
// the screen. Positions are on the ground plane: x to the right, y along the
// world's forward (z) axis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// A line of the upgrade screen that has a next level to buy: the path of
// its coin button, the tab that shows its page, and the price.
struct UpgradeOffer {
  std::string button;
  std::string tab;
  int price = 0;
};

// A purchase the worker shop offers: a slot's unlock or its next upgrade,
// with the path of its button and the price.
struct WorkerOffer {
  std::string button;
  int price = 0;
  bool unlock = false;
};

// A factory as the player sees it: its pad, whether it stands ready to be
// unlocked or is built, what its stock label says, and the gem price of its
// next level (none at the last one; 0 when it is free).
struct FactoryView {
  GroundRect pad;
  bool ready = false;  // its level is reached but it is not built yet
  bool unlocked = false;
  bool freeUnlock = false;  // the first factory ever: no gems
  int unlockGems = 0;
  int units = 0;
  int capacity = 0;
  int pricePerUnit = 0;  // whole coins a unit sells for
  std::optional<int> upgradeGems;
};

struct CartState {
  float percent = 0.0f;  // of the capacity in use
  bool full = false;
  // Infinite capacity runs: the cart takes more whatever it holds.
  bool infinite = false;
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
  virtual std::optional<GroundRect> Link() const = 0;  // platform to field
  virtual std::optional<GroundRect> Field() const = 0;
  virtual std::optional<GroundRect> SellingPoint() const = 0;

  // The crop pieces still standing in the current field (appended to `out`).
  virtual void StandingPieces(std::vector<engine::Vec2>& out) const = 0;
  virtual int StandingPieceCount() const = 0;

  // None while the harvester has no cart.
  virtual std::optional<CartState> Cart() const = 0;

  // Progress shown on the HUD and the saved balance.
  virtual int Level() const = 0;
  virtual int PiecesCutThisLevel() const = 0;
  virtual int Coins() const = 0;
  // Items sold since the level began; none while the harvester has no cart.
  virtual std::optional<int> ItemsSoldThisLevel() const = 0;
  virtual int Gems() const = 0;

  // Whether the level map would let the player on: the mastery goal is met,
  // or a bonus level's time is up.
  virtual bool LevelUnlocked() const = 0;
  virtual bool BonusLevel() const = 0;

  // The platform's spots: where the level map opens and the upgrade station.
  virtual std::optional<GroundRect> NextLevelSpot() const = 0;
  virtual std::optional<GroundRect> UpgradeStation() const = 0;

  // Where a tap presses the button now, in screen pixels: none unless it is
  // shown, interactable and the topmost widget at its centre. `path` is the
  // button's object name, led by as many parents as needed to tell it apart
  // ("TruckRow/CoinButton").
  virtual std::optional<engine::Vec2> ButtonPoint(std::string_view path) const = 0;
  virtual bool UpgradeScreenShown() const = 0;
  // The lines with a next level, as the upgrade screen lists them.
  virtual std::vector<UpgradeOffer> UpgradeOffers() const = 0;

  // The worker building's entry while it is open to the player; none while
  // locked or with workers off. Its panel, and what the shop sells now.
  // The stick's centre on the screen while it shows but the harvester does
  // not steer: a guide that took the controls gives them back on the next
  // touch, as a player's finger coming down again on the stick does.
  virtual std::optional<engine::Vec2> IdleStickPoint() const { return std::nullopt; }
  virtual std::optional<GroundRect> WorkerStation() const { return std::nullopt; }
  virtual bool WorkerShopShown() const { return false; }
  virtual std::vector<WorkerOffer> WorkerOffers() const { return {}; }

  // What the upgrades changed: the harvester's moving speed and how many
  // units the cart holds (0 without a cart).
  virtual float HarvesterSpeed() const = 0;
  virtual int CartCapacity() const = 0;

  // The factory area and the link from the platform to it; none in a scene
  // without factories.
  virtual std::optional<GroundRect> FactoryArea() const { return std::nullopt; }
  virtual std::optional<GroundRect> FactoryLink() const { return std::nullopt; }
  virtual std::vector<FactoryView> Factories() const { return {}; }
  // The factory card is up (bound to the factory the harvester is on).
  virtual bool FactoryPanelShown() const { return false; }
  // Gems: the pickups still lying in the field (appended to `out`), whether
  // the shop's free bundle is ready, whether the shop screen is open, the
  // gem prices of its coin bundles (first to fourth), and the gems added
  // and taken since the scene was built. A game without them has none.
  virtual void FieldGems(std::vector<engine::Vec2>& out) const {}
  virtual bool FreeGemsReady() const { return false; }
  virtual bool ShopShown() const { return false; }
  virtual std::vector<int> CoinBundlePrices() const { return {}; }
  virtual int64_t GemsAdded() const { return 0; }
  virtual int64_t GemsTaken() const { return 0; }

  // Power-ups: how many were activated since the scene was built.
  virtual int PowerUpsTaken() const { return 0; }
};

}  // namespace game
