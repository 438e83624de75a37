// The upgrade screen on the cart rig: buying every line with coins and by
// video and what each does to the harvester, the cap, the tier page and the
// tier upgrade, the HUD badge and the rating prompt.
#include <gtest/gtest.h>

#include "UpgradeScreenFixture.h"
#include "game/model/SavedKeys.h"
#include "support/ParamName.h"

namespace test {
namespace {

using game::UpgradeManager;

// Captures what an upgrade can change on the harvester, so tests can compare the state before and
// after a purchase. The tests open the real screen through the shared fixture, set the coins,
// press the panel's handlers directly and then read the manager, the rows and the coin balance.
// Video purchases go through the scripted kit, which reports a reward only when told to. Levels
// are often set directly on the manager to reach the cap or the tier page without buying the way
// there.
struct Effect {
  float power = 0.0f;
  int capacity = 0;
  float truckSteps = 0.0f;
};

Effect EffectOf(UpgradeManager& um, game::PlayerController& player) {
  return {um.powerFactor(), player.GetCapacity(), um.truckSpeed()};
}

class UpgradeScreenTest : public UpgradeScreenFixture {};

TEST_F(UpgradeScreenTest, EachLineBoughtWithCoinsAtItsExactPriceChangesTheHarvester) {
  BuildScreen();
  Open();
  struct Case {
    Type type;
    const char* name;
    bool power, capacity, truck;
  };
  const Case cases[] = {
      {Type::RotationSpeed, "RotationSpeed", true, false, false},
      {Type::WheelSize, "WheelSize", true, false, false},
      {Type::NumberOfBlades, "NumberOfBlades", true, false, false},
      {Type::NumberOfRings, "NumberOfRings", true, false, false},
      {Type::StorageCapacity, "StorageCapacity", false, true, false},
      {Type::TruckSpeed, "TruckSpeed", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int level = 0; level < 3; ++level) {
      // Copied before the press, because Next looks up by the current level and would give the
      // following entry afterwards.
      game::Upgrade next = Next(c.type);
      // With exactly the price in hand the purchase must leave zero coins, which catches both a
      // wrong charge and a strict comparison. The buttons are refreshed by hand before they are
      // checked.
      SetCoins(next.price);
      panel->UpdateButtonsState();
      EXPECT_TRUE(Shown(Row(c.type).upgradeBtn)) << "coins equal to the price show the coin button";
      EXPECT_FALSE(Shown(Row(c.type).rvUpgradeBtn));
      Effect before = EffectOf(*upgrades, *player);
      upgradeCalls.clear();
      panel->OnUpgradeButtonClicked(c.name);
      Effect after = EffectOf(*upgrades, *player);
      EXPECT_EQ(upgrades->CurrentLevel(c.type), level + 1);
      EXPECT_EQ(Coins(), 0);
      EXPECT_FLOAT_EQ(after.power - before.power, c.power ? next.power : 0.0f);
      EXPECT_EQ(after.capacity - before.capacity, c.capacity ? next.power : 0);
      // A truck level counts as one step whatever the entry's power is, unlike the other lines,
      // which add the power itself.
      EXPECT_FLOAT_EQ(after.truckSteps - before.truckSteps, c.truck ? 1.0f : 0.0f);
      EXPECT_EQ(upgradeCalls, std::vector<Type>{c.type});
      // The level has moved on, so Next now gives the price that the button should offer.
      EXPECT_EQ(Row(c.type).upgradePriceText->text(), std::to_string(Next(c.type).price));
    }
  }
  EXPECT_EQ(player->GetCapacity(), 100 + upgrades->storageCapacity());
  EXPECT_TRUE(panel->didUpgradeAnything);
}

TEST_F(UpgradeScreenTest, ShortOfCoinsOffersTheVideoAndAPressBuysNothing) {
  BuildScreen();
  Open();
  // One coin short is the nearest case to affordable, so the button choice and the press are both
  // tested right at the limit.
  SetCoins(Next(Type::NumberOfRings).price - 1);
  panel->UpdateButtonsState();
  EXPECT_FALSE(Shown(Row(Type::NumberOfRings).upgradeBtn));
  EXPECT_TRUE(Shown(Row(Type::NumberOfRings).rvUpgradeBtn));
  panel->OnUpgradeButtonClicked("NumberOfRings");
  EXPECT_EQ(upgrades->CurrentLevel(Type::NumberOfRings), 0);
  EXPECT_EQ(Coins(), Next(Type::NumberOfRings).price - 1);
  // A name that matches no line is ignored without an upgrade event.
  panel->OnUpgradeButtonClicked("NoSuchLine");
  EXPECT_TRUE(upgradeCalls.empty());
}

TEST_F(UpgradeScreenTest, AVideoBuysEachLineFreeAndOnlyWhenWatchedToTheEnd) {
  BuildScreen();
  Open();
  SetCoins(0);
  // Button numbers start at 1 and do not follow the order of the enum, so the mapping is spelled
  // out.
  const std::pair<int, Type> videos[] = {{1, Type::NumberOfRings},   {2, Type::NumberOfBlades},
                                         {3, Type::WheelSize},       {4, Type::RotationSpeed},
                                         {5, Type::StorageCapacity}, {6, Type::TruckSpeed}};
  for (auto [index, type] : videos) {
    SCOPED_TRACE(index);
    panel->OnRVUpgradeButtonClicked(index);
    // The video is shown and closed without a reward, and half a second passes to catch a late
    // grant. The same button must still work afterwards, when the video is watched in full.
    adKit.Displayed();
    adKit.Hidden();  // closed before the reward
    Seconds(0.5f);
    EXPECT_EQ(upgrades->CurrentLevel(type), 0);
    WatchVideo(index);
    EXPECT_EQ(upgrades->CurrentLevel(type), 1);
  }
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(upgrades->truckSpeed(), 1.0f);
  EXPECT_FALSE(panel->didUpgradeAnything) << "a video upgrade is not a purchase";
  panel->CloseButtonClicked();
  EXPECT_EQ(rateUsPrompts, 0);
}

TEST_F(UpgradeScreenTest, AFullLineIgnoresCoinsAndVideos) {
  BuildScreen();
  // Sets the level without applying it, so the truck's speed total stays 0. The later check for 0
  // thus shows that neither press added a step.
  upgrades->SetCurrentLevel(Type::TruckSpeed, UpgradeManager::kMaxLevel);
  Open();
  EXPECT_TRUE(Row(Type::TruckSpeed).maxUpgradeBtn->activeSelf());
  EXPECT_FALSE(Shown(Row(Type::TruckSpeed).upgradeBtn));
  SetCoins(1000000);
  // The cap is checked before any price is read: the list has ten levels.
  panel->OnUpgradeButtonClicked("TruckSpeed");
  WatchVideo(6);
  EXPECT_EQ(upgrades->CurrentLevel(Type::TruckSpeed), UpgradeManager::kMaxLevel);
  EXPECT_EQ(upgrades->truckSpeed(), 0.0f);
  EXPECT_EQ(Coins(), 1000000);
  EXPECT_FALSE(Row(Type::TruckSpeed).upgradeBtn->interactable());
}

class TierPageTest : public UpgradeScreenFixture, public testing::WithParamInterface<bool> {};

TEST_P(TierPageTest, TheLastCutterLevelOpensTheTierPageOnlyFromTheGrinderTab) {
  bool truckTab = GetParam();
  BuildScreen();
  // Three lines are at the cap and the rings are one short, so a single purchase completes the
  // cutter.
  for (Type t : kCutterLines) upgrades->SetCurrentLevel(t, t == Type::NumberOfRings ? 9 : 10);
  Open();
  if (truckTab) panel->TruckTabPressed();
  SetCoins(Next(Type::NumberOfRings).price);
  panel->OnUpgradeButtonClicked("NumberOfRings");
  // The page is still closed at 0.6 s and must have opened by 0.8 s, which brackets the delay
  // before it shows.
  Seconds(0.6f);
  EXPECT_FALSE(panel->TierUpgradeData->activeSelf());
  Seconds(0.2f);
  EXPECT_EQ(panel->TierUpgradeData->activeSelf(), !truckTab);
  // Holds for both parameters: the tier page has replaced the grinder's data, or the truck tab is
  // the one showing.
  EXPECT_FALSE(panel->GrinderData->activeSelf());
  if (!truckTab) {
    // Tiers are stored from 0 but shown from 1, so at stored tier 0 the next one reads as 2.
    EXPECT_EQ(panel->unlockNextTierText->text(), "Unlock Tier 2");
  }
}

INSTANTIATE_TEST_SUITE_P(Tabs, TierPageTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "from_the_truck_tab"
                                                         : "from_the_grinder_tab");
                         });

