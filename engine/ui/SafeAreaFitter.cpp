#include "engine/ui/SafeAreaFitter.h"

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeAreaFitter::Awake() {
  RectTransform::Require(gameObject());
  Fit();
}

void SafeAreaFitter::Fit() {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  Vec4 safe = world().system<Screen>().safeRect();
  Rect area = parent->screenRect();
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  // The safe area as fractions of the parent, which is the whole screen for
  // a canvas's child; the parts of the parent outside the screen stay out.
  Vec2 min((safe.x - area.x) / area.width, (safe.y - area.y) / area.height);
  Vec2 max((safe.x + safe.z - area.x) / area.width, (safe.y + safe.w - area.y) / area.height);
  rt->SetAnchors(glm::clamp(min, Vec2(0.0f), Vec2(1.0f)), glm::clamp(max, Vec2(0.0f), Vec2(1.0f)));
  rt->SetSizeDelta(Vec2(0.0f));
  rt->SetAnchoredPosition(Vec2(0.0f));
}

}  // namespace engine
