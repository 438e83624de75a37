// The follow camera (follow, zoom glides, level-start focus) and the
// camera manager's flights to fixed viewpoints. Frames are a fixed 0.02 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"

namespace {

using engine::Vec3;
using Zoom = game::FollowCamera::ZoomState;

// Every test builds its own CameraScene: a world with one target object and one camera object that
// carries the Camera, the FollowCamera and the CameraManager together. A test writes the follow
// camera's public fields, calls one method, lets whole frames pass and then reads the transform,
// `offset`, `zoomState` or field of view. Follow and manager both move the same transform, so the
// flight tests stop the follow before they start a flight. Zoom calls change `offset`, and the
// follow then carries the camera to target position plus offset.
constexpr float kFrame = 0.02f;
// Offsets run from the target to the camera. With the target at (3, 0.8, 5), kIn puts the camera
// at rest at (3, 10.8, -8).
const Vec3 kIn{0.0f, 10.0f, -13.0f};
const Vec3 kOut{0.0f, 14.0f, -18.0f};
const Vec3 kFactories{0.0f, 20.0f, -25.0f};

// Compares axis by axis, so the tolerance bounds each coordinate and not the distance. The checks
// are non-fatal, and a failure still reports the other axes.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The raw pointers refer to objects created in `world`, a member of the same struct, so they are
// of use only while the scene lives.
struct CameraScene {
  CameraScene() {
    target = world.CreateObject("Harvester");
    target->transform().SetPosition({3.0f, 0.8f, 5.0f});
    engine::GameObject* go = world.CreateObject("Main Camera");
    camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    follow = go->AddComponent<game::FollowCamera>();
    follow->lookAt = target;
    follow->zoomInOffset = kIn;
    follow->zoomOutOffset = kOut;
    follow->factoriesZoomOutOffset = kFactories;
    // Starts equal to zoomInOffset, which is why tests that never zoom can expect the camera at
    // target plus kIn.
    follow->offset = kIn;
    manager = go->AddComponent<game::CameraManager>();
    // One frame has already run when a test body starts, so its changes reach components that are
    // up and running.
    Frame();
  }
  void Frame(int frames = 1) { world.RunFrames(frames, kFrame); }
  // Only whole frames can run, so the count is rounded: 0.5 / 0.02 may come out just under 25 in
  // floats, and adding 0.5 before the cast keeps it at 25 instead of 24.
  void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

