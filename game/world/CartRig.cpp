/*
 * Fits out the harvester's cart from the layout's "cart" section: capacity, anchors, parking
 * spots, shop cameras, the selling point and the coin flights. AttachCart is the entry and does
 * nothing without a harvester that has a PlayerController. The pile made for the selling point is
 * shared as the player's store position and the coins' spawn point, so it is built before the coin
 * flights. Callbacks given to cameras and to the game manager hold handles, so they can outlive
 * the player.
 */
#include "game/world/CartRig.h"

#include <string>

#include "engine/core/JsonField.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/PlayerController.h"
#include "game/harvester/SellingPointController.h"
#include "game/harvester/SmokeEmitter.h"
#include "game/model/GameLayers.h"
#include "game/services/JsonEnum.h"
#include "game/ui/hud/GamePlayUIPanel.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/world/HudRig.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// The model's own anchor when it has one, else a new child at `local`.
GameObject* Anchor(engine::World& world, GameObject& harvester, const std::string& name,
                   const JsonField& local) {
  // A model that brings its own anchor keeps that anchor's place, and the layout's position is
  // ignored.
  if (engine::Transform* found = harvester.transform().Find(name)) return &found->gameObject();
  GameObject* anchor = world.CreateObject(name, &harvester.transform());
  anchor->transform().SetLocalPosition(local.AsVec3());
  return anchor;
}

// Created without a parent and placed in world space, so the spot stays put while the harvester
// drives.
GameObject* Spot(engine::World& world, const std::string& name, const JsonField& f) {
  GameObject* spot = world.CreateObject(name);
  spot->transform().SetPosition(f["position"].AsVec3());
  spot->transform().SetEulerAngles(f.Vector3("euler", Vec3(0.0f)));
  return spot;
}

// The member pointer is the panel to open once the camera arrives, which lets one helper serve all
// three shops.
CameraSetupData View(const JsonField& f, PlayerController& player,
                     void (PlayerController::*open)()) {
  CameraSetupData setup;
  setup.position = f["position"].AsVec3();
  setup.eulerAngles = f["euler"].AsVec3();
  setup.FOV = f.Float("fieldOfView", setup.FOV);
  engine::Handle<PlayerController> h = player.handleAs<PlayerController>();
  // The handle is looked up when the camera arrives, not now; if the player is gone by then, no
  // panel opens.
  setup.onPositionCompleteEvent.push_back([h, open] {
    if (PlayerController* p = h.get()) (p->*open)();
  });
  return setup;
}

void ConfigurePlayer(engine::World& world, PlayerController& player, const JsonField& f) {
  GameObject& harvester = player.gameObject();
  player.defaultCapacity = f["defaultCapacity"].AsInt();
  // Settings read with a second argument fall back to the component's current value when the
  // layout leaves them out.
  player.autoCollection = f.Bool("autoCollection", player.autoCollection);
  player.distanceFromBoundary = f.Float("distanceFromBoundary", player.distanceFromBoundary);
  player.maxAnimationSellingTime =
      f.Float("maxAnimationSellingTime", player.maxAnimationSellingTime);
  player.delay = f.Float("delay", player.delay);
  player.HayStorePos = Anchor(world, harvester, "HayStorePos", f["hayStorePos"]);
  player.HaySpawnPos = Anchor(world, harvester, "HaySpawnPos", f["haySpawnPos"]);
  JsonField bundles = f["bundleTemplates"];
  // Entries are appended, so configuring the same player twice would list each bundle twice.
  for (size_t i = 0; i < bundles.size(); ++i)
    player.bundleTemplates.push_back(
        {ReadEnum<GameEnums::CropType>(bundles[i]["cropType"], "CropType"),
         bundles[i]["template"].AsString()});
  GameObject* smoke = world.CreateObject("Smoke", &harvester.transform());
  // A child of the harvester with a local position, so the smoke travels with it.
  smoke->transform().SetLocalPosition(f["smokePos"].AsVec3());
  player.smokeParticles = smoke->AddComponent<SmokeEmitter>();

  JsonField parking = f["parking"];
  player.harvesterPositionTransform = Spot(world, "UpgradeShopParking", parking["upgrade"]);
  player.harvesterShopPositionTransform = Spot(world, "ShopParking", parking["shop"]);
  player.harvesterWorkerShopPositionTransform = Spot(world, "WorkerShopParking", parking["worker"]);
  JsonField views = f["cameras"];
  player.UpgradeShopCamera = View(views["upgrade"], player, &PlayerController::ShowUpgradePanel);
  player.ShopCamera = View(views["shop"], player, &PlayerController::ShowModificationPanel);
  player.WorkerCamera = View(views["worker"], player, &PlayerController::ShowWorkerPanel);
}

// The scene is built as one batch, in which finds do not see its objects
// yet: the selling point joins its station when the batch wakes up.
class SellingPointLink : public engine::Component {
 public:
  // Runs when the batch wakes, by which time the station can be found by name. If it is missing,
  // an error is logged and the pile stays without a parent.
  void Awake() override {
    GameObject* station = world().Find(stationName);
    if (!station) {
      engine::Log::Error("CartRig: no station named '", stationName, "'");
    } else if (GameObject* pile = this->pile.get()) {
      auto* point = station->AddComponent<SellingPointController>();
      point->storeNumber = storeNumber;
      // The pile takes the station's frame first and then the anchor as its local position. In the
      // other order the anchor would be set relative to the wrong frame.
      pile->transform().SetParent(&station->transform(), false);
      pile->transform().SetLocalPosition(anchor);
      point->HayStorePos = pile;
    }
    // The link has one job and removes itself afterwards, also when no station was found. Its host
    // object stays.
    world().Destroy(this);
  }

