/*
 * Assembles a popup under a canvas: a root with a CanvasGroup, a backdrop over all of it, and a
 * safe area holding the panel. The panel then gets its header, a body for the caller's content
 * and, if asked, a close button. The order matters, since the panel is sized from the safe area
 * and its parts from the panel.
 */
#include "game/ui/kit/KitPopup.h"

#include <algorithm>

#include "engine/render/LayoutLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

using engine::Vec2;

namespace {

// The header ribbon across the top of the panel, a little wider than it.
engine::Text* AddHeader(engine::World& world, engine::RectTransform& panel,
                        const std::string& title) {
  const KitStyle& style = KitStyle::Get();
  float h = style.headerHeight;
  engine::RectTransform* ribbon =
      Node(world, panel.gameObject(), "Header", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
           Vec2(-style.padding * 2.0f - style.closeButton, h),
           Vec2(0.0f, -h * 0.5f - style.padding * 0.5f));
  // The shift to the left puts the room for the close button on the right. With a padding of 20
  // and a button of 60, the ribbon keeps 20 free on the left and 80 on the right, whether or not
  // the popup is closable.
  ribbon->SetAnchoredPosition(Vec2(-style.closeButton * 0.5f, -h * 0.5f - style.padding * 0.5f));
  PaintPanel(*ribbon, {"header", "headerTop", "panelEdge", style.smallRadius, false});
  return Label(world, ribbon->gameObject(), title, TextRole::Heading, style.Color("paper"), true);
}

}  // namespace

KitPopup MakePopup(engine::World& world, engine::GameObject& canvas, const std::string& name,
                   const std::string& title, Vec2 size, bool closable) {
  const KitStyle& style = KitStyle::Get();
  KitPopup p;
  p.root = Fill(world, canvas, name);
  p.root->gameObject().AddComponent<engine::LayoutLayer>();
  p.group = p.root->gameObject().AddComponent<engine::CanvasGroup>();
  engine::RectTransform* dim = Fill(world, p.root->gameObject(), "Backdrop");
  p.backdrop = dim->gameObject().AddComponent<engine::Image>();
  p.backdrop->SetColor(style.Color("backdrop"));
  engine::RectTransform* safe = Fill(world, p.root->gameObject(), "SafeArea");
  safe->gameObject().AddComponent<engine::SafeAreaFitter>();
  // Smaller than the safe area by a margin, whatever the screen.
  Vec2 room = safe->size() - Vec2(style.padding * 2.0f);
  // Each axis is capped by itself: 900 by 1200 asked for in a room of 760 by 1560 becomes 760 by
  // 1200.
  Vec2 fitted(std::min(size.x, room.x), std::min(size.y, room.y));
  p.panel = MakePanel(world, safe->gameObject(), "Panel", Vec2(0.5f), fitted);
  p.title = AddHeader(world, *p.panel, title);
  float top = style.headerHeight + style.padding * 1.5f;
  // The body starts `top` below the panel's top edge and keeps one padding on the other three
  // sides. With a header of 80 and a padding of 20, the ribbon ends at 90 and the body starts at
  // 110.
  p.body = Node(world, p.panel->gameObject(), "Body", Vec2(0.0f), Vec2(1.0f),
                Vec2(-style.padding * 2.0f, -top - style.padding),
                Vec2(0.0f, -(top - style.padding) * 0.5f));
  // The pointers in `close` stay null otherwise, so check them before use.
  if (closable) p.close = MakeCloseButton(world, p.panel->gameObject());
  return p;
}

}  // namespace game::kit
