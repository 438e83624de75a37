// The headless game core with a harvester that can cut: its body, steering
// and cart, the cutting head in front (trigger box on the Player layer with
// the grass cutter and the particle receiver, smoke and a default cutting
// effect), and helpers to cut pieces of a tagged patch, to build stations and
// zone volumes, and to hold or lift a finger. Launch() runs level "1"
// (a new game, so the harvester starts in the field).
#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/GameCoreFixture.h"
#include "game/harvester/CropsIdentifier.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/HayBundle.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/ParticleCropHarvester.h"
#include "game/harvester/Pickable.h"
#include "game/harvester/PlayerController.h"
#include "game/model/GameLayers.h"

namespace test {

class CutterFixture : public GameCoreFixture {
 protected:
  static constexpr float kSpeed = 6.0f;
  static inline const engine::Vec3 kCutterOffset{0.0f, -0.5f, 1.6f};
  static inline const engine::Vec3 kCutterSize{2.4f, 0.8f, 1.0f};

  void LaunchCutter() {
    game::RegisterGameLayers();
    Launch();
    BuildHarvester();
    BuildCutter();
    harvested = player->cropHarvested.Subscribe(
        [this](game::GameEnums::CropType t) { harvestedCrops.push_back(t); });
    ui().increaseMasteryThreshold.Subscribe([this](float v) { mastery.push_back(v); });
    Frame();
  }

  game::UIManager& ui() { return *game::UIManager::instance; }
  engine::Input& input() { return world.system<engine::Input>(); }

  void BuildHarvester() {
    harvester->transform().SetPosition(game::GameManager::kFieldStart);
    harvester->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.2f, 2.4f});
    auto* body = harvester->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetKinematic(true);
    steering = harvester->AddComponent<game::JoystickMovement>();
    steering->joystick = joystick;
    steering->defaultMovingSpeed = kSpeed;
    steering->defaultTurnSpeed = 8.0f;
    steering->maxTruckMovingSpeedUpgrade = 3.0f;
    player = harvester->AddComponent<game::PlayerController>();
    player->defaultCapacity = 100;
    player->bundleTemplates = {{game::GameEnums::CropType::Wheat, "HayBundles/Wheat"},
                               {game::GameEnums::CropType::RedTulips, "HayBundles/RedTulips"}};
  }

  void BuildCutter() {
    cutterObject = world.CreateObject("Cutter", &harvester->transform());
    cutterObject->SetLayer(game::kPlayerLayer);
    cutterObject->transform().SetLocalPosition(kCutterOffset);
    auto* box = cutterObject->AddComponent<engine::BoxCollider>();
    box->SetSize(kCutterSize);
    box->SetTrigger(true);
    cutter = cutterObject->AddComponent<game::GrassCutter>();
    cutter->playerController = player;
    cutter->joystickMovement = steering;
    smoke = world.CreateObject("Smoke", &cutterObject->transform())
                ->AddComponent<game::EffectEmitter>();
    smoke->looping = true;
    smoke->rate = 10.0f;
    cutter->smokeParticles = smoke;
    chips = world.CreateObject("Chips", &cutterObject->transform())
                ->AddComponent<game::EffectEmitter>();
    chips->burst = 3;
    cutter->defaultCuttingParticle = chips;
    receiver = cutterObject->AddComponent<game::ParticleCropHarvester>();
    receiver->harvesterCutter = cutter;
  }

  // A crop patch object with that tag and crop, and a Pickable for vegetables.
  engine::GameObject* Patch(const std::string& tag, game::GameEnums::CropType crop,
                            const game::GameEnums::VegetableType* vegetable = nullptr) {
    engine::GameObject* patch = world.CreateObject(tag + "Patch");
    patch->SetTag(tag);
    patch->AddComponent<game::CropsIdentifier>(crop);
    if (vegetable) patch->AddComponent<game::Pickable>(*vegetable);
    return patch;
  }

  void CutPieces(engine::GameObject& patch, int pieces, bool byWorker = false) {
    auto* identifier = patch.GetComponent<game::CropsIdentifier>();
    auto* pickable = patch.GetComponent<game::Pickable>();
    for (int i = 0; i < pieces; ++i) {
      engine::Vec3 at(0.0f, 0.0f, 5.0f + 0.1f * static_cast<float>(i));
      if (byWorker)
        cutter->ActivateGrassCutterForWorker(identifier->type, patch, pickable, at);
      else
        cutter->ActivateGrassCutter(identifier->type, patch, pickable, at);
    }
  }

  // A trigger volume with that tag, its centre at `at`.
  engine::GameObject* Volume(const std::string& tag, const engine::Vec3& at,
                             const engine::Vec3& size = {4.0f, 2.0f, 4.0f}) {
    engine::GameObject* go = world.CreateObject(tag);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return go;
  }

  // Puts the cutting head's centre at `at` (the harvester is kinematic).
  void PutCutterAt(const engine::Vec3& at) {
    harvester->transform().SetPosition(at - kCutterOffset);
    Frame();
  }
  void DriveAway() { PutCutterAt({60.0f, 0.34f, 60.0f}); }

  int LooseBundles() const {
    return static_cast<int>(world.FindObjectsOfType<game::HayBundle>().size()) -
           static_cast<int>(player->GetPickAblesFromHarvester().size());
  }

  // The finger on the stick (the HUD's widgets here lie over it, so the
  // stick is handed the press the way the UI router would hand it).
  void Hold() {
    input().BeginTouch(0, 270.0f, 300.0f);
    engine::PointerEventData press;
    press.position = press.pressPosition = engine::Vec2(270.0f, 300.0f);
    joystick->OnPointerDown(press);
  }
  void Lift() {
    input().EndTouch(0, 270.0f, 300.0f);
    engine::PointerEventData release;
    release.position = release.pressPosition = engine::Vec2(270.0f, 300.0f);
    joystick->OnPointerUp(release);
  }

  game::JoystickMovement* steering = nullptr;
  game::PlayerController* player = nullptr;
  engine::GameObject* cutterObject = nullptr;
  game::GrassCutter* cutter = nullptr;
  game::ParticleCropHarvester* receiver = nullptr;
  game::EffectEmitter* smoke = nullptr;
  game::EffectEmitter* chips = nullptr;
  std::vector<game::GameEnums::CropType> harvestedCrops;
  std::vector<float> mastery;
  int harvested = 0;
};

}  // namespace test
