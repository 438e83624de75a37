// Systems made while the world runs its systems: the loop must not trip over
// the list growing under it, and the newcomer runs from its next phase.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace engine {
namespace {

std::vector<const char*>* calls = nullptr;

// Ordered first so that inserting the others lands behind it in the list.
struct Late : WorldSystem {
  int order() const override { return -10; }
  void OnAfterUpdate(World&) override { calls->push_back("late"); }
  void OnEndOfFrame(World&) override { calls->push_back("late end"); }
};

template <int N>
struct Filler : WorldSystem {
  int order() const override { return N; }
};

struct Maker : WorldSystem {
  int order() const override { return -20; }
  void OnAfterUpdate(World& world) override {
    calls->push_back("maker");
    // Enough new systems that the list has to grow.
    world.system<Late>();
    world.system<Filler<1>>();
    world.system<Filler<2>>();
    world.system<Filler<3>>();
    world.system<Filler<4>>();
    world.system<Filler<5>>();
    world.system<Filler<6>>();
    world.system<Filler<7>>();
    world.system<Filler<8>>();
  }
};

TEST(WorldSystems, ASystemMadeDuringAPhaseRunsFromTheNextOne) {
  std::vector<const char*> seen;
  calls = &seen;
  World world;
  world.system<Maker>();
  world.system<Filler<100>>();  // one behind the maker, still to run when the list grows
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(seen, (std::vector<const char*>{"maker", "late end"}));
  seen.clear();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(seen, (std::vector<const char*>{"maker", "late", "late end"}));
  calls = nullptr;
}

}  // namespace
}  // namespace engine
