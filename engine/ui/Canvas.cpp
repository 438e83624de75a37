/*
 * Works out how many pixels a canvas unit covers and keeps the world's CanvasRegistry in step with
 * enabling and disabling. Scale and root are found by walking the parents on each call, with
 * nothing cached, so a reparented canvas is right at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
  RectTransform::Require(gameObject());
  // The result is unused: the call is there so that the world has an EventSystem.
  world().system<EventSystem>();
}

void Canvas::OnEnable() { world().system<CanvasRegistry>().Add(this); }

void Canvas::OnDisable() { world().system<CanvasRegistry>().Remove(this); }

void Canvas::OnDestroy() { world().system<CanvasRegistry>().Remove(this); }

void Canvas::SetReferenceResolution(Vec2 size) {
  // Written as a negated test so that NaN is refused too; scaleFactor divides by these values.
  if (!(size.x >= 1.0f && size.y >= 1.0f)) {
    Log::Warn("ignored reference resolution ", size.x, "x", size.y, " on '", gameObject().name(),
              "'");
    return;
  }
  referenceResolution_ = size;
}

void Canvas::SetConstantScaleFactor(float scale) {
  if (scale > 0.0f) constantScale_ = scale;
}

Vec2 Canvas::screenSize() const { return world().system<Screen>().size(); }

float Canvas::scaleFactor() const {
  // A nested canvas takes the root's scale and ignores its own mode and reference.
  if (Canvas* parent = const_cast<Canvas*>(this)->rootCanvas(); parent != this)
    return parent->scaleFactor();
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
  Vec2 screen = screenSize();
  float logWidth = std::log2(screen.x / referenceResolution_.x);
  float logHeight = std::log2(screen.y / referenceResolution_.y);
  // With reference 1080x1920, screen 2160x1920 and match 0.5 the logs are 1 and 0, the blend 0.5
  // and the factor about 1.41.
  return std::exp2(LerpUnclamped(logWidth, logHeight, match_));
}

bool Canvas::isRootCanvas() const {
  Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Runs to the top without stopping, so the highest canvas wins, not the nearest.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

}  // namespace engine
