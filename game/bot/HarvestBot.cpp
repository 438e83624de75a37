#include "game/bot/HarvestBot.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec2;

enum class Zone { None, Platform, Link, Field };

Zone ZoneOf(Vec2 p, const HarvestView& view) {
  // The link first: it is where the other two meet.
  if (auto link = view.Link(); link && link->Contains(p)) return Zone::Link;
  if (auto field = view.Field(); field && field->Contains(p)) return Zone::Field;
  if (auto platform = view.Platform(); platform && platform->Contains(p)) return Zone::Platform;
  return Zone::None;
}

// Where a zone meets the link: a point just inside the link and one just
// inside the zone, on the link's centre line at the end facing the zone.
struct Gate {
  Vec2 inner, outer;
};

Gate GateBetween(const GroundRect& link, const GroundRect& zone, float depth) {
  float x = link.Center().x;
  float toward = zone.Center().y;
  bool low = std::abs(toward - link.min.y) < std::abs(toward - link.max.y);
  float edge = low ? link.min.y : link.max.y;
  float in = low ? depth : -depth;
  return {{x, edge + in}, {x, edge - in}};
}

}  // namespace

HarvestBot::HarvestBot(const HarvestView& view, Settings settings)
    : view_(view), settings_(settings) {}

engine::AutoplayAction HarvestBot::Decide() {
  if (std::optional<Vec2> tap = ScreenTap()) {
    lastTap_ = view_.Time();
    ++taps_;
    return {std::nullopt, {*tap}};
  }
  if (!view_.CanSteer()) {
    // Time without the controls is no sign of being stuck.
    stuckFrom_ = view_.HarvesterPosition();
    stuckSince_ = view_.Time();
    return {};
  }
  int level = view_.Level();
  if (level != level_) {
    level_ = level;
    lastPlanPieces_ = -1;
    fruitless_ = 0;
    trail_.clear();
    retracing_ = false;
    finishing_ = false;
    Enter(Mode::Starting);
  }
  switch (mode_) {
    case Mode::Starting:
      Start();
      break;
    case Mode::Sweeping:
      if (CartFull())
        GoSell();
      else if (path_.empty())
        Replan();
      break;
    case Mode::ToSell:
      if (InfiniteCart() && !finishing_ && view_.StandingPieceCount() > 0) {
        // Infinite capacity came on the way: back to the crops.
        retracing_ = false;
        Replan();
      } else if (path_.empty() && retracing_) {
        // Out of the crops: on to the selling point as usual.
        retracing_ = false;
        if (std::optional<GroundRect> point = view_.SellingPoint()) RouteTo(point->Center());
      } else if (path_.empty()) {
        Enter(Mode::Selling);
      }
      break;
    case Mode::Selling:
      missed_ = !On(view_.SellingPoint());
      if (missed_ || CartEmpty() || view_.Time() - modeSince_ > settings_.sellTimeout) AfterSale();
      break;
    case Mode::ToUpgrade:
      if (path_.empty()) Enter(Mode::Upgrading);
      break;
    case Mode::Upgrading:
      // Back in control once the screen closed, or when it never opened.
      // The visit bought what the balance allowed; one that never got there
      // is tried again.
      missed_ = !sawScreen_ && !On(view_.UpgradeStation());
      if (missed_) {
        GoUpgrade();
      } else if (sawScreen_ || view_.Time() - modeSince_ > settings_.screenTimeout) {
        visitCoins_ = view_.Coins();
        Start();
      }
      break;
    case Mode::ToWorkers:
      if (path_.empty()) Enter(Mode::AtWorkers);
      break;
    case Mode::AtWorkers:
      missed_ = !sawScreen_ && !On(view_.WorkerStation());
      if (missed_) {
        GoWorkers();
      } else if (sawScreen_ || view_.Time() - modeSince_ > settings_.screenTimeout) {
        workerVisitCoins_ = view_.Coins();
        Start();
      }
      break;
    case Mode::ToMap:
      if (path_.empty()) Enter(Mode::AtMap);
      break;
    case Mode::AtMap:
      // The popup opens on arrival; one that did not is tried again.
      missed_ = !On(view_.NextLevelSpot());
      if (missed_ || view_.Time() - modeSince_ > settings_.screenTimeout) GoMap();
      break;
    case Mode::ToFactory:
      if (path_.empty()) Enter(Mode::AtFactory);
      break;
    case Mode::AtFactory:
      // Done once the card was closed, or when it never came up.
      if (sawFactoryCard_ ? !view_.FactoryPanelShown()
                          : view_.Time() - modeSince_ > settings_.screenTimeout) {
        factory_.reset();
        Start();
      }
      break;
    case Mode::Done:
      NextStep();
      break;
  }
  if (mode_ == Mode::Selling || mode_ == Mode::Upgrading || mode_ == Mode::AtWorkers ||
      mode_ == Mode::AtMap || mode_ == Mode::AtFactory || mode_ == Mode::Done)
    return {};
  return Drive();
}

