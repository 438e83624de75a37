// A worker's blade: its cuts go through the harvester's cutter into the
// player's cart and the mastery count, each piece once, also when the
// harvester's head touches the same piece in the same step.
#include <gtest/gtest.h>

#include "game/harvester/CutterFixture.h"
#include "game/workers/CutterRotator.h"
#include "game/workers/WorkerCutter.h"

namespace {

using game::GameEnums::CropType;
using game::Worker_AI::WorkerCutter;

class WorkerCutterTest : public test::CutterFixture {
 protected:
  void SetUp() override {
    LaunchCutter();
    Seconds(1.0f);  // past the cart's capacity reset at level start
  }

  WorkerCutter* Blade(const engine::Vec3& at) {
    engine::GameObject* go = world.CreateObject("WorkerBlade");
    go->SetLayer(game::kPlayerLayer);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 0.6f, 1.0f});
    box->SetTrigger(true);
    auto* blade = go->AddComponent<WorkerCutter>();
    blade->harvesterCutter = cutter;
    return blade;
  }

  // Pieces in a row along x at z, colliding with the Player layer as the
  // shipped levels' crops do.
  engine::ParticleSystem* Row(engine::Vec3 at, int pieces) {
    engine::GameObject* patch = Patch("HayProducingGrass", CropType::Wheat);
    patch->transform().SetPosition(at);
    auto* ps = patch->AddComponent<engine::ParticleSystem>();
    ps->renderer().size = 0.36f;
    ps->collision().enabled = true;
    ps->collision().radiusScale = 0.3f;
    ps->collision().collidesWith = engine::Layers::MaskOf(game::kPlayerLayer);
    for (int i = 0; i < pieces; ++i) ps->Emit({0.3f * static_cast<float>(i), 0.0f, 0.0f});
    return ps;
  }
};

TEST_F(WorkerCutterTest, CutsLandInTheCartAndTheMasteryCount) {
  DriveAway();
  const int before = gm->meshCollided;
  const size_t cart = player->GetPickAblesFromHarvester().size();
  engine::ParticleSystem* row = Row({30.0f, 0.0f, 30.0f}, 3);
  WorkerCutter* blade = Blade({30.3f, 0.2f, 30.0f});
  Seconds(0.5f);
  EXPECT_EQ(row->particleCount(), 0);
  EXPECT_EQ(blade->collidedCount, 3);
  EXPECT_EQ(gm->meshCollided, before + 3);
  EXPECT_EQ(cutter->pickedGrassCount, 3);
  // Standing on, the blade cuts nothing twice.
  Seconds(0.5f);
  EXPECT_EQ(blade->collidedCount, 3);
  EXPECT_EQ(gm->meshCollided, before + 3);
  EXPECT_GE(player->GetPickAblesFromHarvester().size(), cart);
}

// The harvester's head and a worker's blade over the same pieces in one
// step: every piece is counted once, by one of them.
TEST_F(WorkerCutterTest, APieceUnderBothCuttersCountsOnce) {
  const engine::Vec3 at(40.0f, 0.34f, 40.0f);  // off the level's own crops
  const int before = gm->meshCollided;
  const int byHead = receiver->collidedCount;
  engine::ParticleSystem* row = Row({at.x - 0.3f, 0.0f, at.z}, 3);
  WorkerCutter* blade = Blade(at);
  PutCutterAt(at);
  Seconds(0.2f);
  EXPECT_EQ(row->particleCount(), 0);
  EXPECT_EQ(blade->collidedCount + receiver->collidedCount - byHead, 3);
  EXPECT_EQ(gm->meshCollided, before + 3);
}

TEST_F(WorkerCutterTest, ABladeWithoutTheHarvestersCutterCreditsNothing) {
  DriveAway();
  const int before = gm->meshCollided;
  Row({-30.0f, 0.0f, 30.0f}, 2);
  WorkerCutter* blade = Blade({-29.85f, 0.2f, 30.0f});
  blade->harvesterCutter = nullptr;
  Seconds(0.3f);
  EXPECT_EQ(blade->collidedCount, 2);
  EXPECT_EQ(gm->meshCollided, before);
}

TEST_F(WorkerCutterTest, TheBladeSpins) {
  auto* spin = world.CreateObject("Blade")->AddComponent<game::Worker_AI::CutterRotator>();
  Seconds(0.5f);
  EXPECT_NEAR(spin->transform().eulerAngles().y, 50.0f, 1.5f);
}

}  // namespace
