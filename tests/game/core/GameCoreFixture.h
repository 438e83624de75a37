// A headless game core: experiments, economy, UI hub and offer amounts, a
// level controller on small progression lists of the shipped levels, and a
// game manager wired to a harvester, a few screens and the HUD widgets it
// moves. Launch() builds it in one batch, as a scene load does; frames are a
// fixed 0.05 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/core/LevelData.h"
#include "game/economy/EconomyFixture.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/hub/UIManager.h"
#include "game/levels/LevelsFixture.h"
#include "game/offers/IAPManager.h"
#include "game/ui/LockedZoneUiPanel.h"

namespace test {

// Builds a small game world for tests without a window, then drives it by hand. Launch() creates
// the economy, hub, offers, level controller and game manager, then calls BuildGems() and
// BuildHud(), which wire the remaining objects into the manager. A test puts saved counters in the
// store first, calls Launch(), runs at least one Frame() so that Start happens, and then acts on
// the public pointers. NumberedLevels() supplies longer progression lists, repeating the names
// after 22, so entry 23 is "1" again.
inline std::vector<std::string> NumberedLevels(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::to_string((i - 1) % 22 + 1));
  return names;
}

// The raw pointers below are null until Launch() fills them, so a test that touches them earlier
// crashes. The components are created through the world, and the fixture never deletes them.
class GameCoreFixture : public EconomyFixture {
 protected:
  static constexpr float kFrame = 0.05f;

  GameCoreFixture() { RegisterAllComponents(); }

  // Builds the scene; Start runs with the first Frame().
  void Launch(std::vector<game::ProgressionLevels> lists = {{{"1", "2", "Bonus1", "3"}}},
              int selector = 0) {
    // The selector picks one of the lists, and the config is shared static state, so each launch
    // writes it again before any object is created.
    game::AbTestingManager::AbConfig.ab_level_progression = selector;
    world.BeginBatch();
    economy = CreateEconomy();
    hub = world.CreateObject("UIManager")->AddComponent<game::UIManager>();
    iap = world.CreateObject("IAPManager")->AddComponent<game::IAPManager>();
    // The screen tests compare balances against these amounts, for example 3 gems out and 5000
    // coins in for the first coin bundle. Changing one here means changing the expected numbers
    // there.
    iap->rewardForFirstCoinBundle = 5000;
    iap->gemsRequiredToBuyFirstCoinBundle = 3;
    iap->rewardForFirstGemBundle = 40;
    iap->rewardForFreeGemBundle = 5;
    iap->gemRewardForVipPack = 500;
    iap->coinRewardForVipPack = 900;
    iap->gemRewardForStarterPack = 60;
    iap->coinRewardForStarterPack = 700;
    controller = world.CreateObject("LevelController")->AddComponent<game::LevelController>();
    controller->progressions = std::move(lists);
    gm = world.CreateObject("GameManager")->AddComponent<game::GameManager>();
    // Needs economy, hub, controller and gm already set, because it copies the first two into the
    // gem system and writes through the other two.
    BuildGems();
    gm->levelController = controller;
    harvester = world.CreateObject("Harvester");
    gm->harvester = harvester;
    BuildHud();
    world.EndBatch();
  }

  // The gem rewards and the free-gems countdown, wired as the game does;
  // field gems are plain tagged objects.
  void BuildGems() {
    // The gem system and the manager point at each other, and the level controller gets the same
    // gem system, so all three work on one instance.
    gems = world.CreateObject("GemSpawnSystem")->AddComponent<game::GemSpawnSystem>();
    gems->economy = economy;
    gems->ui = hub;
    gems->gameManager = gm;
    // The template captures the fixture and notes a handle to every gem it makes, which lets a
    // test count or locate gems without searching the world.
    gems->fieldGemTemplate = [this](engine::World& w, engine::Transform* parent) {
      engine::GameObject* gem = w.CreateObject("FieldGem", parent);
      fieldGems.push_back(gem->handle());
      return gem;
    };
    controller->gemSpawnSystem = gems;
    gm->gemSpawnSystem = gems;
    freeGems = world.CreateObject("FreeGems")->AddComponent<game::FreeGemsInShopManager>();
    freeGems->ui = hub;
    gm->freeGemsInShopManager = freeGems;
  }
  // Positions of the gems that still exist; handles that no longer resolve are skipped, so the
  // result can be shorter than fieldGems.
  std::vector<engine::Vec3> GemsPlaced() const {
    std::vector<engine::Vec3> at;
    for (const auto& gem : fieldGems)
      if (gem) at.push_back(gem->transform().position());
    return at;
  }

  void Frame(int frames = 1) { world.RunFrames(frames, kFrame); }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient that lands just under a
  // whole number loses no frame: 0.6 s gives 12 frames and 8 s gives 160.
  void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

