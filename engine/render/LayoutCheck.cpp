/*
 * Walks the object tree once, gathering the visible widgets and text extents with their layer and
 * path, then tests the gathered lists. Texts that leave their parent are noted during the walk, so
 * they come first in the result, followed by widget overlaps, text overlaps and safe area
 * problems. The layer handed down the recursion decides which items are compared with each other.
 */
#include "engine/render/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/Screen.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LayoutLayer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiRenderSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// One thing that shows: an interactive widget or the letters of a text.
struct Item {
  const GameObject* object;
  // Compared by address only: two items can overlap only if they hold the same layer.
  const GameObject* layer;
  std::string path;
  Rect rect;
};

struct Found {
  std::vector<Item> widgets, texts;
  std::vector<LayoutProblem> problems;
};

// The spans are negative when the rectangles are apart, and both must exceed the tolerance. With a
// tolerance of 1, a box from x = 0 to 100 and one starting at 99 share 1 pixel and pass; one
// starting at 98 shares 2 and counts if the heights do too.
bool Overlap(const Rect& a, const Rect& b, float tolerance) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > tolerance && h > tolerance;
}

bool Inside(const Rect& inner, const Rect& outer, float tolerance) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.width <= outer.x + outer.width + tolerance &&
         inner.y + inner.height <= outer.y + outer.height + tolerance;
}

