// Kills a process in the middle of its saves, again and again: every value it
// reported as saved must still be there, and the file must stay sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/desktop/SqliteStore.h"
#include "store/TempDir.h"

namespace engine {
namespace {

constexpr int kRounds = 200;
constexpr int kMaxLifeMicros = 20000;

// The child: counts up from what the file holds, reporting each value only
// after its Save() has returned. Nothing here may return into the test runner.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  Log::SetQuiet(true);
  SqliteStore store(path);
  if (!store.isPersistent()) _exit(3);
  for (int k = store.GetInt("k") + 1; k < INT_MAX; ++k) {
    store.SetInt("k", k);
    store.Save();
    // Writes of a few bytes to a pipe are atomic, so the parent sees whole values.
    if (write(reportFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(4);
  }
  _exit(0);
}

// The last whole value in the pipe, or 0 when the child reported none.
int LastReported(int readFd) {
  int last = 0;
  char buffer[4096];
  std::string pending;
  ssize_t got = 0;
  while ((got = read(readFd, buffer, sizeof buffer)) > 0) {
    pending.append(buffer, static_cast<size_t>(got));
    const size_t whole = pending.size() - pending.size() % sizeof(int);
    if (whole > 0) std::memcpy(&last, pending.data() + whole - sizeof(int), sizeof(int));
    pending.erase(0, whole);
  }
  return last;
}

TEST(SqliteStoreCrash, KilledWritersNeverLoseASavedValueOrDamageTheFile) {
  TempDir dir;
  const std::string path = dir.File("store.db");
  std::mt19937 random(20260102);
  std::uniform_int_distribution<int> lifeMicros(0, kMaxLifeMicros);
  int roundsWithReports = 0;
  int previous = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(lifeMicros(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself: " << status;
    const int reported = LastReported(fds[0]);
    close(fds[0]);
    if (reported > 0) ++roundsWithReports;
    {
      SqliteStore store(path);
      ASSERT_TRUE(store.isPersistent());
      const int stored = store.GetInt("k");
      ASSERT_GE(stored, reported);
      ASSERT_GE(stored, previous);
      previous = stored;
    }
    ASSERT_EQ(SqliteStore::IntegrityCheck(path), "ok");
  }
  RecordProperty("rounds_with_reports", roundsWithReports);
  RecordProperty("last_saved", previous);
  // Most children live long enough to save; if none did, nothing was tested.
  EXPECT_GE(roundsWithReports, kRounds / 10);
}

}  // namespace
}  // namespace engine
