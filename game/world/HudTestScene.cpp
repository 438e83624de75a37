#include "game/world/HudTestScene.h"

#include "engine/app/EngineComponents.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/hub/UIManager.h"
#include "game/model/SavedKeys.h"
#include "game/world/GameComponents.h"
#include "game/world/GameWorld.h"

namespace game {
namespace {

// Feeds the mastery bar its fill every frame, as cutting would.
class MasteryFillDriver : public engine::Component {
 public:
  void Update() override {
    if (UIManager* ui = UIManager::instance)
      ui->increaseMasteryThreshold.Raise(HudTestLayout::kMasteryFill);
  }
};

// Opens the level map once the scene has started, as the next-level spot would.
class MapOpener : public engine::Component {
 public:
  void Update() override {
    if (done_) return;
    done_ = true;
    if (GameManager* gm = GameManager::Instance) gm->ShowMapPopupPanel();
  }

 private:
  bool done_ = false;
};

void BuildHudTest(engine::World& w, const GameSettings& settings) {
  // A returning player starts on the platform with every HUD element up.
  Saved<int> level(w.store(), keys::kLevel);
  if (level.Get() == 0) level.Set(1);
  BuildGameWorld(w, settings);
  w.CreateObject("MasteryFillDriver")->AddComponent<MasteryFillDriver>();
}

}  // namespace

void RegisterHudTestScene(engine::World& world, const GameSettings& settings) {
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  world.scenes().Register(HudTestLayout::kBuildIndex, "HudTest",
                          {[settings](engine::World& w) { BuildHudTest(w, settings); }});
  world.scenes().Register(HudTestLayout::kMapBuildIndex, "MapTest", {[settings](engine::World& w) {
                            BuildHudTest(w, settings);
                            w.CreateObject("MapOpener")->AddComponent<MapOpener>();
                          }});
}

}  // namespace game
