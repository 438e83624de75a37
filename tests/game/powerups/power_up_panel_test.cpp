// The power-up panel on a hand-driven ad kit: free and paid offers, the
// countdowns on the panel's pausable clock, the recharge of running
// power-ups, every way a video can end, gem charges, and the five-minute
// boosters across a pause and a relaunch.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/time/Tween.h"
#include "engine/time/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsFixture.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/powerups/PowerUpUIPanel.h"

namespace {

using game::PowerUpUIPanel;
using Type = game::GameEnums::PowerUpType;

// Builds a power-up panel by hand from bare widgets and plays the player's part on it: showing an
// offer, pressing its buttons, letting time pass and reporting video events through the ad kit.
// Results are read from three places: the panel's texts and widgets, the flags of the
// PowerUpManager, and the store, which also decides whether an offer is free. SetUp has to create
// the manager before the panel, because BuildPanel hands the panel that pointer. Tests of a
// relaunch destroy the panel and build another over the same store.
class PowerUpPanelTest : public test::AdsFixture {
 protected:
  void SetUp() override {
    LaunchAds(2, 0);
    powerUps = world.CreateObject("PowerUpManager")->AddComponent<game::PowerUpManager>();
    panel = BuildPanel("PowerUpUIPanel");
    gm->harvesterOnPlatform = false;
    Frame();
  }

  // Wires a complete panel under its own root. The fields are filled in after AddComponent, so a
  // caller must step a frame before it relies on the panel having started. The name is a parameter
  // because the relaunch tests build a second panel.
  PowerUpUIPanel* BuildPanel(const char* name) {
    engine::GameObject* root = world.CreateObject(name, &canvas->transform());
    auto* p = root->AddComponent<PowerUpUIPanel>();
    for (PowerUpUIPanel::SideButton& side : p->sideButtons) {
      side.button = Widget("SideButton", *root)->gameObject().AddComponent<engine::Button>();
      engine::GameObject* timer = &Widget("Timer", *root)->gameObject();
      side.timerObject = timer;
      side.timerText = timer->AddComponent<engine::Text>();
    }
    engine::RectTransform* card = Widget("Offer", *root);
    // The card starts inactive, so no offer is on screen until ShowPanel.
    card->gameObject().SetActive(false);
    p->panel = card;
    auto text = [&](const char* n) {
      return Widget(n, *root)->gameObject().AddComponent<engine::Text>();
    };
    p->powerUpIcon = text("Icon");
    p->powerUpName = text("Name");
    p->powerUpDescription = text("Description");
    p->gemsRequiredToActivatePowerUp = text("Price");
    p->rechargedText = text("Recharged");
    p->getButton = &Widget("Get", *root)->gameObject();
    p->RvButton = &Widget("Rv", *root)->gameObject();
    p->gemButton = &Widget("Gem", *root)->gameObject();
    p->infinityBar = &Widget("Infinity", *root)->gameObject();
    p->capacityBar = &Widget("Capacity", *root)->gameObject();
    p->gameManager = gm;
    p->powerUpManager = powerUps;
    p->economy = economy;
    p->ads = ads;
    return p;
  }

  // The enum value is the index into sideButtons, so the order of the buttons must match the order
  // of the enum.
  std::string TimerText(Type type) {
    return panel->sideButtons[static_cast<size_t>(type)].timerText->text();
  }
  bool Shown(const engine::Handle<engine::GameObject>& go) { return go->activeSelf(); }

