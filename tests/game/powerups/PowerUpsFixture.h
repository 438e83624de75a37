// A headless game core with the power-up manager and, on the harvester, the
// director beside a steering whose stick is off (the tests set its flags and
// speed). The pickup templates record the kind thrown and make a plain
// object, unless a test asks for real pickups.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameCoreFixture.h"
#include "game/harvester/JoystickMovement.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerUpAiSystem.h"
#include "game/powerups/PowerUpManager.h"

namespace test {

class PowerUpsFixture : public GameCoreFixture {
 protected:
  using Type = game::GameEnums::PowerUpType;

  void LaunchPowerUps(int level = 0, bool realPickups = false) {
    Saved("Level", level);
    Saved("LevelExcludingBonus", level);
    Launch({{NumberedLevels(8)}});
    world.BeginBatch();
    powerUps = world.CreateObject("PowerUpManager")->AddComponent<game::PowerUpManager>();
    engine::GameObject* stick = world.CreateObject("Stick");
    stick->AddComponent<engine::VirtualJoystick>();
    stick->SetActive(false);
    steering = harvester->AddComponent<game::JoystickMovement>();
    steering->joystick = stick->GetComponent<engine::VirtualJoystick>();
    steering->defaultMovingSpeed = 6.0f;
    ai = harvester->AddComponent<game::PowerUps::PowerUpAiSystem>();
    ai->gapBetweenPowerUpsInSec = 5.0f;
    ai->timeToSpawnPowerUpsAfterEnteringLevel = 3.0f;
    ai->showInfinitePowerUpLevel1AfterSec = 6.0f;
    ai->infiniteDamageTimes = {2, 4, 6, 8, 10};
    ai->timeToShowfullLengthPowerupAfter = 8.0f;
    ai->timeToShowMagnetAfter = 10.0f;
    world.EndBatch();
    game::PowerUpManager::PickupFactory* slots[] = {
        &powerUps->infiniteCapacity, &powerUps->infiniteDamage, &powerUps->infiniteSize,
        &powerUps->razorBlades, &powerUps->magnet};
    for (int i = 0; i < 5; ++i) {
      Type type = static_cast<Type>(i);
      *slots[i] = [this, type, realPickups](engine::World& w, engine::Vec3 at) {
        thrown.push_back(type);
        engine::GameObject* go = w.CreateObject("Pickup");
        go->transform().SetPosition(at);
        if (realPickups) go->AddComponent<game::PowerUp>()->powerUpType = type;
        return go;
      };
    }
    Frame();
  }

  // The harvester in the field, the stick held while it cuts at `speed`.
  void Harvest(float speed) {
    gm->harvesterOnPlatform = false;
    steering->isBeingDraggged = true;
    steering->isCuttingGrass = true;
    steering->movingSpeed = speed;
  }

  game::PowerUpManager* powerUps = nullptr;
  game::JoystickMovement* steering = nullptr;
  game::PowerUps::PowerUpAiSystem* ai = nullptr;
  std::vector<Type> thrown;
};

}  // namespace test
