/*
 * Connects a window or page to one World. Size, pointer, key, gamepad and focus changes come in
 * through separate calls, and Frame advances the game by one step. Focus and Iconify both lead to
 * UpdatePause, whose paused state stops Frame from stepping and keeps keys and gamepad away from
 * the game. Close ends the run with the quit messages and a store save, and gives the exit code.
 */
#include "engine/app/WindowApp.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/PlatformAudio.h"
#include "engine/app/PlatformStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Controls.h"
#include "engine/input/InputPointerSink.h"
#include "engine/input/Screen.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StatsOverlay.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ControlsRouter.h"

namespace engine {

// The order matters: the store is set before ApplyQuality reads it, and the game is installed
// last, when screen size, sound and quality are in place.
WindowApp::WindowApp(const AppOptions& options, const GameHooks& hooks, RenderBackend& backend)
    : options_(options),
      hooks_(hooks),
      backend_(backend),
      world_(std::make_unique<World>(options.seed)),
      inputSink_(std::make_unique<InputPointerSink>(*world_)),
      sink_(inputSink_.get()) {
  world_->SetStore(OpenPlatformStore(options_.dataDir, storeWhere_));
  RenderSystem& render = world_->system<RenderSystem>();
  render.SetBackend(&backend_);
  render.SetScreenSize(framebuffer_);
  // Cameras and canvases made by the game start at the window's size.
  world_->system<Screen>().SetSize(framebuffer_.x, framebuffer_.y);
  ApplySafeInsets();
  // Before the game installs, so that the sounds it makes have somewhere to go.
  world_->system<AudioSystem>().SetDevice(OpenPlatformAudio(options_));
  // Escape and a gamepad reach the UI even in a scene without a stick.
  world_->system<ControlsRouter>();
  ApplyQuality();
  if (options_.stats) {
    overlay_ = std::make_unique<StatsOverlay>();
    render.AddSource(overlay_.get());
  }
  if (hooks_.install) hooks_.install(*world_, options_);
}

// Close comes first, while the backend is still attached for whatever the quit messages set off.
// The render system holds plain pointers to the backend and the overlay, so both are taken out
// before they can go away.
WindowApp::~WindowApp() {
  Close();
  if (auto* render = world_->findSystem<RenderSystem>()) {
    render->SetBackend(nullptr);
    if (overlay_) render->RemoveSource(overlay_.get());
  }
}

// Later sources win: platform defaults, then stored values, then the command line.
void WindowApp::ApplyQuality() {
  KeyValueStore& store = world_->store();
  quality_ = RenderQuality::Load(store, RenderQuality::PlatformDefaults());
  if (options_.shadows) quality_.shadows = *options_.shadows;
  if (options_.renderScale) quality_.renderScale = *options_.renderScale;
  // Chosen on the command line as on a settings screen: kept for the next run.
  if (options_.shadows || options_.renderScale) {
    quality_.Save(store);
    store.Save();
  }
  RenderSettings& settings = world_->system<RenderSystem>().settings();
  settings.shadows = quality_.shadows;
  settings.shadowMapSize = quality_.shadowMapSize;
  settings.renderScale = quality_.renderScale;
  // The adaptive scale may drop to half the chosen one: from 0.8 down to 0.4, or to
  // kLeastRenderScale if that is higher.
  float least = std::max(RenderQuality::kLeastRenderScale, quality_.renderScale * 0.5f);
  scaler_ = AdaptiveRenderScale(quality_.renderScale, least);
  Log::Info("render: ", quality_.Describe());
}

float WindowApp::renderScale() const {
  return world_->system<RenderSystem>().settings().renderScale;
}

// Takes real time between frames, not the game's step. Frame calls it before stepping, so a new
// scale already applies to the coming frame.
void WindowApp::Measure(double interval) {
  RenderSettings& settings = world_->system<RenderSystem>().settings();
  // Screenshots keep one scale, so the same frame comes out every run.
  if (quality_.adaptive && options_.screenshot.empty() && scaler_.AddFrame(interval)) {
    settings.renderScale = scaler_.scale();
    Log::Info("render: scale ", settings.renderScale, " to hold the frame time");
  }
  if (!overlay_) return;
  int windows = stats_.windows();
  stats_.AddFrame(interval, backend_.stats(), settings.renderScale, settings.shadows);
  overlay_->SetText(stats_.text());
  // Logs once per ten completed windows. Without the comparison to the earlier count, the line
  // would repeat every frame while the count stays at 10.
  if (stats_.windows() != windows && stats_.windows() % 10 == 0) {
    std::string line = stats_.text();
    std::replace(line.begin(), line.end(), '\n', ',');
    Log::Info("stats: ", line);
  }
}

// Scales to pixels and flips y, which counts from the top in the window and from the bottom here.
// With a 540x960 window and a 1080x1920 framebuffer, (100, 200) becomes (200, 1520). A zero window
// size falls back to a ratio of 1.
Vec2 WindowApp::WindowToPixels(double x, double y, Vec2 windowSize, Vec2 framebufferSize) {
  float sx = windowSize.x > 0.0f ? framebufferSize.x / windowSize.x : 1.0f;
  float sy = windowSize.y > 0.0f ? framebufferSize.y / windowSize.y : 1.0f;
  return {static_cast<float>(x) * sx, framebufferSize.y - static_cast<float>(y) * sy};
}

// Null brings back the app's own sink, which passes pointers to the World.
void WindowApp::SetPointerSink(PointerSink* sink) { sink_ = sink ? sink : inputSink_.get(); }

void WindowApp::Resize(Vec2 windowSize, Vec2 framebufferSize) {
  windowSize_ = windowSize;
  // A minimised window reports zero; keep the last real size for layout.
  if (framebufferSize.x >= 1.0f && framebufferSize.y >= 1.0f) framebuffer_ = framebufferSize;
  world_->system<RenderSystem>().SetScreenSize(framebuffer_);
  world_->system<Screen>().SetSize(framebuffer_.x, framebuffer_.y);
  ApplySafeInsets();
}

void WindowApp::SetSafeInsets(Vec4 insets) {
  safeInsets_ = insets;
  ApplySafeInsets();
}

// The command line's insets replace the reported ones here, not in safeInsets_, and are reordered
// from top, right, bottom, left. The result depends on both sizes, so Resize calls this again: at
// a ratio of 2, an inset of 40 becomes 80 pixels.
void WindowApp::ApplySafeInsets() {
  Vec4 insets = safeInsets_;
  if (options_.safeArea) {
    const auto& [top, right, bottom, left] = *options_.safeArea;
    insets = Vec4(left, bottom, right, top);
  }
  // Window units to pixels, as for cursor positions.
  Vec2 ratio(windowSize_.x > 0.0f ? framebuffer_.x / windowSize_.x : 1.0f,
             windowSize_.y > 0.0f ? framebuffer_.y / windowSize_.y : 1.0f);
  world_->system<Screen>().SetSafeInsets(insets * Vec4(ratio.x, ratio.y, ratio.x, ratio.y));
}

FrameResult WindowApp::Frame(double nowSeconds) {
  if (finished_) return FrameResult::Finished;
  if (paused_) {
    // Makes the next stepped frame ignore the time spent paused.
    restartClock_ = true;
    return FrameResult::Paused;
  }
  bool capturing = !options_.screenshot.empty();
  // Screenshots step a fixed frame time so the same frame comes out every run.
  float dt = AppOptions::kFrameTime;
  // After a restart the interval is 0 and dt keeps its fixed 1/60 s, so the game does not leap
  // over the gap. The max guards against a clock that runs backwards.
  double interval = restartClock_ ? 0.0 : std::max(0.0, nowSeconds - lastTime_);
  if (!capturing && !restartClock_) dt = static_cast<float>(interval);
  lastTime_ = nowSeconds;
  restartClock_ = false;
  Measure(interval);

  world_->Step(dt);
  ++frames_;
  if (hooks_.afterFrame && !hooks_.afterFrame(*world_)) finished_ = true;
  // The picture is taken after the step, and at least one frame is drawn even when frames is 0.
  if (capturing && frames_ >= std::max(options_.frames, 1)) {
    WriteScreenshot();
    finished_ = true;
  }
  return FrameResult::Drawn;
}

// A failed read or write sets the exit code that Close returns; Frame ends the run either way.
void WindowApp::WriteScreenshot() {
  PixelImage picture;
  if (!backend_.ReadPixels(picture) || !WritePng(options_.screenshot, picture)) {
    std::fprintf(stderr, "harvester: could not write the screenshot %s\n",
                 options_.screenshot.c_str());
    exitCode_ = 1;
    return;
  }
  RenderStats s = backend_.stats();
  std::printf("screenshot: frame %d, %dx%d, written to %s\n", frames_, picture.width,
              picture.height, options_.screenshot.c_str());
  std::printf(
      "render: %d scene draws, %d shadow draws, %d ui draws, %d pieces, %d mesh uploads, %d "
      "particle uploads\n",
      s.sceneDrawCalls, s.shadowDrawCalls, s.uiDrawCalls, s.piecesDrawn, s.meshUploads,
      s.instanceUploads);
}

void WindowApp::MouseButton(bool pressed, double x, double y) {
  Vec2 p = WindowToPixels(x, y, windowSize_, framebuffer_);
  // Repeated reports are dropped, so downs and ups alternate. This also swallows the release that
  // arrives after UpdatePause has cancelled the press.
  if (pressed == pointerDown_) return;
  pointerDown_ = pressed;
  if (!sink_) return;
  if (pressed)
    sink_->PointerDown(PointerSink::kMousePointer, p.x, p.y);
  else
    sink_->PointerUp(PointerSink::kMousePointer, p.x, p.y);
}

void WindowApp::MouseMove(double x, double y) {
  // Movement counts only while the button is held; there is no hover.
  if (!pointerDown_ || !sink_) return;
  Vec2 p = WindowToPixels(x, y, windowSize_, framebuffer_);
  sink_->PointerMove(PointerSink::kMousePointer, p.x, p.y);
}

void WindowApp::KeyChanged(Key key, bool down) {
  if (!paused_) world_->system<Controls>().SetKey(key, down);
}

// Null means no gamepad. A pause clears it as well, so a tilted stick does not stay held.
void WindowApp::Gamepad(const GamepadState* state) {
  Controls& controls = world_->system<Controls>();
  if (state && !paused_)
    controls.SetGamepad(*state);
  else
    controls.ClearGamepad();
}

void WindowApp::Focus(bool focused) {
  focused_ = focused;
  UpdatePause();
}

void WindowApp::Iconify(bool iconified) {
  iconified_ = iconified;
  UpdatePause();
}

// Either lost focus or an iconified window pauses, and both must clear to resume. An unchanged
// result returns early, so the game gets its messages once per change.
void WindowApp::UpdatePause() {
  // A screenshot run renders its frames whatever the window manager does.
  bool pause = !options_.screenshot.empty() ? false : !focused_ || iconified_;
  if (pause == paused_) return;
  paused_ = pause;
  // Cancelled, not released, so that leaving the window does not count as letting go on purpose.
  if (pause && pointerDown_) {
    pointerDown_ = false;
    if (sink_) sink_->PointerCancel(PointerSink::kMousePointer);
  }
  world_->system<AudioSystem>().SetPaused(AudioPause::Application, pause);
  // Keys let go while away never report their release.
  if (pause) world_->system<Controls>().ReleaseAll();
  // The two directions mirror each other: focus goes before the pause, and comes back after it
  // ends.
  if (pause) {
    world_->SendApplicationFocus(false);
    world_->SendApplicationPause(true);
  } else {
    world_->SendApplicationPause(false);
    world_->SendApplicationFocus(true);
    restartClock_ = true;
  }
}

// The destructor calls this too; closed_ makes a second call return the same code without quitting
// or saving again.
int WindowApp::Close() {
  if (closed_) return exitCode_;
  closed_ = true;
  finished_ = true;
  // A paused game was already told that it lost focus.
  if (!paused_) world_->SendApplicationFocus(false);
  world_->SendApplicationQuit();
  world_->store().Save();
  Log::Info("window: ", frames_, " frames; progress in ", storeWhere_);
  return exitCode_;
}

}  // namespace engine