  game::PowerUpManager* powerUps = nullptr;
  PowerUpUIPanel* panel = nullptr;
};

TEST_F(PowerUpPanelTest, TheFirstOfferIsFreeAndLaterOnesCostAVideoOrGems) {
  panel->ShowPanel(Type::InfiniteDamage);
  ASSERT_TRUE(panel->IsPanelShown());
  EXPECT_EQ(panel->powerUpName->text(), "Infinite Power");
  EXPECT_EQ(panel->powerUpDescription->text(), "Cut all Crops with Ease");
  EXPECT_TRUE(Shown(panel->getButton));
  EXPECT_FALSE(Shown(panel->RvButton));
  panel->OnGetButtonPressed();
  EXPECT_TRUE(powerUps->isInfiniteDamageActive);
  // The entry named after the power-up goes to 1 once the free offer is taken, and that makes the
  // next offer a paid one.
  EXPECT_EQ(store->GetInt("InfiniteDamage", 0), 1);
  EXPECT_EQ(TimerText(Type::InfiniteDamage), "0:30");

  Seconds(0.5f);
  panel->ShowPanel(Type::InfiniteDamage);
  EXPECT_TRUE(panel->IsPaidOffer());
  EXPECT_TRUE(Shown(panel->RvButton));
  EXPECT_TRUE(Shown(panel->gemButton));
  EXPECT_FALSE(Shown(panel->getButton));
  EXPECT_EQ(panel->gemsRequiredToActivatePowerUp->text(),
            std::to_string(economy->gemsRequiredToEnableInfiniteDamageForEachLevel));
}

TEST_F(PowerUpPanelTest, AWidthPickupOnTheFirstLevelIsAlwaysFree) {
  // A stored 1 would normally make this a paid offer; level 0 has to override it for the width
  // pickup.
  store->SetInt("FullLengthHarvester", 1);
  store->SetInt("Level", 0);
  panel->ShowPanel(Type::FullLengthHarvester);
  EXPECT_FALSE(panel->IsPaidOffer());
  EXPECT_EQ(panel->powerUpName->text(), "Harvester Width");
}

TEST_F(PowerUpPanelTest, TheCountdownStandsStillWhilePausedTurnsRedAndEndsThePowerUp) {
  panel->ShowPanel(Type::InfiniteCapacity);
  panel->OnGetButtonPressed();
  EXPECT_TRUE(powerUps->isInfiniteCapacityActive);
  EXPECT_TRUE(Shown(panel->infinityBar));
  EXPECT_FALSE(Shown(panel->capacityBar));
  // Read half-way between two ticks.
  Seconds(1.5f);
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "0:29");
  gm->gamePaused = true;
  Seconds(10.0f);
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "0:29");
  gm->gamePaused = false;
  // Only unpaused time counts: 1.5 s and 20 s make 21 whole ticks, and 30 - 21 leaves 0:09. Four
  // more seconds give 0:05, and the last five pass zero at 30.5 s. Staying half a second off the
  // ticks keeps the readings clear of rounding.
  Seconds(20.0f);
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "0:09");
  engine::Text* text = panel->sideButtons[0].timerText.get();
  // The green channel stands for the colour: full while the text is normal, below one half once it
  // has turned red. The change falls somewhere between 9 and 5 seconds left.
  EXPECT_EQ(text->color().y, 1.0f) << "not red yet";
  Seconds(4.0f);
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "0:05");
  EXPECT_LT(text->color().y, 0.5f) << "red in the last seconds";
  Seconds(5.0f);
  EXPECT_FALSE(powerUps->isInfiniteCapacityActive);
  EXPECT_FALSE(panel->CountdownRunning(Type::InfiniteCapacity));
  EXPECT_TRUE(Shown(panel->capacityBar));
  EXPECT_FALSE(Shown(panel->infinityBar));
  EXPECT_TRUE(panel->sideButtons[0].button->IsInteractable());
}

