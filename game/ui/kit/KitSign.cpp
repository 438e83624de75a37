/*
 * Keeps a plate of the canvas over a point of the 3D scene. MakeSign builds a root node that
 * carries the KitSign component and hangs the visible parts below it; LateUpdate then moves that
 * root and switches its children on or off together. The root has to stay active itself, because
 * its component is what brings the children back.
 */
#include "game/ui/kit/KitSign.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"

namespace game::kit {
namespace {

using engine::Vec2;
using engine::Vec3;

// Canvas units per letter of the caption size: enough for "Next Level".
constexpr float kLetter = 22.0f;
constexpr float kPlateHeight = 76.0f;

// Starts at the object itself and returns the nearest canvas on the way up, or null when there is
// none.
engine::Canvas* CanvasAbove(engine::GameObject& object) {
  for (engine::Transform* t = &object.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

void KitSign::LateUpdate() {
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  engine::Camera* camera = engine::Camera::main(world());
  engine::Canvas* canvas = CanvasAbove(gameObject());
  engine::GameObject* over = target.get();
  bool on = false;
  // If a part is missing or the target is inactive, `on` stays false and the sign hides rather
  // than hanging at its last place.
  if (rt && camera && canvas && over && over->activeInHierarchy()) {
    Vec3 screen = camera->WorldToScreenPoint(over->transform().position() + offset);
    Vec2 size = camera->screenSize();
    // The depth test is needed as well as the bounds: a point behind the camera can still project
    // to coordinates inside the screen.
    on = screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= size.x &&
         screen.y <= size.y;
    // Screen pixels become canvas units: with a scale factor of 0.5, pixel 540 lands at 1080. A
    // hidden sign keeps its old position.
    if (on) rt->SetAnchoredPosition(Vec2(screen.x, screen.y) / canvas->scaleFactor());
  }
  shown_ = on;
  // The children carry the looks: hiding them leaves this component running.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf() != on) child->gameObject().SetActive(on);
}

KitSign* MakeSign(engine::World& world, engine::GameObject& layer, engine::GameObject& target,
                  const SignSpec& spec, Vec3 offset) {
  const KitStyle& style = KitStyle::Get();
  float h = kPlateHeight;
  // With a padding of 32, the ten letters of "Next Level" give 95 + 220 + 16 = 331 units.
  float width = h * 1.25f + static_cast<float>(spec.label.size()) * kLetter + style.padding * 0.5f;
  // Both anchors sit on the layer's bottom-left corner, so LateUpdate can use the converted screen
  // position as it is.
  engine::RectTransform* root = Node(world, layer, "Sign" + spec.label, Vec2(0.0f), Vec2(0.0f));
  auto* sign = root->gameObject().AddComponent<KitSign>();
  sign->target = target.handle();
  sign->offset = offset;

  // Raised by half its height, so the plate's lower edge rests on the root's point. The post
  // reaches from 24.7 below that point to 9.5 above it and so joins the plate.
  engine::RectTransform* plate =
      Place(world, root->gameObject(), "Plate", Vec2(0.5f), Vec2(width, h), Vec2(0.0f, h * 0.5f));
  PaintPanel(*plate, {"panel", "panelTop", "panelEdge", h * 0.5f, true});
  // A short post under the plate points at the station.
  engine::RectTransform* post = Place(world, root->gameObject(), "Post", Vec2(0.5f),
                                      Vec2(12.0f, h * 0.45f), Vec2(0.0f, -h * 0.1f));
  RoundedBox(*post, 6.0f, style.Color("panelEdge"), style.Color("panelEdge"));
  const KitStyle::Tone& tone = style.ToneOf(spec.tone);
  float disc = h * 0.82f;
  engine::RectTransform* badge = Place(world, plate->gameObject(), "Badge", Vec2(0.0f, 0.5f),
                                       Vec2(disc), Vec2(h * 0.5f, 0.0f));
  RoundedBox(*badge, disc * 0.5f, tone.bottom, tone.top, style.Color("panelEdge"), 4.0f);
  engine::RectTransform* glyph = Fill(world, badge->gameObject(), "Icon", disc * 0.16f);
  Icon(world, glyph->gameObject(), spec.icon, tone.text);
  // The name starts 1.025 h (77.9) from the left, clear of the disc that ends at 69.2, and stops
  // 1.9 short of the right edge.
  engine::RectTransform* text = Node(world, plate->gameObject(), "Name", Vec2(0.0f), Vec2(1.0f),
                                     Vec2(-h * 1.05f, 0.0f), Vec2(h * 0.5f, 0.0f));
  Label(world, text->gameObject(), spec.label, TextRole::Caption, style.Color("ink"));
  return sign;
}

}  // namespace game::kit
