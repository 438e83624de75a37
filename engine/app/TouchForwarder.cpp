// Page touches to pointer calls, one small id per finger.
#include "engine/app/TouchForwarder.h"

#include "engine/app/WindowApp.h"

namespace engine {

void TouchForwarder::SetSizes(Vec2 cssSize, Vec2 framebufferSize) {
  css_ = cssSize;
  framebuffer_ = framebufferSize;
}

// The result points into fingers_, so it holds only until the next push_back or erase.
const TouchForwarder::Finger* TouchForwarder::Find(long identifier) const {
  for (const Finger& f : fingers_)
    if (f.identifier == identifier) return &f;
  return nullptr;
}

// Takes the lowest id not in use: with 1 and 3 down, the next finger gets 2.
int TouchForwarder::FreePointer() const {
  for (int id = 1;; ++id) {
    bool taken = false;
    for (const Finger& f : fingers_) taken = taken || f.pointer == id;
    if (!taken) return id;
  }
}

void TouchForwarder::Forget(long identifier) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].identifier == identifier) {
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void TouchForwarder::Start(long identifier, double x, double y) {
  // Cancelling first ends the old press at the sink and frees its id, so one identifier never has
  // two entries.
  if (Find(identifier)) Cancel(identifier);
  Finger finger{identifier, FreePointer()};
  fingers_.push_back(finger);
  Vec2 p = WindowApp::WindowToPixels(x, y, css_, framebuffer_);
  if (sink_) sink_->PointerDown(finger.pointer, p.x, p.y);
}

void TouchForwarder::Move(long identifier, double x, double y) {
  const Finger* finger = Find(identifier);
  if (!finger || !sink_) return;
  Vec2 p = WindowApp::WindowToPixels(x, y, css_, framebuffer_);
  sink_->PointerMove(finger->pointer, p.x, p.y);
}

void TouchForwarder::End(long identifier, double x, double y) {
  const Finger* finger = Find(identifier);
  if (!finger) return;
  Vec2 p = WindowApp::WindowToPixels(x, y, css_, framebuffer_);
  // The finger is forgotten even when there is no sink; otherwise its id would stay taken.
  if (sink_) sink_->PointerUp(finger->pointer, p.x, p.y);
  Forget(identifier);
}

void TouchForwarder::Cancel(long identifier) {
  const Finger* finger = Find(identifier);
  if (!finger) return;
  if (sink_) sink_->PointerCancel(finger->pointer);
  Forget(identifier);
}

// Cancel erases the entry it is given, so the loop takes the front one each time instead of
// iterating over a vector that changes underneath.
void TouchForwarder::CancelAll() {
  while (!fingers_.empty()) Cancel(fingers_.front().identifier);
}

}  // namespace engine
