// The level-building operations: which points of the grid get a crop, how
// they are spaced, what the log reports, and that a seed reproduces a field.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "LevelsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/harvester/CropsGenerationSystem.h"

namespace {

using engine::Vec3;

// Plants crops on a grid and compares the resulting objects with positions worked out by hand. The
// fixture supplies a generator, a starting point at (10, 0, -4) and one template; a test adds
// colliders, sets rows and columns, then runs the linear or the field approach. Results are read
// back from the children of the generated root, so Planted and PlantedNames belong after a
// generate call. The grid runs along x by row and along z by column.
class CropsGenerationTest : public test::LevelsFixture {
 protected:
  CropsGenerationTest() {
    system = world.CreateObject("Generator")->AddComponent<game::CropsGenerationSystem>();
    start = world.CreateObject("Start");
    start->transform().SetPosition(Vec3(10, 0, -4));
    system->startingPoint = start;
    system->cropsTemplates = {"recipes/crops/Wheat"};
  }

  engine::BoxCollider* Box(const Vec3& center, const Vec3& size, float yaw = 0.0f) {
    engine::GameObject* go = world.CreateObject("Collider");
    go->transform().SetPosition(center);
    go->transform().SetEulerAngles(Vec3(0, yaw, 0));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // The generator gets a handle, not the raw pointer, so an entry can stay in the list after its
    // box is destroyed.
    system->levelCropCollider.push_back(box->handleAs<engine::Collider>());
    return box;
  }

  // Children come back in planting order, row by row with the column changing fastest. Tests that
  // index into the result depend on that.
  std::vector<Vec3> Planted() const {
    std::vector<Vec3> out;
    for (engine::Transform* t : system->generatedRoot()->transform().children())
      out.push_back(t->position());
    return out;
  }
  std::vector<std::string> PlantedNames() const {
    std::vector<std::string> out;
    for (engine::Transform* t : system->generatedRoot()->transform().children())
      out.push_back(t->gameObject().name());
    return out;
  }

  game::CropsGenerationSystem* system = nullptr;
  engine::GameObject* start = nullptr;
};

TEST_F(CropsGenerationTest, LinearTwoByTwoGridStepsOneAndAHalf) {
  // The box spans x from 6 to 16 and z from -8 to 2, so all four grid points lie inside and only
  // the spacing is under test.
  Box(Vec3(11, 0, -3), Vec3(10, 2, 10));
  system->rows = 2;
  system->column = 2;
  engine::ScopedLogCapture log;
  system->GenerateLinearColliderApproach();
  std::vector<Vec3> expected = {Vec3(10, 0, -4), Vec3(10, 0, -2.5f), Vec3(11.5f, 0, -4),
                                Vec3(11.5f, 0, -2.5f)};
  EXPECT_EQ(Planted(), expected);
  EXPECT_EQ(system->counter, 4);
  EXPECT_FLOAT_EQ(system->xDelta, 1.5f);
  EXPECT_FLOAT_EQ(system->yDelta, 1.5f);
  EXPECT_EQ(system->generatedRoot()->name(), "New Crops Generated");
  EXPECT_TRUE(log.Contains("Crops Wheat Instantiated = 4")) << log.text();
}

TEST_F(CropsGenerationTest, PointsOutsideEveryColliderGetNothing) {
  struct Case {
    const char* name;
    Vec3 center;
    Vec3 size;
    float yaw;
    int planted;
  };
  // A 3x3 linear grid from (10, 0, -4) at 1.5 spacing: x in {10, 11.5, 13}, z in {-4, -2.5, -1}.
  const Case cases[] = {
      {"far away", Vec3(-50, 0, 50), Vec3(4, 2, 4), 0, 0},
      {"above the ground line", Vec3(11.5f, 3, -2.5f), Vec3(10, 2, 10), 0, 0},
      {"one column", Vec3(11.5f, 0, -4), Vec3(10, 2, 1), 0, 3},
      {"the centre only", Vec3(11.5f, 0, -2.5f), Vec3(1, 2, 1), 0, 1},
      {"turned to cover a diagonal", Vec3(11.5f, 0, -2.5f), Vec3(6, 2, 0.6f), 45, 3},
  };
  // For example, "one column" covers z from -4.5 to -3.5 and so holds just the three points at z =
  // -4. In the turned box the diagonal's end points lie 2.12 from the centre, within its half
  // length of 3, while the nearest points off the diagonal are 1.06 to the side, beyond its half
  // width of 0.3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the boxes of earlier cases would still be in the list and add their crops to
    // the count.
    system->levelCropCollider.clear();
    Box(c.center, c.size, c.yaw);
    system->rows = 3;
    system->column = 3;
    engine::ScopedLogCapture log;
    system->GenerateLinearColliderApproach();
    EXPECT_EQ(system->counter, c.planted);
    // The root holds this run's crops alone; those of the previous case must not be among its
    // children.
    EXPECT_EQ(Planted().size(), static_cast<size_t>(c.planted));
    EXPECT_TRUE(log.Contains("Crops Wheat Instantiated = " + std::to_string(c.planted)))
        << log.text();
  }
}

