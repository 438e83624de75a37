// The game manager's screen routing and grants, the locked-zone notice and
// the main canvas switching the controls off.
#include <gtest/gtest.h>

#include "game/powerups/PowerUpManager.h"
#include "game/skins/HarvesterModificationManager.h"

#include <optional>

#include "GameCoreFixture.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/MainCanvas.h"

namespace {

using game::GameEnums::BuildingType;

// Calls the manager's screen and purchase methods and checks what the player would see or receive:
// panels, bars, balances, stored flags and events. SetUp() launches a game saved at level 1 and
// lets the opening animations finish, so each test starts from a resting HUD. Tests that need a
// further manager or component add it after that and set it up before acting. State such as
// activity, balances and flags is checked at once, whereas bar positions and scales are read only
// after some frames have run.
class GameManagerScreensTest : public test::GameCoreFixture {
 protected:
  void SetUp() override {
    Saved("Level", 1);
    Launch();
    Frame();
    Seconds(1.0f);  // let the start-up tweens settle
  }
};

// Three purchases share one flag. The two booster purchases raise their own event twice and the
// bundle raises the special one once, but the no-ads event comes only from the first purchase,
// when the flag was still unset.
TEST_F(GameManagerScreensTest, InfiniteCapacityIsGrantedOnceButEveryPurchaseIsConfirmed) {
  int granted = 0, special = 0, noAds = 0;
  iap->onInfiniteCapacityPurchasedSuccessfully.Subscribe([&] { ++granted; });
  iap->onSpecialInfiniteCapacityPurchasedSuccessfully.Subscribe([&] { ++special; });
  iap->onNoAdsPurhasedSuccessfully.Subscribe([&] { ++noAds; });
  gm->OnInfiniteCapacityBoosterPurchased();
  gm->OnInfiniteCapacityBoosterPurchased();
  gm->OnInfiniteCapacitySpecialBundlePurchased();  // the same flag: nothing more
  // The screens waiting on the purchase close each time.
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(special, 1);
  // The flags and the no-ads grant only the first time.
  EXPECT_EQ(noAds, 1);
  EXPECT_EQ(Stored(game::keys::kInfiniteCapacityPack), 1);
  EXPECT_EQ(Stored(game::keys::kNoAds), 1);
}

// The payout is held back between the purchase and the closing of the shop, so the coin balance is
// read at three points: after the purchase, after the first close and after a second close.
TEST_F(GameManagerScreensTest, CoinBundleCostsGemsAtOnceAndPaysCoinsWhenTheShopCloses) {
  int coins = economy->Coins(), gems = economy->Gems();
  int done = 0;
  iap->onFirstCoinBundlePurchasedSuccessfully.Subscribe([&] { ++done; });
  gm->ToggleIAPPanel(true, game::GameEnums::IAPScreenMode::Default);
  gm->OnCoinsFirstBundlePurchased();
  EXPECT_EQ(economy->Gems(), gems - 3);
  EXPECT_EQ(economy->Coins(), coins);
  // The success event and the stored flag come with the purchase, before the coins arrive.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Stored(game::keys::kFiveThousandCoins), 1);
  gm->ToggleIAPPanel(false, game::GameEnums::IAPScreenMode::None);
  EXPECT_EQ(economy->Coins(), coins + 5000);
  gm->ToggleIAPPanel(false, game::GameEnums::IAPScreenMode::None);  // closed again: paid once
  EXPECT_EQ(economy->Coins(), coins + 5000);
}

// A refusal must leave no trace: same gems, same coins after the shop closes, no event and no
// flag. With 2 gems the balance stays 2; with exactly 3 the exchange goes through and leaves 0.
TEST_F(GameManagerScreensTest, CoinBundleIsRefusedWhenTheGemsAreShort) {
  struct Case {
    int gems;
    bool exchanged;
  } cases[] = {{2, false}, {0, false}, {3, true}};  // the bundle costs 3 gems
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gems);
    // Cleared on every pass, so a flag of 1 at the end can only come from this pass.
    store->SetInt("fm4q_five_thousand_coins", 0);
    economy->SetGems(c.gems);
    int coins = economy->Coins();
    int done = 0;
    // The id is kept because the callback refers to this pass's local counter. Left subscribed, it
    // would write to a counter that no longer exists during the next pass.
    int id = iap->onFirstCoinBundlePurchasedSuccessfully.Subscribe([&] { ++done; });
    gm->ToggleIAPPanel(true, game::GameEnums::IAPScreenMode::Default);
    gm->OnCoinsFirstBundlePurchased();
    // The shop is closed in the refused cases too, since closing is when held-back coins would be
    // paid.
    gm->ToggleIAPPanel(false, game::GameEnums::IAPScreenMode::None);
    iap->onFirstCoinBundlePurchasedSuccessfully.Unsubscribe(id);
    EXPECT_EQ(economy->Gems(), c.exchanged ? c.gems - 3 : c.gems);
    EXPECT_EQ(economy->Coins(), c.exchanged ? coins + 5000 : coins);
    EXPECT_EQ(done, c.exchanged ? 1 : 0);
    EXPECT_EQ(Stored(game::keys::kFiveThousandCoins), c.exchanged ? 1 : 0);
  }
}

