// The windowed game, free of any window system: it owns the World and its
// saved store, steps one frame per call with the real frame time (fixed
// 50 Hz physics inside), turns window events into pointer calls (by default
// into the World's Input, and so to its UI), keeps the World's Screen at the
// framebuffer size, pauses while
// the window is out of focus, writes the screenshot and saves on close. It
// applies the stored quality settings (and those given on the command line,
// which it stores), lowers the render scale when frames run long where the
// platform allows it, and shows --stats over the game. The desktop loop and
// a browser main loop both drive it through Frame().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Math.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Key.h"
#include "engine/input/PointerSink.h"
#include "engine/render/AdaptiveRenderScale.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class InputPointerSink;
class RenderBackend;
class StatsOverlay;
class World;

enum class FrameResult { Drawn, Paused, Finished };

class WindowApp {
 public:
  // Opens the store and installs the game; `backend` draws every frame.
  WindowApp(const AppOptions& options, const GameHooks& hooks, RenderBackend& backend);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  World& world() { return *world_; }
  // Where the pointer goes instead of the World's Input; null restores Input.
  void SetPointerSink(PointerSink* sink);
  PointerSink* pointerSink() const { return sink_; }

  // Sizes in window units (where cursor positions are given) and in pixels.
  void Resize(Vec2 windowSize, Vec2 framebufferSize);
  // The insets the platform keeps clear (left, bottom, right, top) in window
  // units, as the page reports them; --safe-area overrides them.
  void SetSafeInsets(Vec4 insets);
  // One frame at `nowSeconds` on the platform's clock. Drawn: present it.
  FrameResult Frame(double nowSeconds);

  // Cursor positions in window units with the origin at the top-left.
  void MouseButton(bool pressed, double x, double y);
  void MouseMove(double x, double y);
  // Keys and the gamepad go to the World's Controls (and so to the stick and the close buttons).
  void KeyChanged(Key key, bool down);
  // Every frame: the connected gamepad, or null for none.
  void Gamepad(const GamepadState* state);
  void Focus(bool focused);
  void Iconify(bool iconified);

  // Quit callbacks and the store's save, once. Returns the process exit code.
  int Close();
  bool finished() const { return finished_; }
  bool paused() const { return paused_; }
  int framesStepped() const { return frames_; }
  const RenderQuality& quality() const { return quality_; }
  const FrameStats& frameStats() const { return stats_; }
  // The render scale the 3D view is drawn at now.
  float renderScale() const;

  static Vec2 WindowToPixels(double x, double y, Vec2 windowSize, Vec2 framebufferSize);

 private:
  void UpdatePause();
  void ApplySafeInsets();
  void WriteScreenshot();
  void ApplyQuality();
  void Measure(double interval);

  AppOptions options_;
  GameHooks hooks_;
  RenderBackend& backend_;
  std::unique_ptr<World> world_;
  std::string storeWhere_;
  std::unique_ptr<InputPointerSink> inputSink_;  // after world_: it refers to it
  PointerSink* sink_ = nullptr;
  Vec2 windowSize_{540.0f, 960.0f};
  Vec2 framebuffer_{540.0f, 960.0f};
  Vec4 safeInsets_{0.0f};
  bool pointerDown_ = false;
  bool focused_ = true;
  bool iconified_ = false;
  bool paused_ = false;
  bool restartClock_ = true;
  double lastTime_ = 0.0;
  int frames_ = 0;
  bool finished_ = false;
  bool closed_ = false;
  int exitCode_ = 0;
  RenderQuality quality_;
  AdaptiveRenderScale scaler_;
  FrameStats stats_;
  std::unique_ptr<StatsOverlay> overlay_;
};

// The desktop window around a WindowApp: 540 x 960 unless the options say
// otherwise, resizable, vsync. Prints
// one line and returns non-zero when there is no display. `pointerSink` may
// give a sink in place of the World's Input (null keeps Input).
int RunWindowApp(const AppOptions& options, const GameHooks& hooks,
                 std::function<PointerSink*(World&)> pointerSink = nullptr);

}  // namespace engine
