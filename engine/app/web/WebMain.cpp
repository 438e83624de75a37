// Starts the browser main loop on emscripten_set_main_loop.
#include "engine/app/web/WebMain.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/app/web/PageBridge.h"
#include "engine/app/web/PageEvents.h"
#include "engine/app/web/WebPage.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

void Tick(void* page) {
  if (!static_cast<WebPage*>(page)->Frame()) emscripten_cancel_main_loop();
}

}  // namespace

int RunWebApp(const AppOptions& options, const GameHooks& hooks,
              std::function<PointerSink*(World&)> pointerSink) {
  Resources::SetRoot(kWebResourceRoot);
  // The page lives as long as the tab: the loop below never returns to main.
  auto* page = new WebPage(options, hooks);
  std::string error;
  if (!page->Open(std::move(pointerSink), error)) {
    std::fprintf(stderr, "harvester: %s\n", error.c_str());
    ReportFailure(error);
    delete page;
    return 4;
  }
  ConnectPageEvents(*page);
  ReportStarted();
  emscripten_set_main_loop_arg(&Tick, page, 0, 1);
  return 0;
}

}  // namespace engine
