/*
 * Builds the power-up pickups' templates, the offer card, the side buttons with their countdowns
 * and the storage bar's infinite look, and connects them to the game manager. One panel component
 * holds the references to the widgets; clicks go from the buttons into it, and the game manager's
 * calls reach it through hooks. The harvester gets the component that decides when power-ups
 * appear, with its timing taken from the layout. The gameplay HUD and the harvester have to exist
 * beforehand, because both are looked up once while building, and what depends on them is
 * otherwise left out or placed elsewhere.
 */
#include "game/world/PowerUpRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/harvester/PlayerController.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpAiSystem.h"
#include "game/powerups/PowerUpManager.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/KitIcons.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitPanel.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/powerups/PowerUpUIPanel.h"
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
using Type = GameEnums::PowerUpType;

// The side buttons take entries 0 to 2, so these have to stay in the order capacity, damage,
// width.
const char* kIcons[] = {"infinite", "bolt", "harvester", "cutter", "place"};

// Looks a colour up by its name in the kit's style, so the widgets here follow the kit's palette.
Vec4 Colour(const std::string& name) { return kit::KitStyle::Get().Color(name); }

// A pickup: a turning crate in its kind's colour over a glow column, with
// the spin and the proximity settings of the template.
PowerUpManager::PickupFactory PickupTemplate(const JsonField& f, Type type,
                                             engine::LayerMask harvester) {
  // Meshes, materials and settings are made once per kind and copied into the returned factory.
  // The pickups of a kind share them, and the layout is not needed after this call.
  auto crate = engine::MakeBox(Vec3(0.8f));
  auto column = engine::MakeCylinder(0.15f, 1.2f, 12);
  // The kind's number is the index, so the "colors" list has to follow the order of the enum.
  Vec4 colour = f["colors"][static_cast<size_t>(type)].AsVec4();
  auto look = std::make_shared<engine::Material>("PowerUp", colour);
  auto glow =
      std::make_shared<engine::Material>("PowerUpGlow", Vec4(colour.x, colour.y, colour.z, 0.35f));
  float speed = f["speed"].AsFloat();
  Vec3 axis = f["axis"].AsVec3();
  float close = f["closePopupAfterSeconds"].AsFloat();
  return [=](engine::World& world, Vec3 at) {
    GameObject* root = world.CreateObject("PowerUp_" + std::string(GameEnums::Name(type)));
    root->SetTag("PowerUp");
    root->transform().SetPosition(at);
    GameObject* body = world.CreateObject("Crate", &root->transform());
    body->transform().SetLocalPosition(Vec3(0.0f, 0.9f, 0.0f));
    // Tilted about two axes so that the crate stands on a corner. A corner of the 0.8 cube is
    // about 0.69 from its centre, so at a height of 0.9 the crate stays clear of the ground
    // however it turns.
    body->transform().SetLocalRotation(engine::EulerToQuat(Vec3(45.0f, 0.0f, 45.0f)));
    body->AddComponent<engine::MeshRenderer>(crate, look);
    // A sibling of the crate and not its child, so the crate's tilt does not carry over and the
    // column stays upright.
    GameObject* pillar = world.CreateObject("Glow", &root->transform());
    pillar->transform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    pillar->AddComponent<engine::MeshRenderer>(column, glow);
    auto* pickup = root->AddComponent<PowerUp>();
    pickup->powerUpType = type;
    pickup->speed = speed;
    pickup->axis = axis;
    pickup->closePopupAfterSeconds = close;
    // The mask is built from the harvester's own layer, which limits the pickup's proximity check
    // to that layer.
    pickup->layerMask = harvester;
    return root;
  };
}

// Slot i receives the template of the kind numbered i. The list has to keep the enum's order, or a
// pickup would be made with another kind's colour and type.
void SetTemplates(PowerUpManager& manager, const JsonField& f, engine::LayerMask harvester) {
  PowerUpManager::PickupFactory* slots[] = {&manager.infiniteCapacity, &manager.infiniteDamage,
                                            &manager.infiniteSize, &manager.razorBlades,
                                            &manager.magnet};
  for (int i = 0; i < 5; ++i) *slots[i] = PickupTemplate(f, static_cast<Type>(i), harvester);
}

