// The game core with a working cart: the harvester carries its steering and
// player controller (capacity 100, the shipped wheat bundle), a selling
// point's pile, the coin flights on the canvas aiming at a small counter, and
// the upgrade manager. Crop rewards: wheat 7, carrots 3, tomatoes 30.
#pragma once

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameCoreFixture.h"
#include "game/harvester/CoinSpawnManager.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/upgrades/UpgradeManager.h"

namespace test {

class CartFixture : public GameCoreFixture {
 protected:
  using Crop = game::GameEnums::CropType;
  static constexpr int kWheat = 7;

  void Build(int level = 0) {
    Saved("Level", level);
    Launch();
    upgrades = world.CreateObject("UpgradeManager")->AddComponent<game::UpgradeManager>();
    harvester->transform().SetPosition({0.0f, 0.84f, -18.0f});
    harvester->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
    harvester->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    steering = harvester->AddComponent<game::JoystickMovement>();
    steering->joystick = joystick;
    steering->defaultMovingSpeed = 6.0f;
    steering->defaultTurnSpeed = 8.0f;
    player = harvester->AddComponent<game::PlayerController>();
    player->defaultCapacity = 100;
    player->bundleTemplates = {{Crop::Wheat, "HayBundles/Wheat"}};
    engine::GameObject* anchor = world.CreateObject("HayStorePos", &harvester->transform());
    anchor->transform().SetLocalPosition({0.0f, 1.0f, -0.5f});
    player->HayStorePos = anchor;
    player->spawnItemParent = world.CreateObject("SpawnParent");
    pile = world.CreateObject("Pile");
    pile->transform().SetPosition({-8.0f, 0.5f, -15.0f});
    player->storePosition = pile;

    engine::GameObject* flightsGo = world.CreateObject("CoinFlights", &canvas->transform());
    engine::RectTransform::Require(*flightsGo).Stretch();
    counter = &Widget("CoinsBar", *canvas)->gameObject();
    flights = flightsGo->AddComponent<game::CoinSpawnManager>();
    flights->coinsParent = flightsGo;
    flights->destinationPositionTransform = counter;
    flights->sellingSpawnPoint = pile;

    economy->cropsEconomies = {{Crop::Wheat, kWheat}, {Crop::Carrots, 3}, {Crop::Tomatoes, 30}};
    economy->coinsValueChanged.Subscribe([this](int coins) {
      credits.push_back(coins - lastBalance);
      lastBalance = coins;
    });
    // Start, and the capacity set 0.5 s after the level began.
    Seconds(1.0f);
    lastBalance = economy->Coins();
    credits.clear();
  }

  engine::GameObject* Bundle() {
    return player->CreateBundle(Crop::Wheat, engine::Vec3(1.0f, 0.5f, 1.0f));
  }
  void Bundles(int n) {
    for (int i = 0; i < n; ++i) Bundle();
  }
  engine::GameObject* Vegetable(Crop crop) {
    engine::GameObject* v = world.CreateObject("Vegetable");
    v->transform().SetPosition({2.0f, 0.5f, -18.0f});
    v->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    player->PickObject(v, crop);
    return v;
  }
  // Sells at the pile and lets every coin land.
  void SellAll() {
    player->ShiftHarvestToStore(pile);
    Seconds(6.0f);
  }
  int Coins() { return economy->Coins(); }

  game::UpgradeManager* upgrades = nullptr;
  game::JoystickMovement* steering = nullptr;
  game::PlayerController* player = nullptr;
  game::CoinSpawnManager* flights = nullptr;
  engine::GameObject* pile = nullptr;
  engine::GameObject* counter = nullptr;
  std::vector<int> credits;  // each change of the balance
  int lastBalance = 0;
};

}  // namespace test
