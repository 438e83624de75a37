// The offline-income screen: when it shows after time away, what it offers,
// and that taking pays exactly the whole amount it shows, once, and the
// video exactly twice it, once; a failed video pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoredMoment.h"
#include "game/factories/FactoryFixture.h"
#include "game/factories/OfflineIncomePanel.h"
#include "game/offers/AdsManager.h"
#include "game/world/GameWorldAds.h"

namespace {

// Puts a factory with goods and a stored leaving time in place, builds the offline-income screen
// by hand, and checks when it opens and what its buttons pay. Goods comes before Panel, which
// hands the group to the screen, and LeftSecondsAgo has to write the store before the screen reads
// it. The screen opens only after a short delay, so the tests let about 2 s pass before looking.
// The take button pays the single amount and the video twice that, and either one empties the
// factories.
class OfflineIncomeTest : public test::FactoryFixture {
 protected:
  // An unlocked factory holding goods worth 1250.5 coins.
  void Goods(float value = 1250.5f) {
    group = test::MakeFactoryGroup(world);
    game::FactoryData data = test::TestFactoryData("Ketchup");
    data.pricePerUnit = value;
    game::FactoryController* f = SavedFactory(1, 1, data);
    group->factoryControllers.push_back(f->handleAs<game::FactoryController>());
    group->Initialize();
  }
  // A negative value puts the moment in the future, which is how a clock that was set back looks
  // to the screen.
  void LeftSecondsAgo(int64_t seconds) {
    store->SetString("oldLaunchTime", engine::EncodeLocalMoment(clock->NowUtcTicks() -
                                                                seconds * engine::kTicksPerSecond));
  }
  game::OfflineIncomePanel* Panel(const std::string& ads = "") {
    engine::GameObject* screen = world.CreateObject("OfflineIncomePanel");
    auto* p = screen->AddComponent<game::OfflineIncomePanel>();
    p->SetChildBasedHierarchy(true);
    engine::GameObject* content = world.CreateObject("Content", &screen->transform());
    // The content starts hidden, since it is for the screen to show it when there is something to
    // offer.
    content->SetActive(false);
    p->totalEarningsText = test::TestText(world, "Total");
    p->skipBtnText = test::TestText(world, "Take");
    p->rvBtnText = test::TestText(world, "Double");
    p->factories = group;
    p->analytics = analytics;
    // Without an argument the screen has no ads at all. The tests that play a video pass how it
    // should end, and the placeholder time of 0 keeps it short.
    if (!ads.empty()) {
      game::GameSettings settings;
      settings.adsAvailability = ads;
      settings.adPlaceholderSeconds = 0.0f;
      p->ads = game::CreateAds(world, settings);
    }
    return p;
  }

  // Frames only: the wall clock stands, so the time away is as given.
  bool OpensWithin(float seconds) {
    game::OfflineIncomePanel* p = Panel();
    world.RunFrames(static_cast<int>(seconds / kFrame), kFrame);
    return p->isOpen();
  }

