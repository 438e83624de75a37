// The browser main loop: the game on the page's canvas in WebGL 2, stepped on
// every animation frame, fed by the page's mouse and touches, paused and
// saved while the page is hidden. Progress is kept in localStorage.
#pragma once

#include <functional>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/input/PointerSink.h"

namespace engine {

class World;

// Where the page's data file mounts the resources folder.
inline constexpr const char* kWebResourceRoot = "/resources";

// Starts the loop and returns at once; the game then runs on the page's
// frames. Without `pointerSink` the pointer goes to the World's Input.
// Returns non-zero, after telling the page, when WebGL 2 is not available.
int RunWebApp(const AppOptions& options, const GameHooks& hooks,
              std::function<PointerSink*(World&)> pointerSink = nullptr);

}  // namespace engine
