// The desktop main loop: opens the window, builds the GL renderer and drives
// a WindowApp one frame per loop until the window closes or the run is done.
#include <csignal>
#include <cstdio>

#include "engine/app/WindowApp.h"
#include "engine/app/desktop/Window.h"
#include "engine/render/GlRenderer.h"

namespace engine {

namespace {

// Ctrl-C in the terminal closes the window the normal way, so progress is saved.
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

void Connect(Window& window, WindowApp& app) {
  WindowHandlers h;
  h.mouseButton = [&app](bool pressed, double x, double y) { app.MouseButton(pressed, x, y); };
  h.cursor = [&app](double x, double y) { app.MouseMove(x, y); };
  h.focus = [&app](bool focused) { app.Focus(focused); };
  h.iconify = [&app](bool iconified) { app.Iconify(iconified); };
  h.key = [&app](Key key, bool down) { app.KeyChanged(key, down); };
  h.resize = [&app, &window] { app.Resize(window.windowSize(), window.framebufferSize()); };
  window.SetHandlers(std::move(h));
}

}  // namespace

int RunWindowApp(const AppOptions& options, const GameHooks& hooks,
                 std::function<PointerSink*(World&)> pointerSink) {
  Window window;
  bool noDisplay = false;
  std::string error;
  bool capturing = !options.screenshot.empty();
  if (!window.Open(options.windowWidth, options.windowHeight, "Harvester", !capturing, noDisplay,
                   error)) {
    if (noDisplay)
      std::fprintf(stderr, "no display found: run with --headless, or under xvfb-run\n");
    else
      std::fprintf(stderr, "harvester: %s\n", error.c_str());
    return 3;
  }
  GlRenderer renderer;
  if (!renderer.Init(error)) {
    std::fprintf(stderr, "harvester: the renderer cannot start: %s\n", error.c_str());
    return 4;
  }
  WindowApp app(options, hooks, renderer);
  if (pointerSink) app.SetPointerSink(pointerSink(app.world()));
  app.Resize(window.windowSize(), window.framebufferSize());
  Connect(window, app);
  std::signal(SIGINT, &OnInterrupt);
  std::signal(SIGTERM, &OnInterrupt);
  while (!window.shouldClose() && !g_interrupted) {
    window.PollEvents();
    GamepadState pad;
    app.Gamepad(Window::ReadGamepad(pad) ? &pad : nullptr);
    FrameResult result = app.Frame(Window::Now());
    if (result == FrameResult::Finished) break;
    if (result == FrameResult::Drawn)
      window.SwapBuffers();
    else
      window.WaitEvents(0.1);  // paused: sleep until the window comes back
  }
  int code = app.Close();
  std::fflush(stdout);
  return code;
}

}  // namespace engine
