// The splash and the game scene, registered by build index.
#include "game/core/GameScenes.h"

#include "engine/app/EngineComponents.h"
#include "engine/scene/World.h"
#include "game/core/GameComponents.h"
#include "game/world/GameWorld.h"

namespace game {

void RegisterGameScenes(engine::World& world, const GameSettings& settings) {
  // Level templates name engine and game component types alike.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  world.scenes().Register(kSplashScene, "Splash",
                          {[](engine::World& w) { w.CreateObject("SplashRoot"); }});
  world.scenes().Register(kGameScene, "Game",
                          {[settings](engine::World& w) { BuildGameWorld(w, settings); }});
}

}  // namespace game
