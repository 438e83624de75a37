// The secondary selling screen: free once on level index 2, otherwise for
// a video or gems, each activation once per press and for the rest of the
// level; the permanent grant opens every point without asking.
#include <gtest/gtest.h>

#include "game/model/SavedKeys.h"
#include "game/offers/OffersFixture.h"

namespace {

// Walks the harvester into the secondary selling point and presses one of the sheet's three
// buttons, then compares the number of sales triggered with the state kept by the sheet and by the
// point. Each test launches at the level index whose offer it needs: 2 for the free opening, 3 for
// the video, gem and permanent ones. EnterPoint must precede a press, since selling depends on
// being inside the zone.
class SecondarySellingTest : public test::OffersFixture {};

TEST_F(SecondarySellingTest, OnLevelTwoTheFirstOpeningIsFreeAndLastsTheLevel) {
  LaunchOffers(2);
  EnterPoint();
  // Gives the sheet time to slide in before it is asked whether it shows.
  Seconds(0.4f);
  EXPECT_TRUE(selling->IsShowing());
  EXPECT_EQ(selling->HeadingText->text(), "Selling Point");
  EXPECT_TRUE(Shown(selling->normalButton));
  EXPECT_FALSE(Shown(selling->rvButton));
  EXPECT_FALSE(Shown(selling->gemButton));
  selling->NormalButtonClicked();
  selling->NormalButtonClicked();
  Seconds(kPress);
  // The first two taps fall within one press; this one comes after the offer has run, when the
  // point is already open for the level.
  selling->NormalButtonClicked();
  Seconds(kPress);
  EXPECT_EQ(sellingsTriggered, 1) << "one opening for three taps";
  EXPECT_EQ(selling->LevelActivated(), 2);
  EXPECT_EQ(sellingPoint->Activated(), 1);
  Seconds(0.4f);
  EXPECT_FALSE(selling->IsShowing());
  LeavePoint();
  EnterPoint();  // a later visit on the same level sells at once
  // Checked with no time passed since EnterPoint, so the sale must start on entry and not after a
  // press.
  EXPECT_EQ(sellingsTriggered, 2);
  Seconds(0.4f);
  EXPECT_FALSE(selling->IsShowing()) << "the sheet does not slide in again";
}

TEST_F(SecondarySellingTest, OneGemTooFewOpensTheShopOnTheGemOffersAndChangesNothing) {
  LaunchOffers(3);
  SetGems(3);
  EnterPoint();
  EXPECT_EQ(selling->HeadingText->text(), "Activate Selling Point");
  EXPECT_EQ(selling->gemsRequired->text(), "4");
  selling->GemsButtonClicked();
  Seconds(kPress);
  EXPECT_TRUE(gm->iapUiPanel->activeSelf());
  EXPECT_EQ(economy->Gems(), 3);
  EXPECT_EQ(sellingsTriggered, 0);
  EXPECT_EQ(sellingPoint->Activated(), 0);
  // -1 stands for no level activated yet; a refused offer must leave it so.
  EXPECT_EQ(selling->LevelActivated(), -1);
}

TEST_F(SecondarySellingTest, GemsOpenThePointOncePerPress) {
  LaunchOffers(3);
  // 9 gems would cover the price of 4 twice, so a second charge would show as 1 left instead of 5.
  SetGems(9);
  EnterPoint();
  selling->GemsButtonClicked();
  selling->GemsButtonClicked();
  Seconds(kPress);
  selling->GemsButtonClicked();
  Seconds(kPress);
  EXPECT_EQ(economy->Gems(), 5) << "4 gems, once";
  EXPECT_EQ(sellingsTriggered, 1);
  EXPECT_EQ(selling->LevelActivated(), 3);
  EXPECT_EQ(selling->secondarySellingsActivated, 1);
  gm->OnLevelSuccess.Raise();
  EXPECT_EQ(selling->secondarySellingsActivated, 0);
  EXPECT_EQ(sellingPoint->Activated(), 0) << "the point closes with the level";
}

TEST_F(SecondarySellingTest, AVideoOpensThePointOnlyWhenItPays) {
  LaunchOffers(3);
  EnterPoint();
  selling->RVButtonClicked();
  Seconds(kPress);
  ASSERT_EQ(adKit.rewardedShows, 1);
  adKit.Failed();
  EXPECT_EQ(sellingsTriggered, 0);
  // The failed video must have released the press, or this second attempt would not reach the ad
  // kit.
  selling->RVButtonClicked();
  Seconds(kPress);
  ASSERT_EQ(adKit.rewardedShows, 2);
  adKit.Complete();
  EXPECT_EQ(sellingsTriggered, 1);
  EXPECT_EQ(sellingPoint->Activated(), 1);
  EXPECT_EQ(selling->LevelActivated(), 3);
}

TEST_F(SecondarySellingTest, ThePermanentGrantSellsOnEntryWithoutTheSheet) {
  LaunchOffers(3);
  gm->OnSecondarySellPurchased();
  EnterPoint();
  Seconds(0.4f);
  EXPECT_FALSE(selling->IsShowing());
  EXPECT_EQ(sellingsTriggered, 1);
  LeavePoint();
  // Called directly after leaving, to show that the zone check still holds with the permanent
  // grant.
  selling->StartSelling();
  EXPECT_EQ(sellingsTriggered, 1) << "nothing sells outside the zone";
}

}  // namespace
