// The harvest bot against a small model of the game: a platform, a link and
// a field of pieces, a cutter that takes what passes under it into a cart
// that fills, and a selling point that empties it while the harvester stands
// there. The bot must clear the field, sell every full cart, stay on the
// ground, keep its hands off while it cannot steer, and stop when done.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bot/HarvestBot.h"
#include "game/bot/HarvestView.h"

namespace {

using engine::Vec2;
using game::CartState;
using game::GroundRect;
using Mode = game::HarvestBot::Mode;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpeed = 6.0f;
constexpr float kLead = 1.7f;
constexpr float kCutter = 2.0f;

class FakeGame : public game::HarvestView {
 public:
  FakeGame() {
    for (float x = -8.0f; x <= 8.0f; x += 0.5f)
      for (float y = 0.5f; y <= 21.5f; y += 0.5f) pieces.push_back({x, y});
  }

  float Time() const override { return time; }
  bool CanSteer() const override { return canSteer; }
  Vec2 HarvesterPosition() const override { return at; }
  Vec2 HarvesterForward() const override { return forward; }
  Vec2 HarvesterHalfSize() const override { return {0.8f, 1.2f}; }
  float CutterLead() const override { return kLead; }
  float CutterWidth() const override { return kCutter; }
  std::optional<GroundRect> Platform() const override { return platform; }
  std::optional<GroundRect> Link() const override { return link; }
  std::optional<GroundRect> Field() const override { return field; }
  std::optional<GroundRect> SellingPoint() const override { return selling; }
  void StandingPieces(std::vector<Vec2>& out) const override {
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  int StandingPieceCount() const override { return static_cast<int>(pieces.size()); }
  std::optional<CartState> Cart() const override {
    if (!hasCart) return std::nullopt;
    return CartState{100.0f * static_cast<float>(carried) / capacity, carried >= capacity};
  }
  int Level() const override { return 1; }
  int PiecesCutThisLevel() const override { return cut; }
  int Coins() const override { return 0; }
  std::optional<int> ItemsSoldThisLevel() const override { return std::nullopt; }
  int Gems() const override { return 0; }
  bool LevelUnlocked() const override { return false; }
  bool BonusLevel() const override { return false; }
  std::optional<GroundRect> NextLevelSpot() const override { return std::nullopt; }
  std::optional<GroundRect> UpgradeStation() const override { return std::nullopt; }
  std::optional<Vec2> ButtonPoint(std::string_view) const override { return std::nullopt; }
  bool UpgradeScreenShown() const override { return false; }
  std::vector<game::UpgradeOffer> UpgradeOffers() const override { return {}; }
  float HarvesterSpeed() const override { return kSpeed; }
  int CartCapacity() const override { return 0; }

  // One frame: the stick drives at its deflection's speed (the harvester
  // turns at once here), the cutter takes what it passes, a released stick
  // on the selling point sells a little of the cart.
  void Frame(const engine::AutoplayAction& action) {
    time += kStep;
    if (action.stick && canSteer) {
      Vec2 d = *action.stick;
      EXPECT_LE(glm::length(d), 1.0f + 1e-4f);
      Vec2 next = at + d * kSpeed * kStep;
      // Something solid on the ground stops the harvester's footprint.
      if (!Blocked(next)) at = next;
      if (glm::length(d) > 1e-3f) forward = d / glm::length(d);
      Cut();
    }
    bool onGround = platform.Contains(at) || link.Contains(at) || field.Contains(at);
    EXPECT_TRUE(onGround) << "in the water at " << at.x << ", " << at.y;
    if (!onGround) ++offGround;
    if (!action.stick && selling.Contains(at) && carried > 0) {
      int sale = std::min(5, carried);
      carried -= sale;
      sold += sale;
    }
  }

  bool Blocked(Vec2 next) const {
    if (rock && rock->Shrunk(Vec2(-0.8f)).Contains(next)) return true;
    for (const GroundRect& b : dropped)
      if (b.Shrunk(Vec2(-0.8f)).Contains(next)) return true;
    return false;
  }

  void Cut() {
    Vec2 cutter = at + forward * kLead;
    std::erase_if(pieces, [&](Vec2 p) {
      bool under = std::abs(p.x - cutter.x) <= kCutter * 0.5f && std::abs(p.y - cutter.y) <= 0.4f;
      bool room = !hasCart || carried < capacity;
      if (under && room) {
        ++cut;
        ++carried;
      }
      // A full cart drops what it cuts just ahead, where it lies in the way.
      if (under && !room && dropsWhenFull) {
        Vec2 ahead = at + forward * 2.0f;
        dropped.push_back(GroundRect{ahead - Vec2(0.3f), ahead + Vec2(0.3f)});
        ++cut;
      }
      return under && (room || dropsWhenFull);
    });
  }

  GroundRect platform{{-12.0f, -28.0f}, {12.0f, -12.0f}};
  GroundRect link{{-7.0f, -12.0f}, {7.0f, -3.0f}};
  GroundRect field{{-10.0f, -3.0f}, {10.0f, 25.0f}};
  GroundRect selling{{-10.0f, -17.0f}, {-6.0f, -13.0f}};
  std::optional<GroundRect> rock;
  bool dropsWhenFull = false;
  std::vector<GroundRect> dropped;
  std::vector<Vec2> pieces;
  Vec2 at{0.0f, -18.0f};
  Vec2 forward{0.0f, 1.0f};
  float time = 0.0f;
  bool canSteer = true;
  bool hasCart = true;
  int capacity = 400;
  int carried = 0;
  int cut = 0;
  int sold = 0;
  int offGround = 0;
};

// Plays until the bot is done or the time runs out; counts trips to sell.
int Play(FakeGame& game, game::HarvestBot& bot, float seconds) {
  int trips = 0;
  Mode before = bot.mode();
  for (int i = 0; i < static_cast<int>(seconds / kStep) && bot.mode() != Mode::Done; ++i) {
    game.Frame(bot.Decide());
    if (bot.mode() == Mode::Selling && before != Mode::Selling) ++trips;
    before = bot.mode();
    if (game.offGround > 0) break;
  }
  return trips;
}

TEST(HarvestBotTest, ClearsTheFieldAndSellsEveryFullCart) {
  FakeGame game;
  const int total = static_cast<int>(game.pieces.size());
  game::HarvestBot bot(game);
  int trips = Play(game, bot, 600.0f);
  EXPECT_EQ(bot.mode(), Mode::Done);
  EXPECT_TRUE(game.pieces.empty()) << game.pieces.size() << " left";
  EXPECT_EQ(game.cut, total);
  // Full carts of 400, then the rest at the end: every piece is sold.
  EXPECT_EQ(trips, (total + game.capacity - 1) / game.capacity);
  EXPECT_EQ(game.sold, total);
  EXPECT_EQ(game.carried, 0);
  // Done means hands off.
  EXPECT_FALSE(bot.Decide().stick);
}

TEST(HarvestBotTest, WithoutACartItSweepsAndNeverGoesToSell) {
  FakeGame game;
  game.hasCart = false;
  game::HarvestBot bot(game);
  EXPECT_EQ(Play(game, bot, 600.0f), 0);
  EXPECT_TRUE(game.pieces.empty()) << game.pieces.size() << " left";
  EXPECT_EQ(bot.mode(), Mode::Done);
}

TEST(HarvestBotTest, WaitsAtTheSellingPointUntilTheCartIsEmpty) {
  FakeGame game;
  game.carried = game.capacity;  // arrives full
  game::HarvestBot bot(game);
  for (int i = 0; i < 60 * 20 && bot.mode() != Mode::Selling; ++i) game.Frame(bot.Decide());
  ASSERT_EQ(bot.mode(), Mode::Selling);
  EXPECT_TRUE(game.selling.Contains(game.at));
  // The sale runs while the finger is off; the bot sets out once it is over.
  while (game.carried > 0) {
    engine::AutoplayAction a = bot.Decide();
    EXPECT_FALSE(a.stick);
    game.Frame(a);
  }
  game.Frame(bot.Decide());
  EXPECT_EQ(bot.mode(), Mode::Sweeping);
  EXPECT_TRUE(bot.Decide().stick);
}

TEST(HarvestBotTest, ABundleOnTheWayToSellIsPassedOnTheNextTry) {
  FakeGame game;
  game.at = {-4.0f, 15.0f};
  game.carried = game.capacity;
  // Right ahead on the way to the field's gate, as a bundle left lying there.
  game.rock = GroundRect{{-3.9f, 12.1f}, {-2.9f, 13.1f}};
  game::HarvestBot bot(game);
  for (int i = 0; i < 60 * 120 && game.sold == 0; ++i) game.Frame(bot.Decide());
  EXPECT_GT(game.sold, 0) << "stuck at " << game.at.x << ", " << game.at.y;
  EXPECT_TRUE(game.selling.Contains(game.at));
}

TEST(HarvestBotTest, AFullCartLeavesTheCropsOverGroundItHasCut) {
  FakeGame game;
  game.capacity = 150;
  game.dropsWhenFull = true;
  game::HarvestBot bot(game);
  int trips = Play(game, bot, 900.0f);
  EXPECT_EQ(bot.mode(), Mode::Done) << "stuck at " << game.at.x << ", " << game.at.y;
  EXPECT_TRUE(game.pieces.empty());
  EXPECT_GE(trips, 4);
  // What the cutter takes on its way out is all a full cart drops.
  EXPECT_LT(game.dropped.size(), 30u);
}

TEST(HarvestBotTest, KeepsOffTheStickWhileTheControlsAreTaken) {
  FakeGame game;
  game.hasCart = false;  // one sweep, no trips in between
  game::HarvestBot bot(game);
  // Halfway up the first lane.
  for (int i = 0; i < 60 * 30 && game.at.y < 8.0f; ++i) game.Frame(bot.Decide());
  ASSERT_GE(game.at.y, 8.0f);
  game.canSteer = false;
  Vec2 stopped = game.at;
  for (int i = 0; i < 600; ++i) {
    engine::AutoplayAction a = bot.Decide();
    EXPECT_FALSE(a.stick);
    game.Frame(a);
  }
  EXPECT_EQ(game.at, stopped);
  // Ten seconds without controls is not being stuck: the route goes on
  // where it was, and the one sweep takes everything.
  game.canSteer = true;
  Play(game, bot, 600.0f);
  EXPECT_EQ(bot.plansMade(), 1);
  EXPECT_TRUE(game.pieces.empty());
}

TEST(HarvestBotTest, PiecesOutOfReachEndTheSweep) {
  FakeGame game;
  game.pieces = {{30.0f, 10.0f}};  // beyond the field's edge
  game::HarvestBot bot(game);
  Play(game, bot, 300.0f);
  EXPECT_EQ(bot.mode(), Mode::Done);
  EXPECT_EQ(bot.plansMade(), game::HarvestBot::Settings{}.fruitlessPlans);
}

}  // namespace