// Opening hides the gameplay panel through its canvas group and closing undoes it. The coin check
// shows that a close with nothing bought pays nothing.
TEST_F(GameManagerScreensTest, ShopVisitWithoutGrantsPaysNothingAndRestoresTheControls) {
  int coins = economy->Coins();
  gm->ToggleIAPPanel(true, game::GameEnums::IAPScreenMode::Gems);
  EXPECT_TRUE(gm->iapUiPanel->activeSelf());
  EXPECT_FALSE(gm->gamePlayCanvasGroup->interactable());
  EXPECT_FALSE(gm->gamePlayCanvasGroup->blocksRaycasts());
  EXPECT_FLOAT_EQ(gm->gamePlayCanvasGroup->alpha(), 0.0f);
  gm->ToggleIAPPanel(false, game::GameEnums::IAPScreenMode::Gems);
  EXPECT_EQ(economy->Coins(), coins);
  EXPECT_FALSE(gm->iapUiPanel->activeSelf());
  EXPECT_TRUE(gm->gamePlayCanvasGroup->interactable());
  EXPECT_FLOAT_EQ(gm->gamePlayCanvasGroup->alpha(), 1.0f);
}

// The paid bundle goes straight onto the balance, while the free bundle's 5 gems are only counted
// for the session. That count holds both, 40 + 5 = 45, although the balance has risen by just 40.
TEST_F(GameManagerScreensTest, GemBundlesPayAtOnceButFreeGemsWaitForTheirFlight) {
  int gems = economy->Gems();
  gm->OnGemsFirstBundlePurchased();
  EXPECT_EQ(economy->Gems(), gems + 40);
  gm->OnGemsFreeBundlePurchased();
  EXPECT_EQ(economy->Gems(), gems + 40);
  EXPECT_EQ(economy->gemsForIAPSession, 45);
  // Claiming the free bundle also starts the countdown to the next one.
  EXPECT_TRUE(freeGems->showingTimer);
  EXPECT_EQ(Stored(game::keys::kGemsFreeBundle), 1);
  EXPECT_EQ(Stored(game::keys::kGemsFirstBundle), 1);
}

// Both packs run in the same game, so the second starts with the balances and flags the first one
// left. The balances are therefore read again on each pass and compared as differences.
TEST_F(GameManagerScreensTest, PacksGiveTheirFlagsAmountsAndLooks) {
  struct Pack {
    const char* name;
    bool vip;
    int gems, coins;
    game::GameEnums::SkinType skin;
    game::GameEnums::AccessoryType accessory;
    // Each of these must read 1 after the purchase; the pack's own flag comes first, followed by
    // the benefits it includes.
    std::vector<game::IntKey> flags;
  } packs[] = {
      {"VIP",
       true,
       500,
       900,
       game::GameEnums::SkinType::Punisher,
       game::GameEnums::AccessoryType::Horns,
       {game::keys::kVipPack, game::keys::kNoAds, game::keys::kInfiniteCapacityPack,
        game::keys::kMaxWidthPack, game::keys::kSecondarySellingPack, game::keys::kExtraSell}},
      {"starter",
       false,
       60,
       700,
       game::GameEnums::SkinType::HotRod,
       game::GameEnums::AccessoryType::Mohawk,
       {game::keys::kStarterPack, game::keys::kNoAds, game::keys::kExtraSell}},
  };
  std::vector<game::GameEnums::SkinType> skins;
  std::vector<game::GameEnums::AccessoryType> accessories;
  // The hooks stand in for the skin system and record each look handed out, so back() gives the
  // look of the pack just bought.
  gm->hooks.skins.giveSkin = [&](game::GameEnums::SkinType s) { skins.push_back(s); };
  gm->hooks.skins.giveAccessory = [&](game::GameEnums::AccessoryType a) {
    accessories.push_back(a);
  };
  for (const Pack& p : packs) {
    SCOPED_TRACE(p.name);
    int gems = economy->Gems(), coins = economy->Coins();
    // Put back to 1 because the pack before has already raised it; the check expects exactly one
    // increment on top of 1.
    gm->sellingFactor = 1.0f;
    p.vip ? gm->OnVIPPackPurchased() : gm->OnStarterPackPurchased();
    EXPECT_EQ(economy->Gems(), gems + p.gems);
    EXPECT_EQ(economy->Coins(), coins + p.coins);
    EXPECT_FLOAT_EQ(gm->GetSellingFactor(), 1.0f + economy->sellingFactorIncrement);
    EXPECT_EQ(skins.back(), p.skin);
    EXPECT_EQ(accessories.back(), p.accessory);
    for (const game::IntKey& flag : p.flags) EXPECT_EQ(Stored(flag), 1) << flag.name;
  }
}

