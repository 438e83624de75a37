// The piece index: a box query returns every piece inside it, whatever the
// query's size or the sign of the coordinates, and nothing from far away.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/ParticleGrid.h"

using namespace engine;

namespace {

std::vector<Vec3> Lattice() {
  std::vector<Vec3> points;
  for (int x = -20; x < 20; ++x)
    for (int z = -20; z < 20; ++z) points.push_back(Vec3(x * 0.37f, (x + z) % 3 * 0.5f, z * 0.41f));
  return points;
}

TEST(ParticleGrid, QueriesFindEveryPieceInTheBoxAndFewOthers) {
  const std::vector<Vec3> points = Lattice();
  const Bounds boxes[] = {
      {Vec3(-1, -1, -1), Vec3(1, 1, 1)},
      {Vec3(-7.3f, 0.2f, -8.1f), Vec3(-5.0f, 0.9f, -6.6f)},  // negative cells
      {Vec3(-100), Vec3(100)},                               // wider than the field
      {Vec3(2.1f, 0, 2.1f), Vec3(2.2f, 0.1f, 2.2f)},         // narrower than a cell
      {Vec3(500), Vec3(501)},                                // nowhere near
  };
  for (float cell : {0.25f, 1.0f, 3.0f}) {
    ParticleGrid grid(cell);
    for (size_t i = 0; i < points.size(); ++i) grid.Insert(static_cast<uint32_t>(i), points[i]);
    for (const Bounds& box : boxes) {
      SCOPED_TRACE(testing::Message() << "cell " << cell << " box " << box.min.x);
      std::vector<uint32_t> found;
      grid.Collect(box, found);
      for (size_t i = 0; i < points.size(); ++i) {
        bool inBox = box.Contains(points[i]);
        bool listed =
            std::find(found.begin(), found.end(), static_cast<uint32_t>(i)) != found.end();
        EXPECT_TRUE(!inBox || listed) << i;
        // Candidates come only from cells the box touches.
        EXPECT_TRUE(!listed || box.Expanded(cell).Contains(points[i])) << i;
      }
    }
  }
}

TEST(ParticleGrid, RemovedPiecesAreNoLongerFound) {
  ParticleGrid grid(1.0f);
  grid.Insert(0, Vec3(0.5f));
  grid.Insert(1, Vec3(0.6f));
  grid.Insert(2, Vec3(5.5f));
  grid.Remove(0, Vec3(0.5f));
  std::vector<uint32_t> found;
  grid.Collect({Vec3(0), Vec3(1)}, found);
  EXPECT_EQ(found, std::vector<uint32_t>{1});
  grid.Remove(1, Vec3(0.6f));
  EXPECT_EQ(grid.cellCount(), 1u);  // the emptied cell is dropped
  grid.Clear();
  found.clear();
  grid.Collect({Vec3(-10), Vec3(10)}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
