// Coins and gems: balances read from the store on every access, saved on
// every change, reported through the change events.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/economy/EconomyFixture.h"
#include "support/ParamName.h"

namespace {

using game::EconomyManager;
using test::EconomyFixture;

// Each test gets a fresh in-memory store and world from the fixture, then creates the economy
// manager itself, so 100 coins and 7 gems are the starting point throughout. Single tests cover
// the first read, the save count, the cached coin value and the instance pointer. The table-driven
// suite applies one change per case and compares the stored balances and both event streams.
class CurrencyTest : public EconomyFixture {};

TEST_F(CurrencyTest, ANewPlayerStartsWithTheInitialBalances) {
  EconomyManager* economy = CreateEconomy();
  EXPECT_EQ(economy->Coins(), 100);
  EXPECT_EQ(economy->Gems(), 7);
  // GetCoinValue returns a cached number, which the Coins call above has just refreshed.
  EXPECT_EQ(economy->GetCoinValue(), 100);
  EXPECT_EQ(economy->analyticsBasedCoins, 100);
  EXPECT_FALSE(store->HasKey("coins")) << "reading writes nothing";
}

TEST_F(CurrencyTest, AddCoinsSavesTheNewBalanceAndReportsIt) {
  EconomyManager* economy = CreateEconomy();
  std::vector<int> seen;
  economy->coinsValueChanged.Subscribe([&](int coins) { seen.push_back(coins); });
  // Counted after the manager exists, so saves made while setting it up don't affect the expected
  // difference of one.
  int saves = store->saveCount();
  economy->AddCoins(5);
  EXPECT_EQ(store->GetInt("coins", -1), 105);
  EXPECT_EQ(store->saveCount(), saves + 1);
  EXPECT_EQ(seen, std::vector<int>{105});
  EXPECT_EQ(economy->analyticsBasedCoins, 105);
}

struct CurrencyCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture; they reach the economy
  // only through the argument.
  void (*change)(EconomyManager&);
  int coins;
  int gems;
  // Expected values in the order raised; an empty list means the event must not fire at all.
  std::vector<int> coinEvents;
  std::vector<int> gemEvents;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class CurrencyChangeTest : public EconomyFixture,
                           public testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyChangeTest, ChangesTheStoredBalanceAndRaisesItsEvent) {
  EconomyManager* economy = CreateEconomy();
  std::vector<int> coinEvents, gemEvents;
  economy->coinsValueChanged.Subscribe([&](int v) { coinEvents.push_back(v); });
  economy->gemsValueChanged.Subscribe([&](int v) { gemEvents.push_back(v); });
  GetParam().change(*economy);
  // The fallbacks equal the initial balances because an untouched currency may have no key in the
  // store yet.
  EXPECT_EQ(store->GetInt("coins", 100), GetParam().coins);
  EXPECT_EQ(store->GetInt("gems", 7), GetParam().gems);
  EXPECT_EQ(coinEvents, GetParam().coinEvents);
  EXPECT_EQ(gemEvents, GetParam().gemEvents);
}

constexpr int kMax = std::numeric_limits<int>::max();

// The two currencies differ below zero: 100 - 130 coins is stored as -30, while taking 8 of 7 gems
// returns false, changes nothing and raises no event.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyChangeTest,
    testing::Values(
        CurrencyCase{"Subtract", [](EconomyManager& e) { e.SubtractCoins(30); }, 70, 7, {70}, {}},
        CurrencyCase{"SubtractBelowZero",
                     [](EconomyManager& e) { e.SubtractCoins(130); },
                     -30,
                     7,
                     {-30},
                     {}},
        CurrencyCase{"Reset", [](EconomyManager& e) { e.ResetCoins(); }, 0, 7, {0}, {}},
        CurrencyCase{"AddGems", [](EconomyManager& e) { e.AddGems(3); }, 100, 10, {}, {10}},
        CurrencyCase{"SubtractGems", [](EconomyManager& e) { e.SubtractGems(2); }, 100, 5, {}, {5}},
        CurrencyCase{"SeveralInARow",
                     [](EconomyManager& e) {
                       // Each call raises its own event: 100 + 1 = 101, then 101 + 2 = 103.
                       e.AddCoins(1);
                       e.AddCoins(2);
                       e.SubtractGems(7);
                     },
                     103,
                     0,
                     {101, 103},
                     {0}},
        CurrencyCase{"AddStopsAtTheTop",
                     [](EconomyManager& e) {
                       // SetCoins raises no event, so only the clamped result of AddCoins is
                       // expected in the list.
                       e.SetCoins(kMax - 1);
                       e.AddCoins(10);
                     },
                     kMax,
                     7,
                     {kMax},
                     {}},
        CurrencyCase{"SubtractGemsExactlyTheBalance",
                     [](EconomyManager& e) { e.SubtractGems(7); },
                     100,
                     0,
                     {},
                     {0}},
        CurrencyCase{"SubtractGemsOneTooManyIsRefused",
                     [](EconomyManager& e) { EXPECT_FALSE(e.SubtractGems(8)); },
                     100,
                     7,
                     {},
                     {}},
        CurrencyCase{"SubtractNegativeGemsIsRefused",
                     [](EconomyManager& e) { EXPECT_FALSE(e.SubtractGems(-3)); },
                     100,
                     7,
                     {},
                     {}}),
    test::ByCaseName());

TEST_F(CurrencyTest, BalancesAreReadFromTheStoreEveryTime) {
  EconomyManager* economy = CreateEconomy();
  // Writes behind the manager's back, leaving its cached 100 stale until Coins reads 40.
  store->SetInt("coins", 40);
  EXPECT_EQ(economy->GetCoinValue(), 100) << "the cache is refreshed only by a read";
  EXPECT_EQ(economy->Coins(), 40);
  EXPECT_EQ(economy->GetCoinValue(), 40);
  economy->AddCoins(2);
  EXPECT_EQ(store->GetInt("coins"), 42);
}

TEST_F(CurrencyTest, TheManagerIsTheSingleInstanceWhileItLives) {
  EconomyManager* economy = CreateEconomy();
  EXPECT_EQ(EconomyManager::instance, economy);
  world.Destroy(&economy->gameObject());
  // A frame is stepped before the check, so the object's removal may complete within it.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(EconomyManager::instance, nullptr);
}

}  // namespace