// Level 0 is in the table as well as level 2, so the rule tested is "exactly 1", not "up to 1".
TEST_F(GameManagerScreensTest, ExclamationMarkShowsOnlyOnLevelOneWithTheFreeGemsTimerStopped) {
  struct {
    int level;
    bool running, shown;
  } cases[] = {{1, false, true}, {1, true, false}, {2, false, false}, {0, false, false}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " running " << c.running);
    // Hidden before each pass, so a visible mark must come from this call to ToggleUI and not from
    // the pass before.
    gm->IAPExclamationMark->gameObject().SetActive(false);
    gm->SetLevel(c.level);
    freeGems->showingTimer = c.running;
    gm->ToggleUI(true);
    EXPECT_EQ(gm->IAPExclamationMark->gameObject().activeSelf(), c.shown);
  }
  // Ten frames let the bars arrive. The last pass switched the UI on, so these are the resting
  // values of the shown HUD, and they differ from widget to widget.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(gm->capacityBar->transform().localScale().x, 0.75f);
  EXPECT_FLOAT_EQ(gm->extraSell->transform().localScale().x, 0.7f);
  EXPECT_FLOAT_EQ(gm->IAPButton->transform().localScale().x, 0.525f);
  EXPECT_FLOAT_EQ(gm->masteryBar->anchoredPosition().y, -232.0f);
  // Hiding works in two ways: the capacity bar shrinks to nothing, while the mastery bar keeps its
  // size and slides from -232 to 200.
  gm->ToggleUI(false);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(gm->capacityBar->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(gm->masteryBar->anchoredPosition().y, 200.0f);
}

// With the shop locked, closing acts on the notice alone. It slides from 0 to -1200 and is
// switched off, while the skin screen behind it stays open.
TEST_F(GameManagerScreensTest, ClosingTheSkinScreenWhileTheShopIsLockedOnlySlidesTheNoticeAway) {
  world.CreateObject("HarvesterModificationManager")
      ->AddComponent<game::HarvesterModificationManager>()
      ->isShopUnlocked = false;
  gm->ShowHarvestModificationScreen();
  gm->ShowLockedZonePanel(BuildingType::Shop);
  Seconds(0.5f);
  // The manager holds the notice as a plain object, so its position has to be read through the
  // RectTransform.
  auto* notice = gm->lockedZoneUiPanel->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(notice->anchoredPosition().y, 0.0f);
  gm->HideHarvestModificationScreen();
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(notice->anchoredPosition().y, -1200.0f);
  EXPECT_FALSE(gm->lockedZoneUiPanel->activeSelf());
  EXPECT_TRUE(gm->harvesterModificationUIPanel->activeSelf());
  EXPECT_FALSE(gm->capacityBar->gameObject().activeSelf());  // the HUD bars stay down
}

// Closing the upgrade screen brings the mastery bar and the vibration button back. The capacity
// bar stays off because the power-up started beforehand is still running.
TEST_F(GameManagerScreensTest,
       UpgradeScreenHidesTheBarsAndKeepsTheStorageBarAwayDuringInfiniteCapacity) {
  auto* powerUps = world.CreateObject("PowerUpManager")->AddComponent<game::PowerUpManager>();
  // Started before the screen opens, so that the power-up is active when the screen closes and the
  // bars are restored.
  powerUps->OnPowerUpStarted(game::GameEnums::PowerUpType::InfiniteCapacity);
  gm->ShowHarvestUpgradeScreen();
  EXPECT_TRUE(gm->showingUpgradeScreen);
  EXPECT_FALSE(gm->masteryBar->gameObject().activeSelf());
  gm->HideHarvestUpgradeScreen();
  EXPECT_FALSE(gm->showingUpgradeScreen);
  EXPECT_FALSE(gm->capacityBar->gameObject().activeSelf());
  EXPECT_TRUE(gm->masteryBar->gameObject().activeSelf());
  EXPECT_TRUE(gm->vibrationButton->gameObject().activeSelf());
}