void HarvestBot::Start() {
  if (CartFull()) {
    GoSell();
  } else if (finishing_ || view_.StandingPieceCount() == 0) {
    Finish();
  } else {
    Replan();
  }
}

// The field is cut as far as it goes: sell what is left, then stop.
void HarvestBot::Finish() {
  if (!finishing_ && !CartEmpty() && view_.SellingPoint()) {
    finishing_ = true;
    GoSell();
    return;
  }
  finishing_ = true;
  path_.clear();
  Enter(Mode::Done);
  NextStep();
}

// With the field cut: upgrades first, then on to the next level once it is
// unlocked. A bonus level ends when its time is up, by its own panel.
void HarvestBot::NextStep() {
  if (!view_.BonusLevel() && GoFactoryIfWorthIt()) return;
  if (view_.BonusLevel() || !view_.LevelUnlocked()) return;
  if (!GoShopping() && view_.NextLevelSpot()) GoMap();
}

void HarvestBot::AfterSale() {
  if (!view_.BonusLevel() && GoFactoryIfWorthIt()) return;
  if (!GoShopping()) Start();
}

bool HarvestBot::GoShopping() {
  if (WantsWorkers(false)) {
    GoWorkers();
  } else if (WantsUpgrade()) {
    GoUpgrade();
  } else if (WantsWorkers(true)) {
    GoWorkers();
  } else {
    return false;
  }
  return true;
}

// Coins for the cheapest line, and not the balance of a visit that bought
// nothing.
bool HarvestBot::WantsUpgrade() const {
  if (view_.BonusLevel() || !view_.UpgradeStation()) return false;
  int coins = view_.Coins();
  if (visitCoins_ && *visitCoins_ == coins) return false;
  for (const UpgradeOffer& offer : view_.UpgradeOffers())
    if (offer.price <= coins) return true;
  return false;
}

void HarvestBot::GoUpgrade() {
  RouteTo(view_.UpgradeStation()->Center());
  visitTaps_ = 0;
  sawScreen_ = false;
  ++upgradeVisits_;
  Enter(Mode::ToUpgrade);
}

std::optional<WorkerOffer> HarvestBot::BestWorkerOffer(bool upgrades) const {
  int coins = view_.Coins();
  std::optional<WorkerOffer> best;
  for (const WorkerOffer& offer : view_.WorkerOffers()) {
    if (offer.price > coins || (!offer.unlock && !upgrades)) continue;
    // Slots before upgrades, then the cheapest.
    if (!best || (offer.unlock && !best->unlock) ||
        (offer.unlock == best->unlock && offer.price < best->price))
      best = offer;
  }
  return best;
}

bool HarvestBot::WantsWorkers(bool upgrades) const {
  if (view_.BonusLevel() || !view_.WorkerStation()) return false;
  if (workerVisitCoins_ && *workerVisitCoins_ == view_.Coins()) return false;
  return BestWorkerOffer(upgrades).has_value();
}