TEST_F(CropsGenerationTest, APointInsideTwoCollidersGetsACropForEach) {
  Box(Vec3(10, 0, -4), Vec3(1, 2, 1));
  auto* sphere = world.CreateObject("Round")->AddComponent<engine::SphereCollider>();
  sphere->transform().SetPosition(Vec3(10, 0, -4));
  sphere->SetRadius(0.5f);
  system->levelCropCollider.push_back(sphere->handleAs<engine::Collider>());
  // A single grid point, so the count of two can only come from its two colliders. Crops are
  // counted per collider hit, not per point.
  system->rows = 1;
  system->column = 1;
  system->GenerateLinearColliderApproach();
  EXPECT_EQ(system->counter, 2);
  EXPECT_EQ(Planted(), (std::vector<Vec3>{Vec3(10, 0, -4), Vec3(10, 0, -4)}));
}

TEST_F(CropsGenerationTest, FieldSpacingIsDrawnPerCellWithinItsRanges) {
  // Far larger than the field, whose last cell lies at most 5 * 1.1 = 5.5 from the start, so no
  // cell falls outside. The index r * 6 + c below is right only if all 36 are planted.
  Box(Vec3(10, 0, -4), Vec3(400, 2, 400));
  system->rows = 6;
  system->column = 6;
  system->GenerateFieldColliderApproach();
  std::vector<Vec3> points = Planted();
  ASSERT_EQ(points.size(), 36u);
  std::set<float> xs;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      Vec3 offset = points[static_cast<size_t>(r * 6 + c)] - start->transform().position();
      if (r > 0) {
        // A cell's offset is its row times the spacing drawn for it, so dividing by the row
        // recovers the draw: in row 3 an offset of 2.85 means 0.95. Row 0 is left out, as its
        // offset is zero whatever was drawn.
        float dx = offset.x / static_cast<float>(r);
        EXPECT_GE(dx, 0.5f + 0.4f - 1e-4f);
        EXPECT_LE(dx, 0.5f + 0.5f + 1e-4f);
        xs.insert(dx);
      }
      if (c > 0) {
        float dz = offset.z / static_cast<float>(c);
        EXPECT_GE(dz, 0.5f + 0.4f - 1e-4f);
        EXPECT_LE(dz, 0.5f + 0.6f + 1e-4f);
      }
      EXPECT_EQ(offset.y, 0.0f);
    }
  // Rows 1 to 5 give 30 samples. One draw per row would leave about five distinct values, while
  // more than 20 still allows a few to coincide.
  EXPECT_GT(xs.size(), 20u);  // drawn anew for every cell
}

TEST_F(CropsGenerationTest, TheSeedReproducesTheFieldAndTheTemplateChoice) {
  Box(Vec3(10, 0, -4), Vec3(60, 2, 60));
  system->cropsTemplates = {"recipes/crops/RedTulips", "recipes/crops/YellowTulips"};
  system->rows = 8;
  system->column = 8;
  // Returns positions and names together, so comparing two runs covers both the spacing and the
  // choice of template. The seed is set before every run, even when it repeats.
  auto grow = [&](uint32_t seed) {
    system->seed = seed;
    system->GenerateFieldColliderApproach();
    return std::make_pair(Planted(), PlantedNames());
  };
  auto first = grow(42);
  // Runs on the same generator as the first, so nothing left over from that run may influence the
  // second.
  auto again = grow(42);
  auto other = grow(43);
  EXPECT_EQ(first, again);
  EXPECT_NE(first.first, other.first);
  std::set<std::string> used(first.second.begin(), first.second.end());
  EXPECT_EQ(used, (std::set<std::string>{"RedTulips", "YellowTulips"}));
}

TEST_F(CropsGenerationTest, NoTemplatesPlantsNothingAndSaysSo) {
  Box(Vec3(10, 0, -4), Vec3(10, 2, 10));
  system->cropsTemplates.clear();
  system->rows = 2;
  system->column = 2;
  engine::ScopedLogCapture log;
  system->GenerateLinearColliderApproach();
  // All four points lie inside the box, so the zero comes from the empty template list and not
  // from the colliders.
  EXPECT_EQ(system->counter, 0);
  EXPECT_TRUE(Planted().empty());
  EXPECT_TRUE(log.Contains("no crop templates")) << log.text();
}

TEST_F(CropsGenerationTest, AColliderDestroyedBeforeGenerationIsSkipped) {
  engine::BoxCollider* gone = Box(Vec3(10, 0, -4), Vec3(10, 2, 10));
  Box(Vec3(10, 0, -4), Vec3(1, 2, 1));
  world.Destroy(&gone->gameObject());
  world.Step(1.0f / 60.0f);
  system->rows = 2;
  system->column = 2;
  system->GenerateLinearColliderApproach();
  // The destroyed box covered all four points and the small one covers only the starting point.
  // Counting both would give 5.
  EXPECT_EQ(system->counter, 1);
}

}  // namespace
