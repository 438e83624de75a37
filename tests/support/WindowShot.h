// Runs the real executable in a window under Xvfb and reads the screenshot
// it writes: the window tests' one way of taking a picture of a scene.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "../store/TempDir.h"
#include "engine/render/PixelImage.h"

namespace test {

struct WindowShot {
  bool ok = false;
  std::string error;  // why there is no picture, with the run's output
  engine::PixelImage image;
  engine::TempDir dir;  // the run's data directory and the picture
};

// The command's exit code (-1 when it did not run) and, in `output`, what it
// printed on stdout and stderr.
inline int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game with `arguments` (the scene, frames and options; the
// screenshot and the data directory are added) on a 1024 x 1024 display.
// Whatever the test stores in `shot.dir` beforehand is the run's progress.
inline void TakeWindowShot(WindowShot& shot, const std::string& arguments) {
  std::string ignored, output;
  if (RunCommand("command -v xvfb-run", &ignored) != 0 ||
      RunCommand("command -v xauth", &ignored) != 0) {
    shot.error = "xvfb-run or xauth is missing: run tools/deps.sh";
    return;
  }
  std::string png = shot.dir.File("shot.png");
  // Mesa's driver leaks at shutdown; only that check is switched off.
  int code = RunCommand("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                            std::string(HARVESTER_BINARY) + " " + arguments + " --screenshot " +
                            png + " --data-dir " + shot.dir.path(),
                        &output);
  if (code != 0)
    shot.error = "the window run failed with " + std::to_string(code) + ":\n" + output;
  else if (!engine::ReadPng(png, shot.image))
    shot.error = "no screenshot was written:\n" + output;
  shot.ok = shot.error.empty();
}

}  // namespace test
