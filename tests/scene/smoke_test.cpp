/*
 * Checks that one object survives a step of the world.
 */
#include <gtest/gtest.h>
#include "engine/scene/World.h"
TEST(Smoke, Builds) { engine::World w; w.CreateObject("a"); w.Step(0.016f); EXPECT_EQ(w.objectCount(), 1u); }
