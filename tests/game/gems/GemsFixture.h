// A headless game core with the gem rewards wired as the game does: the
// flying icons under a screen container, the HUD's gem counter, the popup
// with its texts and buttons, and the ads on a hand-driven kit. Frames are
// 0.05 s; the level is the shipped level 1 (2 mastery gems).
#pragma once

#include <gtest/gtest.h>

#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsFixture.h"
#include "game/gems/GemPopupUiPanel.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/services/LocalAnalyticsService.h"

namespace test {

class GemsFixture : public AdsFixture {
 protected:
  void LaunchGems(int level = 1) {
    LaunchAds(level, 0);
    engine::RectTransform* container = Widget("GemFlights", *canvas);
    container->Stretch();
    gems->gemParent = &container->gameObject();
    counter = Widget("GemCounter", *canvas);
    counter->SetAnchoredPosition({300.0f, 800.0f});
    gems->destinationPositionTransform = &counter->gameObject();
    analytics =
        world.CreateObject("Analytics")
            ->AddComponent<game::AnalyticsManager>(world.system<game::LocalAnalyticsService>());
    BuildPopup();
    Frame();
    gemsAtStart = economy->Gems();
  }

  void BuildPopup() {
    engine::GameObject* root = world.CreateObject("GemPopupUiPanel", &canvas->transform());
    popup = root->AddComponent<game::GemPopupUiPanel>();
    engine::GameObject* main = &Widget("MainPanel", *root)->gameObject();
    main->SetActive(false);
    popup->mainPanel = main;
    auto text = [&](const char* name) {
      return Widget(name, *main)->gameObject().AddComponent<engine::Text>();
    };
    popup->singleText = text("Single");
    popup->tripleText = text("Triple");
    popup->header = text("Header");
    popup->buttonText = text("ButtonText");
    popup->timerFillImage = Widget("TimerFill", *main)->gameObject().GetComponent<engine::Image>();
    engine::GameObject* noThanks = &Widget("NoThanks", *main)->gameObject();
    popup->noThanksButton = noThanks->AddComponent<engine::Button>();
    popup->gemSpawnSystem = gems;
    popup->ui = game::UIManager::instance;
    popup->ads = ads;
    popup->analytics = analytics;
  }

  // Enough for the icon's trip to the middle and the popup's scale-in.
  void UntilPopup() { Seconds(3.0f); }
  // Enough for every gem of a shower to land.
  void UntilLanded() { Seconds(4.0f); }
  int Earned() { return economy->Gems() - gemsAtStart; }
  void CancelEveryTween() { engine::Tween::Of(world).CancelAll(); }

  engine::RectTransform* counter = nullptr;
  game::GemPopupUiPanel* popup = nullptr;
  game::AnalyticsManager* analytics = nullptr;
  int gemsAtStart = 0;
};

}  // namespace test
