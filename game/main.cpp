// The harvester executable: parses the options, then opens the game window,
// or runs headless with --headless. `--scene render-test` starts the
// renderer's check scene instead of the game (the window test uses it), and
// `--scene touch-test` the touch and store check scene (the browser test's),
// `--scene hud-test` the gameplay HUD with a part-filled mastery bar,
// `--scene upgrade-screen` the game with its upgrade screen open,
// `--scene factory-area` the game with a factory built and its card open,
// `--scene gem-popup` and `--scene shop` the game with that offer screen,
// `--scene worker-shop` the game with its worker shop open,
// `--scene power-ups` the game with a power-up running and a pickup's offer,
// `--scene field-test` a crop patch cut down a lane beside the harvester, and
// `--scene kit-test` every widget of the UI kit.
#include <cstdio>
#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/TouchTestScene.h"
#include "engine/app/WindowApp.h"
#include "engine/core/Log.h"
#include "engine/core/OffsetWallClock.h"
#include "engine/render/RenderTestScene.h"
#include "engine/scene/World.h"
#include "game/bot/Autoplay.h"
#include "game/offers/OfferScreenOpener.h"
#include "game/ui/kit/KitTestScene.h"
#include "game/ui/powerups/PowerUpSceneOpener.h"
#include "game/ui/upgrade/UpgradeScreenOpener.h"
#include "game/world/FactoryAreaStager.h"
#include "game/world/FieldTestScene.h"
#include "game/world/GameScenes.h"
#include "game/world/GuideTestScene.h"
#include "game/world/HudTestScene.h"
#include "game/world/PaintingTestScene.h"
#include "game/world/WorkerRig.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/web/WebMain.h"
#endif

namespace {

void Install(engine::World& world, const engine::AppOptions& options) {
  if (options.clockOffsetSeconds != 0)
    world.SetClock(std::make_unique<engine::OffsetWallClock>(options.clockOffsetSeconds));
  if (options.scene == engine::RenderTestLayout::kName) {
    engine::RegisterRenderTestScene(world);
    world.scenes().LoadScene(engine::RenderTestLayout::kBuildIndex);
    return;
  }
  if (options.scene == engine::TouchTestLayout::kName) {
    engine::RegisterTouchTestScene(world);
    world.scenes().LoadScene(engine::TouchTestLayout::kBuildIndex);
    return;
  }
  if (options.scene == game::KitTestLayout::kName) {
    game::RegisterKitTestScene(world);
    world.scenes().LoadScene(game::KitTestLayout::kBuildIndex);
    return;
  }
  game::GameSettings settings;
  settings.openUpgradeScreen = options.scene == game::kUpgradeScreenSceneName;
  settings.openWorkerShop = options.scene == game::kWorkerShopSceneName;
  settings.stageFactoryArea = options.scene == game::kFactoryAreaSceneName;
  settings.openPowerUps = options.scene == game::kPowerUpsSceneName;
  if (options.scene == game::kGemPopupSceneName || options.scene == game::kShopSceneName)
    settings.openOfferScreen = options.scene;
  settings.remoteConfigFile = options.remoteConfig;
  settings.adsAvailability = options.ads;
  if (options.adSeconds) settings.adPlaceholderSeconds = static_cast<float>(*options.adSeconds);
  if (options.scene == game::FieldTestLayout::kName) {
    game::RegisterFieldTestScene(world);
    world.scenes().LoadScene(game::FieldTestLayout::kBuildIndex);
    return;
  }
  if (options.scene == game::PaintingTestLayout::kName) {
    game::RegisterPaintingTestScene(world);
    world.scenes().LoadScene(game::PaintingTestLayout::kBuildIndex);
    return;
  }
  if (options.scene == game::HudTestLayout::kMapName) {
    game::RegisterHudTestScene(world, settings);
    world.scenes().LoadScene(game::HudTestLayout::kMapBuildIndex);
    return;
  }
  if (options.scene == game::HudTestLayout::kName) {
    game::RegisterHudTestScene(world, settings);
    world.scenes().LoadScene(game::HudTestLayout::kBuildIndex);
    return;
  }
  if (game::IsGuideTestScene(options.scene)) {
    game::LoadGuideTestScene(world, options.scene, settings);
    return;
  }
  game::RegisterGameScenes(world, settings);
  world.scenes().LoadScene(game::kGameScene);
}

}  // namespace

int main(int argc, char** argv) {
  engine::ParsedOptions parsed = engine::ParseAppOptions(argc, argv);
  if (!parsed.options) {
    std::fprintf(stderr, "harvester: %s\n%s", parsed.error.c_str(), engine::AppUsage().c_str());
    return 2;
  }
  engine::AppOptions options = *parsed.options;
#ifndef __EMSCRIPTEN__
  // The full log goes to the log file in the data directory; a terminal sees
  // only what needs attention. The browser has no log file: its console
  // keeps the whole log.
  engine::Log::SetQuiet(!options.verbose);
#endif
  if (options.help) {
    std::printf("%s", engine::AppUsage().c_str());
    return 0;
  }
  if (!options.scene.empty() && options.scene != engine::RenderTestLayout::kName &&
      options.scene != engine::TouchTestLayout::kName &&
      options.scene != game::HudTestLayout::kName &&
      options.scene != game::HudTestLayout::kMapName &&
      options.scene != game::PaintingTestLayout::kName &&
      options.scene != game::kUpgradeScreenSceneName && options.scene != game::kGemPopupSceneName &&
      options.scene != game::kShopSceneName && options.scene != game::kWorkerShopSceneName &&
      options.scene != game::kFactoryAreaSceneName && options.scene != game::kPowerUpsSceneName &&
      options.scene != game::FieldTestLayout::kName &&
      options.scene != game::KitTestLayout::kName && !game::IsGuideTestScene(options.scene)) {
    std::fprintf(stderr, "harvester: --scene: unknown scene '%s'\n", options.scene.c_str());
    return 2;
  }
  engine::GameHooks hooks;
  hooks.install = &Install;
  if (options.autoplay && !game::AddAutoplay(hooks, options)) return 2;
  if (options.headless) return engine::RunHeadless(options, hooks);
#ifdef __EMSCRIPTEN__
  // The page's canvas, touches and storage; the page's query gives the options.
  return engine::RunWebApp(options, hooks);
#else
  return engine::RunWindowApp(options, hooks);
#endif
}