void HarvestBot::GoWorkers() {
  RouteTo(view_.WorkerStation()->Center());
  visitTaps_ = 0;
  sawScreen_ = false;
  ++workerVisits_;
  Enter(Mode::ToWorkers);
}

void HarvestBot::GoMap() {
  RouteTo(view_.NextLevelSpot()->Center());
  // The last leg runs straight along the deck's length: a slanted one swings
  // the cutter's corner into the worker shop's entry beside the spot.
  std::optional<GroundRect> deck = view_.Platform();
  if (deck && path_.size() >= 2 && deck->Contains(path_.back()))
    path_.insert(path_.end() - 1, Vec2(path_.back().x, deck->Center().y));
  Enter(Mode::ToMap);
}

// The screens' buttons a player taps: the rating prompt's skip (it sits over
// everything), the bonus level's go and next, the upgrade screen's lines,
// and the map's next button once the bot is there.
std::optional<Vec2> HarvestBot::ScreenTap() {
  if (view_.Time() - lastTap_ < settings_.tapGap) return std::nullopt;
  if (std::optional<Vec2> skip = view_.ButtonPoint(kRatingSkipButton)) {
    ++ratingPromptsClosed_;
    return skip;
  }
  // An unlock screen holds the game until it is confirmed.
  if (std::optional<Vec2> ok = view_.ButtonPoint("ShopUnlockPanel/Panel/UnlockButton")) return ok;
  if (std::optional<Vec2> gem = GemTap()) return gem;
  if (view_.ShopShown()) return ShopTap();
  if (std::optional<Vec2> powerUp = PowerUpTap()) return powerUp;
  if (std::optional<Vec2> go = view_.ButtonPoint("GoButton")) return go;
  if (std::optional<Vec2> next = view_.ButtonPoint("NextLevelButton")) return next;
  if (std::optional<Vec2> factories = FactoryScreenTap()) return factories;
  if (mode_ == Mode::AtFactory && view_.FactoryPanelShown()) return FactoryCardTap();
  if (view_.UpgradeScreenShown()) return UpgradeScreenTap();
  if (view_.WorkerShopShown()) return WorkerShopTap();
  if (std::optional<Vec2> stick = IdleStickTap()) return stick;
  if (mode_ == Mode::AtMap) return view_.ButtonPoint("NextButton");
  return std::nullopt;
}

// A guide (the worker's, the storage bar's) hands the controls back only on
// a touch that ends after it closed; a finger lifted while it showed does not.
std::optional<Vec2> HarvestBot::IdleStickTap() {
  std::optional<Vec2> stick = view_.IdleStickPoint();
  if (!stick) {
    idleStickSince_.reset();
    return std::nullopt;
  }
  if (!idleStickSince_) idleStickSince_ = view_.Time();
  if (view_.Time() - *idleStickSince_ < settings_.idleStickSeconds) return std::nullopt;
  idleStickSince_.reset();
  return stick;
}

// The gem popup: the bot always asks for the video that multiplies the
// reward, once per popup (a video that fails still pays the plain reward).
// Off the field, with the gems or the free bundle to take, it opens the shop.
std::optional<Vec2> HarvestBot::GemTap() {
  std::optional<Vec2> multiply = view_.ButtonPoint("GemPopupUiPanel/MainPanel/MultiplyButton");
  if (!multiply) {
    popupAnswered_ = false;
  } else if (!popupAnswered_) {
    popupAnswered_ = true;
    ++popupsAnswered_;
    return multiply;
  }
  bool waiting = mode_ == Mode::Selling || mode_ == Mode::Done;
  if (waiting && WantsShop() && view_.Time() - lastShop_ > settings_.shopGap)
    if (std::optional<Vec2> shop = view_.ButtonPoint("IAPButton")) {
      lastShop_ = view_.Time();
      ++shopVisits_;
      return shop;
    }
  return std::nullopt;
}