// Connects a click to a method of the panel. A missing button is skipped, and the handle makes a
// click do nothing once the panel is gone.
template <class Panel>
void OnClick(engine::Button* button, Panel& panel, void (Panel::*fn)()) {
  if (!button) return;
  engine::Handle<Panel> h = panel.template handleAs<Panel>();
  button->onClick.Subscribe(&panel, [h, fn] {
    if (Panel* p = h.get()) (p->*fn)();
  });
}

// The offer: a card along the bottom with the power-up's icon, name and
// description, a get button, or a video button beside a gem price button.
void BuildOffer(engine::World& world, const JsonField& f, GameObject& canvas,
                PowerUpUIPanel& panel) {
  Vec2 size = ui_build::Vec2Of(f["offerSize"]);
  // The card rises to the top of this area, clear of the banner and the
  // stick's usual place at the bottom of the screen.
  RectTransform* area = kit::Node(world, canvas, "PowerUpOfferArea", Vec2(0.0f), Vec2(1.0f, 0.0f),
                                  Vec2(0.0f, 0.0f), Vec2(0.0f, f["offerBottom"].AsFloat()));
  RectTransform* card =
      kit::MakePanel(world, area->gameObject(), "PowerUpOffer", Vec2(0.5f, 0.0f), size);
  // With the pivot on the lower edge, the anchored y is the height of the card's bottom within the
  // area. The card starts at kPanelHiddenY and is brought in by changing that value.
  card->SetPivot(Vec2(0.5f, 0.0f));
  card->SetAnchoredPosition(Vec2(0.0f, PowerUpUIPanel::kPanelHiddenY));
  GameObject& c = card->gameObject();
  panel.panel = card;
  RectTransform* iconBox =
      kit::Node(world, c, "PowerUpIcon", Vec2(0.04f, 0.42f), Vec2(0.30f, 0.92f));
  kit::RoundedBox(*iconBox, 24.0f, Colour("well"), Colour("well"));
  // The icon and the two empty texts are starting contents; the panel keeps the pointers so that
  // it can fill them in for the power-up on offer.
  panel.powerUpIcon = kit::Icon(world, iconBox->gameObject(), "infinite", Colour("gem"));
  RectTransform* name = kit::Node(world, c, "PowerUpName", Vec2(0.33f, 0.68f), Vec2(0.92f, 0.92f));
  panel.powerUpName =
      kit::Label(world, name->gameObject(), "", kit::TextRole::Heading, Colour("ink"));
  RectTransform* about =
      kit::Node(world, c, "PowerUpDescription", Vec2(0.33f, 0.44f), Vec2(0.92f, 0.66f));
  panel.powerUpDescription =
      kit::Label(world, about->gameObject(), "", kit::TextRole::Body, Colour("muted"));
  RectTransform* row = kit::Node(world, c, "Buttons", Vec2(0.04f, 0.06f), Vec2(0.96f, 0.36f));
  Vec2 wide(0.0f, 0.0f);
  // Stays in the middle of the row as the single choice, while the video and gem buttons form a
  // pair that shares the same row. They are left active here, so the panel has to pick which ones
  // show.
  kit::KitButton get = kit::MakeButton(world, row->gameObject(), "GetButton",
                                       {"Get", "", "primary", Vec2(420.0f, 130.0f)});
  panel.getButton = &get.rect->gameObject();
  OnClick(get.button, panel, &PowerUpUIPanel::OnGetButtonPressed);
  kit::KitButton rv = kit::MakeButton(world, row->gameObject(), "RvButton",
                                      {"Free", "video", "video", Vec2(380.0f, 130.0f)});
  // This and the gem button's 0.73 lie 0.23 to either side of the middle, which keeps the pair
  // centred.
  rv.rect->SetAnchors(Vec2(0.27f, 0.5f), Vec2(0.27f, 0.5f));
  panel.RvButton = &rv.rect->gameObject();
  OnClick(rv.button, panel, &PowerUpUIPanel::OnRvActivatePressed);
  kit::KitButton gem = kit::MakeButton(world, row->gameObject(), "GemButton",
                                       {"10", "gem", "secondary", Vec2(380.0f, 130.0f)});
  gem.rect->SetAnchors(Vec2(0.73f, 0.5f), Vec2(0.73f, 0.5f));
  panel.gemButton = &gem.rect->gameObject();
  // The label is kept so that the price can be changed; "10" is just the text it is built with.
  panel.gemsRequiredToActivatePowerUp = gem.label;
  OnClick(gem.button, panel, &PowerUpUIPanel::DeductGemButtonClicked);
  kit::KitButton close = kit::MakeCloseButton(world, c);
  OnClick(close.button, panel, &PowerUpUIPanel::OnCloseButtonPressed);
  (void)wide;
  // Switched off last, once the card is complete; the area around it stays active.
  c.SetActive(false);
}

