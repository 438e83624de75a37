// Layout of a UI object inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), an offset of the pivot from the
// anchors and a size beyond the anchors' span, all in canvas units.
//
// UI objects are ordinary GameObjects under a Canvas object. Each local
// space has its origin at the object's pivot; the object's Transform adds
// its localScale (x, y) and its rotation about z around the pivot, while the
// Transform's position is not used (move UI through anchoredPosition).
// Objects between two RectTransforms that have none are skipped.
#pragma once

#include <array>
#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  // The object's RectTransform, added if it has none.
  static RectTransform& Require(GameObject& object);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  // Fills the parent exactly.
  void Stretch();

  RectTransform* parentRect() const;
  Canvas* canvas() const;      // the nearest canvas at or above this object
  Canvas* rootCanvas() const;  // the outermost one, which sets the scale to pixels

  // In local space (origin at the pivot), before scale and rotation.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Where the pivot sits in the parent's local space.
  Vec2 localPivotPosition() const;
  // Moves anchoredPosition so the pivot lands on `p` in the parent's space.
  void SetLocalPivotPosition(Vec2 p);

  // Canvas space: canvas units, origin at the canvas's lower-left corner.
  glm::mat3 localToCanvasMatrix() const;
  Vec2 LocalToCanvasPoint(Vec2 local) const;
  Vec2 CanvasToLocalPoint(Vec2 canvasPoint) const;
  // Screen space: pixels, origin at the lower-left corner.
  Vec2 LocalToScreenPoint(Vec2 local) const;
  Vec2 ScreenToLocalPoint(Vec2 screen) const;

  // Lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> GetCanvasCorners() const;
  std::array<Vec2, 4> GetScreenCorners() const;
  // Bounds of the corners (the rect itself when nothing is rotated).
  Rect canvasRect() const;
  Rect screenRect() const;
  // Honours scale and rotation of this object and its parents.
  bool ContainsScreenPoint(Vec2 screen) const;

 private:
  struct Placement {
    Rect rect;
    glm::mat3 toCanvas;
  };

  bool isCanvasRoot() const;
  Rect parentLocalRect() const;
  glm::mat3 localToParentMatrix() const;
  // Given the parent's rect (none for the top of a chain).
  Rect RectIn(const Rect& parent) const;
  Vec2 PivotIn(const Rect& parent) const;
  glm::mat3 MatrixIn(const Rect& parent) const;
  Placement placement() const;
  float canvasToScreenScale() const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
};

}  // namespace engine