  std::string stationName;
  // Used when the layout names no store number.
  int storeNumber = 1;
  Vec3 anchor{0.0f};
  engine::Handle<GameObject> pile;
};

GameObject* BuildSellingPoint(engine::World& world, const JsonField& f, GameObject& host) {
  // The pile exists at once, so the player and the coin flights can point to it now. They follow
  // along when it later moves under the station, because it is the same object.
  GameObject* pile = world.CreateObject("HayStorePos");
  // The link needs an object of the scene to wake on; the host serves for that and has no other
  // part in the selling point.
  auto* link = host.AddComponent<SellingPointLink>();
  link->stationName = f["station"].AsString();
  link->storeNumber = f.Int("storeNumber", link->storeNumber);
  link->anchor = f["anchor"].AsVec3();
  link->pile = pile;
  return pile;
}

void BuildCoinFlights(engine::World& world, const JsonField& f, GameManager& gm,
                      GameObject& spawnPoint) {
  GamePlayUIPanel* hud = HudOf(gm);
  // Each step tolerates a missing HUD or counter and ends in the return below, which leaves
  // gm.coinSpawnManager unset by this function.
  engine::Text* coins = hud ? hud->coinsBar.get() : nullptr;
  // The scene is still being built, so a search of the world would not see
  // the canvas yet: take the counter's own.
  auto* canvas = coins ? coins->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!coins || !canvas) return;
  // The coins fly to the HUD's coin counter.
  GameObject* counter = &coins->transform().parent()->gameObject();

  // Last under the canvas, so flying coins pass over everything.
  RectTransform* flights = ui_build::Node(world, "CoinFlights", canvas->gameObject());
  // Fills the canvas, so coins can cross the whole screen.
  flights->Stretch();
  auto* manager = flights->gameObject().AddComponent<CoinSpawnManager>();
  gm.coinSpawnManager = manager->handleAs<CoinSpawnManager>();
  manager->coinsParent = &flights->gameObject();
  // The target is the text's parent, not the text itself.
  manager->destinationPositionTransform = counter;
  manager->sellingSpawnPoint = &spawnPoint;
  JsonField look = f["coin"];
  // Only the selling coins take their size from the layout; both templates share its colour.
  manager->sellingCoinTemplate.size = ui_build::Vec2Of(look["size"]);
  manager->sellingCoinTemplate.color = look["color"].AsVec4();
  manager->coinsTemplate.color = look["color"].AsVec4();
}

void WirePlayer(GameManagerHooks::Player& hooks, PlayerController& player) {
  engine::Handle<PlayerController> h = player.handleAs<PlayerController>();
  hooks.shiftHarvestToStore = [h] {
    // The store position is asked for at the time of the call, so it reflects where the pile is by
    // then.
    if (PlayerController* p = h.get()) p->ShiftHarvestToStore(p->GetStorePosition());
  };
  hooks.sellingAnimationTime = [h] {
    PlayerController* p = h.get();
    // With no player there is no animation to wait for, so the time is 0.
    return p ? p->CheckIfItNeedsToEmptyHarvester().second : 0.0f;
  };
  hooks.clearCart = [h] {
    if (PlayerController* p = h.get()) p->DestroyHarvest();
  };
  hooks.sellBonusCrops = [h](std::function<void()> onDone) {
    if (PlayerController* p = h.get())
      p->SellBonusCrops(std::move(onDone));
    else if (onDone)
      onDone();
  };
  hooks.destroyHayBundles = [h] {
    if (PlayerController* p = h.get()) p->DestroyHayBundles();
  };
}

}  // namespace

void AttachCart(engine::World& world, const JsonField& layout, GameManager& gm) {
  // Both checks come before the first object is created, so an early return leaves the scene
  // unchanged.
  GameObject* harvester = gm.harvester.get();
  if (!harvester) return;
  auto* player = harvester->GetComponent<PlayerController>();
  if (!player) return;
  JsonField f = layout["cart"];
  // Kept as it was (the upgrade rig makes the one the scene registers, so
  // a first scene has this spare one too); the autoplay output counts it.
  if (!UpgradeManager::instance)
    world.CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
  // Holds the player's spawned items and also hosts the selling point's link, so it has to exist
  // before BuildSellingPoint is called.
  GameObject* spawnParent = world.CreateObject("SpawnParent");
  spawnParent->SetTag("SpawnParent");
  player->spawnItemParent = spawnParent;
  ConfigurePlayer(world, *player, f);
  GameObject* pile = BuildSellingPoint(world, f["sellingPoint"], *spawnParent);
  player->storePosition = pile;
  BuildCoinFlights(world, f, gm, *pile);
  // The hooks catch the player through a handle, so the manager can call them after the player is
  // destroyed.
  WirePlayer(gm.hooks.player, *player);
}

}  // namespace game