// A landed pickup's offer: taken when it is free, or for a video; never for
// gems, which the bot keeps for the coin bundles and the factories.
std::optional<Vec2> HarvestBot::PowerUpTap() {
  std::optional<Vec2> take = view_.ButtonPoint("PowerUpOffer/Buttons/GetButton");
  if (!take) take = view_.ButtonPoint("PowerUpOffer/Buttons/RvButton");
  if (take) ++powerUpTaps_;
  return take;
}

std::optional<int> HarvestBot::BundleToBuy() const {
  std::vector<int> prices = view_.CoinBundlePrices();
  int gems = view_.Gems();
  std::optional<int> best;
  for (size_t i = 0; i < prices.size(); ++i)
    if (prices[i] > 0 && gems - prices[i] >= settings_.gemReserve &&
        (!best || prices[i] < prices[static_cast<size_t>(*best - 1)]))
      best = static_cast<int>(i) + 1;
  return best;
}

bool HarvestBot::WantsShop() const { return view_.FreeGemsReady() || BundleToBuy().has_value(); }

// In the shop: a coin bundle the reserve allows, else the free bundle when
// it is ready (which closes the shop), else close it.
std::optional<Vec2> HarvestBot::ShopTap() {
  if (std::optional<int> bundle = BundleToBuy())
    if (std::optional<Vec2> buy = view_.ButtonPoint("CoinBundle" + std::to_string(*bundle)))
      return buy;
  if (view_.FreeGemsReady())
    if (std::optional<Vec2> free = view_.ButtonPoint("IAPUiPanel/FreeGemsButton")) return free;
  return view_.ButtonPoint("IAPUiPanel/CloseButton");
}

// The cheapest affordable line first, on its page; then the screen closes.
std::optional<Vec2> HarvestBot::UpgradeScreenTap() {
  sawScreen_ = true;
  int coins = view_.Coins();
  std::optional<UpgradeOffer> best;
  for (const UpgradeOffer& offer : view_.UpgradeOffers())
    if (offer.price <= coins && (!best || offer.price < best->price)) best = offer;
  if (best && visitTaps_ < settings_.upgradeTapsPerVisit) {
    ++visitTaps_;
    if (std::optional<Vec2> buy = view_.ButtonPoint(best->button)) {
      return buy;
    }
    if (std::optional<Vec2> tab = view_.ButtonPoint(best->tab)) return tab;
  }
  return view_.ButtonPoint("HarvestUpgradePanelUI/Panel/Window/CloseButton");
}

// Slots first, then upgrades while no harvester line is affordable; a
// button still animating in is waited for, a while. Then the panel closes.
std::optional<Vec2> HarvestBot::WorkerShopTap() {
  sawScreen_ = true;
  bool harvesterFirst = false;
  for (const UpgradeOffer& offer : view_.UpgradeOffers())
    harvesterFirst = harvesterFirst || offer.price <= view_.Coins();
  std::optional<WorkerOffer> best = BestWorkerOffer(!harvesterFirst);
  if (best && visitTaps_ < settings_.upgradeTapsPerVisit) {
    if (std::optional<Vec2> buy = view_.ButtonPoint(best->button)) {
      ++visitTaps_;
      return buy;
    }
    if (view_.Time() - std::max(lastTap_, modeSince_) < settings_.screenTimeout)
      return std::nullopt;
  }
  return view_.ButtonPoint("WorkerShopPanel/Panel/Window/CloseButton");
}

// The factory screens that come up by themselves: the announcement of a
// new factory, the offline income (taken), the factories-full screen
// (doubled by video once, else skipped).
std::optional<Vec2> HarvestBot::FactoryScreenTap() {
  if (std::optional<Vec2> ok = view_.ButtonPoint("FactoryUnlockOkButton")) return ok;
  if (std::optional<Vec2> take = view_.ButtonPoint("OfflineTakeButton")) return take;
  if (!triedDouble_)
    if (std::optional<Vec2> twice = view_.ButtonPoint("FactoriesFullDoubleButton")) {
      triedDouble_ = true;
      return twice;
    }
  if (std::optional<Vec2> skip = view_.ButtonPoint("FactoriesFullSkipButton")) {
    triedDouble_ = false;
    return skip;
  }
  return std::nullopt;
}

