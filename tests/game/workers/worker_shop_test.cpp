// The worker shop: what each slot's card shows for the player's level, coins
// and worker, buying a slot and its upgrades for coins and by video, with
// every press acting once, and the shop scene's display workers.
#include <gtest/gtest.h>

#include <string>

#include "../ads/AdsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/workers/WorkerShopPanel.h"
#include "game/ui/workers/WorkerShopPanelBuilder.h"
#include "game/workers/WorkerManager.h"
#include "game/workers/WorkerShopController.h"
#include "game/workers/WorkerUpgradeManager.h"
#include "game/workers/WorkerUpgradeSystem.h"

namespace {

using game::WorkerShopController;
using game::WorkerShopPanel;
using game::Worker_AI::WorkerManager;
using game::Worker_AI::WorkerUpgradeManager;
using game::Worker_AI::WorkerUpgradeSystem;

constexpr int kUnlock[] = {2000, 6000};
// Entry n is the price of going from level n to n + 1, so six prices join the seven levels 0 to 6.
constexpr int kStep[] = {500, 900, 1400, 2000, 2800, 3800};

// Open() stores the records, launches the game, wires roster, shop and panel together and opens
// the panel. Tests then press through the panel and let time pass before reading the card, the
// store and the workers.
class WorkerShopTest : public test::AdsFixture {
 protected:
  // The player on level index `level`; `saved` stands for stored records.
  void Open(int level, int coins, const std::string& saved1 = "", const std::string& saved2 = "") {
    // The comma keeps both writes under the if. A record holds only a level; it is the count of 1
    // that marks the first slot as bought. A second record sets a level without buying its slot.
    if (!saved1.empty()) Saved("ActiveWorkers", 1), store->SetString("id_1", saved1);
    if (!saved2.empty()) store->SetString("id_2", saved2);
    LaunchAds(level);
    economy->workerUnlockPrice = {kUnlock[0], kUnlock[1]};
    // Replaces whatever lists the launch left, giving both slots the same six prices.
    economy->workerUpgrades.assign(2, {});
    for (auto& list : economy->workerUpgrades)
      for (int price : kStep) list.upgradeList.push_back({price, 1});
    economy->SetCoins(coins);
    // The objects point at one another, so all of them are created and wired before the batch ends
    // and the first frame runs.
    world.BeginBatch();
    roster = world.CreateObject("Roster")->AddComponent<WorkerUpgradeManager>();
    building = world.CreateObject("WorkerManager")->AddComponent<WorkerManager>();
    shop = world.CreateObject("Shop")->AddComponent<WorkerShopController>();
    shop->building = building->handleAs<WorkerManager>();
    shop->roster = roster->handleAs<WorkerUpgradeManager>();
    // Ids start at 1 while the arrays and the panel's slots start at 0, so id 2 sits at index 1.
    for (int id = 1; id <= 2; ++id) {
      field[id - 1] = Looks(*world.CreateObject("FieldWorker"), id);
      // Field workers start hidden, so one that is active later was let out by the roster.
      field[id - 1]->gameObject().SetActive(false);
      roster->workers.push_back(field[id - 1]->handleAs<WorkerUpgradeSystem>());
      display[id - 1] = Looks(*world.CreateObject("ShopWorker"), id);
      roster->shopWorkers.push_back(display[id - 1]->handleAs<WorkerUpgradeSystem>());
      locked[id - 1] = world.CreateObject("LockedShopWorker");
    }
    shop->unlockedWorker1 = display[0]->gameObject().handle();
    shop->unlockedWorker2 = display[1]->gameObject().handle();
    shop->lockedWorker1 = locked[0]->handle();
    shop->lockedWorker2 = locked[1]->handle();
    shop->boundary = world.CreateObject("Boundary")->handle();
    shop->workersText = world.CreateObject("Sign")->handle();
    panel = game::BuildWorkerShopPanel(*canvas);
    // These are level indexes from 0, while the card's text counts from 1: index 2 reads "Unlocks
    // at Level 3" and index 5 "Unlocks at Level 6".
    panel->unlockWorker1At = 2;
    panel->unlockWorker2At = 5;
    panel->gameManager = gm->handleAs<game::GameManager>();
    panel->economy = economy->handleAs<game::EconomyManager>();
    panel->ads = ads->handleAs<game::AdsManager>();
    panel->roster = roster->handleAs<WorkerUpgradeManager>();
    panel->building = building->handleAs<WorkerManager>();
    world.EndBatch();
    Frame();
    // The panel is opened through the building's event instead of directly, so that link is tested
    // too.
    building->ShowWorkerPanel.Raise(true);
    Frame();
  }

