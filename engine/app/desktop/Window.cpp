/*
 * Opens the GLFW window and turns GLFW's C callbacks into calls on the handlers the Window holds.
 * Open has to succeed first, because the size, close and swap calls pass window_ straight to GLFW.
 * The callbacks capture nothing, so they find their Window through the user pointer that Open
 * stores and Of reads back. Events reach the handlers while PollEvents or WaitEvents runs;
 * gamepads are instead read directly, on each ReadGamepad call.
 */
#include "engine/app/desktop/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine {
namespace {

// Reading the error also clears it in GLFW, so a second call in a row gives the fallback text.
std::string LastGlfwError() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description ? description : "unknown GLFW error";
}

// Writes key only when it returns true; for any other GLFW key the caller's value stays as it was.
bool KeyOf(int glfwKey, Key& key) {
  switch (glfwKey) {
    case GLFW_KEY_W:
      key = Key::W;
      return true;
    case GLFW_KEY_A:
      key = Key::A;
      return true;
    case GLFW_KEY_S:
      key = Key::S;
      return true;
    case GLFW_KEY_D:
      key = Key::D;
      return true;
    case GLFW_KEY_UP:
      key = Key::Up;
      return true;
    case GLFW_KEY_DOWN:
      key = Key::Down;
      return true;
    case GLFW_KEY_LEFT:
      key = Key::Left;
      return true;
    case GLFW_KEY_RIGHT:
      key = Key::Right;
      return true;
    case GLFW_KEY_ESCAPE:
      key = Key::Escape;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Open can stop halfway: after a failed glfwInit neither step runs, after a failed window creation
// only glfwTerminate does. The window goes first, since terminating ends the library it belongs
// to.
Window::~Window() {
  if (window_) glfwDestroyWindow(window_);
  if (initialised_) glfwTerminate();
}

bool Window::Open(int width, int height, const std::string& title, bool vsync, bool& noDisplay,
                  std::string& error) {
  noDisplay = false;
  if (!glfwInit()) {
    noDisplay = true;
    error = LastGlfwError();
    return false;
  }
  initialised_ = true;
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!window_) {
    // Some drivers only hand out ES contexts through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    // Hints stay in force between calls, so this attempt asks for the same ES 3.0 context and
    // depth bits.
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  }
  if (!window_) {
    error = "cannot create an OpenGL ES 3.0 window: " + LastGlfwError();
    return false;
  }
  // The swap interval applies to the current context, so the context is made current first.
  glfwMakeContextCurrent(window_);
  glfwSwapInterval(vsync ? 1 : 0);
  // Set before the callbacks are installed, because each of them dereferences this pointer through
  // Of.
  glfwSetWindowUserPointer(window_, this);
  InstallCallbacks();
  return true;
}

Window& Window::Of(GLFWwindow* window) {
  return *static_cast<Window*>(glfwGetWindowUserPointer(window));
}

void Window::InstallCallbacks() {
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT || !Of(w).handlers_.mouseButton) return;
    double x = 0, y = 0;
    // GLFW gives a button event no position, so the cursor is asked for here, in window units.
    glfwGetCursorPos(w, &x, &y);
    Of(w).handlers_.mouseButton(action == GLFW_PRESS, x, y);
  });
  glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
    if (Of(w).handlers_.cursor) Of(w).handlers_.cursor(x, y);
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
    if (Of(w).handlers_.focus) Of(w).handlers_.focus(focused == GLFW_TRUE);
  });
  glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
    if (Of(w).handlers_.iconify) Of(w).handlers_.iconify(iconified == GLFW_TRUE);
  });
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int glfwKey, int, int action, int) {
    Key key;
    // Repeats are dropped, so a held key gives one down and one up. KeyOf is tested before key is
    // used, as key starts uninitialised.
    if (action == GLFW_REPEAT || !KeyOf(glfwKey, key) || !Of(w).handlers_.key) return;
    Of(w).handlers_.key(key, action == GLFW_PRESS);
  });
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) {
    if (Of(w).handlers_.resize) Of(w).handlers_.resize();
  });
  // Shares the handler with the framebuffer callback, since window units and pixels can change
  // separately, as with a new display scale.
  glfwSetWindowSizeCallback(window_, [](GLFWwindow* w, int, int) {
    if (Of(w).handlers_.resize) Of(w).handlers_.resize();
  });
}

Vec2 Window::windowSize() const {
  int w = 0, h = 0;
  glfwGetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::framebufferSize() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::shouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }
void Window::PollEvents() { glfwPollEvents(); }
void Window::WaitEvents(double timeoutSeconds) { glfwWaitEventsTimeout(timeoutSeconds); }
void Window::SwapBuffers() { glfwSwapBuffers(window_); }
double Window::Now() { return glfwGetTime(); }

bool Window::ReadGamepad(GamepadState& state) {
  // The lowest-numbered slot with a mapped gamepad wins; with none, state is left untouched.
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate pad;
    if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &pad)) continue;
    // GLFW reports a stick pushed up as -1 on the Y axis; negated, up becomes +1.
    state.leftStick = Vec2(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    state.dpadUp = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] == GLFW_PRESS;
    state.dpadDown = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] == GLFW_PRESS;
    state.dpadLeft = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] == GLFW_PRESS;
    state.dpadRight = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] == GLFW_PRESS;
    state.east = pad.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS;
    return true;
  }
  return false;
}

}  // namespace engine