// The number shown is a position in the active list, bonus levels included. That is why level "3"
// reads as Level 4 in the list 1, 2, Bonus1, 3.
TEST_F(GameManagerScreensTest, LockedZoneNoticeNamesTheBuildingAndItsUnlockLevel) {
  // The shop's unlock level 2 is shown as the position of level "3" in the
  // active list.
  lockedPanel->unlockShopAtLevel = [] { return 2; };
  // The expected icons are read from the panel's own fields, so the test checks which icon is
  // chosen and not what the sprite is called.
  struct {
    BuildingType building;
    const char* title;
    const char* unlock;
    std::string icon;
  } cases[] = {
      {BuildingType::Factory, "Factory", "Unlocks at Level 4",
       lockedPanel->factoryIcon},  // placement 5: "6" is in no entry, so 4
      {BuildingType::Shop, "Shop", "Unlocks at Level 4",
       lockedPanel->shop},  // "3" is entry 4 of 1, 2, Bonus1, 3
      {BuildingType::PetShop, "Pet Shop", "Unlocks at Level 8", lockedPanel->petShop},
      {BuildingType::WorkerShop, "Worker Shop", "Unlocks at Level 4", lockedPanel->shop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    lockedPanel->UpdatePanel(c.building);
    EXPECT_EQ(lockedPanel->displayText->text(), c.title);
    EXPECT_EQ(lockedPanel->unlockText->text(), c.unlock);
    EXPECT_EQ(lockedPanel->icon->sprite(), c.icon);
  }
}

// The configured value counts completed levels, and the notice names the entry of the level after
// them. A value of 1 leads to "2" at entry 2, and 2 leads to "3" at entry 4, because Bonus1 takes
// entry 3.
TEST_F(GameManagerScreensTest, FactoryNoticeShowsTheConfiguredUnlockLevel) {
  struct Case {
    std::optional<int> configured;
    const char* unlock;
  } cases[] = {
      {1, "Unlocks at Level 2"},             // level "2" is entry 2 of 1, 2, Bonus1, 3
      {2, "Unlocks at Level 4"},             // "3" is entry 4
      {std::nullopt, "Unlocks at Level 8"},  // nothing configured
  };
  for (const Case& c : cases) {
    // Replaced on every pass before UpdatePanel() asks for it; an empty optional stands for no
    // configuration and gives Level 8.
    lockedPanel->unlockFactoryAtLevel = [&c] { return c.configured; };
    lockedPanel->UpdatePanel(BuildingType::Factory);
    EXPECT_EQ(lockedPanel->unlockText->text(), c.unlock);
  }
}

// One event must reach the joystick, the movement hook, the canvas group, the interactable panel
// and the gameplay subscribers together, so each of them is checked for both values.
TEST_F(GameManagerScreensTest, MainCanvasSwitchesTheControlsOffAndBack) {
  std::vector<bool> movement;
  gm->hooks.player.toggleMovement = [&](bool on) { movement.push_back(on); };
  // Added before MainCanvas and on the same object, so that MainCanvas can find it; the assertion
  // after the frame confirms that it did.
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  auto* main = canvas->AddComponent<game::MainCanvas>();
  Frame();
  ASSERT_EQ(main->canvasGroup.get(), group);
  std::vector<bool> interactability;
  game::UIManager::instance->toggleGameplayPanelInteractability.Subscribe(
      [&](bool on) { interactability.push_back(on); });
  // Off comes first, so the second pass has something to restore.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    game::UIManager::instance->ToggleScreenSpacePanels.Raise(on);
    EXPECT_EQ(joystick->gameObject().activeSelf(), on);
    EXPECT_EQ(movement.back(), on);
    EXPECT_EQ(group->interactable(), on);
    EXPECT_EQ(group->blocksRaycasts(), on);
    EXPECT_FLOAT_EQ(group->alpha(), on ? 1.0f : 0.0f);
    EXPECT_EQ(gm->GetInteractablePanel()->activeSelf(), on);
    EXPECT_EQ(interactability.back(), on);
    // Everything above switches within the event itself, but the mastery bar slides and needs
    // these ten frames to arrive.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(gm->masteryBar->anchoredPosition().y, on ? -232.0f : 200.0f);
  }
}

}  // namespace
