// The cart rig with the real HUD and level-loop screens built from the
// shipped layout, the mastery and extra-sell managers, the tutorial, the
// analytics manager and the ads on a hand-driven kit. Extra sell lasts
// 2, 3 and 5 minutes and adds 20 %; the second star pays 305 coins.
#pragma once

#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/VantorKitAdsSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/harvester/CartFixture.h"
#include "game/mastery/MasteryManager.h"
#include "game/offers/AdsManager.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ui/hud/BonusLevelEndPanel.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/hud/MapPopupUIPanel.h"
#include "game/world/GameWorld.h"
#include "game/world/HudRig.h"

namespace test {

class HudFixture : public ScriptedKitHolder, public CartFixture {
 protected:
  void BuildHud(int level = 1) {
    Saved("LevelExcludingBonus", level);
    Build(level);
    gm->hooks.player.toggleMovement = [this](bool on) { player->ToggleMovement(on); };
    economy->timeForExtraSell = {2, 3, 5};
    economy->sellingFactorIncrement = 0.2f;
    economy->coinsOnSecondStarAchieved = 305;
    mastery = world.CreateObject("MasteryManager")->AddComponent<game::MasteryManager>();
    sell = world.CreateObject("ExtraSellManager")->AddComponent<game::ExtraSellManager>();
    ftue = world.CreateObject("FTUEManager")->AddComponent<game::FTUEManager>();
    world.CreateObject("AnalyticsManager")
        ->AddComponent<game::AnalyticsManager>(world.system<game::LocalAnalyticsService>());
    world.CreateObject("VantorKitAdsSystem")->AddComponent<game::VantorKitAdsSystem>(adKit);
    world.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
    engine::JsonField layout = engine::Resources::Load(game::kWorldResource);
    hud = game::BuildGamePlayHud(world, layout, *gm->gamePlayUIPanel, *gm);
    hud->joystick = joystick;
    game::BuildLevelLoopScreens(world, layout, *canvas, *gm);
    map = gm->mapPopupUIPanel->GetComponent<game::MapPopupUIPanel>();
    end = world.FindObjectOfType<game::BonusLevelEndPanel>(true);
    Frame();
    // Past the bars' first seconds, in which they creep towards their values.
    Seconds(9.0f);
  }

  // Raises the mastery fill until the bar shows it.
  void Mastery(float fill) {
    for (int i = 0; i < 400 && hud->GetMasteryFillAmount() < fill - 1e-4f; ++i)
      game::UIManager::instance->increaseMasteryThreshold.Raise(fill);
  }
  void Storage(float fill) {
    for (int i = 0; i < 400 && hud->GetCapacityBarFillAmount() < fill - 1e-4f; ++i)
      game::UIManager::instance->increaseCapacityThreshold.Raise(fill);
  }
  std::string Text(const engine::Handle<engine::Text>& text) const {
    return text ? text->text() : "<none>";
  }
  bool Shown(const engine::GameObject* go) const { return go && go->activeInHierarchy(); }
  bool Shown(const engine::Component* c) const { return c && Shown(&c->gameObject()); }
  void Release() {
    engine::Input& input = world.system<engine::Input>();
    input.BeginTouch(7, 300.0f, 300.0f);
    Frame();
    input.EndTouch(7, 300.0f, 300.0f);
    Frame();
  }

  game::MasteryManager* mastery = nullptr;
  game::ExtraSellManager* sell = nullptr;
  game::FTUEManager* ftue = nullptr;
  game::GamePlayUIPanel* hud = nullptr;
  game::MapPopupUIPanel* map = nullptr;
  game::BonusLevelEndPanel* end = nullptr;
};

}  // namespace test
