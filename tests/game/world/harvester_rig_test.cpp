// The game scene's harvester and camera: the first level's zoom, driving
// with the on-screen stick, and the game manager's calls reaching them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/core/GameManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/JoystickMovement.h"
#include "game/model/SavedKeys.h"
#include "game/services/AbTestingManager.h"
#include "game/world/GameScenes.h"

namespace {

using Zoom = game::FollowCamera::ZoomState;
constexpr float kFrame = 0.02f;

// Loading is left to Load rather than the constructor, because the tests need different starting
// levels. The raw pointers below stay null until Load has run.
class HarvesterRigTest : public testing::Test {
 protected:
  HarvesterRigTest() {
    game::AbTestingManager::ResetRunState();
    world.SetStore(std::make_unique<engine::MemoryStore>());
    game::RegisterGameScenes(world);
  }
  ~HarvesterRigTest() override { game::AbTestingManager::ResetRunState(); }

  // Saves the level before loading, since the scene picks its start from it. It returns void
  // because the ASSERT macros need that, and a failed one leaves only this function.
  void Load(int level) {
    game::Saved<int>(world.store(), game::keys::kLevel).Set(level);
    world.scenes().LoadScene(game::kGameScene);
    // The load lands at the end of a frame; Start runs in the next one.
    world.Step(kFrame);
    world.Step(kFrame);
    gm = game::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    follow = engine::Camera::main(world)->gameObject().GetComponent<game::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    steering = gm->GetPlayerController()->GetComponent<game::JoystickMovement>();
    ASSERT_NE(steering, nullptr);
  }

  engine::World world;
  game::GameManager* gm = nullptr;
  game::FollowCamera* follow = nullptr;
  game::JoystickMovement* steering = nullptr;
};

struct StartCase {
  const char* name;
  int level;
  Zoom zoom;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Joins the scene fixture with a parameter, so Load and the pointers can be used together with
// GetParam.
class HarvesterRigStartTest : public HarvesterRigTest,
                              public testing::WithParamInterface<StartCase> {};

TEST_P(HarvesterRigStartTest, TheFirstLevelSetsTheZoomAtOnce) {
  Load(GetParam().level);
  EXPECT_EQ(follow->zoomState, GetParam().zoom);
  // Exact equality just after loading means the offset was set outright, with no blend still
  // running. Level 0 expects zoomInOffset, level 3 LevelStartZoomOutOffset.
  EXPECT_EQ(follow->offset, GetParam().zoom == Zoom::ZoomedIn ? follow->zoomInOffset
                                                              : follow->LevelStartZoomOutOffset);
}

// The last argument turns the case name into the test's suffix, such as new_game, so names may
// hold only letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Starts, HarvesterRigStartTest,
                         testing::Values(StartCase{"new_game", 0, Zoom::ZoomedIn},
                                         StartCase{"later_level", 3, Zoom::UltraZoomedOut}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HarvesterRigTest, TheStickDrivesTheHarvesterAndTheCameraFollows) {
  Load(0);
  world.RunFrames(30, kFrame);
  engine::GameObject* harvester = gm->GetPlayerController();
  engine::Vec3 from = harvester->transform().position();
  auto& input = world.system<engine::Input>();
  float scale =
      gm->GetJoystick()->gameObject().GetComponentInParent<engine::Canvas>()->scaleFactor();
  // Canvas units turned into pixels: at a scale of 0.5 the finger lands at (270, 350) and the drag
  // below ends 65 pixels higher.
  engine::Vec2 press(540.0f * scale, 700.0f * scale);
  input.BeginTouch(0, press.x, press.y);
  // The press needs a frame of its own before the drag, so the stick sees a start point and then a
  // movement.
  world.Step(kFrame);
  input.MoveTouch(0, press.x, press.y + 130.0f * scale);
  world.RunFrames(50, kFrame);
  auto* body = harvester->GetComponent<engine::Rigidbody>();
  // After one second of a straight upward push, the speed along z must be the full default speed.
  EXPECT_NEAR(body->velocity().z, steering->GetDefaultMovingSpeed(), 1e-3f);
  engine::Vec3 to = harvester->transform().position();
  // The 50 frames of 0.02 make one second, so covering more than 4 units needs an average speed
  // above 4.
  EXPECT_GT(to.z - from.z, 4.0f);
  EXPECT_NEAR(to.y, from.y, 0.02f);
  engine::Vec3 camera = follow->transform().position();
  // The camera aims for the harvester's z plus its offset; one unit of slack allows for it
  // trailing a moving target.
  EXPECT_NEAR(camera.z, to.z + follow->offset.z, 1.0f);
  input.EndTouch(0, press.x, press.y);
  world.Step(kFrame);
  // One frame after release the velocity is exactly zero, so the harvester does not coast.
  EXPECT_EQ(body->velocity(), engine::Vec3(0.0f));
}

TEST_F(HarvesterRigTest, TheGameManagerSwitchesTheSteering) {
  Load(0);
  gm->DisablePlayerControl();
  EXPECT_FALSE(steering->enabled());
  gm->EnablePlayerControl();
  EXPECT_TRUE(steering->enabled());
  // Sets a known starting zoom, so that the state checked below can only come from the hook.
  follow->zoomState = Zoom::ZoomedIn;
  // The hook is a callable held by the game manager; calling it through there shows that the built
  // scene connected it to this camera.
  gm->hooks.camera.factoriesZoomOut();
  EXPECT_EQ(follow->zoomState, Zoom::UltraZoomedOut);
}

}  // namespace