  engine::World world;
  engine::GameObject* target = nullptr;
  engine::Camera* camera = nullptr;
  game::FollowCamera* follow = nullptr;
  game::CameraManager* manager = nullptr;
};

struct FollowCase {
  const char* name;
  Vec3 cameraStart;
  Vec3 targetAt;
  Vec3 rotation;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowCameraFollowTest : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowCameraFollowTest, ConvergesBehindTheTarget) {
  const FollowCase& c = GetParam();
  CameraScene s;
  s.follow->transform().SetPosition(c.cameraStart);
  s.follow->rotation = c.rotation;
  s.target->transform().SetPosition(c.targetAt);
  // `before` has to be measured after exactly one frame: a camera that jumped to its place would
  // already be at distance 0 here, and the last check would fail.
  s.Frame();
  float before = glm::length(s.follow->transform().position() - (c.targetAt + kIn));
  // The far_away row starts about 92 units from its goal of (-10, 10.8, 7) and has these 100
  // frames to come within 0.001 on each axis.
  s.Seconds(2.0f);
  ExpectNear(s.follow->transform().position(), c.targetAt + kIn, 1e-3f);
  ExpectNear(s.follow->transform().eulerAngles(), c.rotation, 1e-2f);
  // Smoothed, not snapped.
  EXPECT_GT(before, 1e-2f);
}

// The target_moved row starts the camera at its rest position for the scene's default target, so
// the whole gap comes from the target's step of 10 along z.
INSTANTIATE_TEST_SUITE_P(
    Follows, FollowCameraFollowTest,
    testing::Values(FollowCase{"from_origin", {0, 0, 0}, {3, 0.8f, 5}, {35, 0, 0}},
                    FollowCase{"far_away", {50, 30, -60}, {-10, 0.8f, 20}, {40, 0, 0}},
                    FollowCase{"target_moved", {3, 10.8f, -8}, {3, 0.8f, 15}, {35, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowCameraTest, StoppedFollowingLeavesTheCameraWhereItIs) {
  CameraScene s;
  s.follow->StopFollowing();
  Vec3 at = s.follow->transform().position();
  s.target->transform().SetPosition({20.0f, 0.0f, 20.0f});
  s.Seconds(1.0f);
  // Compared exactly, since a stopped follow must not write the position at all. After the restart
  // the camera heads for where the target is now: (20, 10, 7).
  EXPECT_EQ(s.follow->transform().position(), at);
  s.follow->StartFollowing();
  s.Seconds(2.0f);
  ExpectNear(s.follow->transform().position(), Vec3(20, 0, 20) + kIn, 1e-3f);
}

// `zoom` is a pointer to a member function, so one test body serves all three zooms. `from` must
// differ from `to`, because a zoom into the zone already held leaves the offset alone.
struct ZoomCase {
  const char* name;
  Zoom from;
  Vec3 fromOffset;
  void (game::FollowCamera::*zoom)();
  Zoom to;
  Vec3 toOffset;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class FollowCameraZoomTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(FollowCameraZoomTest, GlidesToTheZoneOffsetInOneSecond) {
  const ZoomCase& c = GetParam();
  CameraScene s;
  s.follow->zoomState = c.from;
  s.follow->offset = c.fromOffset;
  (s.follow->*c.zoom)();
  // The state changes inside the call, before any frame runs; only the offset takes time.
  EXPECT_EQ(s.follow->zoomState, c.to);
  s.Seconds(0.5f);
  // Half the time gives half the way: for the field row the midpoint of kOut and kIn is (0, 12,
  // -15.5).
  ExpectNear(s.follow->offset, (c.fromOffset + c.toOffset) * 0.5f, 0.2f);
  s.Seconds(0.6f);
  ExpectNear(s.follow->offset, c.toOffset, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Zooms, FollowCameraZoomTest,
                         testing::Values(ZoomCase{"field", Zoom::ZoomedOut, kOut,
                                                  &game::FollowCamera::ZoomIn, Zoom::ZoomedIn, kIn},
                                         ZoomCase{"platform", Zoom::ZoomedIn, kIn,
                                                  &game::FollowCamera::ZoomOut, Zoom::ZoomedOut,
                                                  kOut},
                                         ZoomCase{"factories", Zoom::ZoomedOut, kOut,
                                                  &game::FollowCamera::FactoriesZoomOut,
                                                  Zoom::UltraZoomedOut, kFactories}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second entry must not restart the glide from where the first one is.
TEST(FollowCameraTest, EnteringTheFieldTwiceZoomsOnce) {
  CameraScene s;
  s.follow->zoomState = Zoom::ZoomedOut;
  s.follow->offset = kOut;
  s.follow->ZoomIn();
  s.Seconds(0.5f);
  s.follow->ZoomIn();
  // Now 1.1 s after the first entry but only 0.6 s after the second, so a restarted one-second
  // glide would still be short of kIn.
  s.Seconds(0.6f);
  ExpectNear(s.follow->offset, kIn, 1e-4f);
}

TEST(FollowCameraTest, AlreadyInTheZoneDoesNotMove) {
  CameraScene s;
  s.follow->zoomState = Zoom::ZoomedIn;
  // An offset that belongs to no zone, so that even a glide to the right place would show up as a
  // change.
  s.follow->offset = Vec3(1.0f, 2.0f, 3.0f);
  s.follow->ZoomIn();
  s.Seconds(1.2f);
  EXPECT_EQ(s.follow->offset, Vec3(1.0f, 2.0f, 3.0f));
}

// Glides are not cancelled: the later one writes last and wins.
TEST(FollowCameraTest, OverlappingGlidesEndOnTheLaterTarget) {
  CameraScene s;
  s.follow->ZoomOut();
  s.Seconds(0.5f);
  s.follow->FactoriesZoomOut();
  // The first glide ends at 1.0 s and the second runs from 0.5 s to 1.5 s, so at 1.7 s both are
  // over.
  s.Seconds(1.2f);
  EXPECT_EQ(s.follow->zoomState, Zoom::UltraZoomedOut);
  ExpectNear(s.follow->offset, kFactories, 1e-4f);
}

TEST(FollowCameraTest, WithoutAGameManagerTheInitialZoomIsTheField) {
  CameraScene s;
  s.follow->zoomState = Zoom::ZoomedOut;
  s.follow->offset = kOut;
  s.follow->LevelStartRotation = Vec3(60.0f, 0.0f, 0.0f);
  s.follow->SetInitialCameraZoomLevel();
  // No frame runs between the call and these checks: state, offset and rotation are set directly,
  // without a glide.
  EXPECT_EQ(s.follow->zoomState, Zoom::ZoomedIn);
  EXPECT_EQ(s.follow->offset, kIn);
  EXPECT_EQ(s.follow->rotation, Vec3(60.0f, 0.0f, 0.0f));
}

TEST(FollowCameraTest, FocusOnTheHarvesterComesOneSecondLater) {
  CameraScene s;
  s.follow->NormalRotation = Vec3(30.0f, 0.0f, 0.0f);
  s.follow->rotation = Vec3(60.0f, 0.0f, 0.0f);
  // Starts in the widest zoom so that the step to ZoomedOut can be seen at the end.
  s.follow->zoomState = Zoom::UltraZoomedOut;
  s.follow->StopFollowing();
  s.follow->FocusHarvesterInLevel();
  // The checks at 0.9 s and 1.1 s bracket the delay: rotation and following hold still until then,
  // and afterwards both have changed.
  s.Seconds(0.9f);
  EXPECT_EQ(s.follow->rotation, Vec3(60.0f, 0.0f, 0.0f));
  EXPECT_FALSE(s.follow->startFollowing);
  s.Seconds(0.2f);
  EXPECT_EQ(s.follow->rotation, Vec3(30.0f, 0.0f, 0.0f));
  EXPECT_TRUE(s.follow->startFollowing);
  EXPECT_EQ(s.follow->zoomState, Zoom::ZoomedOut);
}

TEST(CameraManagerTest, SetupReachesItsViewpointAndReportsOnce) {
  CameraScene s;
  EXPECT_EQ(game::CameraManager::instance, s.manager);
  s.follow->StopFollowing();
  // Stores where the camera was at each callback, which proves both that the event fires once and
  // that it fires only after arrival.
  std::vector<Vec3> arrivals;
  game::CameraSetupData setup;
  setup.position = Vec3(-30.0f, 18.0f, -35.0f);
  setup.eulerAngles = Vec3(45.0f, 90.0f, 0.0f);
  setup.FOV = 40.0f;
  engine::Transform* cam = &s.camera->transform();
  setup.onPositionCompleteEvent.push_back(
      [&arrivals, cam] { arrivals.push_back(cam->position()); });
  s.manager->SetupCamera(setup);
  s.Seconds(0.5f);
  EXPECT_TRUE(arrivals.empty());
  // The field of view glides along with the move, so halfway through it lies strictly between 60
  // and 40.
  EXPECT_LT(s.camera->fieldOfView(), 60.0f);
  EXPECT_GT(s.camera->fieldOfView(), 40.0f);
  s.Seconds(1.5f);
  // Fatal on purpose, since front() on an empty vector is undefined.
  ASSERT_EQ(arrivals.size(), 1u);
  ExpectNear(arrivals.front(), setup.position, 1e-3f);
  ExpectNear(cam->position(), setup.position, 1e-3f);
  ExpectNear(cam->eulerAngles(), setup.eulerAngles, 1e-2f);
  EXPECT_NEAR(s.camera->fieldOfView(), 40.0f, 1e-3f);
  EXPECT_EQ(s.manager->currentSetup().FOV, 40.0f);
}

// With an empty completion list the flight must still run to its end. The follow is stopped first,
// or it would pull the camera back to the target.
TEST(CameraManagerTest, SetupWithoutACompletionStillArrives) {
  CameraScene s;
  s.follow->StopFollowing();
  game::CameraSetupData setup;
  setup.position = Vec3(5.0f, 6.0f, 7.0f);
  setup.FOV = 70.0f;
  s.manager->SetupCamera(setup);
  s.Seconds(1.2f);
  ExpectNear(s.camera->transform().position(), setup.position, 1e-3f);
  EXPECT_NEAR(s.camera->fieldOfView(), 70.0f, 1e-3f);
}

}  // namespace
