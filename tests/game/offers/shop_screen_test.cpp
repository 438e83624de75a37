// The shop screen: coin bundles against the gem balance, one purchase per
// press, coins credited once when the screen closes, and the free gem
// bundle with its countdown and its video.
#include <gtest/gtest.h>

#include "game/model/SavedKeys.h"
#include "game/offers/OffersFixture.h"

namespace {

using game::GameEnums::IAPScreenMode;

// Opens the shop through the game manager, calls its purchase handlers and follows the two
// currencies. Gems for a coin bundle leave the balance when the press runs, while its coins wait
// until the screen closes; free gems fly to the counter and are counted after landing. Once the
// free bundle is taken, a countdown runs and the next one costs a rewarded video. Purchases are
// followed by a kPress wait, so a second tap before it lands inside the same press.
class ShopScreenTest : public test::OffersFixture {
 protected:
  // The frame after opening lets the screen settle before its widgets are read.
  void Open(IAPScreenMode mode = IAPScreenMode::Default) {
    gm->ToggleIAPPanel(true, mode);
    Frame();
  }
  // Bundles are numbered from 1 as on the screen: Bundle(2) is coinBundles[1]. Passing 0 would
  // wrap to a huge index.
  game::IAPUiPanel::CoinBundleWidgets& Bundle(int n) {
    return shop->coinBundles[static_cast<size_t>(n - 1)];
  }
};

TEST_F(ShopScreenTest, ABundleIsPressableFromExactlyItsPrice) {
  LaunchOffers();
  // Exactly the second bundle's price and below the third's 12, so one balance tests both sides of
  // the limit.
  SetGems(8);
  Open();
  EXPECT_EQ(Bundle(1).reward->text(), "5000 coins");
  EXPECT_EQ(Bundle(2).gemPrice->text(), "8");
  EXPECT_TRUE(Bundle(2).button->interactable()) << "8 gems buy the 8-gem bundle";
  EXPECT_FLOAT_EQ(Bundle(2).group->alpha(), 1.0f);
  EXPECT_FALSE(Bundle(3).button->interactable());
  EXPECT_FLOAT_EQ(Bundle(3).group->alpha(), 0.65f);
  EXPECT_EQ(shop->rewardForFreeGemBundle->text(), "5 Gems");
  EXPECT_FLOAT_EQ(shop->scrollbar->value(), 1.0f);
  gm->ToggleIAPPanel(false, IAPScreenMode::None);
  // The mode decides where the list opens: the default one puts the scrollbar at 1, this one at
  // the gem offers.
  Open(IAPScreenMode::Gems);
  EXPECT_FLOAT_EQ(shop->scrollbar->value(), shop->gemsPositionValue);
}

TEST_F(ShopScreenTest, ACoinBundleTakesItsGemsAtOnceAndPaysItsCoinsOnceOnClosing) {
  LaunchOffers();
  // 10 - 8 leaves 2 gems, too few for the same bundle, so its button must go dead while the screen
  // is still open.
  SetGems(10);
  int coins = economy->Coins();
  Open();
  shop->PurchaseSecondBundleCoins();
  shop->PurchaseSecondBundleCoins();  // a second tap during the press
  Seconds(kPress);
  EXPECT_EQ(economy->Gems(), 2);
  EXPECT_EQ(economy->Coins(), coins) << "the coins wait for the screen to close";
  EXPECT_TRUE(shop->successPanel->activeSelf());
  EXPECT_EQ(shop->successText->text(), "you've sccessfully purchased 15000 coins");
  EXPECT_FALSE(Bundle(2).button->interactable()) << "2 gems left";
  shop->OnCloseButtonClicked();
  EXPECT_EQ(economy->Coins(), coins + 15000);
  // The close button has already paid the coins. This close and the next open and close must find
  // nothing left to pay.
  gm->ToggleIAPPanel(false, IAPScreenMode::None);
  Open();
  gm->ToggleIAPPanel(false, IAPScreenMode::None);
  EXPECT_EQ(economy->Coins(), coins + 15000) << "closing again pays nothing more";
  EXPECT_EQ(economy->gemsSubtractedInSession, 8);
}

TEST_F(ShopScreenTest, ABundleWithTooFewGemsIsRefusedWithNoChange) {
  LaunchOffers();
  // One gem below the price of 8.
  SetGems(7);
  int coins = economy->Coins();
  Open();
  shop->PurchaseSecondBundleCoins();
  Seconds(kPress);
  gm->ToggleIAPPanel(false, IAPScreenMode::None);
  EXPECT_EQ(economy->Gems(), 7);
  EXPECT_EQ(economy->Coins(), coins);
  // The stored purchase count is checked too, since a refused bundle must not leave coins to be
  // paid at a later closing.
  EXPECT_EQ(Stored(game::keys::kFifteenThousandCoins), 0);
  EXPECT_FALSE(shop->successPanel->activeSelf());
}

TEST_F(ShopScreenTest, TheReadyFreeBundleFliesItsGemsAndStartsTheCountdown) {
  LaunchOffers();
  Open();
  EXPECT_TRUE(shop->freeTextPanel->activeSelf());
  EXPECT_FALSE(shop->FreeGemsNeedVideo());
  shop->PurchaseFreeBundleGems();
  shop->PurchaseFreeBundleGems();
  Seconds(kPress);
  EXPECT_FALSE(gm->iapUiPanel->activeSelf()) << "the screen closes";
  EXPECT_TRUE(freeGems->showingTimer);
  EXPECT_FLOAT_EQ(freeGems->GetTotalTimeRemainingForFreeGems(), freeGems->WaitSeconds());
  EXPECT_EQ(Stored(game::keys::kShowingTimer), 1);
  // Gems are credited as their flights land, so the earnings are read after this wait.
  UntilLanded();
  EXPECT_EQ(Earned(), 5) << "one bundle for two taps";
  Open();
  EXPECT_TRUE(shop->timerPanel->activeSelf()) << "the waiting face";
  EXPECT_TRUE(shop->rvPanel->activeSelf());
  EXPECT_FALSE(shop->freeTextPanel->activeSelf());
}

TEST_F(ShopScreenTest, WhileItWaitsTheFreeBundleCostsAVideoThatMustPay) {
  LaunchOffers();
  Open();
  // Takes the ready bundle first, to start the countdown that makes the next one cost a video.
  shop->PurchaseFreeBundleGems();
  Seconds(kPress);
  UntilLanded();
  ASSERT_EQ(Earned(), 5);
  Open();
  ASSERT_TRUE(shop->FreeGemsNeedVideo());
  shop->PurchaseFreeBundleGems();
  Seconds(kPress);
  ASSERT_EQ(adKit.rewardedShows, 1);
  adKit.Displayed();
  // Shown and then hidden with no reward in between, which is how a video closed early looks to
  // the game.
  adKit.Hidden();  // closed before its reward
  UntilLanded();
  EXPECT_EQ(Earned(), 5) << "no gems for an unfinished video";
  // The unpaid video must not block the button: the same handler has to start a second show.
  shop->PurchaseFreeBundleGems();
  Seconds(kPress);
  ASSERT_EQ(adKit.rewardedShows, 2);
  adKit.Complete();
  UntilLanded();
  // 5 from the ready bundle and 5 from the finished video; the abandoned one adds nothing.
  EXPECT_EQ(Earned(), 10);
  EXPECT_TRUE(freeGems->showingTimer) << "the countdown starts again";
  // The countdown may have run while the gems were flying, hence the 10 s tolerance.
  EXPECT_NEAR(freeGems->GetTotalTimeRemainingForFreeGems(), freeGems->WaitSeconds(), 10.0f);
}

TEST_F(ShopScreenTest, TheReadyAlertTurnsTheButtonBackToItsReadyFace) {
  LaunchOffers();
  Open();
  // Puts the button on its waiting face by hand, so the alert has something to turn back without
  // waiting out a countdown.
  shop->ShowTimerInFreeGemsButton();
  EXPECT_FALSE(shop->exlamationMark->activeSelf());
  game::UIManager::instance->toggleFreeGemsAlert.Raise(true);
  EXPECT_TRUE(shop->freeTextPanel->activeSelf());
  EXPECT_TRUE(shop->exlamationMark->activeSelf());
}

}  // namespace
