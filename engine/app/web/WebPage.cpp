// The page's game: frames, sizes, pointer and visibility.
#include "engine/app/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/WindowApp.h"
#include "engine/app/web/PageBridge.h"
#include "engine/app/web/WebAudio.h"
#include "engine/input/InputPointerSink.h"
#include "engine/input/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/World.h"

namespace engine {

// Only keeps the options and hooks; nothing can run until Open has built the context, the renderer
// and the app.
WebPage::WebPage(const AppOptions& options, const GameHooks& hooks)
    : options_(options), hooks_(hooks) {}

// Defined here because the header only forward-declares the types the unique_ptrs delete. Members
// go in reverse order, so app_ is destroyed before the renderer it was given by reference.
WebPage::~WebPage() = default;

// The order matters: the renderer's Init needs a current context, and the app needs the renderer.
// After a false return app_ is still null, so the page can only be deleted, as RunWebApp does.
bool WebPage::Open(std::function<PointerSink*(World&)> pointerSink, std::string& error) {
  if (!canvas_.CreateContext(error)) return false;
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init(error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  app_ = std::make_unique<WindowApp>(options_, hooks_, *renderer_);
  PointerSink* sink = pointerSink ? pointerSink(app_->world()) : nullptr;
  if (!sink) {
    // With no factory, or one that returns null, the pointer goes to the world's own input. The
    // page owns this sink, but not one the factory returned.
    inputSink_ = std::make_unique<InputPointerSink>(app_->world());
    sink = inputSink_.get();
  }
  app_->SetPointerSink(sink);
  touches_.SetSink(sink);
  // CreateContext measured with no cap, because the quality setting is known only once the app
  // exists. At ratio 3 and cap 2, a canvas 400 CSS pixels wide now goes from 1200 to 800.
  // ApplySize is called whatever SyncSize returns, since the app has had no size yet.
  canvas_.SetPixelRatioCap(app_->quality().pixelRatioCap);
  canvas_.SyncSize();
  ApplySize();
  UnlockAudioOnFirstGesture();
  return true;
}

void WebPage::SyncSize() {
  if (canvas_.SyncSize()) ApplySize();
}

void WebPage::ApplySize() {
  app_->Resize(canvas_.cssSize(), canvas_.pixelSize());
  touches_.SetSizes(canvas_.cssSize(), canvas_.pixelSize());
  Vec2 pixels = canvas_.pixelSize();
  app_->world().system<Screen>().SetSize(pixels.x, pixels.y);
  app_->SetSafeInsets(canvas_.safeInsets());
}

bool WebPage::Frame() {
  // True keeps the loop alive; false would make Tick cancel it as if the game had finished.
  if (lost_) return true;
  // Polled every frame: rotation, browser bars and zoom do not all raise resize.
  SyncSize();
  PollGamepad();
  FrameResult result = app_->Frame(emscripten_get_now() / 1000.0);
  if (result == FrameResult::Drawn) {
    ReportFrameDrawn(app_->framesStepped());
    if (app_->framesStepped() % 30 == 0) ReportRenderState(*app_, *renderer_);
  }
  if (result != FrameResult::Finished) return true;
  app_->Close();
  return false;
}

void WebPage::KeyChanged(Key key, bool down) { app_->KeyChanged(key, down); }

void WebPage::PollGamepad() {
  // Standard mapping: axes 0 and 1 are the left stick (y down), buttons 12
  // to 15 the d-pad (up, down, left, right), button 1 the east button.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  int count = emscripten_get_num_gamepads();
  // The first connected pad is used and the rest are ignored. With none connected the app gets
  // null, while a failed sample tells it nothing.
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected)
      continue;
    GamepadState state;
    if (pad.numAxes >= 2)
      state.leftStick = Vec2(static_cast<float>(pad.axis[0]), -static_cast<float>(pad.axis[1]));
    // A pad with fewer buttons reads as not pressing the missing ones.
    auto button = [&pad](int b) { return b < pad.numButtons && pad.digitalButton[b]; };
    state.east = button(1);
    state.dpadUp = button(12);
    state.dpadDown = button(13);
    state.dpadLeft = button(14);
    state.dpadRight = button(15);
    app_->Gamepad(&state);
    return;
  }
  app_->Gamepad(nullptr);
}

void WebPage::MouseButton(bool pressed, double x, double y) { app_->MouseButton(pressed, x, y); }

void WebPage::MouseMove(double x, double y) { app_->MouseMove(x, y); }

void WebPage::MouseMoveClient(double x, double y) {
  // With the canvas's left edge at 40, client x 250 becomes 210. SyncSize refreshes the offset in
  // each frame.
  app_->MouseMove(x - canvas_.offset().x, y - canvas_.offset().y);
}

void WebPage::MouseUpClient(double x, double y) {
  app_->MouseButton(false, x - canvas_.offset().x, y - canvas_.offset().y);
}

void WebPage::Hide() {
  if (hidden_) return;
  hidden_ = true;
  // Touches end before the app loses focus, so no press is left held across the pause.
  touches_.CancelAll();
  app_->Focus(false);
  // The tab may never come back: what the pause callbacks wrote must be durable now.
  app_->world().store().Save();
  ReportPaused(true);
}

void WebPage::Show() {
  if (!hidden_) return;
  hidden_ = false;
  app_->Focus(true);
  ReportPaused(false);
}

void WebPage::LoseContext() {
  if (lost_) return;
  // Hiding first saves the store, which the message below promises.
  Hide();
  lost_ = true;
  ReportFailure("the graphics context was lost; reload the page to go on (progress is saved)");
}

}  // namespace engine