// The side column along the right edge: per lasting power-up a round
// button (a video badge on capacity and width) and its countdown plate.
void BuildSideButtons(engine::World& world, const JsonField& f, GameObject& hud,
                      PowerUpUIPanel& panel) {
  // A slot stays fixed at the right edge, and the button and the countdown plate move inside it.
  // Both start at kHiddenX and inactive, so showing one takes activating it as well as moving it
  // in.
  float top = f["sideTop"].AsFloat();
  float step = f["sideStep"].AsFloat();
  float button = f["sideButtonSize"].AsFloat();
  void (PowerUpUIPanel::*clicks[])() = {&PowerUpUIPanel::OnCapacityButtonClicked,
                                        &PowerUpUIPanel::OnDamageButtonClicked,
                                        &PowerUpUIPanel::OnWidthButtonClicked};
  const char* names[] = {"CapacityPowerUp", "DamagePowerUp", "WidthPowerUp"};
  for (size_t i = 0; i < 3; ++i) {
    // The centre is half a slot's width in from the right edge, so the slot ends at the edge: a
    // button of 160 gives a slot of 200 centred at -100. Further slots go down by one step, so a
    // top of -300 and a step of 200 give -300, -500 and -700.
    RectTransform* slot =
        kit::Place(world, hud, names[i], Vec2(1.0f, 1.0f), Vec2(button + 40.0f, button),
                   Vec2(-(button + 40.0f) / 2.0f, top - step * i));
    PowerUpUIPanel::SideButton& side = panel.sideButtons[i];
    kit::KitButton b =
        kit::MakeIconButton(world, slot->gameObject(), "SideButton", kIcons[i], "accent", button);
    b.rect->SetAnchoredPosition(Vec2(PowerUpUIPanel::kHiddenX, 0.0f));
    side.button = b.button;
    OnClick(b.button, panel, clicks[i]);
    // Entry 1 is damage, which has no video badge. Its rvIcon stays unset, and code that goes
    // through the three entries has to allow for that.
    if (i != 1) {
      RectTransform* badge = kit::Place(world, b.rect->gameObject(), "RvIcon", Vec2(0.0f, 0.0f),
                                        Vec2(button * 0.42f), Vec2(button * 0.12f));
      kit::RoundedBox(*badge, button * 0.2f, Colour("alert"), Colour("alert"));
      kit::Icon(world, badge->gameObject(), "video", Colour("paper"));
      side.rvIcon = &badge->gameObject();
    }
    b.rect->gameObject().SetActive(false);
    // Shares the slot's centre with the button, so the two would cover each other if both were
    // moved in at once.
    RectTransform* timer = kit::Place(world, slot->gameObject(), "Timer", Vec2(0.5f),
                                      Vec2(button + 30.0f, button * 0.8f));
    timer->SetAnchoredPosition(Vec2(PowerUpUIPanel::kHiddenX, 0.0f));
    kit::RoundedBox(*timer, 22.0f, Colour("hud"), Colour("hud"), Colour("hudEdge"), 3.0f);
    RectTransform* icon =
        kit::Node(world, timer->gameObject(), "Icon", Vec2(0.02f, 0.1f), Vec2(0.38f, 0.9f));
    kit::Icon(world, icon->gameObject(), kIcons[i], Colour("gem"));
    RectTransform* text =
        kit::Node(world, timer->gameObject(), "TimerText", Vec2(0.36f, 0.0f), Vec2(1.0f, 1.0f));
    // A starting text that holds the place until the countdown writes the remaining time.
    side.timerText =
        kit::Label(world, text->gameObject(), "0:30", kit::TextRole::Counter, Vec4(1.0f), true);
    side.timerObject = &timer->gameObject();
    timer->gameObject().SetActive(false);
  }
}

