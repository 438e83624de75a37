// Every shipped level keeps the harvester on the ground: from the level's
// start, one minute of driving with the stick pushed all the way, turned
// through the eight directions, never takes it off the platform, the link,
// the factory area or the field, and never needs the safety net.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AutoplayDriver.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/bot/GameHarvestView.h"
#include "game/core/GameManager.h"
#include "game/core/LevelController.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/SafetyNet.h"
#include "support/LevelStarts.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kDriveSeconds = 60.0f;
constexpr float kSecondsPerDirection = 5.0f;

// Up, then clockwise: the stick's full push in each of the eight directions.
Vec2 Direction(int i) {
  float angle = static_cast<float>(i % 8) * engine::kPi / 4.0f;
  return {std::sin(angle), std::cos(angle)};
}

// The ground the harvester may stand on: the world's and the level's.
std::vector<engine::Bounds> Grounds(engine::World& world) {
  std::vector<engine::Bounds> out;
  for (const char* name : {"PlatformDeck", "Ground", "FactoryArea", "FactoryLink"})
    if (engine::GameObject* go = world.Find(name))
      out.push_back(go->GetComponent<engine::BoxCollider>()->bounds());
  game::LevelController* levels = game::GameManager::Instance->GetLevelController();
  engine::GameObject* level = levels->GetCurrentLevelObject();
  for (const engine::Transform* child : level->transform().children())
    if (child->gameObject().name().rfind("LevelGround", 0) == 0)
      out.push_back(child->gameObject().GetComponent<engine::BoxCollider>()->bounds());
  return out;
}

bool OnGround(Vec2 p, const std::vector<engine::Bounds>& grounds) {
  for (const engine::Bounds& b : grounds)
    if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.z && p.y <= b.max.z) return true;
  return false;
}

class PlayAreaDrive : public testing::TestWithParam<size_t> {};

TEST_P(PlayAreaDrive, AMinuteOfFullPushesInEveryDirectionStaysOnTheGround) {
  test::GameAtLevelStart game(GetParam());
  engine::World& world = game.world;
  game::GameHarvestView view(world);
  // The scene is up after its first frames.
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  game::GameManager* gm = game::GameManager::Instance;
  ASSERT_TRUE(gm && gm->GetJoystick());
  engine::AutoplayDriver fingers(world, gm->GetJoystick()->handleAs<engine::VirtualJoystick>());
  // Until the stick drives, a second after the level is in place; a bonus
  // level first asks to start.
  for (int i = 0; i < 600 && !view.CanSteer(); ++i) {
    std::optional<Vec2> go = view.ButtonPoint("GoButton");
    fingers.Apply({std::nullopt, go ? std::vector<Vec2>{*go} : std::vector<Vec2>{}});
    world.Step(kFrame);
  }
  ASSERT_TRUE(view.CanSteer());
  engine::GameObject* harvester = gm->GetPlayerController();
  const auto* net = harvester->GetComponent<game::SafetyNet>();
  ASSERT_NE(net, nullptr);
  std::vector<engine::Bounds> grounds = Grounds(world);

  float travelled = 0.0f, lowest = 1e9f;
  Vec2 last = view.HarvesterPosition();
  std::array<bool, 8> pushed{};
  for (int i = 0; i < static_cast<int>(kDriveSeconds / kFrame); ++i) {
    int direction = static_cast<int>(static_cast<float>(i) * kFrame / kSecondsPerDirection);
    fingers.Apply({Direction(direction), {}});
    world.Step(kFrame);
    pushed[static_cast<size_t>(direction % 8)] = true;
    Vec2 at = view.HarvesterPosition();
    travelled += glm::length(at - last);
    last = at;
    lowest = std::min(lowest, harvester->transform().position().y);
    ASSERT_TRUE(OnGround(at, grounds)) << "off the ground at " << at.x << ", " << at.y << " after "
                                       << static_cast<float>(i) * kFrame << " s";
  }
  for (bool p : pushed) EXPECT_TRUE(p);
  EXPECT_EQ(net->returns(), 0);
  EXPECT_GT(lowest, 0.0f);
  // It drove much of the minute rather than standing at a screen.
  EXPECT_GT(travelled, kDriveSeconds * 0.25f *
                           gm->GetPlayerController()
                               ->GetComponent<game::JoystickMovement>()
                               ->GetDefaultMovingSpeed());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlayAreaDrive,
                         testing::Range<size_t>(0, test::DefaultProgression().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return test::LevelCaseName(info.param);
                         });

}  // namespace
