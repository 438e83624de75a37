// The page's touches as the game receives them: scaled to framebuffer pixels
// with the origin at the bottom-left, one stable small id per finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/TouchForwarder.h"

namespace engine {
namespace {

// One call as the sink received it; id is the pointer id the forwarder handed out, not the page's
// touch id.
struct Call {
  std::string what;
  int id;
  float x, y;
};

// Keeps the calls in arrival order, so tests can check the sequence as well as the values. A
// cancel carries no position and is recorded at 0, 0.
class RecordingSink : public PointerSink {
 public:
  void PointerDown(int id, float x, float y) override { calls.push_back({"down", id, x, y}); }
  void PointerMove(int id, float x, float y) override { calls.push_back({"move", id, x, y}); }
  void PointerUp(int id, float x, float y) override { calls.push_back({"up", id, x, y}); }
  void PointerCancel(int id) override { calls.push_back({"cancel", id, 0, 0}); }
  std::vector<Call> calls;
};

class TouchForwarderTest : public testing::Test {
 protected:
  void SetUp() override {
    touches_.SetSink(&sink_);
    // A 360 x 640 CSS canvas on a screen with two pixels per CSS pixel.
    touches_.SetSizes({360.0f, 640.0f}, {720.0f, 1280.0f});
  }
  // A missing call makes ASSERT_LT leave this helper only, which keeps the index in range but lets
  // the calling test carry on.
  void Expect(size_t index, const std::string& what, int id, float x, float y) {
    ASSERT_LT(index, sink_.calls.size());
    const Call& c = sink_.calls[index];
    EXPECT_EQ(c.what, what) << index;
    EXPECT_EQ(c.id, id) << index;
    EXPECT_FLOAT_EQ(c.x, x) << index;
    EXPECT_FLOAT_EQ(c.y, y) << index;
  }

  // Declared before the forwarder, which is given its address, so the sink is destroyed after it.
  RecordingSink sink_;
  TouchForwarder touches_;
};

TEST_F(TouchForwarderTest, ScalesToPixelsAndFlipsToTheBottomLeft) {
  // Both axes scale by 720 / 360 = 2 and y is measured from the other edge: x is 100 * 2 = 200, y
  // is (640 - 200) * 2 = 880.
  touches_.Start(0, 100, 200);
  touches_.Move(0, 110, 0);
  touches_.End(0, 360, 640);
  ASSERT_EQ(sink_.calls.size(), 3u);
  Expect(0, "down", 1, 200, 880);
  Expect(1, "move", 1, 220, 1280);
  Expect(2, "up", 1, 720, 0);
}

TEST_F(TouchForwarderTest, FollowsANewSize) {
  // The scale is now 1, so only the flip is left: y is 800 - 200 = 600.
  touches_.SetSizes({400.0f, 800.0f}, {400.0f, 800.0f});
  touches_.Start(0, 100, 200);
  Expect(0, "down", 1, 100, 600);
}

TEST_F(TouchForwarderTest, EachFingerKeepsItsOwnSmallIdUntilItEnds) {
  // Page ids may be large or negative; the sink sees 1 and 2, in the order the fingers start.
  // Ending the first frees 1 for finger 77, while finger -5 keeps 2 to its end, which leaves one
  // finger down.
  touches_.Start(1000001, 10, 10);
  touches_.Start(-5, 20, 20);
  touches_.Move(-5, 30, 30);
  touches_.Move(1000001, 40, 40);
  touches_.End(1000001, 40, 40);
  touches_.Start(77, 50, 50);  // takes the freed id
  touches_.End(-5, 30, 30);
  ASSERT_EQ(sink_.calls.size(), 7u);
  EXPECT_EQ(sink_.calls[0].id, 1);
  EXPECT_EQ(sink_.calls[1].id, 2);
  EXPECT_EQ(sink_.calls[2].id, 2);
  EXPECT_EQ(sink_.calls[3].id, 1);
  EXPECT_EQ(sink_.calls[4].id, 1);
  EXPECT_EQ(sink_.calls[5].id, 1);
  EXPECT_EQ(sink_.calls[6].id, 2);
  for (const Call& c : sink_.calls) EXPECT_NE(c.id, PointerSink::kMousePointer);
  EXPECT_EQ(touches_.activeCount(), 1);
}

TEST_F(TouchForwarderTest, FingersNeverSeenToStartAreIgnored) {
  touches_.Move(3, 1, 1);
  touches_.End(3, 1, 1);
  touches_.Cancel(3);
  EXPECT_TRUE(sink_.calls.empty());
}

TEST_F(TouchForwarderTest, AFingerThatStartsAgainCancelsItsMissedEnd) {
  touches_.Start(4, 10, 10);
  // With no End in between, the sink must see down, cancel, down, so no press is left open. The
  // new press takes id 1 again, at y (640 - 20) * 2 = 1240.
  touches_.Start(4, 20, 20);
  ASSERT_EQ(sink_.calls.size(), 3u);
  EXPECT_EQ(sink_.calls[1].what, "cancel");
  EXPECT_EQ(sink_.calls[1].id, 1);
  Expect(2, "down", 1, 40, 1240);
  EXPECT_EQ(touches_.activeCount(), 1);
}

TEST_F(TouchForwarderTest, CancelAllEndsEveryFingerWithoutATap) {
  touches_.Start(1, 10, 10);
  touches_.Start(2, 20, 20);
  touches_.CancelAll();
  ASSERT_EQ(sink_.calls.size(), 4u);
  EXPECT_EQ(sink_.calls[2].what, "cancel");
  EXPECT_EQ(sink_.calls[3].what, "cancel");
  EXPECT_NE(sink_.calls[2].id, sink_.calls[3].id);
  EXPECT_EQ(touches_.activeCount(), 0);
  // CancelAll has already dropped this finger, so its late end adds no fifth call.
  touches_.End(1, 10, 10);
  EXPECT_EQ(sink_.calls.size(), 4u);
}

}  // namespace
}  // namespace engine
