// The plain helpers: distinct random numbers, a random item, and whether the
// pointer is over the user interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/model/GameLayers.h"
#include "game/util/TolvaUtils.h"
#include "support/ParamName.h"

using engine::Vec2;
using game::TolvaUtils;

namespace {

// --- GetUniqueRandomNumbers --------------------------------------------------

struct NoListCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters, digits or underscores.
  const char* name;
  int min, max, count;
};

// Arguments for which no list can or should be made. The helper reports them with an empty
// optional, not an exception or an empty list.
class UniqueRandomNumbersNoList : public ::testing::TestWithParam<NoListCase> {};

TEST_P(UniqueRandomNumbersNoList, ReturnsNoList) {
  const NoListCase& c = GetParam();
  engine::Random random(7);
  EXPECT_FALSE(TolvaUtils::GetUniqueRandomNumbers(c.min, c.max, c.count, random).has_value());
}

// The range excludes max: 3 to 3 holds nothing, and 0 to 3 holds just 0, 1 and 2, so four distinct
// numbers cannot be found in it.
INSTANTIATE_TEST_SUITE_P(TolvaUtils, UniqueRandomNumbersNoList,
                         ::testing::Values(NoListCase{"EmptyRange", 3, 3, 2},
                                           NoListCase{"NoneWanted", 0, 5, 0},
                                           // More than the range holds would draw forever.
                                           NoListCase{"MoreThanTheRangeHolds", 0, 3, 4},
                                           NoListCase{"ReversedRange", 5, 2, 1},
                                           NoListCase{"NegativeCount", 0, 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrawCase {
  int min, max, count;
};

class UniqueRandomNumbers : public ::testing::TestWithParam<DrawCase> {};

// Repeats each case with twenty fixed seeds, so one lucky sequence cannot hide a repeat or a value
// out of range, and a failure can be reproduced.
TEST_P(UniqueRandomNumbers, DrawsDistinctNumbersFromTheHalfOpenRange) {
  const DrawCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::Random random(seed);
    auto numbers = TolvaUtils::GetUniqueRandomNumbers(c.min, c.max, c.count, random);
    ASSERT_TRUE(numbers.has_value());
    ASSERT_EQ(numbers->size(), static_cast<size_t>(c.count));
    // A set drops duplicates, so equal sizes mean that each number is distinct.
    EXPECT_EQ(std::set<int>(numbers->begin(), numbers->end()).size(), numbers->size())
        << "seed " << seed;
    for (int n : *numbers) {
      EXPECT_GE(n, c.min);
      EXPECT_LT(n, c.max);
    }
  }
}

// The first case takes the whole range and must give 0 to 4 in some order. The last one has a
// span, max - min, that does not fit in an int.
INSTANTIATE_TEST_SUITE_P(TolvaUtils, UniqueRandomNumbers,
                         ::testing::Values(DrawCase{0, 5, 5}, DrawCase{10, 20, 3},
                                           DrawCase{-4, -1, 2}, DrawCase{INT_MIN, INT_MAX, 4}),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                           const DrawCase& c = info.param;
                           // A test name may not contain a minus sign, so the bounds, which can be
                           // negative, go through NameFromInt. The count is positive in each case
                           // here.
                           return std::to_string(c.count) + "_from_" + test::NameFromInt(c.min) +
                                  "_to_" + test::NameFromInt(c.max);
                         });

TEST(TolvaUtilsRandom, UniqueNumbersComeInTheOrderDrawn) {
  // Two generators with the same seed give the same sequence, so replay can repeat the draws that
  // the helper made from random.
  engine::Random random(3), replay(3);
  auto numbers = TolvaUtils::GetUniqueRandomNumbers(0, 4, 4, random);
  ASSERT_TRUE(numbers.has_value());
  std::vector<int> expected;
  // Draws again and skips what is already there: draws of 2, 2, 0 would leave 2, 0. This ties the
  // helper to one Range call per attempt with the caller's bounds; a shuffle or a sorted result
  // would fail.
  while (expected.size() < 4) {
    int n = replay.Range(0, 4);
    if (std::find(expected.begin(), expected.end(), n) == expected.end()) expected.push_back(n);
  }
  EXPECT_EQ(*numbers, expected);
}

// --- RandomItem --------------------------------------------------------------

TEST(TolvaUtilsRandom, RandomItemOfAnEmptyListSaysSo) {
  engine::Random random;
  std::vector<int> empty;
  try {
    // FAIL leaves the test at once. The catch is written out because the message is checked as
    // well as the type.
    TolvaUtils::RandomItem(empty, random);
    FAIL() << "no error raised";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
  }
}

TEST(TolvaUtilsRandom, RandomItemReachesEveryElementAndNothingElse) {
  engine::Random random(11);
  const std::vector<std::string> list{"hay", "carrot", "corn", "pumpkin"};
  std::set<std::string> seen;
  // With four elements, 200 draws leave a negligible chance of missing one, and the fixed seed
  // makes the outcome the same in each run.
  for (int i = 0; i < 200; ++i) seen.insert(TolvaUtils::RandomItem(list, random));
  EXPECT_EQ(seen, std::set<std::string>(list.begin(), list.end()));
  const std::vector<int> one{42};
  EXPECT_EQ(TolvaUtils::RandomItem(one, random), 42);
}

// --- IsPointerOverUIObject ---------------------------------------------------

// A 1080x1920 canvas on the default screen; a panel in the lower half.
struct PointerScene {
  PointerScene() {
    engine::GameObject* root = world.CreateObject("canvas");
    canvas = root->AddComponent<engine::Canvas>();
    // Centre 480 and height 960 make the panel span y from 0 to 960, over the full width of 1080.
    panel = AddImage("panel", Vec2(540, 480), Vec2(1080, 960), game::UiLayer());
    world.Step(1.0f / 60.0f);
  }
  engine::Image* AddImage(const char* name, Vec2 centre, Vec2 size, int layer) {
    engine::GameObject* go = world.CreateObject(name, &canvas->transform());
    go->SetLayer(layer);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Both anchors sit on the same corner, so the position is measured from that corner and the
    // size delta is the whole size.
    rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return go->AddComponent<engine::Image>();
  }
  // Takes canvas units and scales them to the screen position that Input expects. Tests call it
  // again without a frame in between, so the helper has to see the latest position of touch 0.
  void PointAt(Vec2 canvasPoint) {
    Vec2 p = canvasPoint * canvas->scaleFactor();
    world.system<engine::Input>().BeginTouch(0, p.x, p.y);
  }

  // Owns the objects that canvas and panel point to, so those pointers last only as long as the
  // world does.
  engine::World world;
  engine::Canvas* canvas = nullptr;
  engine::Image* panel = nullptr;
};

TEST(TolvaUtilsPointer, OverAWidgetOnTheUiLayer) {
  PointerScene s;
  s.PointAt(Vec2(540, 200));
  EXPECT_TRUE(TolvaUtils::IsPointerOverUIObject(s.world));
  s.PointAt(Vec2(540, 1500));  // the empty upper half
  EXPECT_FALSE(TolvaUtils::IsPointerOverUIObject(s.world));
}

TEST(TolvaUtilsPointer, TheTopmostHitDecides) {
  PointerScene s;
  // Covers 490 to 590 across and 150 to 250 up, so the first point hits both images and the
  // second, (100, 100), hits the panel alone.
  s.AddImage("marker", Vec2(540, 200), Vec2(100, 100),
             0);  // drawn over the panel, not on the UI layer
  s.PointAt(Vec2(540, 200));
  EXPECT_FALSE(TolvaUtils::IsPointerOverUIObject(s.world));
  s.PointAt(Vec2(100, 100));  // beside the marker
  EXPECT_TRUE(TolvaUtils::IsPointerOverUIObject(s.world));
}

TEST(TolvaUtilsPointer, WidgetsThatTakeNoTapsDoNotCount) {
  PointerScene s;
  s.panel->SetRaycastTarget(false);
  s.PointAt(Vec2(540, 200));
  EXPECT_FALSE(TolvaUtils::IsPointerOverUIObject(s.world));
}

TEST(TolvaUtilsPointer, AWorldWithNoUserInterface) {
  engine::World world;
  world.system<engine::Input>().BeginTouch(0, 10.0f, 10.0f);
  EXPECT_FALSE(TolvaUtils::IsPointerOverUIObject(world));
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(TolvaUtils::IsPointerOverUIObject());  // the current world
}

}  // namespace
