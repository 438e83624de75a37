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
#include "game/ui/upgrade/HarvestUpgradePanelBuilder.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;

Vec2 Vec2Of(const JsonField &f) {
  if (!f.IsArray() || f.size() != 2)
    f.Fail("expected two numbers");
  return {f[0].AsFloat(), f[1].AsFloat()};
}

RectTransform *Node(engine::World &world, const std::string &name,
                    GameObject &parent) {
  GameObject *go = world.CreateObject(name, &parent.transform());
  go->SetLayer(UiLayer());
  return &RectTransform::Require(*go);
}

RectTransform *Stretched(engine::World &world, const std::string &name,
                         GameObject &parent) {
  RectTransform *rt = Node(world, name, parent);
  rt->Stretch();
  return rt;
}

engine::Image *Paint(RectTransform &rt, const Vec4 &color,
                     const char *sprite = "rounded") {
  auto *image = rt.gameObject().AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

engine::Text *Label(engine::World &world, GameObject &parent,
                    const std::string &text, int size) {
  RectTransform *rt = Stretched(world, "Label", parent);
  auto *label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  return label;
}

// A HUD widget laid out by its entry under "hud".
RectTransform *Widget(engine::World &world, const JsonField &hud,
                      const std::string &name, GameObject &parent) {
  JsonField f = hud[name];
  RectTransform *rt = Node(world, name, parent);
  Vec2 anchor = Vec2Of(f["anchor"]);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(Vec2Of(f["pivot"]));
  rt->SetAnchoredPosition(Vec2Of(f["position"]));
  rt->SetSizeDelta(Vec2Of(f["size"]));
  rt->transform().SetLocalScale(engine::Vec3(f.Float("scale", 1.0f)));
  Paint(*rt, f["color"].AsVec4());
  return rt;
}

void AddBarFill(engine::World &world, RectTransform &bar, const Vec4 &color) {
  RectTransform *fill = Stretched(world, "Fill", bar.gameObject());
  engine::Image *image = Paint(*fill, color, "bar");
  image->SetType(engine::ImageType::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  image->SetFillAmount(0.0f);
}

void BuildJoystick(engine::World &world, const JsonField &hud,
                   GameObject &canvas) {
  RectTransform *area = Stretched(world, "Joystick", canvas);
  Paint(*area, Vec4(0.0f), "white"); // transparent, but it takes the touches
  auto *stick = area->gameObject().AddComponent<engine::VirtualJoystick>();
  float ring = hud["joystick"]["background"].AsFloat();
  float knob = hud["joystick"]["handle"].AsFloat();
  RectTransform *background = Node(world, "Background", area->gameObject());
  background->SetSizeDelta(Vec2(ring));
  Paint(*background, Vec4(1.0f, 1.0f, 1.0f, 0.25f), "circle");
  RectTransform *handle = Node(world, "Handle", background->gameObject());
  handle->SetSizeDelta(Vec2(knob));
  Paint(*handle, Vec4(1.0f, 1.0f, 1.0f, 0.6f), "circle");
  stick->SetBackground(background);
  stick->SetHandle(handle);
  stick->SetMode(engine::JoystickMode::Floating);
}

void BuildHud(engine::World &world, const JsonField &hud, GameObject &panel,
              GameManager &gm) {
  RectTransform *interactable =
      Stretched(world, "InteractableUiElementsCanvas", panel);
  GameObject &buttons = interactable->gameObject();
  gm.interactableUiElementsCanvas = &buttons;
  gm.capacityBar = Widget(world, hud, "capacityBar", panel);
  AddBarFill(world, *gm.capacityBar, Vec4(0.3f, 0.8f, 0.3f, 1.0f));
  gm.masteryBar = Widget(world, hud, "masteryBar", panel);
  AddBarFill(world, *gm.masteryBar, Vec4(0.95f, 0.75f, 0.15f, 1.0f));
  gm.extraSell = Widget(world, hud, "extraSell", buttons);
  gm.extraSell->gameObject().AddComponent<engine::Button>();
  Label(world, gm.extraSell->gameObject(), "Extra Sell", 40);
  gm.IAPButton = Widget(world, hud, "IAPButton", buttons);
  gm.IAPButton->gameObject().AddComponent<engine::Button>();
  gm.IAPExclamationMark =
      Widget(world, hud, "IAPExclamationMark", gm.IAPButton->gameObject());
  Label(world, gm.IAPExclamationMark->gameObject(), "!", 56);
  gm.IAPExclamationMark->gameObject().SetActive(false);
  gm.vibrationButton = Widget(world, hud, "vibrationButton", buttons);
  gm.vibrationButton->gameObject().AddComponent<engine::Button>();
  gm.FTUEArrow = Widget(world, hud, "FTUEArrow", panel);
  gm.FTUEArrow->gameObject().SetActive(false);
  gm.upgradeAvailableBadge = Widget(world, hud, "upgradeAvailableBadge", panel);
  gm.upgradeAvailableBadge->gameObject().SetActive(false);
}

// A pop-up screen: a centred panel with its title, hidden until routed.
GameObject *Screen(engine::World &world, const JsonField &look,
                   const std::string &name, GameObject &canvas, Vec2 size) {
  RectTransform *rt = Node(world, name, canvas);
  rt->SetSizeDelta(size);
  Paint(*rt, look["color"].AsVec4());
  rt->gameObject().AddComponent<UI::Base_UI::UiScreen>();
  Label(world, rt->gameObject(), name, look["titleSize"].AsInt());
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}

void BuildLockedZoneNotice(engine::World &world, const JsonField &layout,
                           GameObject &canvas, GameManager &gm) {
  const JsonField look = layout["screenPanel"];
  RectTransform *rt = Node(world, "LockedZoneUiPanel", canvas);
  rt->SetSizeDelta(Vec2Of(layout["lockedZonePanel"]["size"]));
  Paint(*rt, look["color"].AsVec4());
  auto *notice = rt->gameObject().AddComponent<LockedZoneUiPanel>();
  notice->displayText =
      Label(world, rt->gameObject(), "", look["titleSize"].AsInt());
  notice->unlockText = Label(world, rt->gameObject(), "", 44);
  // Title in the upper half, the unlock level in the lower half.
  notice->displayText->gameObject().GetComponent<RectTransform>()->SetAnchors(
      Vec2(0.0f, 0.5f), Vec2(1.0f));
  notice->unlockText->gameObject().GetComponent<RectTransform>()->SetAnchors(
      Vec2(0.0f), Vec2(1.0f, 0.5f));
  RectTransform *icon = Node(world, "Icon", rt->gameObject());
  icon->SetSizeDelta(Vec2(120.0f));
  notice->icon = Paint(*icon, Vec4(1.0f), notice->shop.c_str());
  RectTransform *close = Node(world, "CloseButton", rt->gameObject());
  close->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  close->SetSizeDelta(Vec2(90.0f));
  Paint(*close, Vec4(0.9f, 0.3f, 0.3f, 1.0f), "circle");
  engine::Handle<LockedZoneUiPanel> h(notice);
  close->gameObject().AddComponent<engine::Button>()->onClick.Subscribe(
      notice, [h] {
        if (h)
          h->ClosedButtonClicked();
      });
  rt->gameObject().SetActive(false);
  gm.lockedZoneUiPanel = &rt->gameObject();
}

void BuildScreens(engine::World &world, const JsonField &layout,
                  GameObject &canvas, GameManager &gm) {
  const JsonField look = layout["screenPanel"];
  Vec2 size = Vec2Of(look["size"]);
  std::pair<const char *, engine::Handle<GameObject> *> screens[] = {
      {"SecondarySellingPanelUI", &gm.secondarySellingPanelUI},
      {"MapPopupUIPanel", &gm.mapPopupUIPanel},
      {"PowerUpUIPanel", &gm.powerUpUIPanel},
      {"BoosterUIPanel", &gm.boosterUIPanel},
      {"IAPUiPanel", &gm.iapUiPanel},
      {"HarvesterModificationUIPanel", &gm.harvesterModificationUIPanel},
      {"ShopUnlockPanel", &gm.shopUnlockPanel},
      {"FactoryInfoPanel", &gm.factoryInfoPanel},
      {"FactoryUnlockPanel", &gm.factoryUnlockPanel},
      {"BonusLevelIntroPanel", &gm.bonusLevelIntroPanel},
      {"RefuelUIPanel", &gm.refuelUIPanel},
  };
  for (auto &[name, slot] : screens)
    *slot = Screen(world, look, name, canvas, size);
  BuildHarvestUpgradePanel(world, canvas, gm);
  BuildLockedZoneNotice(world, layout, canvas, gm);
}

} // namespace

void BuildGameCanvas(engine::World &world, const JsonField &layout,
                     GameManager &gm) {
  GameObject *root = world.CreateObject("Canvas");
  root->SetLayer(UiLayer());
  auto *canvas = root->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(Vec2Of(layout["canvas"]["reference"]));
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<MainCanvas>();
  // The stick is first so that the HUD buttons above it take their own taps.
  BuildJoystick(world, layout["hud"], *root);
  RectTransform *gameplay = Stretched(world, "GamePlayUIPanel", *root);
  gm.gamePlayUIPanel = &gameplay->gameObject();
  gm.gamePlayCanvasGroup =
      gameplay->gameObject().AddComponent<engine::CanvasGroup>();
  BuildHud(world, layout["hud"], gameplay->gameObject(), gm);
  BuildScreens(world, layout, *root, gm);
}

} // namespace game
