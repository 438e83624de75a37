#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

glm::mat3 Affine(Vec2 translation, float radians, Vec2 scale) {
  float c = std::cos(radians), s = std::sin(radians);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  m[2] = glm::vec3(translation, 1.0f);
  return m;
}

Vec2 Apply(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1.0f)); }

Rect Bounds(const std::array<Vec2, 4>& corners) {
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace

RectTransform& RectTransform::Require(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
  anchorMin_ = Vec2(0.0f);
  anchorMax_ = Vec2(1.0f);
  anchoredPosition_ = Vec2(0.0f);
  sizeDelta_ = Vec2(0.0f);
}

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (RectTransform* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

bool RectTransform::isCanvasRoot() const {
  Canvas* c = gameObject().GetComponent<Canvas>();
  return c && c->isRootCanvas();
}

Rect RectTransform::parentLocalRect() const {
  RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
  Vec2 size;
  if (isCanvasRoot()) {
    size = gameObject().GetComponent<Canvas>()->size();
  } else {
    Rect parent = parentLocalRect();
    size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::localPivotPosition() const {
  if (isCanvasRoot()) return pivot_ * gameObject().GetComponent<Canvas>()->size();
  Rect parent = parentLocalRect();
  return parent.min() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parent.size() +
         anchoredPosition_;
}

void RectTransform::SetLocalPivotPosition(Vec2 p) { anchoredPosition_ += p - localPivotPosition(); }

glm::mat3 RectTransform::localToParentMatrix() const {
  if (isCanvasRoot())
    return Affine(localPivotPosition(), 0.0f, Vec2(1.0f));  // the canvas is the screen
  const Transform& t = transform();
  float z = QuatToEuler(t.localRotation()).z * kDeg2Rad;
  return Affine(localPivotPosition(), z, Vec2(t.localScale()));
}

glm::mat3 RectTransform::localToCanvasMatrix() const {
  RectTransform* parent = isCanvasRoot() ? nullptr : parentRect();
  return parent ? parent->localToCanvasMatrix() * localToParentMatrix() : localToParentMatrix();
}

float RectTransform::canvasToScreenScale() const {
  Canvas* root = rootCanvas();
  return root ? root->scaleFactor() : 1.0f;
}

Vec2 RectTransform::LocalToCanvasPoint(Vec2 local) const {
  return Apply(localToCanvasMatrix(), local);
}

Vec2 RectTransform::CanvasToLocalPoint(Vec2 canvasPoint) const {
  return Apply(glm::inverse(localToCanvasMatrix()), canvasPoint);
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
  return LocalToCanvasPoint(local) * canvasToScreenScale();
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  return CanvasToLocalPoint(screen / canvasToScreenScale());
}

std::array<Vec2, 4> RectTransform::GetCanvasCorners() const {
  Rect r = rect();
  glm::mat3 m = localToCanvasMatrix();
  return {Apply(m, r.min()), Apply(m, Vec2(r.x, r.y + r.height)), Apply(m, r.max()),
          Apply(m, Vec2(r.x + r.width, r.y))};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
  std::array<Vec2, 4> corners = GetCanvasCorners();
  float scale = canvasToScreenScale();
  for (Vec2& c : corners) c *= scale;
  return corners;
}

Rect RectTransform::canvasRect() const { return Bounds(GetCanvasCorners()); }
Rect RectTransform::screenRect() const { return Bounds(GetScreenCorners()); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  glm::mat3 toScreen = localToCanvasMatrix();
  float scale = canvasToScreenScale();
  // A zero scale anywhere collapses the rect: nothing can be inside it.
  if (std::fabs(glm::determinant(toScreen)) < 1e-12f || !(scale > 0.0f)) return false;
  return rect().Contains(ScreenToLocalPoint(screen));
}

}  // namespace engine
