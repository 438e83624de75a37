// A factory's game killed right after the app was paused: the next launch
// finds the stock and the moment of the pause, and pays the time away once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/desktop/SqliteStore.h"
#include "game/factories/FactoryTestKit.h"
#include "store/TempDir.h"
#include "support/FakeWallClock.h"

namespace {

constexpr int64_t kStart = engine::CivilToTicks(2026, 3, 1, 12);

std::unique_ptr<engine::World> Game(const std::string& path, int64_t now) {
  auto world = std::make_unique<engine::World>();
  world->SetStore(std::make_unique<engine::SqliteStore>(path));
  world->SetClock(std::make_unique<engine::FakeWallClock>(now));
  return world;
}

// The child: plays 25 s of an unlocked factory, is paused, reports, and
// waits to be killed. Nothing here may return into the test runner.
[[noreturn]] void RunChild(const std::string& path, int reportFd) {
  engine::Log::SetQuiet(true);
  std::unique_ptr<engine::World> world = Game(path, kStart);
  world->store().SetInt("KetchupisLocked", 1);
  world->store().SetInt("Ketchuplevel", 1);
  world->store().Save();
  game::FactoryController* f = test::MakeTestFactory(*world, test::TestFactoryData("Ketchup"));
  f->Initialize();
  world->RunFrames(500, 0.05f);  // 25 s: two units, 5 s into the third
  world->SendApplicationPause(true);
  const char done = 1;
  if (write(reportFd, &done, 1) != 1) _exit(4);
  for (;;) pause();
}

TEST(FactoryKill, AKillRightAfterAPauseLosesNothingSaved) {
  engine::TempDir dir;
  const std::string path = dir.File("store.db");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    RunChild(path, fds[1]);
  }
  close(fds[1]);
  char done = 0;
  ASSERT_EQ(read(fds[0], &done, 1), 1) << "the child never paused";
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  // Relaunched 30 s after the pause (the child's clock did not move while it played).
  std::unique_ptr<engine::World> world = Game(path, kStart + 30 * engine::kTicksPerSecond);
  EXPECT_EQ(world->store().GetInt("KetchupunitsCreated"), 2);
  ASSERT_TRUE(world->store().HasKey("KetchupoldDateTime"));
  game::FactoryController* f = test::MakeTestFactory(*world, test::TestFactoryData("Ketchup"));
  f->Initialize();
  // 5 s into the third unit at the pause, plus 30 s away: three more, 5 s into the sixth.
  EXPECT_EQ(world->store().GetInt("KetchupunitsCreated"), 5);
  EXPECT_NEAR(f->extraTimeElapsed, 5.0f, 0.06f);
}

}  // namespace
