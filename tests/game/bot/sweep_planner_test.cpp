// The sweep planner: lanes over a patch cover every piece with the cutter,
// run back and forth one lane width apart from the harvester's side, skip
// strips with nothing left and stay on the drivable ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bot/SweepPlanner.h"

namespace {

using engine::Vec2;
using game::GroundRect;
using game::Lane;

constexpr float kCutter = 2.0f;  // cutter width; lanes are 85 % of it apart
const GroundRect kAnywhere{{-1000.0f, -1000.0f}, {1000.0f, 1000.0f}};

game::SweepSettings Settings() {
  game::SweepSettings s;
  s.laneWidth = kCutter * 0.85f;
  s.lead = 1.7f;
  return s;
}

std::vector<Vec2> Patch(Vec2 min, Vec2 max, float step) {
  std::vector<Vec2> out;
  for (float x = min.x; x <= max.x + 1e-4f; x += step)
    for (float y = min.y; y <= max.y + 1e-4f; y += step) out.push_back({x, y});
  return out;
}

// Where the cutter passes while the harvester drives the lane: it leads the
// centre along the direction of travel.
bool Cuts(const Lane& lane, Vec2 piece, float lead) {
  float dir = lane.to.y >= lane.from.y ? 1.0f : -1.0f;
  float a = lane.from.y + dir * lead, b = lane.to.y + dir * lead;
  return std::abs(piece.x - lane.from.x) <= kCutter * 0.5f && piece.y >= std::min(a, b) &&
         piece.y <= std::max(a, b);
}

struct PatchCase {
  const char* name;
  Vec2 min, max;
  Vec2 from;
};
void PrintTo(const PatchCase& c, std::ostream* os) { *os << c.name; }

class SweepCoverTest : public testing::TestWithParam<PatchCase> {};

TEST_P(SweepCoverTest, LanesCoverThePatchBackAndForth) {
  const PatchCase& c = GetParam();
  std::vector<Vec2> pieces = Patch(c.min, c.max, 0.5f);
  std::vector<Lane> lanes = game::PlanSweep(pieces, Settings(), c.from, kAnywhere);
  ASSERT_FALSE(lanes.empty());
  for (Vec2 p : pieces) {
    bool cut = false;
    for (const Lane& l : lanes) cut = cut || Cuts(l, p, Settings().lead);
    EXPECT_TRUE(cut) << "piece at " << p.x << ", " << p.y;
  }
  for (size_t i = 0; i < lanes.size(); ++i) {
    EXPECT_FLOAT_EQ(lanes[i].from.x, lanes[i].to.x) << "lane " << i;
    if (i == 0) continue;
    bool upBefore = lanes[i - 1].to.y > lanes[i - 1].from.y;
    bool up = lanes[i].to.y > lanes[i].from.y;
    EXPECT_NE(up, upBefore) << "lane " << i;
    EXPECT_NEAR(std::abs(lanes[i].from.x - lanes[i - 1].from.x), Settings().laneWidth, 1e-4f);
  }
  // The first lane is the one nearest the harvester, heading away from it.
  float nearest = 1e9f;
  for (const Lane& l : lanes) nearest = std::min(nearest, std::abs(l.from.x - c.from.x));
  EXPECT_FLOAT_EQ(std::abs(lanes.front().from.x - c.from.x), nearest);
  EXPECT_LT(std::abs(lanes.front().from.y - c.from.y), std::abs(lanes.front().to.y - c.from.y));
}

INSTANTIATE_TEST_SUITE_P(
    Patches, SweepCoverTest,
    testing::Values(
        PatchCase{"field_from_the_south_west", {-8.0f, 0.3f}, {8.0f, 21.7f}, {-8.0f, -15.0f}},
        PatchCase{"field_from_the_north_east", {-8.0f, 0.3f}, {8.0f, 21.7f}, {9.0f, 30.0f}},
        PatchCase{"one_column", {3.0f, 0.0f}, {3.0f, 10.0f}, {0.0f, -5.0f}},
        PatchCase{"narrower_than_a_lane", {0.0f, 0.0f}, {1.0f, 4.0f}, {0.0f, -5.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepPlannerTest, StripsWithNothingLeftGetNoLane) {
  std::vector<Vec2> pieces = Patch({-10.0f, 0.0f}, {-8.0f, 6.0f}, 0.5f);
  std::vector<Vec2> right = Patch({8.0f, 10.0f}, {10.0f, 12.0f}, 0.5f);
  pieces.insert(pieces.end(), right.begin(), right.end());
  std::vector<Lane> lanes = game::PlanSweep(pieces, Settings(), {-12.0f, -2.0f}, kAnywhere);
  for (const Lane& l : lanes) EXPECT_TRUE(l.from.x < -7.0f || l.from.x > 7.0f) << l.from.x;
  // Each lane runs only as long as its own strip's pieces need.
  EXPECT_LT(lanes.front().to.y, 6.0f);
  EXPECT_GT(lanes.back().from.y, 8.0f);
  EXPECT_TRUE(game::PlanSweep({}, Settings(), {0.0f, 0.0f}, kAnywhere).empty());
}

TEST(SweepPlannerTest, LaneEndsStayOnTheDrivableGround) {
  std::vector<Vec2> pieces = Patch({-9.5f, -2.0f}, {9.5f, 24.5f}, 0.5f);
  const GroundRect drivable{{-9.2f, -1.8f}, {9.2f, 23.8f}};
  for (Vec2 from : {Vec2(0.0f, -10.0f), Vec2(9.0f, 30.0f)})
    for (const Lane& l : game::PlanSweep(pieces, Settings(), from, drivable))
      for (Vec2 end : {l.from, l.to}) {
        EXPECT_TRUE(drivable.Contains(end)) << end.x << ", " << end.y;
      }
}

}  // namespace