// On a factory's card: unlock it, sell its stock, buy what its gems allow,
// then close the card.
std::optional<Vec2> HarvestBot::FactoryCardTap() {
  sawFactoryCard_ = true;
  if (visitTaps_ < settings_.factoryTapsPerVisit) {
    ++visitTaps_;
    if (std::optional<Vec2> unlock = view_.ButtonPoint("UnlockButton")) return unlock;
    if (std::optional<Vec2> sell = view_.ButtonPoint("SellButton")) return sell;
    if (std::optional<Vec2> free = view_.ButtonPoint("FreeUpgradeButton")) return free;
    std::vector<FactoryView> all = view_.Factories();
    if (factory_ && *factory_ < all.size()) {
      const FactoryView& f = all[*factory_];
      if (f.upgradeGems && *f.upgradeGems > 0 && view_.Gems() >= *f.upgradeGems)
        if (std::optional<Vec2> buy = view_.ButtonPoint("UpgradeButton")) return buy;
    }
  }
  return view_.ButtonPoint("FactoryInfoPanel/CardDock/Card/CloseButton");
}

std::optional<size_t> HarvestBot::FactoryWorthAVisit() const {
  std::vector<FactoryView> all = view_.Factories();
  const int gems = view_.Gems();
  const float now = view_.Time();
  for (size_t i = 0; i < all.size(); ++i) {
    if (i < factoryVisited_.size() && now - factoryVisited_[i] < settings_.factoryRevisitSeconds)
      continue;
    const FactoryView& f = all[i];
    const bool unlockable = f.ready && (f.freeUnlock || gems >= f.unlockGems);
    const bool stocked =
        f.unlocked && f.units > 0 &&
        static_cast<float>(f.units) >= settings_.factoryStockShare * static_cast<float>(f.capacity);
    const bool affordable = f.unlocked && f.upgradeGems && gems >= *f.upgradeGems;
    if (unlockable || stocked || affordable) return i;
  }
  return std::nullopt;
}

bool HarvestBot::GoFactoryIfWorthIt() {
  if (!view_.FactoryArea() || !view_.FactoryLink()) return false;
  std::optional<size_t> worth = FactoryWorthAVisit();
  if (!worth) return false;
  GoFactory(*worth);
  return true;
}

bool HarvestBot::InFactories(Vec2 p) const {
  std::optional<GroundRect> area = view_.FactoryArea(), link = view_.FactoryLink();
  return (area && area->Contains(p)) || (link && link->Contains(p));
}

// Out of the factory area: through the link, to a spot on the platform.
std::vector<Vec2> HarvestBot::FactoryExit() const {
  std::optional<GroundRect> link = view_.FactoryLink();
  if (!link) return {};
  // A little toward the platform's middle row, clear of the shop beside the link.
  const float y = link->Center().y + 1.0f;
  return {{link->min.x - settings_.gateDepth, y}, {link->max.x + settings_.gateDepth, y}};
}

void HarvestBot::GoFactory(size_t index) {
  std::vector<FactoryView> all = view_.Factories();
  std::optional<GroundRect> link = view_.FactoryLink();
  if (index >= all.size() || !link) return;
  if (factoryVisited_.size() < all.size()) factoryVisited_.resize(all.size(), -1.0e9f);
  factoryVisited_[index] = view_.Time();
  factory_ = index;
  ++factoryVisits_;
  visitTaps_ = 0;
  sawFactoryCard_ = false;
  const GroundRect& pad = all[index].pad;
  // The cutter, ahead of the harvester, comes to rest over the pad's centre.
  const Vec2 target(pad.Center().x, pad.Center().y - view_.CutterLead());
  // Straight up onto the pad from below it, so the harvester faces the building.
  const Vec2 approach(pad.Center().x, target.y - 2.5f);
  if (InFactories(view_.HarvesterPosition())) {
    path_.clear();
    path_.push_back(approach);
  } else {
    std::vector<Vec2> gates = FactoryExit();
    RouteTo(gates.back());
    path_.push_back(gates.front());
    path_.push_back(approach);
  }
  path_.push_back(target);
  Enter(Mode::ToFactory);
}

