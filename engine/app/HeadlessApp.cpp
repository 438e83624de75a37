/*
 * Runs the game without a window: a World gets its store, the hooks install the game, and a loop
 * steps it by a constant frame time. Afterwards it sends the quit messages, saves the store and
 * prints the summary.
 */
#include "engine/app/HeadlessApp.h"

#include <cmath>
#include <cstdio>

#include "engine/app/PlatformAudio.h"
#include "engine/app/PlatformStore.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace engine {

int RunHeadless(const AppOptions& options, const GameHooks& hooks) {
  World world(options.seed);
  std::string where;
  world.SetStore(OpenPlatformStore(options.dataDir, where));
  // The copy forces the headless branch of OpenPlatformAudio, even when the caller left that flag
  // unset.
  AppOptions silent = options;
  silent.headless = true;
  OpenPlatformAudio(silent);  // says so once; the game stays silent
  if (options.safeArea) {
    const auto& [top, right, bottom, left] = *options.safeArea;
    world.system<Screen>().SetSafeInsets(Vec4(left, bottom, right, top));
  }
  if (hooks.install) hooks.install(world, options);

  int frames = options.frames;
  // Rounded up so that at least the requested time is played: 0.02 s is 1.2 frames and becomes 2.
  if (options.seconds > 0.0)
    frames = static_cast<int>(std::ceil(options.seconds / AppOptions::kFrameTime));
  int stepped = 0;
  for (; stepped < frames; ++stepped) {
    world.Step(AppOptions::kFrameTime);
    if (hooks.afterFrame && !hooks.afterFrame(world)) {
      // The break skips the loop's increment, but this step was taken and must be counted.
      ++stepped;
      break;
    }
  }
  // Leaving the game is a quit: components write their time stamps, then the store is flushed.
  world.SendApplicationFocus(false);
  world.SendApplicationQuit();
  world.store().Save();

  std::printf("headless: %d frames, %.2f s of game time, seed %u, %zu objects; progress in %s\n",
              stepped, world.time().time(), options.seed, world.objectCount(), where.c_str());
  if (hooks.summary) std::printf("%s\n", hooks.summary(world).c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace engine
