/*
 * Sets up the device services in two steps around the building of the scene. CreateDeviceServices
 * makes the three managers and fills in their settings; WireDeviceServices later links them to the
 * cart, the flights, the upgrade screen and the factories, then builds the vibration switch, the
 * rating screen and the loading panel. The DeviceServicesRig returned by the first step carries
 * the managers to the second, and both steps load the same settings resource. The second step
 * needs the HUD to be in place: it throws when the canvas or the vibration button is absent, while
 * a cart or flight it cannot find costs a warning.
 */
#include "game/world/DeviceRig.h"

#include <algorithm>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryInfoPanel.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/gems/GemSpawnSystem.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/rating/RatingManagementSystem.h"
#include "game/services/HapticsManager.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/ui/InGameLoadingPanel.h"
#include "game/ui/RateUsUiPanel.h"
#include "game/ui/VibrationButton.h"
#include "game/ui/kit/KitNodes.h"
#include "game/ui/kit/KitStyle.h"
#include "game/ui/upgrade/HarvestUpgradePanelUI.h"
#include "game/world/RateUsPanelBuilder.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace ui_build;

// Days and texts are appended to the manager's lists, not replaced, so reading into the same
// manager twice would double them.
void ReadNotifications(const JsonField& f, LocalNotificationsManager& n) {
  n.fireHour = f["fireHour"].AsInt();
  n.fireMinute = f["fireMinute"].AsInt();
  // Hours run from 0 to 23 and minutes from 0 to 59, so 23:59 passes and 24:00 is refused. Failing
  // on the config entry points the message at the settings rather than at the later scheduling.
  if (n.fireHour < 0 || n.fireHour > 23 || n.fireMinute < 0 || n.fireMinute > 59)
    f.Fail("fireHour and fireMinute must be a time of day");
  JsonField days = f["notificationDays"];
  for (size_t i = 0; i < days.size(); ++i) n.notificationDays.push_back(days[i].AsInt());
  JsonField texts = f["notificationsData"];
  for (size_t i = 0; i < texts.size(); ++i)
    n.notificationsData.push_back({texts[i]["title"].AsString(), texts[i]["body"].AsString()});
}

// The switch's two faces on the HUD's vibration button.
VibrationButton& BuildVibrationSwitch(engine::World& world, GameManager& gm) {
  // The HUD must have stored its vibration button in the game manager by now. There is nothing to
  // attach the switch to otherwise, so this stops the scene build instead of warning.
  RectTransform* widget = gm.vibrationButton.get();
  if (!widget) throw engine::ResourceError("the HUD has no vibration button");
  GameObject& button = widget->gameObject();
  auto* vibration = button.AddComponent<VibrationButton>();
  vibration->vibrationButton = button.GetComponent<engine::Button>();
  // On shows the button's own vibration icon; off dims it under a cover
  // edged in the alert colour (no text on the icon, which a phone cannot fit).
  vibration->OnImage = &Stretched(world, "OnImage", button)->gameObject();
  RectTransform* off = Stretched(world, "OffImage", button);
  const kit::KitStyle& style = kit::KitStyle::Get();
  // The cover's corner radius and outline are scaled by the widget's shorter side relative to the
  // style's icon button, so they keep their proportions at other sizes. If `iconButton` were 100,
  // a widget of 50 by 80 would give a side of 50, and both radius and outline would be halved.
  float side = std::min(widget->sizeDelta().x, widget->sizeDelta().y);
  kit::RoundedBox(*off, style.smallRadius * side / style.iconButton, style.Color("backdrop"),
                  style.Color("backdrop"), style.Color("alert"),
                  style.outline * side / style.iconButton);
  vibration->OffImage = &off->gameObject();
  return *vibration;
}

void BuildLoadingPanel(engine::World& world, const JsonField& f, GameObject& canvas,
                       UIManager& hub) {
  // The component lives on the root, while the visible content hangs under the child "Panel" that
  // `_panel` points to. Switching that child off leaves the component's own object active.
  GameObject& root = Stretched(world, "InGameLoadingPanel", canvas)->gameObject();
  auto* loading = root.AddComponent<InGameLoadingPanel>();
  RectTransform* panel = Stretched(world, "Panel", root);
  Paint(*panel, f["color"].AsVec4(), "white");
  RectTransform* icon = Node(world, "HintIcon", panel->gameObject());
  icon->SetAnchoredPosition(Vec2(0.0f, 120.0f));
  icon->SetSizeDelta(Vec2(140.0f));
  loading->hintImage = Paint(*icon, Vec4(1.0f), "circle");
  RectTransform* text = Node(world, "HintText", panel->gameObject());
  text->SetAnchoredPosition(Vec2(0.0f, -60.0f));
  text->SetSizeDelta(Vec2(900.0f, 200.0f));
  // The label starts empty because its words come from the hint list filled below.
  loading->hintText = Label(world, text->gameObject(), "", f["textSize"].AsInt());
  // A hint's text and icon are stored as one pair, so the two stay matched however the list is
  // picked from.
  JsonField hints = f["hints"];
  for (size_t i = 0; i < hints.size(); ++i)
    loading->loadingHints.push_back({hints[i]["text"].AsString(), hints[i]["icon"].AsString()});
  loading->_panel = &panel->gameObject();
  loading->hub = &hub;
}

