// The browser's html5 event callbacks, forwarded to the WebPage.
#include "engine/app/web/PageEvents.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/app/web/WebCanvas.h"
#include "engine/app/web/WebPage.h"

namespace engine {
namespace {

WebPage* g_page = nullptr;  // for the pagehide listener, which cannot carry user data

WebPage& PageOf(void* data) { return *static_cast<WebPage*>(data); }

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* data) {
  if (e->button != 0) return EM_FALSE;
  PageOf(data).MouseButton(true, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  return EM_TRUE;
}

// Moves and releases are taken from the whole window so a drag that leaves
// the canvas still ends.
EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* data) {
  PageOf(data).MouseMoveClient(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
  return EM_FALSE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* data) {
  if (e->button != 0) return EM_FALSE;
  PageOf(data).MouseUpClient(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
  return EM_FALSE;
}

// Only the changed points of each event matter; the rest are fingers that
// stayed where they were. Taking the event keeps the browser from scrolling,
// zooming or making mouse events out of it.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  TouchForwarder& touches = PageOf(data).touches();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) touches.Start(t.identifier, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) touches.Move(t.identifier, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) touches.End(t.identifier, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) touches.Cancel(t.identifier);
  }
  return EM_TRUE;
}

// Keys by where they are on the keyboard (e->code), so WASD stays WASD on
// any layout. The game's keys are taken (no scrolling by arrows); others
// go on to the browser.
bool KeyOf(const char* code, Key& key) {
  static const struct {
    const char* code;
    Key key;
  } kKeys[] = {{"KeyW", Key::W},         {"KeyA", Key::A},           {"KeyS", Key::S},
               {"KeyD", Key::D},         {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
               {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Escape", Key::Escape}};
  for (const auto& k : kKeys)
    if (std::strcmp(code, k.code) == 0) {
      key = k.key;
      return true;
    }
  return false;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  Key key;
  if (!KeyOf(e->code, key)) return EM_FALSE;
  if (!e->repeat) PageOf(data).KeyChanged(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  if (e->hidden)
    PageOf(data).Hide();
  else
    PageOf(data).Show();
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* data) {
  PageOf(data).Hide();
  return nullptr;  // never ask the player to stay
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
  PageOf(data).SyncSize();
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* data) {
  PageOf(data).LoseContext();
  return EM_TRUE;
}

// The EM_JS body is JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, harvester_listen_pagehide, (), {
  window.addEventListener('pagehide', function() { Module['_harvester_page_left'](); });
});
// clang-format on

}  // namespace

void ConnectPageEvents(WebPage& page) {
  g_page = &page;
  const char* canvas = WebCanvas::kSelector;
  void* data = &page;
  emscripten_set_mousedown_callback(canvas, data, EM_TRUE, &OnMouseDown);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, &OnMouseMove);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, &OnMouseUp);
  emscripten_set_touchstart_callback(canvas, data, EM_TRUE, &OnTouch);
  emscripten_set_touchmove_callback(canvas, data, EM_TRUE, &OnTouch);
  emscripten_set_touchend_callback(canvas, data, EM_TRUE, &OnTouch);
  emscripten_set_touchcancel_callback(canvas, data, EM_TRUE, &OnTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, &OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, &OnKey);
  emscripten_set_visibilitychange_callback(data, EM_TRUE, &OnVisibility);
  emscripten_set_beforeunload_callback(data, &OnBeforeUnload);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_FALSE, &OnResize);
  emscripten_set_webglcontextlost_callback(canvas, data, EM_TRUE, &OnContextLost);
  harvester_listen_pagehide();
}

}  // namespace engine

// The page calls this on pagehide (see harvester_listen_pagehide).
extern "C" EMSCRIPTEN_KEEPALIVE void harvester_page_left() {
  if (engine::g_page) engine::g_page->Hide();
}
