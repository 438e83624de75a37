// Camera projection: the game's overhead view, round trips, rays, clip depth
// convention and which camera counts as the main one.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = world.CreateObject("Main Camera");
    go->SetTag(Camera::kMainCameraTag);
    go->transform().SetPosition(Vec3(0.0f, 10.1f, -13.1f));
    go->transform().SetEulerAngles(Vec3(35.0f, 0.0f, 0.0f));
    camera = go->AddComponent<Camera>();
  }
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, OverheadViewPutsTheOriginJustBelowTheCentre) {
  // The origin lies atan(10.1 / 13.1) = 37.63 degrees below the horizon, 2.63
  // below the view axis; with a 30 degree half-angle it sits at
  // tan(2.63) / tan(30) = 0.0796 of the half height under the middle:
  // 480 * (1 - 0.0796) = 441.8 px. Depth: |(0, 10.1, 13.1)| * cos(2.63) = 16.52.
  Vec3 p = camera->WorldToScreenPoint(Vec3(0.0f));
  EXPECT_NEAR(p.x, 270.0f, 0.01f);
  EXPECT_NEAR(p.y, 441.8f, 0.2f);
  EXPECT_NEAR(p.z, 16.52f, 0.01f);
}

TEST_F(CameraTest, RightAndUpInTheWorldAreRightAndUpOnScreen) {
  Vec3 centre = camera->WorldToScreenPoint(Vec3(0.0f));
  EXPECT_GT(camera->WorldToScreenPoint(Vec3(1.0f, 0.0f, 0.0f)).x, centre.x);
  EXPECT_GT(camera->WorldToScreenPoint(Vec3(0.0f, 1.0f, 0.0f)).y, centre.y);
  // Farther along +Z is higher up the screen for a camera looking down at the ground.
  EXPECT_GT(camera->WorldToScreenPoint(Vec3(0.0f, 0.0f, 5.0f)).y, centre.y);
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
  const Vec3 points[] = {{0, 0, 0}, {3, 0, 4}, {-5, 1, 10}, {2, -1, -6}, {0.5f, 8, 20}};
  for (const Vec3& world : points) {
    Vec3 screen = camera->WorldToScreenPoint(world);
    Vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f)
        << world.x << "," << world.y << "," << world.z;
  }
}

TEST_F(CameraTest, RayThroughTheCentrePixelFollowsForward) {
  Ray ray = camera->ScreenPointToRay(270.0f, 480.0f);
  Vec3 forward = camera->transform().forward();
  EXPECT_NEAR(glm::distance(ray.direction, forward), 0.0f, 1e-5f);
  EXPECT_NEAR(
      glm::distance(ray.origin, camera->transform().position() + forward * camera->nearClipPlane()),
      0.0f, 1e-4f);
}

TEST_F(CameraTest, RayThroughAPixelPassesThroughWhatIsDrawnThere) {
  Vec3 target(4.0f, 0.0f, 3.0f);
  Vec3 screen = camera->WorldToScreenPoint(target);
  Ray ray = camera->ScreenPointToRay(screen.x, screen.y);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  float along = glm::dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(glm::distance(ray.GetPoint(along), target), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ClipDepthRunsFromMinusOneAtNearToOneAtFar) {
  Mat4 vp = camera->viewProjectionMatrix();
  Vec3 eye = camera->transform().position(), forward = camera->transform().forward();
  Vec4 nearClip = vp * Vec4(eye + forward * camera->nearClipPlane(), 1.0f);
  Vec4 farClip = vp * Vec4(eye + forward * camera->farClipPlane(), 1.0f);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
  EXPECT_GT(nearClip.w, 0.0f);
}

TEST_F(CameraTest, ResizingTheScreenReachesTheCameraAndKeepsTheCentre) {
  world.system<Screen>().SetSize(1080.0f, 1920.0f);
  EXPECT_EQ(camera->screenSize(), Vec2(1080.0f, 1920.0f));
  Vec3 p = camera->WorldToScreenPoint(Vec3(0.0f));
  EXPECT_NEAR(p.x, 540.0f, 0.01f);
  EXPECT_NEAR(p.y, 441.8f * 2.0f, 0.4f);

  // A camera made later starts at the current size.
  Camera* late = world.CreateObject("late")->AddComponent<Camera>();
  EXPECT_EQ(late->screenSize(), Vec2(1080.0f, 1920.0f));
}

TEST_F(CameraTest, WideScreenWidensTheViewNotTheHeight) {
  Vec3 side(6.0f, 0.0f, 0.0f);
  float tallX = camera->WorldToScreenPoint(side).x / camera->screenSize().x;
  camera->SetScreenSize(1920.0f, 1080.0f);
  float wideX = camera->WorldToScreenPoint(side).x / camera->screenSize().x;
  EXPECT_LT(wideX, tallX);  // the same point sits nearer the middle of a wider view
  EXPECT_NEAR(camera->WorldToScreenPoint(Vec3(0.0f)).y, 441.8f * 1080.0f / 960.0f, 0.3f);
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirstActive) {
  GameObject* other = world.CreateObject("other");
  Camera* otherCamera = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world), camera);

  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(world), otherCamera);

  otherCamera->SetEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, UntaggedCamerasFallBackToCreationOrder) {
  camera->gameObject().SetTag("Untagged");
  world.CreateObject("second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(world), camera);
}

}  // namespace
}  // namespace engine
