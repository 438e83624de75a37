/*
 * Builds the gem features of the game scene and joins them to the managers that use them.
 * BuildGems makes the popup, then a full-canvas layer that carries the spawn system and holds the
 * flying icons, then the free-gems countdown on an object of its own. The spawn system is the hub:
 * it gets a factory for field pickups and the HUD counter as the icons' target, and is itself
 * handed to the popup, the game manager, the levels and the mastery stars. The HUD has to exist
 * before BuildGems runs, and ConnectCutterToGems has to follow it.
 */
#include "game/world/GemRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/offers/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/economy/EconomyManager.h"
#include "game/gems/FreeGemsInShopManager.h"
#include "game/gems/GemPopupUiPanel.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/gems/GemsVfx.h"
#include "game/harvester/GrassCutter.h"
#include "game/mastery/MasteryManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/hub/UIManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/world/HudRig.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui_build;

// The pickup: a turning diamond over a breathing glow column with rays,
// in a trigger the cutter meets.
GemSpawnSystem::FieldGemFactory FieldGemTemplate(const JsonField& f) {
  // Meshes, materials and settings are made once, and the lambda captures them by value. Pickups
  // therefore share the same shapes and materials, and the factory can still run after `f` has
  // gone out of scope.
  auto diamond = engine::MakeSphere(0.5f, 2, 4);
  auto column = engine::MakeCylinder(0.12f, 0.1f, 12);
  auto rayMesh = engine::MakePlane(Vec2(1.2f));
  auto gemLook = std::make_shared<engine::Material>("FieldGem", f["color"].AsVec4());
  auto glow = std::make_shared<engine::Material>("FieldGemGlow", f["glowColor"].AsVec4());
  auto rays = std::make_shared<engine::Material>("FieldGemRays", f["raysColor"].AsVec4());
  Vec3 trigger = f["trigger"].AsVec3();
  float speed = f["speedRotation"].AsFloat();
  Vec3 axis = f["axis"].AsVec3();
  return [=](engine::World& world, engine::Transform* parent) {
    GameObject* root = world.CreateObject("FieldGem", parent);
    // The collider sits on the root and the visible parts are children, so turning or scaling a
    // child leaves the trigger's size and place alone.
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(trigger);
    box->SetTrigger(true);
    auto* vfx = root->AddComponent<PowerUps::GemsVfx>();
    GameObject* gem = world.CreateObject("Gem", &root->transform());
    gem->transform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    gem->transform().SetLocalScale(Vec3(0.7f, 1.0f, 0.7f));
    gem->AddComponent<engine::MeshRenderer>(diamond, gemLook);
    GameObject* pillar = world.CreateObject("Glow", &root->transform());
    pillar->AddComponent<engine::MeshRenderer>(column, glow);
    GameObject* ray = world.CreateObject("Rays", &root->transform());
    ray->transform().SetLocalPosition(Vec3(0.0f, 0.05f, 0.0f));
    ray->AddComponent<engine::MeshRenderer>(rayMesh, rays);
    vfx->gem = gem;
    vfx->parentVfx = pillar;
    vfx->rays = ray;
    vfx->speedRotation = speed;
    vfx->axis = axis;
    // The root is returned without a position of its own; placing the pickup is up to whoever
    // calls the factory.
    return root;
  };
}

