// The same path steered three ways through the real game scene - fingers on
// the on-screen stick, the keyboard, a gamepad - ends at the same place,
// facing the same way: the game's steering cannot tell them apart. Escape
// closes the upgrade screen as its close button would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/input/Controls.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/harvester/GrassCutter.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDiag = 0.70710678f;

// A leg of the path: a direction held for some frames ({0, 0}: let go).
struct Leg {
  engine::Vec2 direction;
  int frames;
  std::vector<engine::Key> keys;
};
const std::vector<Leg> kPath = {
    {{0, 1}, 40, {engine::Key::W}},
    {{kDiag, kDiag}, 30, {engine::Key::Up, engine::Key::D}},
    {{1, 0}, 25, {engine::Key::Right}},
    {{0, 0}, 10, {}},
    {{-kDiag, -kDiag}, 30, {engine::Key::A, engine::Key::S}},
    {{0, -1}, 20, {engine::Key::Down}},
};

struct Pose {
  engine::Vec3 position;
  engine::Quat rotation;
};

// Who holds the stick for one leg: called between frames, every frame.
using Steer = std::function<void(engine::World&, const Leg&, bool first)>;

class SteeringControlsTest : public testing::Test {
 protected:
  ~SteeringControlsTest() override { game::AbTestingManager::ResetRunState(); }

  std::unique_ptr<engine::World> Load() {
    game::AbTestingManager::ResetRunState();
    auto world = std::make_unique<engine::World>(3);
    world->SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(*world);
    world->scenes().LoadScene(game::kGameScene);
    world->RunFrames(180, kFrame);
    return world;
  }

  Pose Drive(const Steer& steer) {
    std::unique_ptr<engine::World> world = Load();
    game::GameManager* gm = game::GameManager::Instance;
    engine::GameObject* harvester = gm->GetPlayerController();
    engine::Vec3 start = harvester->transform().position();
    int held = 0;
    for (const Leg& leg : kPath) {
      for (int f = 0; f < leg.frames; ++f) {
        steer(*world, leg, f == 0);
        world->Step(kFrame);
        if (leg.direction != engine::Vec2(0.0f) && gm->GetJoystick()->isHeld()) ++held;
      }
    }
    steer(*world, Leg{{0, 0}, 1, {}}, true);
    world->RunFrames(5, kFrame);
    EXPECT_EQ(held, 145) << "the stick was held on every steering frame";
    Pose pose{harvester->transform().position(), harvester->transform().rotation()};
    EXPECT_GT(glm::distance(start, pose.position), 1.0f) << "the harvester went somewhere";
    return pose;
  }
};

TEST_F(SteeringControlsTest, TheStickTheKeyboardAndAGamepadSteerTheSamePathToTheSamePlace) {
  std::unique_ptr<engine::AutoplayDriver> driver;
  Pose byStick = Drive([&](engine::World& w, const Leg& leg, bool first) {
    if (!driver)
      driver = std::make_unique<engine::AutoplayDriver>(
          w, game::GameManager::Instance->GetJoystick()->handleAs<engine::VirtualJoystick>());
    engine::AutoplayAction action;
    if (leg.direction != engine::Vec2(0.0f)) action.stick = leg.direction;
    driver->Apply(action);
  });
  driver.reset();

  std::vector<engine::Key> down;
  Pose byKeys = Drive([&](engine::World& w, const Leg& leg, bool first) {
    if (!first) return;
    // As fingers on keys do: the next keys go down before the last ones come up.
    engine::Controls& controls = w.system<engine::Controls>();
    for (engine::Key k : leg.keys) controls.SetKey(k, true);
    for (engine::Key k : down)
      if (std::find(leg.keys.begin(), leg.keys.end(), k) == leg.keys.end())
        controls.SetKey(k, false);
    down = leg.keys;
  });

  Pose byGamepad = Drive([](engine::World& w, const Leg& leg, bool) {
    engine::GamepadState pad;  // polled every frame, as the platforms do
    pad.leftStick = leg.direction;
    w.system<engine::Controls>().SetGamepad(pad);
  });

  for (const Pose* other : {&byKeys, &byGamepad}) {
    EXPECT_NEAR(other->position.x, byStick.position.x, 1e-4f);
    EXPECT_NEAR(other->position.z, byStick.position.z, 1e-4f);
    EXPECT_GT(std::abs(glm::dot(other->rotation, byStick.rotation)), 0.99999f);
  }
}

TEST_F(SteeringControlsTest, EscapeClosesTheUpgradeScreenAndTheKeysDriveOnAtOnce) {
  std::unique_ptr<engine::World> world = Load();
  game::GameManager* gm = game::GameManager::Instance;
  gm->GetPlayerController()
      ->GetComponentInChildren<game::GrassCutter>()
      ->UpgradeStationFunctionality();
  world->RunFrames(120, kFrame);
  ASSERT_TRUE(gm->showingUpgradeScreen);
  engine::Controls& controls = world->system<engine::Controls>();
  controls.SetKey(engine::Key::Escape, true);
  world->RunFrames(2, kFrame);
  controls.SetKey(engine::Key::Escape, false);
  world->RunFrames(60, kFrame);
  EXPECT_FALSE(gm->showingUpgradeScreen);
  engine::GameObject* harvester = gm->GetPlayerController();
  engine::Vec3 from = harvester->transform().position();
  controls.SetKey(engine::Key::Left, true);
  world->RunFrames(60, kFrame);
  EXPECT_TRUE(gm->GetJoystick()->isHeld());
  EXPECT_GT(glm::distance(from, harvester->transform().position()), 3.0f);
}

}  // namespace