// Uses a slot of the same width as the side buttons, so the same kHiddenX hides this button too;
// its height comes from a separate setting. The "Recharged!" text is a separate object in the
// middle of the HUD, a little above centre, and starts hidden.
void BuildFiveMinutes(engine::World& world, const JsonField& f, GameObject& hud,
                      PowerUpUIPanel& panel) {
  float button = f["sideButtonSize"].AsFloat();
  RectTransform* slot =
      kit::Place(world, hud, "FiveMinutesSlot", Vec2(1.0f, 1.0f), Vec2(button + 40.0f, button),
                 Vec2(-(button + 40.0f) / 2.0f, f["fiveMinutesY"].AsFloat()));
  kit::KitButton b = kit::MakeIconButton(world, slot->gameObject(), "FiveMinutesBoosterButton",
                                         "timer", "primary", button);
  b.rect->SetAnchoredPosition(Vec2(PowerUpUIPanel::kHiddenX, 0.0f));
  panel.fiveMinutesBoosterButton = b.rect;
  OnClick(b.button, panel, &PowerUpUIPanel::OnFiveMinutesBoosterButtonClicked);
  b.rect->gameObject().SetActive(false);
  RectTransform* recharged =
      kit::Place(world, hud, "RechargedText", Vec2(0.5f, 0.62f), Vec2(700.0f, 120.0f));
  panel.rechargedText = kit::Label(world, recharged->gameObject(), "Recharged!",
                                   kit::TextRole::Title, Vec4(1.0f), true);
  recharged->gameObject().SetActive(false);
}

// The storage bar's "infinite" look over the HUD's bar: a glowing track
// with the infinity sign, shown while infinite capacity runs.
void BuildInfinityBar(engine::World& world, GameManager& gm, PowerUpUIPanel& panel) {
  // Without a HUD or without its capacity bar nothing is built, and the panel's capacityBar,
  // infinityBar and shineUI stay unset.
  GamePlayUIPanel* hud = HudOf(gm);
  RectTransform* bar = hud ? hud->capacityBase.get() : nullptr;
  if (!bar) return;
  // The panel gets the ordinary fill as well as the infinite one, so that it can switch between
  // the two.
  if (engine::Image* fill = hud->capacityProgress.get()) panel.capacityBar = &fill->gameObject();
  // A child stretched over the bar, so it keeps the bar's place and size wherever the HUD puts it.
  RectTransform* infinity = kit::Fill(world, bar->gameObject(), "InfinityBar");
  kit::RoundedBox(*infinity, 18.0f, Colour("gem"), Colour("gem"), Colour("panelEdge"), 3.0f);
  RectTransform* sign =
      kit::Node(world, infinity->gameObject(), "Infinite", Vec2(0.35f, 0.0f), Vec2(0.65f, 1.0f));
  kit::Icon(world, sign->gameObject(), "infinite", Colour("paper"), 3.0f, Colour("ink"));
  panel.infinityBar = &infinity->gameObject();
  RectTransform* shine =
      kit::Node(world, infinity->gameObject(), "Shine", Vec2(0.0f, 0.55f), Vec2(1.0f, 0.95f));
  // The shine fades between fully clear and 0.45 white across the upper part of the bar.
  kit::RoundedBox(*shine, 12.0f, Vec4(1.0f, 1.0f, 1.0f, 0.0f), Vec4(1.0f, 1.0f, 1.0f, 0.45f));
  panel.shineUI = &shine->gameObject();
  infinity->gameObject().SetActive(false);
}

// Fills the game manager's power-up hooks, replacing what was set there before. The hooks can
// outlive the panel, so they hold a handle and do nothing once it is empty.
void WireHooks(GameManager& gm, PowerUpUIPanel& panel) {
  engine::Handle<PowerUpUIPanel> p = panel.handleAs<PowerUpUIPanel>();
  GameManagerHooks::PowerUps& hooks = gm.hooks.powerUps;
  hooks.moveButtonsOffScreen = [p] {
    if (p) p->MoveButtonsAwayFromScreen();
  };
  hooks.moveButtonsOnScreen = [p] {
    if (p) p->MoveButtonsToScreen();
  };
  hooks.showPowerUpPanel = [p](Type type) {
    if (p) p->ShowPanel(type);
  };
  hooks.hidePowerUpPanel = [p] {
    if (p) p->HidePanel();
  };
  hooks.showFiveMinutePowerUpButton = [p] {
    if (p) p->ShowFiveMinutesButton();
  };
}