TEST_F(UpgradeScreenTest, ATierUpgradeResetsOnlyTheCutterLinesAndStartsCheaper) {
  BuildScreen();
  for (Type t : kCutterLines) upgrades->SetCurrentLevel(t, 10);
  upgrades->SetCurrentLevel(Type::StorageCapacity, 4);
  std::vector<int> lastPrices;
  // Taken before the upgrade, since the new tier's lists replace these. Each line must then start
  // at 0.8 of its old last price, cut to a whole number: a last price of 1001 would give 800.
  for (Type t : kCutterLines) lastPrices.push_back(economy->GetUpgradeCostData(t)->back().price);
  float power = upgrades->powerFactor();
  Open();
  EXPECT_TRUE(panel->TierUpgradeData->activeSelf()) << "a full grinder opens on the tier page";
  panel->OnUpgradeTierButtonClicked();
  // The tier upgrade also waits for a rewarded video, so nothing is reset until the kit completes
  // it.
  adKit.Complete();
  Seconds(1.5f);
  EXPECT_EQ(upgrades->Tier(), 1);
  EXPECT_NE(upgrades->TierColor().w, 0.0f);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(upgrades->CurrentLevel(kCutterLines[i]), 0);
    EXPECT_EQ(economy->GetUpgradeCostData(kCutterLines[i])->front().price,
              static_cast<int>(0.8f * lastPrices[i]));
  }
  EXPECT_EQ(upgrades->CurrentLevel(Type::StorageCapacity), 4);
  // The levels go back to 0 but the power they earned stays, so a new tier never weakens the
  // harvester.
  EXPECT_FLOAT_EQ(upgrades->powerFactor(), power);
  EXPECT_TRUE(panel->GrinderData->activeSelf());
  EXPECT_FALSE(panel->TierUpgradeData->activeSelf());
  EXPECT_TRUE(panel->currentTierBadge->gameObject().activeSelf());
  EXPECT_EQ(panel->currentTierBadge->color(), panel->badges[0].color);
}

