/*
 * Drives a pointer sink with platform-style calls and reads the resulting touches back from the
 * same World's Input, stepping the world so that phases move on between calls.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputPointerSink.h"
#include "engine/scene/World.h"

TEST(InputPointerSink, PlatformPointerBecomesTouches) {
  engine::World world;
  engine::InputPointerSink sink(world);
  auto& input = world.system<engine::Input>();
  sink.PointerDown(0, 100, 200);  // seen as began by the whole next frame
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Stationary);
  sink.PointerMove(0, 150, 260);
  EXPECT_EQ(input.GetTouch(0).position, engine::Vec2(150, 260));
  sink.PointerUp(0, 150, 260);
  // An ended touch is still shown for one whole frame, so it takes a second step to drop it.
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(input.touchCount(), 0);
  sink.PointerDown(1, 10, 10);
  sink.PointerCancel(1);
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(input.touchCount(), 0);
}
