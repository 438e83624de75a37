// The three offer screens on the gem fixture, built from plain widgets the
// way the game scene wires them: the shop on the game manager's shop
// object, the secondary selling sheet with a selling point to offer, and
// the unlock screen. A press runs its offer 0.6 s after the tap.
#pragma once

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/gems/GemsFixture.h"
#include "game/harvester/SellingPointController.h"
#include "game/offers/IAPUiPanel.h"
#include "game/offers/SecondarySellingPanelUI.h"
#include "game/offers/ShopUnlockPanel.h"

namespace test {

// Builds the three offer screens on top of the gem fixture and wires their references by hand.
// LaunchOffers is the entry point: it starts the core, sets the bundle prices, builds the shop,
// the selling sheet and the unlock screen, then runs a frame. Tests then open screens through the
// game manager, call the click handlers directly and wait kPress for the offer to run. The widget
// pointers are null before LaunchOffers; the objects behind them belong to the world.
class OffersFixture : public GemsFixture {
 protected:
  // The 0.6 s press delay plus a 0.1 s margin, so the offer has run by the time the wait ends.
  static constexpr float kPress = 0.7f;

  // LaunchGems has to run first, since the lines after it use the managers it leaves behind. The
  // first coin bundle's reward is not set here, so it keeps the value it has after LaunchGems.
  void LaunchOffers(int level = 1) {
    LaunchGems(level);
    iap->rewardToBuySecondCoinBundle = 15000;
    iap->gemsRequiredToBuySecondCoinBundle = 8;
    iap->rewardToBuyThirdCoinBundle = 25000;
    iap->gemsRequiredToBuyThirdCoinBundle = 12;
    iap->rewardToBuyFourthCoinBundle = 60000;
    iap->gemsRequiredToBuyFourthCoinBundle = 30;
    BuildShop();
    BuildSecondarySelling();
    BuildUnlock();
    Frame();
  }

  engine::Text* AddText(const char* name, engine::GameObject& parent) {
    return Widget(name, parent)->gameObject().AddComponent<engine::Text>();
  }
  engine::Button* AddButton(const char* name, engine::GameObject& parent) {
    return Widget(name, parent)->gameObject().AddComponent<engine::Button>();
  }

  // The component goes on the game manager's own shop object, so ToggleIAPPanel shows and hides
  // the very screen the tests inspect.
  void BuildShop() {
    engine::GameObject& screen = *gm->iapUiPanel;
    shop = screen.AddComponent<game::IAPUiPanel>();
    for (auto& w : shop->coinBundles) {
      engine::Button* b = AddButton("CoinBundle", screen);
      w.button = b;
      // The group sits on the button's own object, with the reward and price texts as its
      // children, so one alpha stands for the whole bundle.
      w.group = b->gameObject().AddComponent<engine::CanvasGroup>();
      w.reward = AddText("Reward", b->gameObject());
      w.gemPrice = AddText("Price", b->gameObject());
    }
    shop->freeGemsButton = AddButton("FreeGems", screen);
    shop->rewardForFreeGemBundle = AddText("FreeReward", screen);
    shop->freeTextPanel = &Widget("FreeText", screen)->gameObject();
    timerText = AddText("TimerPanel", screen);
    shop->timerPanel = &timerText->gameObject();
    // The timer text is shared: the shop holds its game object to switch it on and off, while the
    // free gem system holds the text itself.
    freeGems->timerPanel = timerText;
    shop->rvPanel = &Widget("RvPanel", screen)->gameObject();
    shop->exlamationMark = &Widget("Exclamation", screen)->gameObject();
    shop->successPanel = &Widget("Success", screen)->gameObject();
    shop->successText = AddText("SuccessText", *shop->successPanel);
    // Starts hidden, so finding it active later proves a purchase went through.
    shop->successPanel->SetActive(false);
    shop->scrollbar = Widget("Scroll", screen)->gameObject().AddComponent<engine::Scrollbar>();
    shop->gameManager = gm;
    shop->iap = iap;
    shop->economy = economy;
    shop->freeGems = freeGems;
    shop->ui = game::UIManager::instance;
    shop->ads = ads;
    shop->analytics = analytics;
  }