// The scene is still being built (its objects are not found by name yet):
// each is reached from the game manager's own links.
void WireCart(GameManager& gm, GameObject& canvas, RatingManagementSystem& rating,
              HapticsManager& haptics) {
  // Each target is looked up on its own, and a failed lookup skips just that link. A scene without
  // a cart, for example, still gets haptics on its coin flights.
  GameObject* harvester = gm.harvester.get();
  if (auto* player = harvester ? harvester->GetComponent<PlayerController>() : nullptr) {
    player->rating = &rating;
    player->haptics = &haptics;
  } else {
    engine::Log::Warn("Device services: the scene has no cart for the rating prompt and haptics");
  }
  // The flights are found by object name under the canvas, so renaming "CoinFlights" or
  // "GemFlights" where they are built breaks the link here with no more than a log warning.
  engine::Transform* flights = canvas.transform().Find("CoinFlights");
  if (auto* coins = flights ? flights->gameObject().GetComponent<CoinSpawnManager>() : nullptr)
    coins->haptics = &haptics;
  else
    engine::Log::Warn("Device services: the scene has no coin flights for their haptics");
  engine::Transform* gemFlights = canvas.transform().Find("GemFlights");
  if (auto* gems = gemFlights ? gemFlights->gameObject().GetComponent<GemSpawnSystem>() : nullptr)
    gems->haptics = &haptics;
  else
    engine::Log::Warn("Device services: the scene has no gem flights for their haptics");
  // The game manager keeps the upgrade screen as a plain object, so its component is fetched from
  // it. An object without that component counts as no screen.
  GameObject* screen = gm.harvestUpgradePanelUI.get();
  if (auto* upgrades = screen ? screen->GetComponent<HarvestUpgradePanelUI>() : nullptr)
    upgrades->rating = &rating;
  else
    engine::Log::Warn("Device services: the scene has no upgrade screen for the rating prompt");
  // The factories ask after a quick sell, their card whenever it hides.
  if (IdleFactoryManager* factories = gm.idleFactoryManager.get()) {
    // Handles that no longer lead to a factory are skipped. A scene without factories or their
    // card is accepted without a warning, unlike the cart and the flights above.
    for (const auto& h : factories->factoryControllers)
      if (FactoryController* f = h.get()) f->rating = &rating;
  }
  GameObject* card = gm.factoryInfoPanel.get();
  if (auto* info = card ? card->GetComponent<FactoryInfoPanel>() : nullptr) info->rating = &rating;
}

}  // namespace

// Each manager gets an object of its own in the world. The returned pointers are plain links, good
// for as long as those objects exist.
DeviceServicesRig CreateDeviceServices(engine::World& world) {
  JsonField f = engine::Resources::Load(kDeviceServicesResource);
  auto* rating =
      world.CreateObject("RatingManagementSystem")->AddComponent<RatingManagementSystem>();
  rating->showFeedbackPromptAfterLevels = f["rating"]["showFeedbackPromptAfterLevels"].AsInt();
  auto* haptics = world.CreateObject("HapticsManager")->AddComponent<HapticsManager>();
  haptics->useAdvanceHapticsOnAndroid = f["haptics"]["useAdvanceHapticsOnAndroid"].AsBool();
  auto* notifications =
      world.CreateObject("LocalNotificationsManager")->AddComponent<LocalNotificationsManager>();
  ReadNotifications(f["notifications"], *notifications);
  return {rating, haptics, notifications};
}

// Run this after the HUD, the flights, the upgrade screen and the factory screens are built, since
// links are made once from what exists at that moment. A factory card built later would keep its
// `rating` unset, with no message.
void WireDeviceServices(engine::World& world, GameManager& gm, UIManager& hub,
                        const DeviceServicesRig& rig) {
  JsonField f = engine::Resources::Load(kDeviceServicesResource);
  GameObject* hud = gm.GetGameplayPanel();
  // The canvas is taken to be the direct parent of the gameplay panel. Putting another object
  // between the two would send the new screens, and the search for the flights, to that object
  // instead.
  engine::Transform* root = hud ? hud->transform().parent() : nullptr;
  if (!root) throw engine::ResourceError("the scene has no HUD canvas");
  GameObject& canvas = root->gameObject();
  // The rig's rating and haptics pointers are dereferenced without a check, so pass the rig from
  // CreateDeviceServices and not a default one, whose pointers are null.
  RatingManagementSystem& rating = *rig.rating;
  // These links wait until now because the rating system is made before the game manager it refers
  // to.
  rating.gameManager = &gm;
  rating.hub = &hub;
  WireCart(gm, canvas, rating, *rig.haptics);
  BuildVibrationSwitch(world, gm);
  RateUsUiPanel& rateUs = BuildRateUsPanel(world, f["rateUsPanel"], canvas);
  rateUs.hub = &hub;
  rateUs.storePageUrl = f["rating"]["storePageUrl"].AsString();
  BuildLoadingPanel(world, f["loadingPanel"], canvas, hub);
}

}  // namespace game