// Both anchors are the same point, so the size delta is the button's full size whatever the size
// of its parent. The button does nothing until OnClick gives it a handler.
engine::Button* PopupButton(engine::World& world, GameObject& parent, const char* name, Vec2 anchor,
                            Vec2 size, const Vec4& color) {
  RectTransform* rt = Node(world, name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  Paint(*rt, color);
  return rt->gameObject().AddComponent<engine::Button>();
}

template <class Panel>
void OnClick(engine::Button& button, Panel& panel, void (Panel::*fn)()) {
  // The handler keeps a handle rather than the reference, and looks the panel up at each click, so
  // a click that comes after the panel is destroyed does nothing.
  engine::Handle<Panel> h = panel.template handleAs<Panel>();
  button.onClick.Subscribe(&panel, [h, fn] {
    if (Panel* p = h.get()) (p->*fn)();
  });
}

// The popup's look, in one place: a dark card with the header, the plain
// reward beside a gem, the multiply button with its reward, a timer bar
// and a small no-thanks button under the card.
GemPopupUiPanel* BuildPopup(engine::World& world, const JsonField& f, GameObject& canvas) {
  // The component lives on the stretched root and only the card is its `mainPanel`. Hiding the
  // card therefore leaves the popup component's own object active.
  RectTransform* root = Stretched(world, "GemPopupUiPanel", canvas);
  auto* popup = root->gameObject().AddComponent<GemPopupUiPanel>();
  RectTransform* card = Node(world, "MainPanel", root->gameObject());
  card->SetSizeDelta(Vec2Of(f["popupSize"]));
  Paint(*card, f["popupColor"].AsVec4());
  GameObject& c = card->gameObject();
  popup->mainPanel = &c;
  popup->header = TextBetween(world, c, "Header", {0.0f, 0.8f}, {1.0f, 0.97f}, 72);
  RectTransform* gem = Node(world, "GemIcon", c);
  // The icon's anchor height of 0.62 is the middle of the reward text's band, 0.52 to 0.72, which
  // keeps the two on one line. Move them together.
  gem->SetAnchors({0.4f, 0.62f}, {0.4f, 0.62f});
  gem->SetSizeDelta(Vec2(120.0f));
  Paint(*gem, f["iconColor"].AsVec4(), "circle");
  popup->singleText = TextBetween(world, c, "SingleText", {0.45f, 0.52f}, {0.75f, 0.72f}, 80);
  engine::Button* multiply = PopupButton(world, c, "MultiplyButton", {0.5f, 0.3f},
                                         Vec2(520.0f, 170.0f), f["multiplyColor"].AsVec4());
  GameObject& m = multiply->gameObject();
  // The two texts split the button at half its height, caption above and reward below, so they
  // cannot overlap.
  popup->buttonText = TextBetween(world, m, "ButtonText", {0.0f, 0.5f}, {1.0f, 1.0f}, 56);
  popup->tripleText = TextBetween(world, m, "TripleText", {0.0f, 0.0f}, {1.0f, 0.5f}, 52);
  RectTransform* rv = Node(world, "RvIcon", m);
  rv->SetAnchors(Vec2(1.0f), Vec2(1.0f));
  rv->SetSizeDelta(Vec2(64.0f));
  Paint(*rv, Vec4(0.9f, 0.2f, 0.2f, 1.0f), "circle");
  OnClick(*multiply, *popup, &GemPopupUiPanel::MakeItTripleClicked);
  RectTransform* bar = Node(world, "TimerBar", c);
  // The anchors are spread and the size delta is zero, so the bar scales with the card: 70% of its
  // width and 5% of its height.
  bar->SetAnchors({0.15f, 0.08f}, {0.85f, 0.13f});
  bar->SetSizeDelta(Vec2(0.0f));
  Paint(*bar, Vec4(0.0f, 0.0f, 0.0f, 0.4f), "bar");
  popup->timerFillImage = AddBarFill(world, *bar, f["iconColor"].AsVec4());
  // Parented to the root, not the card, because it lies outside the card. Its colour is fully
  // transparent, so only the label is seen.
  engine::Button* noThanks = PopupButton(world, root->gameObject(), "NoThanksButton", {0.5f, 0.5f},
                                         Vec2(360.0f, 100.0f), Vec4(0.0f));
  // Half the card's height plus 90 puts the button's centre below the card's lower edge. With a
  // card 800 high the offset is -490, and the button, 100 high, leaves a gap of 40.
  RectTransform::Require(noThanks->gameObject())
      .SetAnchoredPosition(Vec2(0.0f, -0.5f * Vec2Of(f["popupSize"]).y - 90.0f));
  TextBetween(world, noThanks->gameObject(), "Label", Vec2(0.0f), Vec2(1.0f), 48, "No thanks");
  OnClick(*noThanks, *popup, &GemPopupUiPanel::OnNoThanksPressed);
  // Hiding the card does not reach this button, so it needs its own switch and starts hidden
  // separately.
  noThanks->gameObject().SetActive(false);
  popup->noThanksButton = noThanks;
  // Hidden only once its contents are built; the children stay switched on themselves, so
  // activating the card shows them all at once.
  c.SetActive(false);
  return popup;
}

// Finds where flying gems should land: the icon beside the HUD's gem count, or the whole widget
// around the count if it has no "GemIcon". Returns null when there is no HUD or no gem text. The
// text is expected to have a parent.
GameObject* GemCounter(const GameManager& gm) {
  GamePlayUIPanel* hud = HudOf(gm);
  engine::Text* bar = hud ? hud->gemsBar.get() : nullptr;
  if (!bar) return nullptr;
  GameObject& widget = bar->transform().parent()->gameObject();
  engine::Transform* icon = widget.transform().Find("GemIcon");
  return icon ? &icon->gameObject() : &widget;
}

}  // namespace