  WorkerUpgradeSystem* Looks(engine::GameObject& go, int id) {
    auto* u = go.AddComponent<WorkerUpgradeSystem>();
    u->upgradeWorkerData.id = id;
    // One costume and blade for each level 0 to 6; with fewer, the last paid step would have no
    // look to show.
    for (int level = 0; level < 7; ++level)
      u->upgradableItems.push_back({world.CreateObject("Costume", &go.transform())->handle(),
                                    world.CreateObject("Blade", &go.transform())->handle()});
    return u;
  }

  game::Worker& Card(int slot) { return panel->workers[static_cast<size_t>(slot)]; }
  // Asks for activity in the hierarchy, so an active button under a hidden parent counts as off,
  // as does a null object.
  static bool On(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  template <class W>
  static bool On(const engine::Handle<W>& w) {
    return w && w->gameObject().activeInHierarchy();
  }
  // Being no template, this overload is preferred for object handles; the one above goes through a
  // component's gameObject().
  static bool On(const engine::Handle<engine::GameObject>& go) { return On(go.get()); }
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t->text(); }
  int Level(int slot) const { return roster->GetWorkerUpgradeLevelByID(slot + 1); }
  float Bar(int slot) { return Card(slot).barFill->fillAmount(); }
  // Presses as a player can, so a disabled button does nothing. Tests that call the panel's
  // handlers directly skip this check, to show that the handlers refuse by themselves.
  void Click(const engine::Handle<engine::Button>& b) {
    if (b->IsInteractable()) b->onClick.Raise();
  }

