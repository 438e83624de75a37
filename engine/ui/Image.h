// A sprite in a UI rectangle, tinted by its colour. The sprite is a name the
// renderer resolves. A Filled image shows only fillAmount of itself: a strip
// growing from one edge (Horizontal, Vertical) or a sweep around the centre
// (Radial360) starting at fillOrigin.
//
// An image can instead be a rounded box that the renderer shapes itself, so
// it is crisp at any size and screen: a corner radius, an outline inside its
// edge, a vertical gradient and a soft drop shadow, all in canvas units.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ShadowStyle.h"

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

  // A rounded box with corners of `radius` (clamped to half the short side;
  // a huge radius makes a pill) drawn instead of the sprite.
  bool roundedBox() const { return roundedBox_; }
  float cornerRadius() const { return cornerRadius_; }
  void SetRoundedBox(float radius);
  void SetSpriteDrawn() { roundedBox_ = false; }
  // Rounded boxes only: a band of `width` inside the edge.
  float outlineWidth() const { return outlineWidth_; }
  Vec4 outlineColor() const { return outlineColor_; }
  void SetOutline(float width, Vec4 color);
  // From the colour at the bottom edge to `top` at the top edge.
  bool hasGradient() const { return gradient_; }
  Vec4 gradientTop() const { return gradientTop_; }
  void SetGradient(Vec4 top);
  void ClearGradient() { gradient_ = false; }
  const ShadowStyle& shadow() const { return shadow_; }
  void SetShadow(const ShadowStyle& shadow) { shadow_ = shadow; }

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
  bool roundedBox_ = false;
  float cornerRadius_ = 0.0f;
  float outlineWidth_ = 0.0f;
  Vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
  bool gradient_ = false;
  Vec4 gradientTop_{1.0f};
  ShadowStyle shadow_;
};

}  // namespace engine
