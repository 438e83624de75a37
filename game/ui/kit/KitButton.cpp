/*
 * Builds the kit's buttons as a lip with a raised face on it, the content on the face and the
 * Button component on the lip's object. MakeButton does the work: it settles the size, paints lip
 * and face, has LayOutContent place icon and label, then applies the style's looks. MakeIconButton
 * and MakeCloseButton go through it with a spec that has no label.
 */
#include "game/ui/kit/KitButton.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/KitNodes.h"

namespace game::kit {
namespace {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

// Room a label needs: about 0.6 of the text size per character, padded.
float LabelWidth(const std::string& label, int size, float padding) {
  // An estimate, not a measurement: 10 characters at size 40 with a padding of 20 give 240 + 40 =
  // 280. It counts bytes, so characters of several UTF-8 bytes get more room.
  return static_cast<float>(label.size()) * 0.6f * static_cast<float>(size) + 2.0f * padding;
}

// The icon left of the label, or alone in the middle; the label takes the rest.
void LayOutContent(engine::World& world, RectTransform& face, const ButtonSpec& spec,
                   KitButton& out) {
  const KitStyle& style = KitStyle::Get();
  const KitStyle::Tone& tone = style.ToneOf(spec.tone);
  Vec2 size = face.size();
  // Read from the face as laid out, so the face must have its final size before this runs.
  float iconSize = std::min(size.x, size.y) * style.iconScale;
  Vec4 dark = tone.lip * Vec4(0.6f, 0.6f, 0.6f, 1.0f);
  if (!spec.icon.empty()) {
    Vec2 anchor = spec.label.empty() ? Vec2(0.5f) : Vec2(0.0f, 0.5f);
    Vec2 at = spec.label.empty() ? Vec2(0.0f) : Vec2(style.padding * 0.6f + iconSize * 0.5f, 0.0f);
    RectTransform* box = Place(world, face.gameObject(), "IconBox", anchor, Vec2(iconSize), at);
    out.icon = Icon(world, box->gameObject(), spec.icon, tone.text, style.iconOutline * 0.5f, dark);
  }
  if (spec.label.empty()) return;
  // The label starts at `left` and stops half a padding before the right edge. With a padding of
  // 20, a 40-wide icon and a gap of 8, `left` is 12 + 40 + 4 = 56, so the area is 66 narrower than
  // the face and its centre moves right by 23.
  float left =
      spec.icon.empty() ? style.padding * 0.5f : style.padding * 0.6f + iconSize + style.gap * 0.5f;
  RectTransform* area =
      Node(world, face.gameObject(), "LabelArea", Vec2(0.0f), Vec2(1.0f),
           Vec2(-left - style.padding * 0.5f, 0.0f), Vec2((left - style.padding * 0.5f) / 2, 0.0f));
  out.label = Label(world, area->gameObject(), spec.label, spec.text, tone.text, true);
}

}  // namespace

void KitButton::SetEnabled(bool on) const {
  if (button) button->SetInteractable(on);
}

void ApplyLooks(engine::Button& button) {
  const KitStyle& style = KitStyle::Get();
  button.SetPressedScale(style.pressedScale);
  button.SetPressedTint(style.pressedTint);
  button.SetDisabledTint(style.disabledTint);
  button.SetDisabledSaturation(style.disabledSaturation);
}

KitButton MakeButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                     const ButtonSpec& spec) {
  const KitStyle& style = KitStyle::Get();
  const KitStyle::Tone& tone = style.ToneOf(spec.tone);
  Vec2 size = spec.size;
  // The height is settled first because the width may depend on it: an icon-only button is as wide
  // as it is high, and an icon beside a label takes its share from the height.
  if (size.y <= 0.0f) size.y = style.buttonHeight;
  if (size.x <= 0.0f)
    size.x = spec.label.empty()
                 ? size.y
                 : LabelWidth(spec.label, style.TextSize(spec.text), style.padding) +
                       (spec.icon.empty() ? 0.0f : size.y * style.iconScale + style.gap);
  KitButton out;
  out.rect = Place(world, parent, name, Vec2(0.5f), size);
  float radius = std::min(style.radius, size.y * 0.5f);
  // The lip is the whole button; the face sits on it, showing the lip below.
  engine::Image* lip = RoundedBox(*out.rect, radius, tone.lip, tone.lip, Vec4(0.0f), 0.0f, true);
  lip->SetShadow(style.PanelShadow());
  // Shorter than the button by the lip and raised by half of it, so the tops line up. With a lip
  // of 10, a 100-high button has a 90-high face with 10 of lip showing below.
  RectTransform* face = Node(world, out.rect->gameObject(), "Face", Vec2(0.0f), Vec2(1.0f),
                             Vec2(0.0f, -style.lip), Vec2(0.0f, style.lip * 0.5f));
  out.face = RoundedBox(*face, radius, tone.bottom, tone.top, tone.lip, style.outline * 0.5f);
  LayOutContent(world, *face, spec, out);
  out.button = out.rect->gameObject().AddComponent<engine::Button>();
  ApplyLooks(*out.button);
  return out;
}

KitButton MakeIconButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const std::string& icon, const std::string& tone, float size) {
  float side = size > 0.0f ? size : KitStyle::Get().iconButton;
  return MakeButton(world, parent, name, ButtonSpec{"", icon, tone, Vec2(side)});
}

KitButton MakeCloseButton(engine::World& world, engine::GameObject& panel) {
  const KitStyle& style = KitStyle::Get();
  KitButton close =
      MakeIconButton(world, panel, "CloseButton", "close", "danger", style.closeButton);
  // Inside the corner, clear of the panel's rounded edge.
  float inset = style.padding * 0.5f + style.closeButton * 0.5f;
  // MakeButton anchors to the parent's centre, so the anchors move to the top-right corner before
  // the offset is set from there. The inset leaves half a padding between the button and both
  // edges: a padding of 40 and a button of 60 put its centre 50 in and its edge 20 in.
  close.rect->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  close.rect->SetAnchoredPosition(Vec2(-inset, -inset));
  close.button->SetClosesOnBack(true);
  return close;
}

}  // namespace game::kit
