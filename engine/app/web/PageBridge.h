// What the game tells the page shell (web/shell.js) through its Module
// object: start, frames drawn (the browser test waits on it), pause, and
// failures.
#pragma once

#include <string>

namespace engine {

// Sets Module.started: the main loop runs. A page whose main returned
// without it shows the last error line.
void ReportStarted();
// Sets Module.framesDrawn; the first drawn frame also calls Module.onFirstFrame.
void ReportFrameDrawn(int frames);
// Sets Module.paused.
void ReportPaused(bool paused);
// Shows the page's error line.
void ReportFailure(const std::string& message);
}  // namespace engine
