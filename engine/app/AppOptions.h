// Command-line options of the harvester executable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = 600;      // headless frames to step
  double seconds = 0.0;  // or this much game time, when set
  uint32_t seed = 1;
  std::string dataDir;       // empty: the user's data directory
  std::string remoteConfig;  // a JSON file of remote values
  std::string
      ads;  // local ad service: "available", "unavailable" or "fail"; empty: its settings file
  std::optional<double> adSeconds;  // how long its placeholder stays up (real seconds)
  bool autoplay = false;
  int levels = 0;             // autoplay: stop after this many levels
  std::string levelCsv;       // autoplay: a CSV row per level played goes to this file
  double levelSeconds = 0.0;  // autoplay: end the run when one level takes longer (0: no bound)
  // Game time allowed per level when --levels is given without a duration.
  static constexpr double kSecondsPerLevel = 1800.0;
  std::string screenshot;  // window: write frame `frames` to this PNG and exit
  std::string scene;       // hidden: start an engine test scene ("render-test") instead of the game
  bool audio = true;       // --no-audio: open no sound device, the game is silent
  bool verbose = false;    // the whole log on stderr too, not only warnings and errors
  bool stats = false;      // show frame time, draw calls and pieces drawn over the game
  // Quality settings given on the command line; they are kept in the store
  // like a settings screen's choices.
  std::optional<bool> shadows;
  std::optional<float> renderScale;  // 0.25 .. 1 of the screen's pixels for the 3D view
  // Testing: seconds added to the wall clock, so time away (or a clock set
  // back) can be tried without waiting.
  int64_t clockOffsetSeconds = 0;
  static constexpr int64_t kMaxClockOffsetSeconds = 100LL * 366 * 86400;
  int windowWidth = 540;  // desktop window, in screen units
  int windowHeight = 960;
  // --safe-area: insets from the top, right, bottom and left edges in screen
  // units (CSS pixels in the browser), as a notch or system bars would leave;
  // it replaces what the page reports.
  std::optional<std::array<float, 4>> safeArea;
  bool help = false;

  static constexpr float kFrameTime = 1.0f / 60.0f;
};

struct ParsedOptions {
  std::optional<AppOptions> options;
  std::string error;  // set when options is empty
};

ParsedOptions ParseAppOptions(int argc, const char* const* argv);
std::string AppUsage();

}  // namespace engine
