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
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameLayers.h"
#include "game/core/GameManager.h"
#include "game/ui/LockedZoneUiPanel.h"
#include "game/ui/MainCanvas.h"
#include "game/ui/UiScreen.h"
#include "game/ui/hud/GamePlayUIPanel.h"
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
  return stick;
}

// A pop-up screen: a centred panel with its title, hidden until routed.
GameObject* Screen(engine::World& world, const JsonField& look, const std::string& name,
                   GameObject& canvas, Vec2 size) {
  RectTransform* rt = Node(world, name, canvas);
  rt->SetSizeDelta(size);
  Paint(*rt, look["color"].AsVec4());
  rt->gameObject().AddComponent<UI::Base_UI::UiScreen>();
  Label(world, rt->gameObject(), name, look["titleSize"].AsInt());
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void BuildLockedZoneNotice(engine::World& world, const JsonField& layout, GameObject& canvas,
                           GameManager& gm) {
  const JsonField look = layout["screenPanel"];
  RectTransform* rt = Node(world, "LockedZoneUiPanel", canvas);
  rt->SetSizeDelta(Vec2Of(layout["lockedZonePanel"]["size"]));
  Paint(*rt, look["color"].AsVec4());
  auto* notice = rt->gameObject().AddComponent<LockedZoneUiPanel>();
  notice->displayText = Label(world, rt->gameObject(), "", look["titleSize"].AsInt());
  notice->unlockText = Label(world, rt->gameObject(), "", 44);
  // Title in the upper half, the unlock level in the lower half.
  notice->displayText->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f, 0.5f),
                                                                              Vec2(1.0f));
  notice->unlockText->gameObject().GetComponent<RectTransform>()->SetAnchors(Vec2(0.0f),
                                                                             Vec2(1.0f, 0.5f));
  RectTransform* icon = Node(world, "Icon", rt->gameObject());
  icon->SetSizeDelta(Vec2(120.0f));
  notice->icon = Paint(*icon, Vec4(1.0f), notice->shop.c_str());
  RectTransform* close = Node(world, "CloseButton", rt->gameObject());
  close->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  close->SetSizeDelta(Vec2(90.0f));
  Paint(*close, Vec4(0.9f, 0.3f, 0.3f, 1.0f), "circle");
  engine::Handle<LockedZoneUiPanel> h(notice);
  auto* closeButton = close->gameObject().AddComponent<engine::Button>();
  closeButton->SetClosesOnBack(true);
  closeButton->onClick.Subscribe(notice, [h] {
    if (h) h->ClosedButtonClicked();
  });
  rt->gameObject().SetActive(false);
  gm.lockedZoneUiPanel = &rt->gameObject();
}

void BuildScreens(engine::World& world, const JsonField& layout, GameObject& canvas,
                  GameManager& gm) {
  const JsonField look = layout["screenPanel"];
  Vec2 size = Vec2Of(look["size"]);
  std::pair<const char*, engine::Handle<GameObject>*> screens[] = {
      {"SecondarySellingPanelUI", &gm.secondarySellingPanelUI},
      {"PowerUpUIPanel", &gm.powerUpUIPanel},
      {"BoosterUIPanel", &gm.boosterUIPanel},
      {"IAPUiPanel", &gm.iapUiPanel},
      {"HarvesterModificationUIPanel", &gm.harvesterModificationUIPanel},
      {"ShopUnlockPanel", &gm.shopUnlockPanel},
      {"RefuelUIPanel", &gm.refuelUIPanel},
  };
  for (auto& [name, slot] : screens) *slot = Screen(world, look, name, canvas, size);
  BuildHarvestUpgradePanel(world, canvas, gm);
  BuildLockedZoneNotice(world, layout, canvas, gm);
  BuildLevelLoopScreens(world, layout, canvas, gm);
}

}  // namespace

void BuildGameCanvas(engine::World& world, const JsonField& layout, GameManager& gm) {
  GameObject* root = world.CreateObject("Canvas");
  root->SetLayer(UiLayer());
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(Vec2Of(layout["canvas"]["reference"]));
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<MainCanvas>();
  // The stick is first so that the HUD buttons above it take their own taps.
  engine::VirtualJoystick* stick = BuildJoystick(world, layout["hud"], *root);
  RectTransform* gameplay = Stretched(world, "GamePlayUIPanel", *root);
  gm.gamePlayUIPanel = &gameplay->gameObject();
  gm.gamePlayCanvasGroup = gameplay->gameObject().AddComponent<engine::CanvasGroup>();
  BuildGamePlayHud(world, layout, gameplay->gameObject(), gm)->joystick = stick;
  BuildScreens(world, layout, *root, gm);
}

}  // namespace game
