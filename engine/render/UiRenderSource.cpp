/*
 * Walks each active root canvas depth first and appends a quad or text block for each graphic it
 * can draw, so the order of the list is the paint order. Two values travel down the tree: the
 * canvas scale, taken once from the root canvas, and the button look, which changes below an
 * object that carries a Button. Group alpha is not passed down but resolved again at each object
 * that has graphics. The list is only appended to here, never cleared.
 */
#include "engine/render/UiRenderSource.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

UiRect ToUiRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

UiFill FillOf(const Image& image) {
  // Other image types get a default UiFill, whatever fill settings they still hold.
  if (image.type() != ImageType::Filled) return {};
  // Anything that is neither Horizontal nor Vertical is drawn as Radial360.
  UiFillMethod method = image.fillMethod() == FillMethod::Horizontal ? UiFillMethod::Horizontal
                        : image.fillMethod() == FillMethod::Vertical ? UiFillMethod::Vertical
                                                                     : UiFillMethod::Radial360;
  return {method, image.fillAmount(), image.fillOrigin(), image.fillClockwise()};
}

// Splits the nine-way alignment with VerticalOf: LowerRight gives Right here and Bottom there. The
// middle column falls to the default.
UiHAlign HorizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return UiHAlign::Left;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return UiHAlign::Right;
    default:
      return UiHAlign::Center;
  }
}

UiVAlign VerticalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
      return UiVAlign::Top;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
      return UiVAlign::Bottom;
    default:
      return UiVAlign::Middle;
  }
}

// Root canvases back to front; a stable sort keeps equal orders in the order they were made.
std::vector<Canvas*> RootCanvases(World& world) {
  std::vector<Canvas*> roots;
  const CanvasRegistry* registry = world.findSystem<CanvasRegistry>();
  if (!registry) return roots;
  // Nested canvases are left out because Walk reaches them through their parent's tree; listing
  // them too would draw them twice.
  for (Canvas* canvas : registry->canvases())
    if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() < b->sortOrder();
  });
  return roots;
}

UiShadow ShadowOf(const ShadowStyle& s, float scale) {
  return {s.color, s.offset * scale, s.blur * scale};
}

// One disabled Canvas on an object is enough for Walk to drop that object and everything below it.
bool HasDisabledCanvas(const GameObject& object) {
  for (Canvas* canvas : object.GetComponents<Canvas>())
    if (!canvas->enabled()) return true;
  return false;
}

}  // namespace

void UiRenderSource::CollectDraws(RenderFrame& frame) { Build(frame.ui); }

void UiRenderSource::Build(UiDrawList& out) const {
  // Each root starts from a default look, so no button state carries over from one canvas to the
  // next.
  for (Canvas* canvas : RootCanvases(world_))
    Walk(canvas->gameObject(), canvas->scaleFactor(), {}, out);
}

void UiRenderSource::Walk(const GameObject& object, float canvasScale, const ButtonLook& look,
                          UiDrawList& out) const {
  // Returning here skips the children as well, which is why activeSelf is enough: an inactive
  // parent has already ended the walk above them.
  if (!object.activeSelf() || object.IsMarkedDestroyed() || HasDisabledCanvas(object)) return;
  const Button* button = object.GetComponent<Button>();
  // A button inside another combines its look with the inherited one. The result is local to this
  // call, so siblings of the button keep the outer look.
  ButtonLook here = button ? look.Within(*button) : look;
  // Own graphics go in before the children, so that children paint over their parent.
  AddGraphics(object, canvasScale, here, out);
  for (const Transform* child : object.transform().children())
    Walk(child->gameObject(), canvasScale, here, out);
}

void UiRenderSource::AddGraphics(const GameObject& object, float canvasScale,
                                 const ButtonLook& look, UiDrawList& out) {
  std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
  if (graphics.empty()) return;
  float groupAlpha = CanvasGroup::Resolve(object).alpha;
  // Skips only this object's graphics; Walk still visits the children, whose alpha is resolved on
  // its own.
  if (groupAlpha <= 0.0f) return;
  for (Graphic* graphic : graphics) {
    // QuadFor and TextFor use the rect transform without testing it, so a graphic lacking one must
    // stop here.
    if (!graphic->enabled() || !graphic->rectTransform()) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic))
      out.Add(QuadFor(*image, canvasScale, groupAlpha, look));
    else if (const auto* text = dynamic_cast<const Text*>(graphic); text && !text->text().empty())
      out.Add(TextFor(*text, canvasScale, groupAlpha, look));
  }
}

UiQuad UiRenderSource::QuadFor(const Image& image, float canvasScale, float groupAlpha,
                               const ButtonLook& look) {
  UiQuad q;
  q.rect = look.Apply(ToUiRect(image.rectTransform()->screenRect()));
  q.color = image.color() * look.tint;
  q.alpha = groupAlpha;
  if (!image.sprite().empty()) q.sprite = image.sprite();
  // Lengths given in canvas units take both scales: a corner radius of 10 at canvas scale 2 and
  // look scale 0.9 becomes 18. The rect above is already in screen coordinates and takes only the
  // look.
  float scale = canvasScale * look.scale;
  // Sprite pixels are canvas units, so sliced corners scale with the canvas.
  // Fills keep the corners too: a pill-shaped bar fills with round ends
  // (the fill is cut per pixel over the whole rect either way).
  q.sliced = image.type() == ImageType::Sliced || image.type() == ImageType::Filled;
  q.sliceScale = scale;
  q.fill = FillOf(image);
  q.preserveAspect = image.preserveAspect();
  q.rounded = image.roundedBox();
  q.radius = image.cornerRadius() * scale;
  q.outline = image.outlineWidth() * scale;
  // Outline and gradient take the same tint as the face, so the whole image changes together.
  q.outlineColor = image.outlineColor() * look.tint;
  q.gradient = image.hasGradient();
  q.topColor = image.gradientTop() * look.tint;
  q.shadow = ShadowOf(image.shadow(), scale);
  q.saturation = look.saturation;
  return q;
}

UiText UiRenderSource::TextFor(const Text& text, float canvasScale, float groupAlpha,
                               const ButtonLook& look) {
  UiText t;
  t.text = text.text();
  t.rect = look.Apply(ToUiRect(text.rectTransform()->screenRect()));
  float scale = canvasScale * look.scale;
  // Scaled as the lengths in QuadFor are: size 15 at canvas scale 2 and look scale 0.9 gives 27.
  t.size = static_cast<float>(text.fontSize()) * scale;
  t.color = text.color() * look.tint;
  t.alpha = groupAlpha;
  t.hAlign = HorizontalOf(text.alignment());
  t.vAlign = VerticalOf(text.alignment());
  t.wrap = text.wrap();
  t.font = text.font();
  t.outline = text.outlineWidth() * scale;
  t.outlineColor = text.outlineColor() * look.tint;
  t.shadow = ShadowOf(text.shadow(), scale);
  t.saturation = look.saturation;
  return t;
}

}  // namespace engine