  // Returns the RectTransform because most HUD fields of the manager hold one; callers that need
  // another component go through gameObject(). Every widget also carries an Image.
  engine::RectTransform* Widget(const char* name, engine::GameObject& parent) {
    engine::GameObject* go = world.CreateObject(name, &parent.transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    return rt;
  }
  // A widget that starts inactive, so a test that later finds it active knows the manager opened
  // it.
  engine::GameObject* Screen(const char* name, engine::GameObject& parent) {
    engine::GameObject* go = &Widget(name, parent)->gameObject();
    go->SetActive(false);
    return go;
  }

  void BuildHud() {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    gm->capacityBar = Widget("capacityBar", *canvas);
    gm->masteryBar = Widget("masteryBar", *canvas);
    gm->extraSell = Widget("extraSell", *canvas);
    gm->IAPButton = Widget("IAPButton", *canvas);
    gm->IAPExclamationMark = Widget("IAPExclamationMark", *canvas);
    // Hidden at first, so it only appears when the manager decides to show it.
    gm->IAPExclamationMark->gameObject().SetActive(false);
    gm->vibrationButton = Widget("vibrationButton", *canvas);
    gm->FTUEArrow = Widget("FTUEArrow", *canvas);
    gm->upgradeAvailableBadge = Widget("upgradeAvailableBadge", *canvas);
    engine::GameObject* gameplay = &Widget("GamePlayUIPanel", *canvas)->gameObject();
    gm->gamePlayUIPanel = gameplay;
    // The shop test reads alpha, interactable and blocksRaycasts from this group to see whether
    // the gameplay controls are off.
    gm->gamePlayCanvasGroup = gameplay->AddComponent<engine::CanvasGroup>();
    joystick = Widget("Joystick", *canvas)->gameObject().AddComponent<engine::VirtualJoystick>();
    gm->interactableUiElementsCanvas =
        &Widget("InteractableUiElementsCanvas", *canvas)->gameObject();
    gm->mapPopupUIPanel = Screen("MapPopupUIPanel", *canvas);
    gm->iapUiPanel = Screen("IAPUiPanel", *canvas);
    gm->bonusLevelIntroPanel = Screen("BonusLevelIntroPanel", *canvas);
    gm->harvesterModificationUIPanel = Screen("HarvesterModificationUIPanel", *canvas);
    gm->harvestUpgradePanelUI = Screen("HarvestUpgradePanelUI", *canvas);
    engine::GameObject* locked = Screen("LockedZoneUiPanel", *canvas);
    gm->lockedZoneUiPanel = locked;
    lockedPanel = locked->AddComponent<game::LockedZoneUiPanel>();
    lockedPanel->displayText = Widget("Title", *locked)->gameObject().AddComponent<engine::Text>();
    lockedPanel->unlockText = Widget("Unlock", *locked)->gameObject().AddComponent<engine::Text>();
    // Widget() has already added an Image, so the icon uses that one, while the two texts above
    // need a component of their own.
    lockedPanel->icon = Widget("Icon", *locked)->gameObject().GetComponent<engine::Image>();
  }

  // The saved counters as a returning player would have them.
  void Saved(const std::string& key, int value) { store->SetInt(key, value); }
  // Reads with the key's own fallback, so a counter that was never written gives the default the
  // key declares.
  int Stored(const game::IntKey& key) const {
    return store->GetInt(std::string(key.name), key.fallback);
  }

  // The level-ending button's sequence.
  void EndLevel(bool success, bool moveHarvester = false) {
    // The event goes out before the next level is requested, in the same order as the button. Note
    // that StartNextLevelThroughMap takes the two flags the other way round from this method.
    success ? gm->OnLevelSuccess.Raise() : gm->OnLevelFailed.Raise();
    gm->StartNextLevelThroughMap(moveHarvester, success);
  }
  // Long enough for the sale, the load, the slide and the control hand-back.
  void RunLevelChange() { Seconds(8.0f); }

  game::EconomyManager* economy = nullptr;
  game::IAPManager* iap = nullptr;
  game::LevelController* controller = nullptr;
  game::GameManager* gm = nullptr;
  engine::GameObject* harvester = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::VirtualJoystick* joystick = nullptr;
  game::LockedZoneUiPanel* lockedPanel = nullptr;
  game::UIManager* hub = nullptr;
  game::GemSpawnSystem* gems = nullptr;
  game::FreeGemsInShopManager* freeGems = nullptr;
  // Grows with each gem made from the template and is never trimmed; GemsPlaced() filters it.
  std::vector<engine::Handle<engine::GameObject>> fieldGems;
};

}  // namespace test
