// A loose hay bundle landing on the level's ground: it settles upright at its
// resting height and stays where it landed, whatever speed it fell with.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/harvester/HayBundle.h"

namespace {

using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;

struct LandingCase {
  const char* name;
  Vec3 velocity;  // as the bundle is let go
  Vec3 spin;
};

class HayBundleLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(HayBundleLanding, ItComesToRestWhereItLanded) {
  engine::World world;
  engine::GameObject* ground = world.CreateObject("Level_3");
  ground->transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vec3(40.0f, 1.0f, 40.0f));

  engine::GameObject* go = world.CreateObject("WheatBundle");
  go->transform().SetPosition(Vec3(0.0f, 2.0f, 0.0f));
  go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.9f, 0.6f, 0.6f));
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(0.5f);
  body->SetVelocity(GetParam().velocity);
  body->SetAngularVelocity(GetParam().spin);
  auto* bundle = go->AddComponent<game::HayBundle>();
  bundle->rigidbody = body;

  // The highest drop lands after about 1.2 s; the settling tweens 0.15 s more.
  world.RunFrames(120, kStep);
  ASSERT_TRUE(body->isKinematic()) << "it never landed";
  const Vec3 landed = go->transform().position();
  world.RunFrames(300, kStep);

  const Vec3 at = go->transform().position();
  EXPECT_NEAR(at.y, game::HayBundle::kRestHeight, 1e-3f);
  EXPECT_NEAR(at.x, landed.x, 1e-3f);
  EXPECT_NEAR(at.z, landed.z, 1e-3f);
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
  EXPECT_EQ(body->angularVelocity(), Vec3(0.0f));
  // Upright: only its yaw is left.
  const Vec3 up = go->transform().rotation() * Vec3(0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(up.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, HayBundleLanding,
    ::testing::Values(LandingCase{"StraightDown", Vec3(0.0f), Vec3(0.0f)},
                      LandingCase{"ThrownSideways", Vec3(3.0f, 0.0f, -2.0f), Vec3(0.0f)},
                      LandingCase{"ThrownUpAndSpinning", Vec3(1.0f, 4.0f, 0.0f),
                                  Vec3(0.0f, 2.0f, 1.0f)}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.name; });

}  // namespace
