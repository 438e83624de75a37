// The splash and the game scene, registered by build index.
#include "game/world/GameScenes.h"

#include "engine/app/EngineComponents.h"
#include "engine/scene/World.h"
#include "game/world/GameComponents.h"
#include "game/world/GameWorld.h"
#include "game/world/SceneWiring.h"

namespace game {

void RegisterGameScenes(engine::World& world, const GameSettings& settings) {
  // Level templates name engine and game component types alike.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  // Managers that outlive a scene load are wired like everything else.
  InstallSceneWiring(world);
  world.scenes().Register(kSplashScene, "Splash",
                          {[](engine::World& w) { w.CreateObject("SplashRoot"); }});
  world.scenes().Register(kGameScene, "Game",
                          {[settings](engine::World& w) { BuildGameWorld(w, settings); }});
}

}  // namespace game
