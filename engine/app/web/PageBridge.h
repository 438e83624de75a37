// What the game tells the page shell (web/shell.js) through its Module
// object: start, frames drawn (the browser test waits on it), pause,
// failures, and what the renderer is doing (for measurements).
#pragma once

#include <string>

namespace engine {

class RenderBackend;
class WindowApp;

// Sets Module.started: the main loop runs. A page whose main returned
// without it shows the last error line.
void ReportStarted();
// Sets Module.framesDrawn; the first drawn frame also calls Module.onFirstFrame.
void ReportFrameDrawn(int frames);
// Sets Module.paused.
void ReportPaused(bool paused);
// Shows the page's error line.
void ReportFailure(const std::string& message);
// Sets Module.render: { scale, viewWidth, viewHeight, drawCalls, shadowDrawCalls, pieces, shadows
// }.
void ReportRenderState(const WindowApp& app, const RenderBackend& backend);
}  // namespace engine
