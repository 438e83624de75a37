// The root of a UI tree drawn over the scene. Its layout is in canvas units
// that scale to the screen: with ScaleWithScreenSize the scale factor blends
// (in log space) the width ratio and the height ratio of the screen to the
// reference resolution, by matchWidthOrHeight (0 = match width, 1 = height).
// Higher sortOrder draws (and takes taps) on top; between canvases of equal
// order the one made later is on top. A nested canvas lays out like any
// child and draws with its root canvas.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  // Makes sure the object has a RectTransform and the world routes taps to UI.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 size);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = Clamp01(match); }
  // Used by ConstantPixelSize.
  void SetConstantScaleFactor(float scale);
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Pixels per canvas unit.
  float scaleFactor() const;
  Vec2 screenSize() const;
  // The whole canvas in canvas units.
  Vec2 size() const { return screenSize() / scaleFactor(); }

  bool isRootCanvas() const;
  Canvas* rootCanvas();

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  float constantScale_ = 1.0f;
  int sortOrder_ = 0;
};

}  // namespace engine
