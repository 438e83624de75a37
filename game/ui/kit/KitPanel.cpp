/*
 * Turns a PanelLook, which names palette colours, into a painted rounded box. MakePanel places a
 * new object and hands it to PaintPanel, which also serves objects placed elsewhere, such as
 * counter plates and popup headers.
 */
#include "game/ui/kit/KitPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {

engine::Image* PaintPanel(engine::RectTransform& rt, const PanelLook& look) {
  const KitStyle& style = KitStyle::Get();
  // Zero and above is used as given, so 0 means square corners. The default of -1 takes the
  // style's radius and -2 the small one; the test at -1.5 tells them apart without comparing
  // floats for equality.
  float radius = look.radius >= 0.0f   ? look.radius
                 : look.radius < -1.5f ? style.smallRadius
                                       : style.radius;
  engine::Vec4 edge = look.edge.empty() ? engine::Vec4(0.0f) : style.Color(look.edge);
  engine::Image* image = RoundedBox(rt, radius, style.Color(look.bottom), style.Color(look.top),
                                    edge, style.outline, true);
  if (look.shadow) image->SetShadow(style.PanelShadow());
  return image;
}

engine::RectTransform* MakePanel(engine::World& world, engine::GameObject& parent,
                                 const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                                 engine::Vec2 position, const PanelLook& look) {
  engine::RectTransform* rt = Place(world, parent, name, anchor, size, position);
  PaintPanel(*rt, look);
  return rt;
}

}  // namespace game::kit