void HarvestBot::Replan() {
  pieces_.clear();
  view_.StandingPieces(pieces_);
  int count = static_cast<int>(pieces_.size());
  fruitless_ = count == lastPlanPieces_ ? fruitless_ + 1 : 0;
  lastPlanPieces_ = count;
  std::optional<GroundRect> field = view_.Field();
  if (count == 0 || !field || fruitless_ >= settings_.fruitlessPlans) {
    Finish();
    return;
  }
  SweepSettings sweep;
  sweep.laneWidth = view_.CutterWidth() * settings_.laneOverlap;
  sweep.lead = view_.CutterLead();
  plan_ = PlanSweep(pieces_, sweep, view_.HarvesterPosition(),
                    field->Shrunk(view_.HarvesterHalfSize()));
  ++plansMade_;
  RouteTo(plan_.front().from);
  path_.push_back(plan_.front().to);
  for (size_t i = 1; i < plan_.size(); ++i) {
    path_.push_back(plan_[i].from);
    path_.push_back(plan_[i].to);
  }
  // Gems the lanes passed by are picked up on the way out.
  std::vector<Vec2> gems;
  view_.FieldGems(gems);
  GroundRect reach = field->Shrunk(view_.HarvesterHalfSize());
  for (Vec2 gem : gems)
    if (reach.Contains(gem)) path_.push_back(gem);
  Enter(Mode::Sweeping);
}

void HarvestBot::GoSell() {
  std::optional<GroundRect> point = view_.SellingPoint();
  if (!point) {
    Finish();
    return;
  }
  RouteTo(point->Center());
  RetraceTrail();
  trail_.clear();
  Enter(Mode::ToSell);
}

void HarvestBot::RecordTrail() {
  Vec2 at = view_.HarvesterPosition();
  if (ZoneOf(at, view_) != Zone::Field) return;
  if (trail_.empty() || glm::length(at - trail_.back()) >= settings_.trailSpacing)
    trail_.push_back(at);
}

// Whether the harvester can drive straight from one point to the other
// without its cutter, `reach` either side of its way, passing over a
// standing piece.
bool HarvestBot::PathIsCut(Vec2 from, Vec2 to, float reach) const {
  Vec2 d = to - from;
  float len2 = glm::dot(d, d);
  Vec2 lo = glm::min(from, to) - Vec2(reach), hi = glm::max(from, to) + Vec2(reach);
  for (Vec2 p : pieces_) {
    if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
    float t = len2 > 1e-8f ? std::clamp(glm::dot(p - from, d) / len2, 0.0f, 1.0f) : 0.0f;
    if (glm::length(p - (from + d * t)) < reach) return false;
  }
  return true;
}

// A full cart in the crops heads back over the ground it has cut, taking
// each straight cut that the standing pieces allow, to where it came into
// the field; from there the route to the selling point goes on as planned.
void HarvestBot::RetraceTrail() {
  Vec2 at = view_.HarvesterPosition();
  if (trail_.empty() || ZoneOf(at, view_) != Zone::Field) return;
  const float reach = view_.CutterWidth() * 0.5f + view_.CutterLead();
  pieces_.clear();
  view_.StandingPieces(pieces_);
  if (PathIsCut(at, trail_.front(), reach)) return;  // the planned route is as good
  std::deque<Vec2> back;
  Vec2 from = at;
  size_t end = trail_.size();
  while (end > 0) {
    // The earliest point of the trail in a clear line, else the last one.
    size_t next = end - 1;
    for (size_t i = 0; i + 1 < end; ++i)
      if (PathIsCut(from, trail_[i], reach)) {
        next = i;
        break;
      }
    back.push_back(trail_[next]);
    from = trail_[next];
    end = next;
  }
  path_ = std::move(back);
  retracing_ = true;
  stuckFrom_ = at;
  stuckSince_ = view_.Time();
}

