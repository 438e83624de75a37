// A desktop window with an OpenGL ES 3.0 context, through GLFW. It reports
// its events to the handlers set on it and knows nothing of the game.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Key.h"

struct GLFWwindow;

namespace engine {

struct WindowHandlers {
  std::function<void(bool pressed, double x, double y)> mouseButton;  // the left button
  std::function<void(double x, double y)> cursor;
  std::function<void(bool focused)> focus;
  std::function<void(bool iconified)> iconify;
  std::function<void()> resize;
  std::function<void(Key key, bool down)> key;  // only the keys the game reads
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with `noDisplay` set when there is no display to open a window
  // on, or with `error` when the display cannot give an ES 3.0 context.
  bool Open(int width, int height, const std::string& title, bool vsync, bool& noDisplay,
            std::string& error);
  void SetHandlers(WindowHandlers handlers) { handlers_ = std::move(handlers); }

  Vec2 windowSize() const;
  Vec2 framebufferSize() const;
  bool shouldClose() const;
  void PollEvents();
  void WaitEvents(double timeoutSeconds);
  void SwapBuffers();
  // The first connected gamepad that GLFW has a mapping for; false when none.
  static bool ReadGamepad(GamepadState& state);
  static double Now();

 private:
  static Window& Of(GLFWwindow* window);
  void InstallCallbacks();

  GLFWwindow* window_ = nullptr;
  bool initialised_ = false;
  WindowHandlers handlers_;
};

}  // namespace engine
