#include "game/core/GameScenes.h"

#include "engine/scene/World.h"

namespace game {

void RegisterGameScenes(engine::World& world) {
  // The world's content is filled in by the game systems as they arrive; the
  // scenes exist now so that the runners and the loader have real targets.
  world.scenes().Register(kSplashScene, "Splash", {[](engine::World& w) { w.CreateObject("SplashRoot"); }});
  world.scenes().Register(kGameScene, "Game", {[](engine::World& w) { w.CreateObject("GameRoot"); }});
}

}  // namespace game
