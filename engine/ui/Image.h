// A sprite in a UI rectangle, tinted by its colour. The sprite is a name the
// renderer resolves. A Filled image shows only fillAmount of itself: a strip
// growing from one edge (Horizontal, Vertical) or a sweep around the centre
// (Radial360) starting at fillOrigin.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0..1; see the origin enums above for what each value means per method.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  void SetFillOrigin(FillOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
  void SetFillOrigin(RadialOrigin origin) { SetFillOrigin(static_cast<int>(origin)); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

  // The visible part of a linear fill in local space (the whole rect for
  // other types and for Radial360, whose sweep the renderer cuts).
  Rect FilledRect() const;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