TEST_F(PowerUpPanelTest, ASecondPowerUpGivesTheRunningOneItsFullTimeBack) {
  panel->ShowPanel(Type::InfiniteDamage);
  panel->OnGetButtonPressed();
  Seconds(12.5f);
  // 12.5 s hold 12 whole ticks, so 18 of the 30 seconds are left.
  EXPECT_EQ(panel->CountdownSeconds(Type::InfiniteDamage), 18);
  Seconds(0.5f);
  panel->ShowPanel(Type::FullLengthHarvester);
  panel->OnGetButtonPressed();
  // Without the recharge this would be about 17. Starting the second power-up sets the first back
  // to 30, so both now run level.
  EXPECT_EQ(panel->CountdownSeconds(Type::InfiniteDamage), 30);
  EXPECT_EQ(panel->CountdownSeconds(Type::FullLengthHarvester), 30);
  EXPECT_TRUE(panel->rechargedText->gameObject().activeSelf());
}

TEST_F(PowerUpPanelTest, EveryWayAVideoEndsLeavesTheGameRunning) {
  struct Case {
    const char* name;
    std::vector<int> steps;  // 0 displayed, 1 reward, 2 hidden, 3 failed
    bool paid;
  } cases[] = {
      {"watched", {0, 1, 2}, true},
      {"failed to show", {3}, false},
      {"closed early", {0, 2}, false},
      {"reward after the close", {0, 2, 1}, true},
  };
  for (const Case& c : cases) {
    // Each pass has to start from the same state. The stored 1 makes the offer a paid one, and the
    // power-up and countdown left by the previous case are stopped, or an unpaid case would find
    // the flag still on.
    store->SetInt("InfiniteCapacity", 1);
    powerUps->EndPowerUp(Type::InfiniteCapacity);
    panel->StopCountdowns();
    int removed = 0;
    // Connected only after the EndPowerUp above, so the count covers just this case's offer. The
    // handle is local to the pass, like the counter that the callback captures by reference.
    auto listener = game::PowerUpManager::DestroyPowerUp.Connect([&](Type) { ++removed; });
    Seconds(0.5f);
    panel->ShowPanel(Type::InfiniteCapacity);
    ASSERT_TRUE(panel->IsPaidOffer()) << c.name;
    panel->OnRvActivatePressed();
    panel->OnRvActivatePressed();  // a second tap asks for nothing more
    EXPECT_EQ(removed, 1) << c.name << ": the pickup leaves at once";
    Frame();
    for (int step : c.steps) {
      if (step == 0) {
        adKit.Displayed();
        EXPECT_TRUE(gm->gamePaused) << c.name;
      }
      if (step == 1) adKit.Reward();
      if (step == 2) adKit.Hidden();
      if (step == 3) adKit.Failed();
    }
    // Whatever the order of events, the game must be running again and no video pending. Only the
    // reward decides whether the power-up starts, even when it arrives after the close.
    EXPECT_FALSE(gm->gamePaused) << c.name;
    EXPECT_FALSE(panel->VideoPending()) << c.name;
    EXPECT_EQ(powerUps->isInfiniteCapacityActive, c.paid) << c.name;
  }
  // One show for each of the four cases, although the button was tapped eight times.
  EXPECT_EQ(adKit.rewardedShows, 4);
}

TEST_F(PowerUpPanelTest, GemsAreChargedOncePerOfferAndNeverBelowZero) {
  store->SetInt("Magnet", 1);
  int price = economy->gemsRequiredToEnableMagnetEachLevel;
  // One gem short: the click must neither charge nor start anything, so the balance stays at price
  // - 1.
  economy->SetGems(price - 1);
  panel->ShowPanel(Type::Magnet);
  panel->DeductGemButtonClicked();
  EXPECT_EQ(economy->Gems(), price - 1);
  EXPECT_TRUE(panel->IsPanelShown()) << "the offer stays behind the gem shop";

  economy->SetGems(price + 3);
  int magnets = 0;
  auto listener = game::PowerUpManager::OnMagnetPowerupStarted.Connect([&] { ++magnets; });
  panel->DeductGemButtonClicked();
  // The second click comes after the offer has been paid for. From price + 3 exactly 3 gems remain
  // and the magnet starts once.
  panel->DeductGemButtonClicked();
  EXPECT_EQ(economy->Gems(), 3);
  EXPECT_EQ(magnets, 1);
  EXPECT_FALSE(panel->IsPanelShown());
}

