/*
 * Builds the rating prompt in two passes. BuildRateUsPanel first creates the nodes, texts and
 * buttons, collects what needs painting in a RateUsParts and ties the taps to the screen
 * component. PaintRateUsPanel then sizes and colours those parts from the layout and the kit's
 * style, using each pointer without a null test, so the parts must be complete before it runs. The
 * content is left inactive at the end, waiting to be shown.
 */
#include "game/world/RateUsPanelBuilder.h"

#include <string>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RateUsUiPanel.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace ui_build;

// What the look paints.
struct RateUsParts {
  RectTransform* panel = nullptr;
  engine::Text* title = nullptr;
  engine::Text* question = nullptr;
  engine::Text* thanks = nullptr;
  // Runs parallel to litStars: index i in both lists is the star for a rating of i + 1.
  std::vector<RectTransform*> starButtons;
  std::vector<RectTransform*> litStars;
};

// The prompt in the kit's look: a panel of the kit, its title and texts in
// the type scale, the stars in the palette's star colours.
void PaintRateUsPanel(const RateUsParts& p, const JsonField& look) {
  const kit::KitStyle& style = kit::KitStyle::Get();
  p.panel->SetSizeDelta(Vec2Of(look["size"]));
  // The panel takes the taps meant for the game beneath it.
  kit::PaintPanel(*p.panel)->SetRaycastTarget(true);
  p.title->SetFontSize(style.TextSize(kit::TextRole::Title));
  p.title->SetColor(style.Color("ink"));
  for (engine::Text* t : {p.question, p.thanks}) {
    t->SetFontSize(style.TextSize(kit::TextRole::Body));
    t->SetColor(style.Color("ink"));
  }
  float size = look["starSize"].AsFloat(), gap = look["starGap"].AsFloat();
  for (size_t i = 0; i < p.starButtons.size(); ++i) {
    // Centres five stars on the row: with a gap of 130 they sit at -260, -130, 0, 130 and 260. The
    // 2 is the middle index, so another count of stars needs another offset.
    p.starButtons[i]->SetAnchoredPosition(Vec2((static_cast<float>(i) - 2.0f) * gap, 0.0f));
    p.starButtons[i]->SetSizeDelta(Vec2(size));
    Paint(*p.starButtons[i], style.Color("starOff"), "star");
    // The lit star covers its button, so it must let the taps through to it.
    Paint(*p.litStars[i], style.Color("star"), "star")->SetRaycastTarget(false);
  }
}

RectTransform* Placed(engine::World& world, const char* name, GameObject& parent, Vec2 anchor) {
  RectTransform* rt = Node(world, name, parent);
  // Both anchors on one point make the node keep its own size instead of stretching with the
  // parent.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(Vec2(840.0f, 120.0f));
  return rt;
}

void AddStars(engine::World& world, GameObject& row, RateUsUiPanel& screen, RateUsParts& parts) {
  engine::Handle<RateUsUiPanel> h(&screen);
  for (int i = 0; i < 5; ++i) {
    RectTransform* star = Node(world, "Star_" + std::to_string(i + 1), row);
    RectTransform* lit = Stretched(world, "Lit", star->gameObject());
    lit->gameObject().SetActive(false);
    auto* button = star->gameObject().AddComponent<engine::Button>();
    // The handler holds a handle, so a tap after the screen is gone does nothing. The index is
    // captured by value; the star at index 0 gives a rating of 1.
    button->onClick.Subscribe(&screen, [h, i] {
      if (h) h->SetStars(i + 1);
    });
    screen.stars.push_back(&lit->gameObject());
    parts.starButtons.push_back(star);
    parts.litStars.push_back(lit);
  }
}

}  // namespace

RateUsUiPanel& BuildRateUsPanel(engine::World& world, const JsonField& look, GameObject& canvas) {
  GameObject& root = Stretched(world, "RateUsUiPanel", canvas)->gameObject();
  auto* screen = root.AddComponent<RateUsUiPanel>();
  screen->SetChildBasedHierarchy(true);
  RateUsParts parts;
  parts.panel = Node(world, "Content", root);
  GameObject& content = parts.panel->gameObject();
  content.AddComponent<engine::CanvasGroup>();
  parts.title =
      Label(world, Placed(world, "Title", content, Vec2(0.5f, 0.86f))->gameObject(), "Rate Us", 64);
  RectTransform* popUp = Placed(world, "PopUp", content, Vec2(0.5f, 0.62f));
  parts.question = Label(world, popUp->gameObject(), "Do you enjoy the harvest?", 44);
  RectTransform* row = Placed(world, "Stars", content, Vec2(0.5f, 0.42f));
  AddStars(world, row->gameObject(), *screen, parts);
  // Shares its anchor with the question, so the two would overlap if shown together; the note
  // starts hidden for that reason.
  RectTransform* thanks = Placed(world, "ThankYou", content, Vec2(0.5f, 0.62f));
  parts.thanks = Label(world, thanks->gameObject(), "Thank you for your rating!", 44);
  thanks->gameObject().SetActive(false);
  kit::KitButton skip = kit::MakeButton(
      world, content, "Skip", kit::ButtonSpec{"Not now", "", "secondary", Vec2(360.0f, 0.0f)});
  skip.rect->SetAnchors(Vec2(0.5f, 0.14f), Vec2(0.5f, 0.14f));
  engine::Handle<RateUsUiPanel> h(screen);
  skip.button->onClick.Subscribe(screen, [h] {
    if (h) h->CloseRateUs();
  });
  PaintRateUsPanel(parts, look);
  screen->popUp = &popUp->gameObject();
  screen->thankYou = &thanks->gameObject();
  screen->skip = &skip.rect->gameObject();
  content.SetActive(false);
  return *screen;
}

}  // namespace game
