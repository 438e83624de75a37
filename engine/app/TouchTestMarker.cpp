// The touch check scene's marker: follows, draws, saves and restores.
#include "engine/app/TouchTestMarker.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

UiQuad Square(Vec2 center, float edge, const Vec4& color) {
  UiQuad q;
  q.rect = {center.x - edge / 2.0f, center.y - edge / 2.0f, edge, edge};
  q.color = color;
  return q;
}

}  // namespace

void TouchTestMarker::OnEnable() { world().system<RenderSystem>().AddSource(this); }

void TouchTestMarker::OnDisable() {
  if (auto* system = world().findSystem<RenderSystem>()) system->RemoveSource(this);
}

void TouchTestMarker::Start() {
  KeyValueStore& store = world().store();
  place_ = {store.GetFloat(TouchTestLayout::kKeyX, layout_.markerStart.x),
            store.GetFloat(TouchTestLayout::kKeyY, layout_.markerStart.y)};
}

Vec2 TouchTestMarker::screen() const {
  Vec2 size = world().findSystem<RenderSystem>()->screenSize();
  return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

void TouchTestMarker::Update() {
  const Input& input = world().system<Input>();
  fingers_.clear();
  for (const Touch& touch : input.touches())
    if (!touch.ended()) fingers_.push_back(touch.position);
  // A cancelled press (the page was hidden) leaves the marker where the pause saved it.
  const Touch* primary = input.FindTouch(input.primaryPointerId());
  if (!primary || primary->phase == TouchPhase::Canceled) return;
  place_ = primary->position / screen();
  if (primary->phase == TouchPhase::Ended) {
    KeyValueStore& store = world().store();
    store.SetInt(TouchTestLayout::kKeyDrags, store.GetInt(TouchTestLayout::kKeyDrags) + 1);
    WritePlace();
    store.Save();
  }
}

// As the game does: pausing only writes the values; the platform saves the
// store when it pauses the app, and the browser test checks that it does.
void TouchTestMarker::OnApplicationPause(bool paused) {
  if (paused) WritePlace();
}

void TouchTestMarker::WritePlace() {
  KeyValueStore& store = world().store();
  store.SetFloat(TouchTestLayout::kKeyX, place_.x);
  store.SetFloat(TouchTestLayout::kKeyY, place_.y);
}

void TouchTestMarker::CollectDraws(RenderFrame& frame) {
  Vec2 size = screen();
  frame.ui.Add(Square(place_ * size, layout_.markerSize * size.x, layout_.markerColor));
  for (Vec2 finger : fingers_)
    frame.ui.Add(Square(finger, layout_.fingerSize * size.x, layout_.fingerColor));
}

}  // namespace engine