TEST_F(PowerUpPanelTest, TheFiveMinuteBoostersRunOnOneCountdownAcrossAPauseAndARelaunch) {
  panel->OnFiveMinutesBoosterButtonClicked();
  EXPECT_TRUE(powerUps->isInfiniteCapacityActive);
  EXPECT_TRUE(powerUps->isInfiniteDamageActive);
  EXPECT_TRUE(powerUps->isFullLengthActive);
  EXPECT_EQ(TimerText(Type::InfiniteDamage), "5:00");
  Seconds(1.5f);
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "4:59");
  panel->OnApplicationPause(true);
  // 1.5 s contain one tick, so 299 of the 300 seconds are saved when the app pauses. The five
  // seconds until it resumes are not counted.
  EXPECT_EQ(store->GetInt("five_minutes_booster_time", -1), 299);
  Seconds(5.0f);
  panel->OnApplicationPause(false);
  EXPECT_EQ(TimerText(Type::FullLengthHarvester), "4:59");
  // 59 whole ticks after resuming at 4:59 bring the time to 4:00, and quitting saves that as 240.
  Seconds(59.5f);
  EXPECT_EQ(TimerText(Type::InfiniteDamage), "4:00");
  panel->OnApplicationQuit();
  EXPECT_EQ(store->GetInt("five_minutes_booster_time", -1), 240);

  // The next launch resumes where it stopped.
  world.Destroy(&panel->gameObject());
  // Lets the destroyed panel go before its successor is built over the same store.
  Frame();
  panel = BuildPanel("NextLaunch");
  Frame();
  EXPECT_EQ(TimerText(Type::InfiniteCapacity), "4:00");
  Seconds(240.5f);
  EXPECT_FALSE(powerUps->isInfiniteDamageActive);
  // The state entry ends at 2 once the boosters have run out; the next test expects the same value
  // for a time it cannot read.
  EXPECT_EQ(store->GetInt("five_minutes_booster", -1), 2);
}

TEST_F(PowerUpPanelTest, AStoredTimeThatCannotBeOneCountsAsUsedUp) {
  engine::ScopedLogCapture log;
  // State 1 makes the new panel try to resume, and the text stored as the time is no number. The
  // panel from SetUp must be replaced, since it started before these entries were written.
  store->SetInt("five_minutes_booster", 1);
  store->SetString("five_minutes_booster_time", "4 minutes");
  world.Destroy(&panel->gameObject());
  Frame();
  panel = BuildPanel("NextLaunch");
  Frame(2);
  EXPECT_FALSE(powerUps->isInfiniteDamageActive);
  EXPECT_EQ(store->GetInt("five_minutes_booster", -1), 2);
  EXPECT_TRUE(log.Contains("not valid"));
}

}  // namespace

namespace {

TEST_F(PowerUpPanelTest, TheOfferSlidesAwayWhenAskedEveryFrameOrWhenItsSlideIsCut) {
  engine::GameObject& card = panel->panel->gameObject();
  panel->ShowPanel(Type::InfiniteCapacity);
  Seconds(0.5f);
  for (int i = 0; i < 20; ++i) {  // a pickup asks while the harvester is on the platform
    // Asking again on every frame must not restart the slide, or the card would never reach its
    // end and stay active.
    panel->HidePanel();
    Frame();
  }
  EXPECT_FALSE(card.activeSelf());

  panel->ShowPanel(Type::InfiniteCapacity);
  Seconds(0.5f);
  panel->HidePanel();
  // The cut comes straight after HidePanel, with the slide barely begun. The card must still be
  // inactive one frame later, so hiding it cannot depend on the slide running to its end.
  engine::Tween::Of(world).CancelAll();  // as a level change does
  Frame();
  EXPECT_FALSE(card.activeSelf());
}

}  // namespace