  game::IdleFactoryManager* group = nullptr;
};

TEST_F(OfflineIncomeTest, AMinuteAwayWithGoodsOffersTheirWholeValueAndTakingPaysItOnce) {
  Goods();
  LeftSecondsAgo(60);
  game::OfflineIncomePanel* p = Panel();
  Play(2.2f);
  ASSERT_TRUE(p->isOpen());
  EXPECT_EQ(p->skipBtnText->text(), "Take 1250");
  // The fraction is dropped before doubling: 2 x 1250 = 2500, where doubling 1250.5 would show
  // 2501.
  EXPECT_EQ(p->rvBtnText->text(), "2500");
  Play(1.2f);
  EXPECT_EQ(p->totalEarningsText->text(), "1250");
  EXPECT_TRUE(analyticsService.Sent("Offline_Income:Started"));
  const int before = economy->Coins();
  p->OnSkipClicked();
  p->OnSkipClicked();  // a double tap
  // The video button is tried after the take as well; whichever reward comes first closes off the
  // other.
  p->OnClaimRewardClicked();
  EXPECT_EQ(economy->Coins(), before + 1250);
  EXPECT_EQ(Units(), 0) << "every factory is emptied";
  EXPECT_TRUE(analyticsService.Sent("Offline_Income:Completed:Normal_Reward"));
  Play(1.0f);
  EXPECT_FALSE(p->isOpen());
}

// One second below the limit. The 3 s are run as frames with the wall clock standing, because a
// moving clock would take the absence past 60 s.
TEST_F(OfflineIncomeTest, NoScreenAfter59Seconds) {
  Goods();
  LeftSecondsAgo(59);
  EXPECT_FALSE(OpensWithin(3.0f));
}

// No leaving time is written here, so goods alone are not enough to open the screen.
TEST_F(OfflineIncomeTest, NoScreenOnANewPlayersFirstLaunch) {
  Goods();
  EXPECT_FALSE(OpensWithin(3.0f));
}

TEST_F(OfflineIncomeTest, NoScreenWhenTheClockWasSetBack) {
  Goods();
  LeftSecondsAgo(-3600);
  EXPECT_FALSE(OpensWithin(3.0f));
}

TEST_F(OfflineIncomeTest, NoScreenWhenTheFactoriesHoldNothing) {
  // The factory holds a unit worth 0 coins and the absence is long enough, so only the check on
  // earnings can stop the screen; the log line confirms that this was the reason.
  Goods(0.0f);
  LeftSecondsAgo(3600);
  engine::ScopedLogCapture log;
  EXPECT_FALSE(OpensWithin(3.0f));
  EXPECT_TRUE(log.Contains("no offline income avaialable : reason no earnings")) << log.text();
}

TEST_F(OfflineIncomeTest, TheVideoPaysExactlyTwiceTheOfferOnceAndAFailedOnePaysNothing) {
  Goods();
  LeftSecondsAgo(600);
  game::OfflineIncomePanel* p = Panel("fail");
  Play(2.2f);
  ASSERT_TRUE(p->isOpen());
  const int before = economy->Coins();
  p->OnClaimRewardClicked();
  Play(2.0f);
  EXPECT_EQ(economy->Coins(), before) << "a video that did not finish pays nothing";
  EXPECT_TRUE(p->isOpen()) << "and leaves the screen up with both buttons";
  // The unit is still in the factory, so the same offer can be taken afterwards.
  EXPECT_EQ(Units(), 1);
}

TEST_F(OfflineIncomeTest, AFinishedVideoPaysTwiceTheShownAmount) {
  Goods();
  LeftSecondsAgo(600);
  game::OfflineIncomePanel* p = Panel("available");
  Play(2.2f);
  ASSERT_TRUE(p->isOpen());
  const int before = economy->Coins();
  p->OnClaimRewardClicked();
  p->OnClaimRewardClicked();  // tapped again while it plays
  Play(2.0f);
  p->OnSkipClicked();  // and the take button after the reward
  // 2 x 1250, paid once for two taps on the video button and one on the take button. The analytics
  // event below carries the single amount, 1250.
  EXPECT_EQ(economy->Coins(), before + 2500);
  EXPECT_EQ(Units(), 0);
  EXPECT_TRUE(analyticsService.Sent("Offline_Income:Completed:2x_RV:1250"));
  EXPECT_TRUE(analyticsService.Sent("RV_Ad_End:OfflineIncome2x:Factories_Count_1"));
}

TEST_F(OfflineIncomeTest, LosingFocusOrQuittingSavesTheMomentAtOnce) {
  Goods();
  Panel();
  // No frame runs between building the screen and this call, so the saved moment must come from
  // the focus event itself.
  world.SendApplicationFocus(false);
  const std::string saved = store->GetString("oldLaunchTime");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(engine::DecodeMoment(saved, *clock), clock->NowUtcTicks());
  // Setting the value is not enough: the store must also have been saved, or a kill right after
  // would lose the moment.
  EXPECT_GE(store->saveCount(), 1);
}

}  // namespace
