// The harvester's model as the shipped layout builds it: the named parts the
// upgrades and the cart look up, what a harvester without upgrades shows,
// wheels on the ground, the cart's stack inside the bed and the cutter ahead.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/world/GameWorld.h"
#include "game/world/HarvesterModel.h"

namespace {

namespace parts = game::harvester_parts;
using engine::Bounds;
using engine::GameObject;
using engine::Vec3;

class HarvesterModelTest : public testing::Test {
 protected:
  HarvesterModelTest() {
    root = world.CreateObject("Harvester");
    root->transform().SetPosition({0.0f, game::GameManager::kHarvesterY, 0.0f});
    model = game::BuildHarvesterModel(world, *root,
                                      engine::Resources::Load(game::kWorldResource)["harvester"]);
  }

  // The part's mesh bounds in the harvester's space (the ground is at
  // -kHarvesterY).
  Bounds InHarvester(const GameObject& part) const {
    const auto* renderer = part.GetComponent<engine::MeshRenderer>();
    EXPECT_NE(renderer, nullptr) << part.name();
    if (!renderer) return {};
    return renderer->mesh()->bounds().Transformed(root->transform().worldToLocalMatrix() *
                                                  part.transform().localToWorldMatrix());
  }

  engine::World world;
  GameObject* root = nullptr;
  game::HarvesterModel model;
};

TEST_F(HarvesterModelTest, PartsAreFoundByNameAndShowTheFirstLevel) {
  const std::pair<const char*, GameObject*> named[] = {
      {"Body", model.body},
      {"Storage", model.storage},
      {"HayStorePos", model.hayStorePos},
      {"HaySpawnPos", model.haySpawnPos},
      {"CutterHead", model.cutterHead},
      {"CutterHead/WheelWidth", model.wheelWidth},
      {"CutterHead/WheelWidth/CenterMount", model.centerMount},
      {"CutterHead/WheelWidth/LeftMount", model.leftMount},
      {"CutterHead/WheelWidth/RightMount", model.rightMount},
      {"CutterHead/WheelWidth/LeftDisk", model.leftDisk},
      {"CutterHead/WheelWidth/RightDisk", model.rightDisk},
      {"CutterHead/WheelWidth/Reel/CenterRod", model.centerRod},
      {"CutterHead/WheelWidth/Reel/Rings/Ring_12", model.rings.back()},
      {"CutterHead/WheelWidth/Reel/Blades/BladeLevel_10", model.bladeLevels.back()},
      {"Wheels/WheelLevel_10", model.wheelLevels.back()},
  };
  for (const auto& [path, part] : named) {
    engine::Transform* found = root->transform().Find(path);
    ASSERT_NE(found, nullptr) << path;
    EXPECT_EQ(&found->gameObject(), part) << path;
  }
  ASSERT_EQ(model.rings.size(), static_cast<size_t>(parts::kRingCount));
  ASSERT_EQ(model.bladeLevels.size(), static_cast<size_t>(parts::kLevels));
  ASSERT_EQ(model.wheelLevels.size(), static_cast<size_t>(parts::kLevels));
  for (int i = 0; i < parts::kRingCount; ++i)
    EXPECT_EQ(model.rings[i]->activeSelf(), i < parts::kRingsAtLevelZero) << i;
  for (int level = 0; level < parts::kLevels; ++level) {
    EXPECT_EQ(model.bladeLevels[level]->activeSelf(), level == 0) << level;
    EXPECT_EQ(model.wheelLevels[level]->activeSelf(), level == 0) << level;
    for (const char* wheel : parts::kWheelNames)
      EXPECT_NE(model.wheelLevels[level]->transform().Find(wheel), nullptr);
  }
}

TEST_F(HarvesterModelTest, EveryWheelSetStandsOnTheGround) {
  for (GameObject* set : model.wheelLevels)
    for (engine::Transform* wheel : set->transform().children()) {
      Bounds b = InHarvester(wheel->gameObject());
      EXPECT_NEAR(b.min.y, -game::GameManager::kHarvesterY, 1e-3f)
          << set->name() << "/" << wheel->gameObject().name();
    }
}

// The cart stacks item k at HayStorePos + (dx (k - cols a), dy b, dz rows b -
// dz a) with a = k / cols, b = k / (rows cols); the shipped levels use these
// grids.
TEST_F(HarvesterModelTest, AFullLayerOfTheStackLiesInsideTheBed) {
  struct Grid {
    int rows, cols;
  };
  const Vec3 delta(0.5f, 0.35f, 0.6f);
  Bounds bed = InHarvester(*model.storage);
  Vec3 anchor = model.hayStorePos->transform().localPosition();
  for (Grid g : {Grid{3, 3}, Grid{3, 4}})
    for (int k = 0; k < g.rows * g.cols; ++k) {
      int a = k / g.cols;
      Vec3 slot = anchor + Vec3(delta.x * static_cast<float>(k - g.cols * a), 0.0f,
                                -delta.z * static_cast<float>(a));
      EXPECT_GT(slot.x, bed.min.x) << k;
      EXPECT_LT(slot.x, bed.max.x) << k;
      EXPECT_GT(slot.z, bed.min.z) << k;
      EXPECT_LT(slot.z, bed.max.z) << k;
      EXPECT_GT(slot.y, bed.min.y) << k;  // on the floor, not under it
    }
}

TEST_F(HarvesterModelTest, TheCutterLeadsAndTheCartTrails) {
  Bounds body = InHarvester(*model.body);
  Bounds reel = InHarvester(*model.bladeLevels.front());
  Bounds bed = InHarvester(*model.storage);
  EXPECT_GT(reel.min.z, body.max.z - 0.1f);
  EXPECT_LT(bed.max.z, body.center().z);
  // The header reaches down to the crops but stays above the ground.
  Bounds header = InHarvester(*model.centerMount);
  EXPECT_GT(header.min.y, -game::GameManager::kHarvesterY);
  EXPECT_LT(header.min.y, -game::GameManager::kHarvesterY + 0.15f);
  // Wider than the body, so the crops beside the wheels are cut too.
  EXPECT_GT(reel.size().x, body.size().x);
}

}  // namespace