  // The component sits on a root that stays active, while the sheet it slides in is a child that
  // starts off. The selling point made here is what EnterPoint and LeavePoint hand to the game
  // manager.
  void BuildSecondarySelling() {
    engine::GameObject* root = &Widget("SecondarySellingPanelUI", *canvas)->gameObject();
    gm->secondarySellingPanelUI = root;
    selling = root->AddComponent<game::SecondarySellingPanelUI>();
    engine::GameObject* sheet = &Widget("Panel", *root)->gameObject();
    sheet->SetActive(false);
    selling->panel = sheet;
    selling->icon = &Widget("Icon", *sheet)->gameObject();
    selling->normalButton = AddButton("Normal", *sheet);
    selling->rvButton = AddButton("Rv", *sheet);
    selling->gemButton = AddButton("Gems", *sheet);
    selling->gemsRequired = AddText("GemsRequired", *sheet);
    selling->HeadingText = AddText("Heading", *sheet);
    selling->gameManager = gm;
    selling->economy = economy;
    selling->iap = iap;
    selling->ads = ads;
    selling->analytics = analytics;
    // The tests work around this price: 3 gems are one too few, and 9 leave 5.
    economy->gemsRequiredToEnableSecondarySellPointForEachLevel = 4;
    engine::GameObject* point = world.CreateObject("SecondarySellingPoint");
    // The same tag and store number that the spawner gives the points it places in a field.
    point->SetTag("SecondarySelling");
    sellingPoint = point->AddComponent<game::SellingPointController>();
    sellingPoint->storeNumber = 2;
    sellingPoint->HayStorePos = world.CreateObject("Anchor", &point->transform());
    // Counts sales where the cutter would normally react, so no cart or harvest is needed.
    gm->triggerSecondarySelling.Subscribe([this] { ++sellingsTriggered; });
  }

  // Unlike the selling sheet, the whole root starts inactive here, and it is switched off before
  // the component is added.
  void BuildUnlock() {
    engine::GameObject* root = &Widget("ShopUnlockPanel", *canvas)->gameObject();
    root->SetActive(false);
    gm->shopUnlockPanel = root;
    unlock = root->AddComponent<game::ShopUnlockPanel>();
    unlock->panel = &Widget("Panel", *root)->gameObject();
    unlock->background = &Widget("Background", *root)->gameObject();
    unlock->particles = &Widget("Particles", *root)->gameObject();
    // The two images are looked up rather than added, so they rely on Widget having put an Image
    // on the object.
    unlock->unlockImage = Widget("UnlockImage", *root)->gameObject().GetComponent<engine::Image>();
    unlock->topImage = Widget("TopImage", *root)->gameObject().GetComponent<engine::Image>();
    unlock->unlockText = AddText("UnlockText", *root);
    unlock->gameManager = gm;
    unlock->ui = game::UIManager::instance;
  }

  // The harvester drives into / out of the secondary selling point.
  void EnterPoint() { gm->ToggleSecondarySellingPanel(true, &sellingPoint->gameObject()); }
  // Passes the same point as EnterPoint, so a visit is ended for the point that began it.
  void LeavePoint() { gm->ToggleSecondarySellingPanel(false, &sellingPoint->gameObject()); }
  // Moves gemsAtStart along with the balance, so gems handed out by a test do not count as earned.
  void SetGems(int gems) {
    economy->SetGems(gems);
    gemsAtStart = gems;
  }
  // Reads the button's own active flag, so the answer does not depend on whether the sheet around
  // it is showing.
  bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject().activeSelf(); }

  game::IAPUiPanel* shop = nullptr;
  engine::Text* timerText = nullptr;
  game::SecondarySellingPanelUI* selling = nullptr;
  game::SellingPointController* sellingPoint = nullptr;
  game::ShopUnlockPanel* unlock = nullptr;
  int sellingsTriggered = 0;
};

}  // namespace test
