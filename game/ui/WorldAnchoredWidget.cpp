// Placing a widget over a scene point.
#include "game/ui/WorldAnchoredWidget.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void WorldAnchoredWidget::LateUpdate() { Follow(); }

void WorldAnchoredWidget::Follow() {
  engine::GameObject* anchor = target.get();
  engine::Camera* camera = engine::Camera::main(world());
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!anchor || !camera || !parent) {
    if (!warned_) engine::Log::Warn("WorldAnchoredWidget '", gameObject().name(), "': no target");
    warned_ = true;
    return;
  }
  engine::Vec3 screen = camera->WorldToScreenPoint(anchor->transform().position() + worldOffset);
  // Behind the camera the point mirrors; park the widget far off screen instead.
  if (screen.z <= 0.0f) screen = engine::Vec3(-100000.0f, -100000.0f, 0.0f);
  rt->SetLocalPivotPosition(parent->ScreenToLocalPoint(engine::Vec2(screen)));
}

}  // namespace game