// Adds the component that times the power-ups to the harvester itself. Without a harvester nothing
// is added, and the rest of the power-up screens still work from the hooks.
void AttachDirector(const JsonField& f, GameManager& gm) {
  GameObject* harvester = gm.harvester.get();
  if (!harvester) return;
  auto* ai = harvester->AddComponent<PowerUps::PowerUpAiSystem>();
  ai->capacityCapToShowPowerUp = f["capacityCapToShowPowerUp"].AsFloat();
  ai->gapBetweenPowerUpsInSec = f["gapBetweenPowerUpsInSec"].AsFloat();
  ai->timeToSpawnPowerUpsAfterEnteringLevel = f["timeToSpawnPowerUpsAfterEnteringLevel"].AsFloat();
  JsonField times = f["infiniteDamageTimes"];
  // Checked before the loop, which reads exactly five entries; further entries in the list are
  // ignored.
  if (times.size() < 5) times.Fail("expected at least five thresholds");
  for (size_t i = 0; i < 5; ++i) ai->infiniteDamageTimes[i] = times[i].AsInt();
  ai->showInfinitePowerUpLevel1AfterSec = f["showInfinitePowerUpLevel1AfterSec"].AsFloat();
  ai->showInfiniteCapacityAfter = f["showInfiniteCapacityAfter"].AsFloat();
  ai->timeToShowfullLengthPowerupAfter = f["timeToShowfullLengthPowerupAfter"].AsFloat();
  ai->timeToShowMagnetAfter = f["timeToShowMagnetAfter"].AsFloat();
  engine::Handle<GameManager> g(&gm);
  // Looks the HUD up through the game manager on each call and keeps no pointer to it. A missing
  // game manager or HUD counts as no tutorial running.
  ai->hooks.showingCapacityBarTutorial = [g] {
    GamePlayUIPanel* hud = g ? HudOf(*g) : nullptr;
    return hud && hud->IsCapacityBarTutorialActive();
  };
}

}  // namespace

// Sets up the templates first, then the panel and its widgets, then the hooks. The HUD has to be
// built before this call, or the infinite bar is left out.
void BuildPowerUps(engine::World& world, const JsonField& layout, GameObject& canvas,
                   GameManager& gm, const SceneManagers& managers) {
  JsonField f = layout["powerUps"];
  PowerUpManager* manager = managers.powerUps;
  GameObject* harvester = gm.harvester.get();
  // Both are needed for pickups: the manager holds the templates, and the harvester supplies the
  // layer. If either is missing an error is logged and the screens are still built.
  if (manager && harvester) {
    manager->powerUpDisplayTime = f["powerUpDisplayTime"].AsFloat();
    manager->powerUpTime = f["powerUpTime"].AsFloat();
    manager->StarterPackTime = f["starterPackTime"].AsInt();
    manager->showMagnetAfterPickables = f["showMagnetAfterPickables"].AsInt();
    // The layer is read now, so it has to be set on the harvester before this call; a later change
    // would not reach the pickups.
    SetTemplates(*manager, f["pickup"], engine::Layers::MaskOf(harvester->layer()));
  } else {
    engine::Log::Error("BuildPowerUps: no PowerUpManager or harvester; no pickups");
  }
  GameObject* hud = gm.GetGameplayPanel();
  // The side buttons belong to the gameplay panel, so they disappear when it is switched off. The
  // canvas takes its place if there is no such panel.
  GameObject& side = hud ? *hud : canvas;
  // The component has an object of its own that stays active, separate from the card and buttons
  // that are hidden and shown.
  GameObject* root = world.CreateObject("PowerUpUIPanel", &canvas.transform());
  auto* panel = root->AddComponent<PowerUpUIPanel>();
  BuildInfinityBar(world, gm, *panel);
  BuildSideButtons(world, f, side, *panel);
  BuildFiveMinutes(world, f, side, *panel);
  BuildOffer(world, f, canvas, *panel);
  gm.powerUpUIPanel = root;
  WireHooks(gm, *panel);
  AttachDirector(f, gm);
}

}  // namespace game
