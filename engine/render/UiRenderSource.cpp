#include "engine/render/UiRenderSource.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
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
  if (image.type() != ImageType::Filled) return {};
  UiFillMethod method = image.fillMethod() == FillMethod::Horizontal ? UiFillMethod::Horizontal
                        : image.fillMethod() == FillMethod::Vertical ? UiFillMethod::Vertical
                                                                     : UiFillMethod::Radial360;
  return {method, image.fillAmount(), image.fillOrigin(), image.fillClockwise()};
}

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
  for (Canvas* canvas : registry->canvases())
    if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) roots.push_back(canvas);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() < b->sortOrder();
  });
  return roots;
}

bool HasDisabledCanvas(const GameObject& object) {
  for (Canvas* canvas : object.GetComponents<Canvas>())
    if (!canvas->enabled()) return true;
  return false;
}

}  // namespace

void UiRenderSource::CollectDraws(RenderFrame& frame) { Build(frame.ui); }

void UiRenderSource::Build(UiDrawList& out) const {
  for (Canvas* canvas : RootCanvases(world_))
    Walk(canvas->gameObject(), canvas->scaleFactor(), out);
}

void UiRenderSource::Walk(const GameObject& object, float canvasScale, UiDrawList& out) const {
  if (!object.activeSelf() || object.IsMarkedDestroyed() || HasDisabledCanvas(object)) return;
  AddGraphics(object, canvasScale, out);
  for (const Transform* child : object.transform().children())
    Walk(child->gameObject(), canvasScale, out);
}

void UiRenderSource::AddGraphics(const GameObject& object, float canvasScale, UiDrawList& out) {
  std::vector<Graphic*> graphics = object.GetComponents<Graphic>();
  if (graphics.empty()) return;
  float groupAlpha = CanvasGroup::Resolve(object).alpha;
  if (groupAlpha <= 0.0f) return;
  for (Graphic* graphic : graphics) {
    if (!graphic->enabled() || !graphic->rectTransform()) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic))
      out.Add(QuadFor(*image, canvasScale, groupAlpha));
    else if (const auto* text = dynamic_cast<const Text*>(graphic); text && !text->text().empty())
      out.Add(TextFor(*text, canvasScale, groupAlpha));
  }
}

UiQuad UiRenderSource::QuadFor(const Image& image, float canvasScale, float groupAlpha) {
  UiQuad q;
  q.rect = ToUiRect(image.rectTransform()->screenRect());
  q.color = image.color();
  q.alpha = groupAlpha;
  if (!image.sprite().empty()) q.sprite = image.sprite();
  // Sprite pixels are canvas units, so sliced corners scale with the canvas.
  // Fills keep the corners too: a pill-shaped bar fills with round ends
  // (the fill is cut per pixel over the whole rect either way).
  q.sliced = image.type() == ImageType::Sliced || image.type() == ImageType::Filled;
  q.sliceScale = canvasScale;
  q.fill = FillOf(image);
  q.preserveAspect = image.preserveAspect();
  return q;
}

UiText UiRenderSource::TextFor(const Text& text, float canvasScale, float groupAlpha) {
  UiText t;
  t.text = text.text();
  t.rect = ToUiRect(text.rectTransform()->screenRect());
  t.size = static_cast<float>(text.fontSize()) * canvasScale;
  t.color = text.color();
  t.alpha = groupAlpha;
  t.hAlign = HorizontalOf(text.alignment());
  t.vAlign = VerticalOf(text.alignment());
  t.wrap = text.wrap();
  t.font = text.font();
  return t;
}

}  // namespace engine
