// Reports from the game to the page shell, through Module.
#include "engine/app/web/PageBridge.h"

#include <emscripten.h>

#include "engine/app/WindowApp.h"
#include "engine/render/RenderBackend.h"

namespace {

// The EM_JS bodies below are JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, harvester_report_started, (), { Module['started'] = true; });

// The hook runs when the reported count is exactly 1, so a count that starts higher never triggers
// it.
EM_JS(void, harvester_report_frame, (int frames), {
  Module['framesDrawn'] = frames;
  if (frames === 1 && Module['onFirstFrame']) Module['onFirstFrame']();
});

EM_JS(void, harvester_report_paused, (int paused), { Module['paused'] = !!paused; });

// The text is copied into a JavaScript string before the hook sees it, so the C string need only
// live for this call.
EM_JS(void, harvester_report_failure, (const char* message), {
  var text = UTF8ToString(message);
  if (Module['onFailure']) Module['onFailure'](text);
});
// Replaces the whole Module.render object on each report, so values from two reports never mix in
// one object.
EM_JS(void, harvester_report_render, (double scale, int width, int height, int draws, int shadowDraws, int pieces,
                                     int shadows), {
  Module['render'] = { scale: scale, viewWidth: width, viewHeight: height, drawCalls: draws,
                       shadowDrawCalls: shadowDraws, pieces: pieces, shadows: !!shadows };
});
// clang-format on

}  // namespace

namespace engine {

void ReportStarted() { harvester_report_started(); }

void ReportFrameDrawn(int frames) { harvester_report_frame(frames); }

void ReportPaused(bool paused) { harvester_report_paused(paused ? 1 : 0); }

void ReportFailure(const std::string& message) { harvester_report_failure(message.c_str()); }

// Scene and UI draw calls are added into one number while shadow draws stay apart: 40 scene, 5 UI
// and 12 shadow calls are reported as drawCalls 45 and shadowDrawCalls 12.
void ReportRenderState(const WindowApp& app, const RenderBackend& backend) {
  RenderStats s = backend.stats();
  harvester_report_render(app.renderScale(), s.viewWidth, s.viewHeight,
                          s.sceneDrawCalls + s.uiDrawCalls, s.shadowDrawCalls, s.piecesDrawn,
                          app.quality().shadows ? 1 : 0);
}

}  // namespace engine
