// A World with recording device services, a fake wall clock and a memory
// store that a relaunch carries over to the next World, as a device keeps its
// save between two runs of the game.
#pragma once

#include <memory>
#include <variant>

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/RecordingDevices.h"

namespace test {

struct DeviceScene {
  static constexpr float kFrame = 0.25f;

  DeviceScene() { Launch(); }

  // A new run: a fresh World (and device switches) over the saved store.
  void Relaunch() {
    auto next = std::make_unique<engine::MemoryStore>();
    for (const auto& [key, value] : store->values())
      std::visit(
          [&, k = key](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>)
              next->SetInt(k, v);
            else if constexpr (std::is_same_v<V, float>)
              next->SetFloat(k, v);
            else
              next->SetString(k, v);
          },
          value);
    saved = std::move(next);
    Launch();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }

  DeviceLog log;
  std::unique_ptr<engine::MemoryStore> saved = std::make_unique<engine::MemoryStore>();
  engine::MemoryStore* store = nullptr;
  engine::FakeWallClock* clock = nullptr;
  std::unique_ptr<engine::World> world;
  int64_t now = engine::CivilToTicks(2026, 3, 10, 9, 30);

 private:
  void Launch() {
    if (clock) now = clock->NowUtcTicks();
    world.reset();
    world = std::make_unique<engine::World>();
    store = saved.get();
    world->SetStore(std::move(saved));
    saved = nullptr;
    auto fake = std::make_unique<engine::FakeWallClock>(now);
    clock = fake.get();
    world->SetClock(std::move(fake));
    InstallRecordingDevices(*world, log);
  }
};

}  // namespace test
