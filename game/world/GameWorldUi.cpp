// The canvas of the game scene: HUD widgets placed from config/world.json,
// a full-screen stick behind them, and the screens, all hidden at start.
#include "game/world/GameWorldUi.h"

#include "engine/core/JsonField.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/hub/UiScreen.h"
#include "game/model/GameLayers.h"
#include "game/ui/LockedZoneUiPanel.h"
#include "game/ui/MainCanvas.h"
#include "game/ui/StickRevealer.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"
#include "game/world/HudRig.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace ui_build;

// Builds a floating stick from three nested parts: a stretched, transparent area that takes the
// touches, a ring inside it, and a knob inside the ring. The ring and knob sizes come from the
// layout.
engine::VirtualJoystick* BuildJoystick(engine::World& world, const JsonField& hud,
                                       GameObject& canvas) {
  RectTransform* area = Stretched(world, "Joystick", canvas);
  Paint(*area, Vec4(0.0f), "white");  // transparent, but it takes the touches
  auto* stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
  float ring = hud["joystick"]["background"].AsFloat();
  float knob = hud["joystick"]["handle"].AsFloat();
  RectTransform* background = Node(world, "Background", area->gameObject());
  background->SetSizeDelta(Vec2(ring));
  Paint(*background, Vec4(1.0f, 1.0f, 1.0f, 0.25f), "circle");
  RectTransform* handle = Node(world, "Handle", background->gameObject());
  handle->SetSizeDelta(Vec2(knob));
  Paint(*handle, Vec4(1.0f, 1.0f, 1.0f, 0.6f), "circle");
  stick->SetBackground(background);
  stick->SetHandle(handle);
  stick->SetMode(engine::JoystickMode::Floating);
  // The revealer gets the stick to watch and the ring to show. Both are handles, so it doesn't own
  // either of them.
  auto* revealer = area->gameObject().AddComponent<StickRevealer>();
  revealer->stick = stick->handleAs<engine::VirtualJoystick>();
  revealer->looks = background->gameObject().handle();
  // Only the ring is switched off, and the knob goes with it as its child. The area has to stay
  // active, or no touch would reach the stick to bring it back.
  background->gameObject().SetActive(false);
  return stick;
}

// A pop-up screen: a centred panel with its title, hidden until routed.
GameObject* Screen(engine::World& world, const JsonField& look, const std::string& name,
                   GameObject& canvas, Vec2 size) {
  // The name serves both as the object's name and as the title on the panel, so changing it
  // changes what the player reads. The title sits in anchors from 80 to 95 percent of the panel's
  // height.
  RectTransform* rt = kit::MakePanel(world, canvas, name, Vec2(0.5f), size);
  rt->gameObject().AddComponent<UI::Base_UI::UiScreen>();
  RectTransform* title =
      kit::Node(world, rt->gameObject(), "Title", Vec2(0.05f, 0.8f), Vec2(0.95f, 0.95f));
  kit::Label(world, title->gameObject(), name, kit::TextRole::Heading,
             kit::KitStyle::Get().Color("ink"));
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void BuildLockedZoneNotice(engine::World& world, const JsonField& layout, GameObject& canvas,
                           GameManager& gm) {
  const JsonField look = layout["screenPanel"];
  RectTransform* rt = kit::MakePanel(world, canvas, "LockedZoneUiPanel", Vec2(0.5f),
                                     Vec2Of(layout["lockedZonePanel"]["size"]));
  auto* notice = rt->gameObject().AddComponent<LockedZoneUiPanel>();
  // Both texts start empty here, and only their places are set by this function.
  notice->displayText = Label(world, rt->gameObject(), "", look["titleSize"].AsInt());
  notice->unlockText = Label(world, rt->gameObject(), "", 44);
  // Title in the upper half, the unlock level in the lower half.
  notice->displayText->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f, 0.5f),
                                                                              Vec2(1.0f));
  notice->unlockText->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f),
                                                                             Vec2(1.0f, 0.5f));
  RectTransform* icon = Node(world, "Icon", rt->gameObject());
  icon->SetSizeDelta(Vec2(120.0f));
  // The first picture is the one named by the notice's own `shop` field.
  notice->icon = Paint(*icon, Vec4(1.0f), notice->shop.c_str());
  // The click handler holds a handle and tests it, so a click that arrives after the notice is
  // gone does nothing.
  engine::Handle<LockedZoneUiPanel> h(notice);
  engine::Button* closeButton = kit::MakeCloseButton(world, rt->gameObject()).button;
  closeButton->onClick.Subscribe(notice, [h] {
    if (h) h->ClosedButtonClicked();
  });
  // Hidden only after its parts and its button are set up. The game manager keeps the object so
  // that it can be shown later.
  rt->gameObject().SetActive(false);
  gm.lockedZoneUiPanel = &rt->gameObject();
}

void BuildScreens(engine::World& world, const JsonField& layout, GameObject& canvas,
                  GameManager& gm) {
  const JsonField look = layout["screenPanel"];
  Vec2 size = Vec2Of(look["size"]);
  // Each row pairs a screen's name with the address of the game manager's handle for it. The loop
  // below builds the panel and writes it through that pointer, so another plain screen needs only
  // a new row. Screens with their own content are made by the calls after the loop.
  std::pair<const char*, engine::Handle<GameObject>*> screens[] = {
      {"BoosterUIPanel", &gm.boosterUIPanel},
      {"HarvesterModificationUIPanel", &gm.harvesterModificationUIPanel},
      {"RefuelUIPanel", &gm.refuelUIPanel},
  };
  for (auto& [name, slot] : screens) *slot = Screen(world, look, name, canvas, size);
  BuildHarvestUpgradePanel(world, canvas, gm);
  BuildLockedZoneNotice(world, layout, canvas, gm);
  BuildLevelLoopScreens(world, layout, canvas, gm);
}

}  // namespace

// Creates the canvas and its children from back to front: signs, stick, HUD, screens. The order
// decides which one covers the others and gets a tap first, so a new layer must be added at the
// right point. The root itself can be reached through the gameplay panel's parent.
GameObject* BuildGameCanvas(engine::World& world, const JsonField& layout, GameManager& gm) {
  GameObject* root = world.CreateObject("Canvas");
  root->SetLayer(UiLayer());
  auto* canvas = root->AddComponent<engine::Canvas>();
  // The sizes given in the layout for the canvas's widgets are in units of this reference
  // resolution.
  canvas->SetReferenceResolution(Vec2Of(layout["canvas"]["reference"]));
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<MainCanvas>();
  RectTransform* signs = Stretched(world, "StationSigns", *root);
  // The stick comes next so that the HUD buttons above it take their own taps.
  engine::VirtualJoystick* stick = BuildJoystick(world, layout["hud"], *root);
  RectTransform* gameplay = Stretched(world, "GamePlayUIPanel", *root);
  // The HUD keeps clear of a notch and the home bar.
  gameplay->gameObject().AddComponent<engine::SafeAreaFitter>();
  // The panel and its group are stored before the HUD and the screens are built, since both
  // builders receive `gm`.
  gm.gamePlayUIPanel = &gameplay->gameObject();
  gm.gamePlayCanvasGroup = gameplay->gameObject().AddComponent<engine::CanvasGroup>();
  // The stick was made before the panel that uses it, so it is handed over here once the HUD
  // exists.
  BuildGamePlayHud(world, layout, gameplay->gameObject(), gm)->joystick = stick;
  BuildScreens(world, layout, *root, gm);
  return &signs->gameObject();
}

}  // namespace game