  WorkerUpgradeManager* roster = nullptr;
  WorkerManager* building = nullptr;
  WorkerShopController* shop = nullptr;
  WorkerShopPanel* panel = nullptr;
  // A slot's field and display worker share an id, so an upgrade made by id reaches both.
  WorkerUpgradeSystem* field[2] = {};
  WorkerUpgradeSystem* display[2] = {};
  engine::GameObject* locked[2] = {};
};

struct Offer {
  const char* name;
  int level, coins;
  bool offer1, affordable1, offer2;
};

// The fixture already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class WorkerShopOffer : public WorkerShopTest, public testing::WithParamInterface<Offer> {};

TEST_P(WorkerShopOffer, EachSlotOffersItsUnlockFromItsLevelAndForItsPrice) {
  const Offer& c = GetParam();
  Open(c.level, c.coins);
  // The panel's first child is the part that is shown and hidden, so it is checked instead of the
  // panel's own object.
  EXPECT_TRUE(On(panel->transform().GetChild(0)->gameObject().handle()));
  EXPECT_EQ(On(Card(0).unlockButton), c.offer1);
  EXPECT_EQ(On(Card(0).unlockAtLevelText), !c.offer1);
  if (c.offer1) {
    EXPECT_EQ(Card(0).unlockButton->IsInteractable(), c.affordable1);
  }
  if (!c.offer1) {
    EXPECT_EQ(TextOf(Card(0).unlockAtLevelText), "Unlocks at Level 3");
  }
  EXPECT_EQ(On(Card(1).unlockButton), c.offer2);
  EXPECT_EQ(On(Card(1).unlockAtLevelText), !c.offer2);
  if (!c.offer2) {
    EXPECT_EQ(TextOf(Card(1).unlockAtLevelText), "Unlocks at Level 6");
  }
  // Both prices are filled in even while a slot is still locked by level.
  EXPECT_EQ(TextOf(Card(0).unlockPrice), "2000");
  EXPECT_EQ(TextOf(Card(1).unlockPrice), "6000");
  EXPECT_TRUE(On(Card(0).locked));
  EXPECT_FALSE(On(Card(0).unlocked));
}

// 1999 and 2000 coins lie on either side of the first price. In the last row 2000 coins do not
// cover the second slot's 6000, yet it is offered, since the offer depends on the level alone.
INSTANTIATE_TEST_SUITE_P(Rows, WorkerShopOffer,
                         testing::Values(Offer{"BelowBoth", 1, 9000, false, false, false},
                                         Offer{"FirstOnlyShort", 4, 1999, true, false, false},
                                         Offer{"FirstOnlyAfforded", 4, 2000, true, true, false},
                                         Offer{"Both", 5, 2000, true, true, true}),
                         [](const testing::TestParamInfo<Offer>& i) { return i.param.name; });

// Two presses during the unlock's animation and one after it buy the slot
// once; the field worker, the roster and the display worker follow.
TEST_F(WorkerShopTest, UnlockingTakesThePriceOnceAndLetsTheWorkerOut) {
  Open(2, 1999);
  Click(Card(0).unlockButton);
  panel->OnUnlockPressed(0);  // short of coins: refused
  EXPECT_EQ(economy->Coins(), 1999);
  // The roster takes the id, 1, where the panel takes the slot, 0.
  EXPECT_FALSE(roster->IsSlotActive(1));
  economy->SetCoins(5000);
  panel->OnUnlockPressed(0);
  panel->OnUnlockPressed(0);
  // 5000 less one price of 2000: the second press came before any frame ran, so the purchase has
  // to block it at once. The field worker is out by now too, without waiting for the animation.
  EXPECT_EQ(economy->Coins(), 3000);
  EXPECT_TRUE(roster->IsSlotActive(1));
  EXPECT_TRUE(field[0]->gameObject().activeSelf());
  Seconds(3.0f);
  panel->OnUnlockPressed(0);
  EXPECT_EQ(economy->Coins(), 3000);
  EXPECT_EQ(store->GetInt("ActiveWorkers", 0), 1);
  EXPECT_FALSE(panel->IsBusy(0));
  EXPECT_TRUE(On(Card(0).unlocked));
  EXPECT_FALSE(On(Card(0).locked));
  EXPECT_EQ(TextOf(Card(0).currentLevelText), "Lvl 1");
  EXPECT_EQ(TextOf(Card(0).nextLevelText), "Lvl 2");
  EXPECT_EQ(TextOf(Card(0).upgradePrice), "500");
  EXPECT_TRUE(Card(0).upgradeButton->IsInteractable());
  // The button has to be back at full size once the animation is over.
  EXPECT_NEAR(Card(0).upgradeButton->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(display[0]->gameObject().activeSelf());
  EXPECT_FALSE(locked[0]->activeSelf());
  EXPECT_NEAR(display[0]->transform().localScale().x, WorkerShopController::kUnlockedScale, 1e-3f);
  EXPECT_FALSE(display[1]->gameObject().activeSelf());
}

// Coin upgrades through a tier: the bar by thirds, full at level 3 before
// the tier turns over, then the next tier's texts and price.
TEST_F(WorkerShopTest, CoinUpgradesFillTheBarByThirdsAndTurnOverTheTier) {
  Open(2, 100000, "{\"id\":1,\"upgradeLevel\":0}");
  ASSERT_TRUE(On(Card(0).unlocked));
  int coins = economy->Coins();
  for (int step = 0; step < 3; ++step) {
    panel->OnUpgradePressed(0);
    // The coins go from 100000 to 99500, 98600 and 97200.
    coins -= kStep[step];
    Seconds(0.3f);
    EXPECT_EQ(economy->Coins(), coins);
    EXPECT_EQ(Level(0), step + 1);
    EXPECT_NEAR(Bar(0), (step + 1) / 3.0f, 1e-3f) << step;
  }
  // 0.3 seconds fill the bar, but the turn to the next tier is still running, so the slot takes no
  // press yet.
  EXPECT_TRUE(panel->IsBusy(0));
  panel->OnUpgradePressed(0);  // waits for the tier's animation
  EXPECT_EQ(Level(0), 3);
  Seconds(1.5f);
  EXPECT_FALSE(panel->IsBusy(0));
  EXPECT_EQ(TextOf(Card(0).currentLevelText), "Lvl 2");
  EXPECT_EQ(TextOf(Card(0).nextLevelText), "Lvl 3");
  // Level 3 begins the second tier: its price is the fourth entry, 2000, and the bar starts again
  // from empty.
  EXPECT_EQ(TextOf(Card(0).upgradePrice), "2000");
  EXPECT_NEAR(Bar(0), 0.0f, 1e-3f);
  EXPECT_EQ(Card(0).currentWorkerImage->color(), panel->workerSprites[1]);
  panel->OnUpgradePressed(0);
  Seconds(0.3f);
  // Level 4 is one step into the tier of levels 3 to 5, hence a third.
  EXPECT_NEAR(Bar(0), 1.0f / 3.0f, 1e-3f);
  EXPECT_EQ(display[0]->GetWorkerCurrentUpgradeLevel(), 4);
}

// A worker stored at level 5 reads tier 2; one more step ends the line.
TEST_F(WorkerShopTest, TheLastStepShowsTheFullyUpgradedText) {
  Open(2, 100000, "{\"id\":1,\"upgradeLevel\":5}");
  EXPECT_EQ(TextOf(Card(0).currentLevelText), "Lvl 2");
  EXPECT_EQ(TextOf(Card(0).upgradePrice), "3800");
  EXPECT_FALSE(On(Card(0).fullyUpgradeText));
  panel->OnUpgradePressed(0);
  Seconds(1.0f);
  EXPECT_EQ(Level(0), 6);
  EXPECT_TRUE(On(Card(0).fullyUpgradeText));
  EXPECT_FALSE(On(Card(0).upgradeButton));
  EXPECT_FALSE(On(Card(0).upgradeRVButton));
  int coins = economy->Coins();
  // At the last level neither way may go on: no coins are taken and no video is asked for.
  panel->OnUpgradePressed(0);
  panel->OnRVUpgradePressed(0);
  EXPECT_EQ(economy->Coins(), coins);
  EXPECT_EQ(adKit.rewardedShows, 0);
}

// A video upgrade grants only for a video played to its end, once; while
// one is asked for, more presses wait; a failed or closed one grants
// nothing and leaves the panel taking presses.
TEST_F(WorkerShopTest, AVideoUpgradeGrantsOnceAndOnlyForAWatchedVideo) {
  // With no coins at all, each level gained here can only come from a video.
  Open(2, 0, "{\"id\":1,\"upgradeLevel\":0}");
  panel->OnRVUpgradePressed(0);
  panel->OnRVUpgradePressed(0);
  EXPECT_EQ(adKit.rewardedShows, 1);
  adKit.Failed();
  Frame();
  EXPECT_EQ(Level(0), 0);
  // The failure has to clear the pending state, or the next press would be ignored.
  EXPECT_FALSE(panel->VideoPending());

  panel->OnRVUpgradePressed(0);
  ASSERT_EQ(adKit.rewardedShows, 2);
  adKit.Displayed();
  adKit.Hidden();  // closed early
  // A reward may still follow the close, so the result is read only after some time has passed.
  Seconds(0.5f);
  EXPECT_EQ(Level(0), 0);
  EXPECT_FALSE(panel->VideoPending());

  panel->OnRVUpgradePressed(0);
  ASSERT_EQ(adKit.rewardedShows, 3);
  adKit.Complete();
  adKit.Reward();  // a repeated report
  Seconds(0.5f);
  // Completion and the repeated reward together give one level, not two.
  EXPECT_EQ(Level(0), 1);
  EXPECT_EQ(economy->Coins(), 0);
  EXPECT_NEAR(Bar(0), 1.0f / 3.0f, 1e-3f);

  // The kit may report the reward after the close.
  panel->OnRVUpgradePressed(0);
  ASSERT_EQ(adKit.rewardedShows, 4);
  adKit.Displayed();
  adKit.Hidden();
  adKit.Reward();
  Seconds(0.5f);
  EXPECT_EQ(Level(0), 2);
}

// The boundary and its sign stand only while the panel is closed; the
// display workers show the slots already bought when the shop starts.
TEST_F(WorkerShopTest, TheShopSceneShowsTheBoughtSlotsAndHidesItsBoundaryWithThePanel) {
  Open(2, 0, "{\"id\":1,\"upgradeLevel\":2}");
  EXPECT_TRUE(display[0]->gameObject().activeSelf());
  EXPECT_FALSE(locked[0]->activeSelf());
  EXPECT_FALSE(display[1]->gameObject().activeSelf());
  EXPECT_TRUE(locked[1]->activeSelf());
  EXPECT_EQ(display[0]->GetWorkerCurrentUpgradeLevel(), 2);
  EXPECT_FALSE(shop->boundary->activeSelf());
  EXPECT_FALSE(shop->workersText->activeSelf());
  // Hiding the panel and telling the shop scene are separate steps here. No frame runs before the
  // checks, so the boundary has to return within the event itself.
  panel->HidePanel();
  building->ShowWorkerPanel.Raise(false);
  EXPECT_TRUE(shop->boundary->activeSelf());
  EXPECT_FALSE(On(panel->transform().GetChild(0)->gameObject().handle()));
}

}  // namespace
