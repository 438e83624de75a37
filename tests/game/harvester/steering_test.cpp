// The harvester's steering: speed from the push, turning toward it, stopping
// on release and on a lost contact, the truck-speed upgrade while cutting or
// not, the speed events and the movement switch.
#include <gtest/gtest.h>

#include "game/harvester/SteeringFixture.h"
#include "game/model/SavedKeys.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Strings = std::vector<std::string>;

// One push on the stick and the velocity it must give. Stick x maps to world x and stick y to
// world z, each multiplied by the default speed of 6, so {0.0, 0.5} expects a z velocity of 3.
struct PushCase {
  const char* name;
  Vec2 stick;  // right, forward
  Vec3 velocity;
};
// googletest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as the struct. A failure then prints the case name instead of the raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class SteeringPushTest : public testing::TestWithParam<PushCase> {};

// The direction is not normalised, so the speed follows the push.
TEST_P(SteeringPushTest, VelocityFollowsThePush) {
  const PushCase& c = GetParam();
  test::SteeringFixture s;
  s.Push(c.stick);
  // The body is dynamic while the harvester drives and kinematic while it stands, so the tests
  // here read this flag as the driving state.
  EXPECT_FALSE(s.body->isKinematic());
  EXPECT_NEAR(s.velocity().x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(s.velocity().z, c.velocity.z, 1e-3f);
  EXPECT_NEAR(s.velocity().y, 0.0f, 0.05f);
}

// In back_left the stick has length 1, since 0.36 + 0.64 = 1, so the expected velocity (-3.6,
// -4.8) has length 6, the same as full_forward. The name generator may return only letters, digits
// and underscores, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Pushes, SteeringPushTest,
    testing::Values(PushCase{"full_forward", {0.0f, 1.0f}, {0.0f, 0.0f, 6.0f}},
                    PushCase{"half_forward", {0.0f, 0.5f}, {0.0f, 0.0f, 3.0f}},
                    PushCase{"half_right", {0.5f, 0.0f}, {3.0f, 0.0f, 0.0f}},
                    PushCase{"back_left", {-0.6f, -0.8f}, {-3.6f, 0.0f, -4.8f}},
                    PushCase{"quarter_back", {0.0f, -0.25f}, {0.0f, 0.0f, -1.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A push and the unit vector the harvester must end up facing. Unlike the velocity, the facing
// ignores how hard the stick is pushed.
struct TurnCase {
  const char* name;
  Vec2 stick;
  Vec3 facing;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class SteeringTurnTest : public testing::TestWithParam<TurnCase> {};

TEST_P(SteeringTurnTest, TurnsTowardThePush) {
  const TurnCase& c = GetParam();
  test::SteeringFixture s;
  s.Push(c.stick);
  // Taken before any further time runs, so it shows the heading at the very start of the turn.
  // Both vectors in the dot product below have unit length, so a value under 0.99 means at least
  // about 8 degrees are still to go.
  Vec3 firstStep = s.harvester->transform().forward();
  s.Seconds(1.0f);
  Vec3 facing = s.harvester->transform().forward();
  // Smoothly: not there after one step, there after a second.
  EXPECT_LT(glm::dot(firstStep, c.facing), 0.99f);
  EXPECT_NEAR(facing.x, c.facing.x, 1e-2f);
  EXPECT_NEAR(facing.y, 0.0f, 1e-3f);
  EXPECT_NEAR(facing.z, c.facing.z, 1e-2f);
}

// The left case pushes only halfway yet expects the full (-1, 0, 0) heading.
INSTANTIATE_TEST_SUITE_P(Turns, SteeringTurnTest,
                         testing::Values(TurnCase{"right", {1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                                         TurnCase{"left", {-0.5f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                                         TurnCase{
                                             "back_right", {0.6f, -0.8f}, {0.6f, 0.0f, -0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SteeringTest, ReleaseStopsAtOnceAndRestoresTheDefaultSpeeds) {
  test::SteeringFixture s;
  s.Push({0.0f, 1.0f});
  // Both speeds are moved off their defaults in mid-drive, so the checks after the release prove a
  // restore and not just untouched values. The frame that follows lets the body take up the new
  // speed.
  s.steering->SetMovingSpeed(9.0f);
  s.steering->SetTurningSpeed(2.0f);
  s.Frame();
  EXPECT_NEAR(s.velocity().z, 9.0f, 1e-3f);
  s.Release();
  EXPECT_TRUE(s.body->isKinematic());
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  EXPECT_FALSE(s.steering->IsHarvesterMoving());
  EXPECT_FLOAT_EQ(s.steering->GetMovingSpeed(), test::SteeringFixture::kSpeed);
  EXPECT_FLOAT_EQ(s.steering->GetTurnSpeed(), test::SteeringFixture::kTurn);
  ASSERT_FALSE(s.ratios.empty());
  // The last reported ratio is back at 1, because the restored speed equals the default.
  EXPECT_FLOAT_EQ(s.ratios.back(), 1.0f);
  // Compared exactly, with no tolerance: a stopped harvester must not creep at all during the next
  // half second.
  Vec3 stopped = s.harvester->transform().position();
  s.Seconds(0.5f);
  EXPECT_EQ(s.harvester->transform().position(), stopped);
}

TEST(SteeringTest, DragStartsOnceAndEndsOnRelease) {
  test::SteeringFixture s;
  // Drops whatever was raised before the push, so the list holds this drag only.
  s.events.clear();
  s.Push({0.0f, 1.0f});
  // Moves the finger while it is held. A change of direction belongs to the same drag and must not
  // raise a second start.
  s.ui.Drag(test::SteeringFixture::kPress + Vec2(50.0f, 0.0f));
  s.Frame(3);
  EXPECT_EQ(s.events, Strings({"start"}));
  EXPECT_TRUE(s.steering->IsHarvesterMoving());
  s.Release();
  // The end repeats on every step without a touch, and never starts again.
  s.Frame(2);
  // Guards the lines below, which need a first element and at least one after it. With four
  // events, for example, the tail must equal three times "end".
  ASSERT_GE(s.events.size(), 2u);
  EXPECT_EQ(s.events.front(), "start");
  EXPECT_EQ(Strings(s.events.begin() + 1, s.events.end()), Strings(s.events.size() - 1, "end"));
}

// With the finger down but no offset, neither a start nor an end is raised, and the body stays
// kinematic.
TEST(SteeringTest, AHeldFingerAtTheCentreDoesNotStartADrag) {
  test::SteeringFixture s;
  s.events.clear();
  s.ui.Press(test::SteeringFixture::kPress);
  s.Frame(5);
  EXPECT_EQ(s.events, Strings());
  EXPECT_TRUE(s.body->isKinematic());
  EXPECT_FALSE(s.steering->IsHarvesterMoving());
}

// Resting contacts must hold: a flicker would end the drag mid-drive.
TEST(SteeringTest, DrivesAcrossFlatGroundWithoutStopping) {
  test::SteeringFixture s;
  s.events.clear();
  Vec3 from = s.harvester->transform().position();
  s.Push({0.0f, 1.0f});
  s.Seconds(4.0f);
  EXPECT_EQ(s.events, Strings({"start"}));
  Vec3 to = s.harvester->transform().position();
  EXPECT_NEAR(to.y, from.y, 0.02f);
  EXPECT_NEAR(to.x, from.x, 1e-3f);
  // The full distance would be 24 units, so the bound of 23 leaves one unit, or a sixth of a
  // second of driving, for getting under way.
  EXPECT_GT(to.z - from.z, 23.0f);  // 4 s at 6 units/s, less the first step
  EXPECT_NEAR(s.velocity().z, test::SteeringFixture::kSpeed, 1e-3f);
}

TEST(SteeringTest, LosingTheGroundContactStopsTheHarvester) {
  test::SteeringFixture s;
  s.Push({0.0f, 1.0f});
  s.Frame(5);
  s.events.clear();
  // No frame runs between this call and the checks, so the stop has to happen inside the
  // deactivation itself.
  s.ground->SetActive(false);  // its contact ends at once
  EXPECT_EQ(s.events, Strings({"end"}));
  EXPECT_TRUE(s.body->isKinematic());
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  // The finger is still down, so the next step drives again.
  s.Frame();
  EXPECT_EQ(s.events, Strings({"end", "start"}));
  EXPECT_FALSE(s.body->isKinematic());
}

// An upgrade level and the forward speed it must give. The expected speeds rise by 0.3 per level
// from 6: level 5 gives 7.5 and level 10 gives 9. While cutting, level 10 still gives 6.
struct TruckCase {
  const char* name;
  bool cutting;
  float truckSpeedLevel;
  float speed;
};
void PrintTo(const TruckCase& c, std::ostream* os) { *os << c.name; }

class SteeringTruckSpeedTest : public testing::TestWithParam<TruckCase> {};

TEST_P(SteeringTruckSpeedTest, UpgradeSpeedsUpOnlyWhileNotCutting) {
  const TruckCase& c = GetParam();
  test::SteeringFixture s;
  // The level and the cutting state are both set before the push, so the first driven step already
  // works with them.
  game::Saved<float>(s.world.store(), game::keys::kTruckSpeed).Set(c.truckSpeedLevel);
  s.steering->SetCuttingGrassState(c.cutting);
  s.Push({0.0f, 1.0f});
  EXPECT_EQ(s.steering->isCuttingGrass, c.cutting);
  EXPECT_NEAR(s.velocity().z, c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, SteeringTruckSpeedTest,
                         testing::Values(TruckCase{"cutting_top_upgrade", true, 10.0f, 6.0f},
                                         TruckCase{"driving_top_upgrade", false, 10.0f, 9.0f},
                                         TruckCase{"driving_half_upgrade", false, 5.0f, 7.5f},
                                         TruckCase{"driving_no_upgrade", false, 0.0f, 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
  const char* name;
  float speed;
  float ratio;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SteeringSpeedRatioTest : public testing::TestWithParam<SpeedCase> {};

TEST_P(SteeringSpeedRatioTest, SetMovingSpeedReportsTheRatio) {
  const SpeedCase& c = GetParam();
  test::SteeringFixture s;
  // Cleared so that the comparison below demands exactly one report for the one call.
  s.ratios.clear();
  s.steering->SetMovingSpeed(c.speed);
  EXPECT_EQ(s.ratios, std::vector<float>({c.ratio}));
  EXPECT_FLOAT_EQ(s.steering->GetMovingSpeed(), c.speed);
}

// The ratio is the new speed over the default of 6, so 3 gives 0.5 and 12 gives 2. Setting the
// default speed itself must still report 1.
INSTANTIATE_TEST_SUITE_P(Ratios, SteeringSpeedRatioTest,
                         testing::Values(SpeedCase{"half", 3.0f, 0.5f},
                                         SpeedCase{"double", 12.0f, 2.0f},
                                         SpeedCase{"default", 6.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two fingers: the one that holds the stick steers, whichever came first.
// Finger 1 lands on a plain image (no widget), finger 2 on the stick.
TEST(SteeringTest, TheFingerOnTheStickSteersWhateverElseTouches) {
  test::SteeringFixture s;
  const Vec2 elsewhere{100.0f, 1800.0f};
  s.ui.AddImage("Label", nullptr, elsewhere, Vec2(100.0f));
  const Vec2 forward = test::SteeringFixture::kPress + Vec2(0.0f, 100.0f);

  // A tap just before the stick goes down (a screen's close button).
  s.ui.Press(elsewhere, 1);
  s.ui.Release(elsewhere, 1);
  s.Frame();
  // The stick is held by finger 2 throughout, so steering cannot depend on the finger's number or
  // on it being the first to touch.
  s.ui.Press(test::SteeringFixture::kPress, 2);
  s.Frame();
  s.ui.Drag(forward, 2);
  s.Frame(3);
  EXPECT_NEAR(s.velocity().z, test::SteeringFixture::kSpeed, 1e-3f);

  // A finger held elsewhere and lifted while the stick is held.
  s.ui.Press(elsewhere, 1);
  s.Frame(2);
  s.ui.Release(elsewhere, 1);
  s.Frame(3);
  EXPECT_NEAR(s.velocity().z, test::SteeringFixture::kSpeed, 1e-3f);
  EXPECT_TRUE(s.steering->IsHarvesterMoving());
  // Only the lift of the finger that holds the stick stops the harvester; the earlier lift of
  // finger 1 left it at full speed.
  s.ui.Release(forward, 2);
  s.Frame();
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  // The handle may be null, in which case zero stands in for its position.
  EXPECT_EQ(s.stick->handle() ? s.stick->handle()->anchoredPosition() : Vec2(0.0f), Vec2(0.0f));
}

// A second finger on the stick neither moves the knob nor steers; when the
// owning finger lifts, the stick resets and the harvester stops.
TEST(SteeringTest, ASecondFingerOnTheStickIsIgnoredAndTheOwnersLiftResetsIt) {
  test::SteeringFixture s;
  engine::RectTransform* knob =
      s.ui.AddRect("Knob", &s.stick->transform(), Vec2(0.0f), Vec2(40.0f));
  s.stick->SetHandle(knob);
  s.Push({0.0f, 1.0f});  // finger 0
  // The knob's place under finger 0 alone, kept to show that the second finger does not shift it.
  Vec2 drawn = knob->anchoredPosition();
  s.ui.Press(test::SteeringFixture::kPress + Vec2(300.0f, 0.0f), 1);
  s.Frame();
  // A drag far to the right: if finger 1 steered, the x velocity below would leave zero.
  s.ui.Drag(test::SteeringFixture::kPress + Vec2(400.0f, 0.0f), 1);
  s.Frame(3);
  EXPECT_EQ(knob->anchoredPosition(), drawn);
  EXPECT_NEAR(s.velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(s.velocity().z, test::SteeringFixture::kSpeed, 1e-3f);

  s.Release();  // finger 0
  s.Frame();
  EXPECT_EQ(knob->anchoredPosition(), Vec2(0.0f));
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  // Finger 1 is still down after the owner has lifted. Moving it must not take over the stick, so
  // the knob stays centred and the harvester stays stopped.
  s.ui.Drag(test::SteeringFixture::kPress + Vec2(300.0f, 100.0f), 1);
  s.Frame(3);
  EXPECT_EQ(knob->anchoredPosition(), Vec2(0.0f));
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
}

TEST(SteeringTest, MovementSwitchStopsAndGatesTheSteering) {
  test::SteeringFixture s;
  s.Push({0.0f, 1.0f});
  // The finger stays down for the rest of the test. Switching off stops the body at once, before
  // any frame, and the held push has no effect while the switch is off.
  s.player->ToggleMovement(false);
  EXPECT_TRUE(s.body->isKinematic());
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  s.Frame(3);
  EXPECT_EQ(s.velocity(), Vec3(0.0f));
  // Switching back on lets the same held push drive again, with no new press.
  s.player->ToggleMovement(true);
  s.Frame(2);
  EXPECT_NEAR(s.velocity().z, test::SteeringFixture::kSpeed, 1e-3f);
}

}  // namespace
