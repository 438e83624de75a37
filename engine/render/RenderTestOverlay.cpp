/*
 * Builds the canvas first and then hangs three groups of widgets under it, all positioned through
 * Place. The layout gives its rects in screen terms, so a widget nested inside another must also
 * pass its parent's corner to be subtracted. Widgets that share a rect rely on creation order,
 * with the later ones meant to lie on top.
 */
#include "engine/render/RenderTestOverlay.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A child of `parent` covering the screen rect `r`; `parentOrigin` is where
// the parent's lower-left corner sits on the screen.
GameObject* Place(World& world, const char* name, GameObject& parent, const UiRect& r,
                  Vec2 parentOrigin = {}) {
  GameObject* object = world.CreateObject(name, &parent.transform());
  RectTransform& rt = RectTransform::Require(*object);
  rt.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rt.SetPivot(Vec2(0.0f));
  // Anchors and pivot all sit at the lower-left corner, so the position is a plain offset between
  // corners. The first text at (30, 180) in the panel at (20, 20) ends up at (10, 160).
  rt.SetAnchoredPosition(Vec2(r.x, r.y) - parentOrigin);
  rt.SetSizeDelta({r.width, r.height});
  return object;
}

Image* AddImage(GameObject& object, const char* sprite, const Vec4& color,
                ImageType type = ImageType::Simple) {
  Image* image = object.AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->SetType(type);
  return image;
}

void AddBarAndDial(World& world, GameObject& root, const RenderTestLayout& l) {
  GameObject* bar = Place(world, "Bar", root, l.barRect);
  AddImage(*bar, "bar", l.barBack, ImageType::Sliced);
  // The fill has the bar's own rect, so taking off the bar's corner leaves an offset of (0, 0) and
  // it covers the back exactly.
  Image* fill = AddImage(*Place(world, "Fill", *bar, l.barRect, {l.barRect.x, l.barRect.y}), "bar",
                         l.barFill, ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetFillOrigin(FillOrigin::Left);
  fill->SetFillAmount(l.barAmount);

  Image* dial =
      AddImage(*Place(world, "Dial", root, l.dialRect), "circle", l.dialColor, ImageType::Filled);
  dial->SetFillMethod(FillMethod::Radial360);
  dial->SetFillOrigin(RadialOrigin::Top);
  dial->SetFillClockwise(true);
  dial->SetFillAmount(l.dialAmount);
}

void AddFadeAndHidden(World& world, GameObject& root, const RenderTestLayout& l) {
  // The black square stays outside the fading group; inside it, black would turn translucent too
  // and the sky would show through the mix.
  AddImage(*Place(world, "Backdrop", root, l.fadeRect), "white", Vec4(0, 0, 0, 1));
  GameObject* fade = Place(world, "Fade", root, l.fadeRect);
  fade->AddComponent<CanvasGroup>()->SetAlpha(l.fadeAlpha);
  AddImage(*Place(world, "White", *fade, l.fadeRect, {l.fadeRect.x, l.fadeRect.y}), "white",
           Vec4(1.0f));

  // Two separate ways of hiding share one rect, a group alpha of 0 and a disabled image, so red
  // showing there means at least one of them failed.
  const Vec4 red(1, 0, 0, 1);
  GameObject* gone = Place(world, "Faded out", root, l.hiddenRect);
  gone->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  AddImage(*gone, "white", red);
  AddImage(*Place(world, "Switched off", root, l.hiddenRect), "white", red)->SetEnabled(false);
}

void AddTextPanel(World& world, GameObject& root, const RenderTestLayout& l) {
  GameObject* panel = Place(world, "Panel", root, l.panel);
  AddImage(*panel, "rounded", l.panelColor, ImageType::Sliced);
  for (int i = 0; i < 3; ++i) {
    // The text rects are screen rects, hence the panel's corner as the origin.
    GameObject* line = Place(world, "Line", *panel, l.textRects[i], {l.panel.x, l.panel.y});
    Text* text = line->AddComponent<Text>();
    text->SetText(l.texts[i]);
    text->SetFontSize(l.textSize);
    text->SetAlignment(TextAlignment::MiddleLeft);
    text->SetWrap(false);
  }
}

}  // namespace

Canvas* BuildRenderTestOverlay(World& world, const RenderTestLayout& layout) {
  GameObject* root = world.CreateObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->SetReferenceResolution(layout.canvasReference);
  AddBarAndDial(world, *root, layout);
  AddFadeAndHidden(world, *root, layout);
  AddTextPanel(world, *root, layout);
  return canvas;
}

}  // namespace engine