TEST_F(UpgradeScreenTest, TierPageLooksByTier) {
  BuildScreen();
  struct Case {
    int tier;
    size_t sprite;
    bool numbered;
    const char* unlock;
  };
  // The texts are offset from the stored tier: it shows as tier + 1 and unlocks tier + 2, so 3
  // gives "Tier 4" and "Unlock Tier 5". Tier 1 has a badge colour of its own, while tier 3 shows a
  // number on a badge in the stored tier colour.
  for (const Case& c : {Case{1, 1, false, "Unlock Tier 3"}, Case{3, 3, true, "Unlock Tier 5"}}) {
    upgrades->SetTier(c.tier);
    upgrades->SetTierColor({0.2f, 0.4f, 0.6f, 1.0f});
    panel->PopulateTierTab();
    engine::Vec4 expected =
        c.numbered ? upgrades->TierColor() : panel->tierBadgeSprites[c.sprite].color;
    EXPECT_EQ(panel->tierBadgeImage->color(), expected) << c.tier;
    EXPECT_EQ(panel->tierBadgeImage->sprite(), panel->tierBadgeSprites[c.sprite].sprite);
    EXPECT_EQ(panel->tierText->gameObject().activeSelf(), c.numbered);
    if (c.numbered) {
      EXPECT_EQ(panel->tierText->text(), "Tier 4");
    }
    EXPECT_EQ(panel->unlockNextTierText->text(), c.unlock);
  }
}

TEST_F(UpgradeScreenTest, TheBadgeShowsOnlyWhenSomethingIsLeftToBuyAndAffordable) {
  BuildScreen();
  int cheapest = panel->GetMinimumUpgradeCost();
  // Brings the balance to exactly one coin below the cheapest upgrade, whatever the rig started
  // with, so the single coin added next decides the badge.
  economy->AddCoins(cheapest - Coins() - 1);
  EXPECT_FALSE(BadgeOn());
  economy->AddCoins(1);
  EXPECT_TRUE(BadgeOn());
  Open();
  EXPECT_FALSE(BadgeOn()) << "off while the screen shows";
  // Earning coins updates the badge too, so it must stay off while the screen is open even though
  // the balance is high enough.
  economy->AddCoins(5);
  EXPECT_FALSE(BadgeOn());
  panel->CloseButtonClicked();
  EXPECT_TRUE(BadgeOn()) << "closing sets it from the coins";
}

TEST_F(UpgradeScreenTest, WithEveryLineFullTheBadgeStaysOffWhateverTheCoins) {
  BuildScreen();
  for (int t = 0; t < 6; ++t) upgrades->SetCurrentLevel(static_cast<Type>(t), 10);
  EXPECT_EQ(panel->GetMinimumUpgradeCost(), game::HarvestUpgradePanelUI::kNoUpgradeCost);
  // The value meaning that nothing is left is an ordinary number that coins can exceed. Twice that
  // amount would light the badge if the two were merely compared.
  economy->AddCoins(game::HarvestUpgradePanelUI::kNoUpgradeCost * 2);
  EXPECT_FALSE(BadgeOn());
}

TEST_F(UpgradeScreenTest, ClosingAfterACoinPurchaseAsksForTheRatingOnce) {
  BuildScreen();
  Open();
  SetCoins(Next(Type::WheelSize).price);
  panel->OnUpgradeButtonClicked("WheelSize");
  panel->CloseButtonClicked();
  EXPECT_EQ(rateUsPrompts, 1);
  EXPECT_FALSE(gm->showingUpgradeScreen);
  EXPECT_FALSE(panel->panel->activeSelf());
  EXPECT_TRUE(steering->enabled());
  // Opening again starts a new visit: closing it without a purchase must not repeat the prompt, so
  // the earlier purchase cannot still count.
  Open();
  panel->CloseButtonClicked();
  EXPECT_EQ(rateUsPrompts, 1);
}

}  // namespace
}  // namespace test