// A missing economy, UI or ads manager is logged as an error at the end but does not stop the
// build; the null reference is still passed on.
void BuildGems(engine::World& world, const JsonField& layout, GameObject& canvas, GameManager& gm,
               const SceneManagers& managers) {
  JsonField f = layout["gems"];
  GemPopupUiPanel* popup = BuildPopup(world, f, canvas);
  RectTransform* flights = Stretched(world, "GemFlights", canvas);
  auto* gems = flights->gameObject().AddComponent<GemSpawnSystem>();
  gems->gemParent = &flights->gameObject();
  // Looked up once, here, so a HUD built later would leave the icons without a target.
  gems->destinationPositionTransform = GemCounter(gm);
  gems->gemIconTemplate.color = f["iconColor"].AsVec4();
  gems->gemIconTemplate.size = Vec2Of(f["iconSize"]);
  gems->timeLimitToShowNextGemsPopup = f["timeLimitToShowNextGemsPopup"].AsFloat();
  gems->fieldGemTemplate = FieldGemTemplate(f["fieldGem"]);
  gems->economy = managers.economy;
  gems->ui = managers.ui;
  gems->gameManager = &gm;

  auto* freeGems =
      world.CreateObject("FreeGemsInShopManager")->AddComponent<FreeGemsInShopManager>();
  freeGems->timeToGiveFreeGemsAfter = f["timeToGiveFreeGemsAfter"].AsFloat();
  // The interval is set first, so that it is already in place when the countdown is reset.
  freeGems->ResetTime();
  freeGems->ui = managers.ui;

  // The popup was built before the spawn system existed, so its references can only be filled in
  // now.
  popup->gemSpawnSystem = gems;
  popup->ui = managers.ui;
  popup->ads = managers.ads;
  popup->analytics = managers.analytics;

  gm.gemSpawnSystem = gems;
  gm.freeGemsInShopManager = freeGems;
  // The level controller and the mastery manager are optional: without them the rest of the gems
  // are still wired.
  if (LevelController* levels = gm.GetLevelController()) levels->gemSpawnSystem = gems;
  if (MasteryManager* mastery = managers.mastery) mastery->gemSpawnSystem = gems;
  // Nothing has woken yet: the game manager and the countdown will read
  // these when they do.
  for (const char* missing : {managers.economy ? "" : "EconomyManager",
                              managers.ui ? "" : "UIManager", managers.ads ? "" : "AdsManager"})
    if (*missing) engine::Log::Error("BuildGems: no ", missing, " for the gems");
}

// Copies whatever the game manager holds at this moment. Called before BuildGems, it would not
// pick up the spawn system that is set later.
void ConnectCutterToGems(GrassCutter& cutter, GameManager& gm) {
  cutter.gemSpawnSystem = gm.gemSpawnSystem;
}

}  // namespace game
