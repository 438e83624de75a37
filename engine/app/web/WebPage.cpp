// The page's game: frames, sizes, pointer and visibility.
#include "engine/app/web/WebPage.h"

#include <emscripten.h>

#include "engine/app/WindowApp.h"
#include "engine/app/web/PageBridge.h"
#include "engine/input/InputPointerSink.h"
#include "engine/input/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/World.h"

namespace engine {

WebPage::WebPage(const AppOptions& options, const GameHooks& hooks) : options_(options), hooks_(hooks) {}

WebPage::~WebPage() = default;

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
    inputSink_ = std::make_unique<InputPointerSink>(app_->world());
    sink = inputSink_.get();
  }
  app_->SetPointerSink(sink);
  touches_.SetSink(sink);
  canvas_.SetPixelRatioCap(app_->quality().pixelRatioCap);
  canvas_.SyncSize();
  ApplySize();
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
}

bool WebPage::Frame() {
  if (lost_) return true;
  // Polled every frame: rotation, browser bars and zoom do not all raise resize.
  SyncSize();
  FrameResult result = app_->Frame(emscripten_get_now() / 1000.0);
  if (result == FrameResult::Drawn) {
    ReportFrameDrawn(app_->framesStepped());
    if (app_->framesStepped() % 30 == 0) ReportRenderState(*app_, *renderer_);
  }
  if (result != FrameResult::Finished) return true;
  app_->Close();
  return false;
}

void WebPage::MouseButton(bool pressed, double x, double y) { app_->MouseButton(pressed, x, y); }

void WebPage::MouseMove(double x, double y) { app_->MouseMove(x, y); }

void WebPage::MouseMoveClient(double x, double y) { app_->MouseMove(x - canvas_.offset().x, y - canvas_.offset().y); }

void WebPage::MouseUpClient(double x, double y) {
  app_->MouseButton(false, x - canvas_.offset().x, y - canvas_.offset().y);
}

void WebPage::Hide() {
  if (hidden_) return;
  hidden_ = true;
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
  Hide();
  lost_ = true;
  ReportFailure("the graphics context was lost; reload the page to go on (progress is saved)");
}

}  // namespace engine