// Starts at b's parent, so an object is not its own ancestor.
bool IsAncestor(const GameObject& a, const GameObject& b) {
  for (const Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

// Looks at this object alone. Hidden ancestors below the checked root need no test here, because
// Visit does not descend into an object that fails.
bool Shows(const GameObject& object) {
  if (!object.activeSelf() || object.IsMarkedDestroyed()) return false;
  for (const Canvas* canvas : object.GetComponents<Canvas>())
    if (!canvas->enabled()) return false;
  return true;
}

Rect LayerRect(const GameObject& layer) {
  const RectTransform* rt = layer.GetComponent<RectTransform>();
  return rt ? rt->screenRect() : Rect{};
}

// The letters of a text as the renderer places them; empty when there are none.
Rect InkOf(const Text& text, FontLibrary& fonts) {
  const Canvas* canvas = text.gameObject().GetComponentInParent<Canvas>();
  // Text is laid out at the root canvas's scale so that its extents are in screen pixels; without
  // a canvas the scale is 1.
  float scale = canvas ? const_cast<Canvas*>(canvas)->rootCanvas()->scaleFactor() : 1.0f;
  UiText t = UiRenderSource::TextFor(text, scale, 1.0f);
  const Font* font = fonts.Get(t.font);
  if (!font) return {};
  TextLayout layout = LayoutText(*font, t);
  if (layout.glyphs.empty()) return {};
  // Distance-field glyphs carry a margin of empty field around their letters.
  float margin = font->distanceField() ? Font::kFieldPixels * t.size / font->bakeSize() : 0.0f;
  // Starts inside out, so the first glyph sets all four edges. The return for no glyphs above
  // keeps these extremes from leaking out as a rectangle.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const GlyphQuad& g : layout.glyphs) {
    x0 = std::min(x0, g.rect.x + margin), y0 = std::min(y0, g.rect.y + margin);
    x1 = std::max(x1, g.rect.x + g.rect.width - margin),
    y1 = std::max(y1, g.rect.y + g.rect.height - margin);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// `layer` is a by-value pointer, so replacing it affects this object and its descendants but not
// its siblings. `path` grows by one name per level, as in "root/panel/label". An object that is
// hidden or fully faded ends the walk for its whole subtree.
void Visit(const GameObject& object, const GameObject* layer, const std::string& path,
           FontLibrary& fonts, const LayoutCheckOptions& options, Found& found) {
  if (!Shows(object) || CanvasGroup::Resolve(object).alpha <= 0.0f) return;
  if (object.GetComponent<LayoutLayer>() || object.GetComponent<Canvas>()) layer = &object;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (rt) {
    const Selectable* widget = object.GetComponent<Selectable>();
    Rect r = rt->screenRect();
    Rect whole = LayerRect(*layer);
    // Compares areas: with a share of 0.9 and a 1000x2000 layer, a 1000x1900 widget is a surface
    // and a 1000x1000 one is not. A surface also skips the safe area test, but its own text and
    // its children are still checked.
    bool surface = r.width * r.height >= options.surfaceShare * whole.width * whole.height;
    if (widget && widget->enabled() && !surface) found.widgets.push_back({&object, layer, path, r});
    const Text* text = object.GetComponent<Text>();
    if (text && text->enabled() && !text->text().empty()) {
      Rect ink = InkOf(*text, fonts);
      if (ink.width > 0.0f) {
        found.texts.push_back({&object, layer, path, ink});
        // Without a parent rectangle the text is held to its own. The parent's name in the report
        // is the path up to its last slash, so "root/panel/label" yields "root/panel".
        const RectTransform* parent = rt->parentRect();
        Rect outer = parent ? parent->screenRect() : r;
        if (!Inside(ink, outer, options.tolerance))
          found.problems.push_back({LayoutProblem::Kind::TextLeavesParent, path,
                                    parent ? path.substr(0, path.rfind('/')) : "its own rectangle",
                                    ink, outer});
      }
    }
  }
  // Outside the RectTransform test, so widgets below a plain grouping object are found too.
  for (const Transform* child : object.transform().children())
    Visit(child->gameObject(), layer, path + "/" + child->gameObject().name(), fonts, options,
          found);
}

// j starts past i, so each pair is tested once and reported at most once. The work grows with the
// square of the item count.
void ComparePairs(const std::vector<Item>& items, LayoutProblem::Kind kind, float tolerance,
                  std::vector<LayoutProblem>& out) {
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const Item &a = items[i], &b = items[j];
      if (a.layer != b.layer || IsAncestor(*a.object, *b.object) ||
          IsAncestor(*b.object, *a.object))
        continue;
      if (Overlap(a.rect, b.rect, tolerance)) out.push_back({kind, a.path, b.path, a.rect, b.rect});
    }
}

const char* NameOf(LayoutProblem::Kind kind) {
  switch (kind) {
    case LayoutProblem::Kind::WidgetsOverlap:
      return "widgets overlap";
    case LayoutProblem::Kind::TextsOverlap:
      return "texts overlap";
    case LayoutProblem::Kind::TextLeavesParent:
      return "text leaves its parent";
    // OutsideSafeArea lands here, and so would any kind added without a case of its own.
    default:
      return "outside the safe area";
  }
}

// Rounds to whole pixels for reading, so an overlap of a fraction of a pixel may not show in the
// printed numbers.
std::string RectText(const Rect& r) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buffer;
}

}  // namespace

std::string LayoutProblem::Describe() const {
  return std::string(NameOf(kind)) + ": " + first + " " + RectText(a) + " and " + second + " " +
         RectText(b);
}

std::vector<LayoutProblem> CheckLayout(const GameObject& root, FontLibrary& fonts,
                                       const LayoutCheckOptions& options) {
  Found found;
  // The root serves as the first layer, so items outside any canvas or marked subtree still have
  // one to be compared in.
  Visit(root, &root, root.name(), fonts, options, found);
  std::vector<LayoutProblem> problems = std::move(found.problems);
  ComparePairs(found.widgets, LayoutProblem::Kind::WidgetsOverlap, options.tolerance, problems);
  ComparePairs(found.texts, LayoutProblem::Kind::TextsOverlap, options.tolerance, problems);
  Vec4 s = root.world().system<Screen>().safeRect();
  // The safe rectangle comes as x, y, width, height in the four components, not as two corners.
  Rect safe{s.x, s.y, s.z, s.w};
  for (const std::vector<Item>* items : {&found.widgets, &found.texts})
    for (const Item& item : *items)
      if (!Inside(item.rect, safe, options.tolerance))
        problems.push_back(
            {LayoutProblem::Kind::OutsideSafeArea, item.path, "safe area", item.rect, safe});
  return problems;
}

}  // namespace engine
