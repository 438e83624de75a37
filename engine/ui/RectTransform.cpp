/*
 * Derives a UI rectangle's place from its parent's rectangle on each call, with nothing cached, so
 * a changed anchor or parent shows in the next query. RectIn, PivotIn and MatrixIn do the
 * arithmetic for one level once handed the parent's rect, and placement() runs them down the chain
 * to get this object's rect and its matrix to canvas space. Point and corner queries go through
 * that matrix, then multiply or divide by the root canvas's scale factor to pass between canvas
 * units and pixels.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Scales first, then rotates, then moves: with a scale of 2 and a quarter turn, (1, 0) becomes (0,
// 2) before the translation is added.
glm::mat3 Affine(Vec2 translation, float radians, Vec2 scale) {
  float c = std::cos(radians), s = std::sin(radians);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  m[2] = glm::vec3(translation, 1.0f);
  return m;
}

Vec2 Apply(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1.0f)); }

// Starts from a real corner, not zero, so the box stays tight away from the origin. A 100 by 100
// square turned 45 degrees gives bounds about 141 on a side.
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

// Coinciding anchors cancel the parent's size and leave sizeDelta alone. Anchors 0 to 1 in an 800
// wide parent with a sizeDelta of -20 give 780, and a pivot of 0.5 then starts the rect at -390,
// since the origin is the pivot.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vec2 size;
  if (isCanvasRoot())
    size = gameObject().GetComponent<Canvas>()->size();
  else
    size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot fraction also picks the point between the two anchors that anchoredPosition is
// measured from. A root canvas ignores anchors and offset: pivot times size puts its lower-left
// corner on the canvas origin.
Vec2 RectTransform::PivotIn(const Rect& parent) const {
  if (isCanvasRoot()) return pivot_ * gameObject().GetComponent<Canvas>()->size();
  return parent.min() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parent.size() +
         anchoredPosition_;
}

glm::mat3 RectTransform::MatrixIn(const Rect& parent) const {
  if (isCanvasRoot()) return Affine(PivotIn(parent), 0.0f, Vec2(1.0f));  // the canvas is the screen
  const Transform& t = transform();
  float z = QuatToEuler(t.localRotation()).z * kDeg2Rad;
  return Affine(PivotIn(parent), z, Vec2(t.localScale()));
}

Rect RectTransform::rect() const { return RectIn(isCanvasRoot() ? Rect{} : parentLocalRect()); }

Vec2 RectTransform::localPivotPosition() const {
  return PivotIn(isCanvasRoot() ? Rect{} : parentLocalRect());
}

// anchoredPosition is a plain term of the sum in PivotIn, so adding the remaining distance lands
// exactly. A root canvas's pivot does not depend on it and stays put.
void RectTransform::SetLocalPivotPosition(Vec2 p) { anchoredPosition_ += p - localPivotPosition(); }

glm::mat3 RectTransform::localToParentMatrix() const {
  return MatrixIn(isCanvasRoot() ? Rect{} : parentLocalRect());
}

// Each rect needs its parent's, and each matrix its parents': worked out
// from the top of the chain down, each level once, in the same order of
// operations as asking each level on its own.
RectTransform::Placement RectTransform::placement() const {
  std::vector<const RectTransform*> chain{this};
  // Without a root canvas the chain ends at the topmost RectTransform, which is then laid out in
  // an empty rect.
  while (!chain.back()->isCanvasRoot())
    if (const RectTransform* parent = chain.back()->parentRect())
      chain.push_back(parent);
    else
      break;
  Rect parent{};
  glm::mat3 toCanvas(1.0f);
  for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
    glm::mat3 local = (*level)->MatrixIn(parent);
    toCanvas = level == chain.rbegin() ? local : toCanvas * local;
    // Must follow MatrixIn, which still needs the rect of the level above. After the last level
    // this holds the object's own rect.
    parent = (*level)->RectIn(parent);
  }
  return {parent, toCanvas};
}

glm::mat3 RectTransform::localToCanvasMatrix() const { return placement().toCanvas; }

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
  Placement at = placement();
  float scale = canvasToScreenScale();
  // A zero scale anywhere collapses the rect: nothing can be inside it.
  if (std::fabs(glm::determinant(at.toCanvas)) < 1e-12f || !(scale > 0.0f)) return false;
  return at.rect.Contains(Apply(glm::inverse(at.toCanvas), screen / scale));
}

}  // namespace engine
