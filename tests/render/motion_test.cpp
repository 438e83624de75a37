/*
 * Steps a world that draws into a fake backend and compares the model matrix recorded there with
 * the transform game code sees. Small components move the object from FixedUpdate or Update, Step
 * runs a frame, and the newest recorded frame is read back, so the step has to come before the
 * read. Motion made in physics steps is expected up to one step late, blended by
 * interpolationAlpha. Motion made in Update is expected as it stands, and a teleport shows the new
 * place at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "FakeBackend.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec3;

// Moves its object by a fixed amount in every physics step, as a body would.
class Mover : public engine::Component {
 public:
  explicit Mover(Vec3 step, float turnDegrees = 0.0f) : step_(step), turn_(turnDegrees) {}
  void FixedUpdate() override {
    transform().Translate(step_);
    if (turn_ != 0.0f) transform().Rotate({0, turn_, 0});
  }

 private:
  Vec3 step_;
  float turn_;
};

struct Fixture {
  engine::World world;
  test::FakeBackend backend;
  // Comes out of world, so world has to be declared first: members are initialised in the order
  // they are declared.
  engine::RenderSystem& render = world.system<engine::RenderSystem>();

  Fixture() { render.SetBackend(&backend); }
  engine::MeshRenderer* Add(const char* name, Vec3 at) {
    engine::GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<engine::MeshRenderer>(engine::MakeBox(),
                                                 std::make_shared<engine::Material>());
  }
  // Column 3 of the column-major matrix holds the translation. A frame must have been recorded
  // before the call, since back() on an empty container is undefined, while at() throws if the
  // draw is absent.
  Vec3 DrawnPosition(size_t draw = 0) const {
    return Vec3(backend.frames.back().draws.at(draw).model[3]);
  }
};

TEST(MotionInterpolation, DrawsBodiesBetweenTheLastTwoPhysicsSteps) {
  Fixture f;
  auto* r = f.Add("cart", {0, 0, 0});
  r->gameObject().AddComponent<Mover>(Vec3(1, 0, 0));
  // 60 Hz frames over 50 Hz steps: the fraction into the next step varies frame to frame.
  for (int frame = 1; frame <= 40; ++frame) {
    f.world.Step(1.0f / 60.0f);
    // Rounds to the nearest whole step, so a fixedTime summed to 0.0599999 counts as 3 steps; a
    // bare floor of the quotient 2.999995 would give 2.
    double steps = std::floor(f.world.time().fixedTime() / 0.02 + 0.5);
    float alpha = f.render.interpolationAlpha();
    ASSERT_GE(alpha, 0.0f);
    ASSERT_LE(alpha, 1.0f);
    // Step k left the cart at x = k, so the frame shows step k - 1 plus alpha of a step.
    float expected = steps < 1 ? 0.0f : static_cast<float>(steps - 1.0) + alpha;
    // With 2 steps done and alpha 0.5 the cart stands at x = 2 and is drawn at 2 - 1 + 0.5 = 1.5.
    EXPECT_NEAR(f.DrawnPosition().x, expected, 1e-4f) << "frame " << frame;
    EXPECT_LE(f.DrawnPosition().x, r->transform().position().x + 1e-5f);
  }
}

TEST(MotionInterpolation, DrawnMotionNeverJumpsBackwardsAndStaysWithinOneStep) {
  Fixture f;
  auto* r = f.Add("cart", {0, 0, 0});
  r->gameObject().AddComponent<Mover>(Vec3(0, 0, 0.5f), 3.0f);
  float last = -1.0f;
  for (int frame = 0; frame < 120; ++frame) {
    // With steps of 0.02 s, the 33 ms frame holds one or two of them and an 11 ms frame one or
    // none.
    f.world.Step(frame % 3 == 0 ? 1.0f / 30.0f : 1.0f / 90.0f);  // uneven frames
    float z = f.DrawnPosition().z;
    EXPECT_GE(z, last - 1e-5f) << "frame " << frame;
    EXPECT_GE(z, r->transform().position().z - 0.5f - 1e-4f);
    last = z;
  }
}

// Runs a move in every Update, as frame-driven game code does.
class UpdateMover : public engine::Component {
 public:
  explicit UpdateMover(std::function<void(engine::Transform&, int frame)> move)
      : move_(std::move(move)) {}
  void Update() override { move_(transform(), frame_++); }

 private:
  std::function<void(engine::Transform&, int)> move_;
  int frame_ = 0;
};

TEST(MotionInterpolation, ObjectsNotMovedByPhysicsAreDrawnWhereTheyAre) {
  struct Case {
    const char* name;
    std::function<void(engine::Transform&, int frame)> update;
  };
  const Case cases[] = {
      {"still", [](engine::Transform&, int) {}},
      {"moved in Update",
       [](engine::Transform& t, int frame) {
         t.SetPosition({float(frame), 0, 0});
       }},
      {"turned in Update",
       [](engine::Transform& t, int frame) {
         t.SetEulerAngles({0, 7.0f * frame, 0});
       }},
  };
  for (const Case& c : cases) {
    Fixture f;
    auto* r = f.Add("thing", {3, 1, 2});
    r->gameObject().AddComponent<UpdateMover>(c.update);
    for (int frame = 0; frame < 20; ++frame) {
      f.world.Step(1.0f / 60.0f);
      const engine::Mat4 drawn = f.backend.frames.back().draws.at(0).model;
      const engine::Mat4 actual = r->transform().localToWorldMatrix();
      for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
          ASSERT_NEAR(drawn[col][row], actual[col][row], 1e-5f) << c.name;
    }
  }
}

// Puts its object somewhere else in the next Update, as game code teleports.
class Teleporter : public engine::Component {
 public:
  void Update() override {
    if (armed) transform().SetPosition(target);
    armed = false;
  }
  bool armed = false;
  Vec3 target{0.0f};
};

TEST(MotionInterpolation, ATeleportIsNotSmearedAcrossTheJump) {
  Fixture f;
  auto* r = f.Add("cart", {0, 0, 0});
  r->gameObject().AddComponent<Mover>(Vec3(0.1f, 0, 0));
  auto* jump = r->gameObject().AddComponent<Teleporter>();
  f.world.RunFrames(10);
  jump->armed = true;
  jump->target = {100, 0, 0};
  // From the frame of the jump on, drawing starts from the new place, never between 1 and 100.
  for (int frame = 0; frame < 6; ++frame) {
    f.world.Step(1.0f / 60.0f);
    // The Mover keeps adding 0.1 per step after the jump, so this is a lower bound and not an
    // exact place.
    EXPECT_GE(f.DrawnPosition().x, 100.0f - 1e-4f) << "frame " << frame;
  }
}

TEST(MotionInterpolation, ChildrenOfAMovingParentFollowSmoothly) {
  Fixture f;
  engine::GameObject* parent = f.world.CreateObject("tractor");
  parent->AddComponent<Mover>(Vec3(1, 0, 0));
  auto* wheel = f.Add("wheel", {0, 0, 0});
  wheel->transform().SetParent(&parent->transform());
  // Set after SetParent, so the offset of 2 is measured from the parent whatever SetParent does to
  // the pose.
  wheel->transform().SetLocalPosition({0, 0, 2});
  for (int frame = 0; frame < 30; ++frame) {
    f.world.Step(1.0f / 60.0f);
    float alpha = f.render.interpolationAlpha();
    float x = parent->transform().position().x;
    // Before the first physics step x is 0 and the formula below would give a negative place, so
    // those frames are skipped.
    if (x >= 1.0f) {
      EXPECT_NEAR(f.DrawnPosition().x, x - 1.0f + alpha, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(f.DrawnPosition().z, 2.0f, 1e-5f);
  }
}

}  // namespace
