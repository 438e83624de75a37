// One running game on the page: the canvas and its context, the renderer,
// the WindowApp, and the page's pointer and visibility turned into its calls.
// PageEvents.cpp connects the browser's events to it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/TouchForwarder.h"
#include "engine/app/web/WebCanvas.h"
#include "engine/input/Key.h"
#include "engine/input/PointerSink.h"

namespace engine {

class GlRenderer;
class InputPointerSink;
class WindowApp;
class World;

class WebPage {
 public:
  WebPage(const AppOptions& options, const GameHooks& hooks);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Creates the context, the renderer and the game. False with the reason.
  bool Open(std::function<PointerSink*(World&)> pointerSink, std::string& error);
  // One animation frame; false once the game has finished.
  bool Frame();
  void SyncSize();

  // Positions in CSS pixels from the canvas's top-left.
  void MouseButton(bool pressed, double x, double y);
  void MouseMove(double x, double y);
  // Client pixels (from the viewport's top-left), for events outside the canvas.
  void MouseMoveClient(double x, double y);
  void MouseUpClient(double x, double y);
  TouchForwarder& touches() { return touches_; }
  void KeyChanged(Key key, bool down);

  // Hidden: every press ends, the game pauses and the store is saved.
  void Hide();
  void Show();
  // Context loss leaves nothing to draw with until the page reloads.
  void LoseContext();

 private:
  void ApplySize();
  // The browser's GLFW has no gamepad mapping: the html5 gamepad calls give
  // the "standard" layout, read once per frame.
  void PollGamepad();

  AppOptions options_;
  GameHooks hooks_;
  WebCanvas canvas_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<WindowApp> app_;
  std::unique_ptr<InputPointerSink> inputSink_;
  TouchForwarder touches_;
  bool hidden_ = false;
  bool lost_ = false;
};

}  // namespace engine