bool HarvestBot::On(const std::optional<GroundRect>& spot) const {
  return spot && spot->Contains(view_.HarvesterPosition());
}

// Full, or so nearly that what the cutter takes on the way out would not fit.
bool HarvestBot::CartFull() const {
  std::optional<CartState> cart = view_.Cart();
  // Under infinite capacity it harvests on; the sale comes when it ends.
  return cart && !cart->infinite && (cart->full || cart->percent >= settings_.sellAtPercent);
}

bool HarvestBot::InfiniteCart() const {
  std::optional<CartState> cart = view_.Cart();
  return cart && cart->infinite;
}

bool HarvestBot::CartEmpty() const {
  std::optional<CartState> cart = view_.Cart();
  return !cart || cart->percent <= 0.0f;
}

void HarvestBot::RouteTo(Vec2 target) {
  path_.clear();
  Vec2 at = view_.HarvesterPosition();
  Vec2 start = at;
  // From the factory area the way runs out through its link first.
  if (InFactories(at) && !InFactories(target))
    for (Vec2 gate : FactoryExit()) path_.push_back(start = gate);
  Zone from = ZoneOf(start, view_), to = ZoneOf(target, view_);
  std::optional<GroundRect> link = view_.Link();
  auto area = [&](Zone z) { return z == Zone::Platform ? view_.Platform() : view_.Field(); };
  // Across the platform the way runs by its middle, clear of the stations
  // it does not go to.
  if (from == Zone::Platform && to == Zone::Platform)
    if (std::optional<GroundRect> deck = view_.Platform()) path_.push_back(deck->Center());
  // Between the platform and the field the way runs through the link.
  if (link && from != to && from != Zone::None && to != Zone::None) {
    if (from != Zone::Link)
      if (std::optional<GroundRect> r = area(from)) {
        Gate g = GateBetween(*link, *r, settings_.gateDepth);
        path_.push_back(g.outer);
        path_.push_back(g.inner);
      }
    if (to != Zone::Link)
      if (std::optional<GroundRect> r = area(to)) {
        Gate g = GateBetween(*link, *r, settings_.gateDepth);
        path_.push_back(g.inner);
        path_.push_back(g.outer);
      }
  }
  path_.push_back(target);
  if (missed_) {
    // Round what stopped the last route, then on as planned.
    missed_ = false;
    Vec2 to = path_.front() - at;
    float length = glm::length(to);
    Vec2 ahead = length > 1e-4f ? to / length : view_.HarvesterForward();
    Vec2 right(ahead.y, -ahead.x);
    detourTurn_ = -detourTurn_;
    path_.push_front(at - ahead * settings_.detourBack +
                     right * (detourTurn_ * settings_.detourSide));
  }
  stuckFrom_ = at;
  stuckSince_ = view_.Time();
}

engine::AutoplayAction HarvestBot::Drive() {
  if (mode_ == Mode::Sweeping) RecordTrail();
  Vec2 at = view_.HarvesterPosition();
  float now = view_.Time();
  while (!path_.empty() && glm::length(path_.front() - at) < settings_.arriveDistance)
    path_.pop_front();
  if (!path_.empty() && now - stuckSince_ >= settings_.stuckSeconds) {
    if (glm::length(at - stuckFrom_) < settings_.stuckDistance) path_.pop_front();
    stuckFrom_ = at;
    stuckSince_ = now;
  }
  if (path_.empty()) return {};
  // The stick's up is the world's forward and its right the world's right,
  // so the ground direction is the deflection as it is.
  Vec2 d = path_.front() - at;
  return {d / glm::length(d), {}};
}

void HarvestBot::Enter(Mode mode) {
  mode_ = mode;
  modeSince_ = view_.Time();
  if (mode == Mode::Selling) ++salesVisited_;
}

}  // namespace game
