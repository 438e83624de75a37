// The --remote-config file reaches the game scene of the real executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/store/desktop/SqliteStore.h"
#include "store/TempDir.h"

namespace {

struct LaunchResult {
  std::string output;
  // Stays -1 when the pipe can't be opened. Otherwise it holds the raw status from pclose, which
  // is 0 only if the command exited normally with code 0.
  int status = -1;
};

LaunchResult Launch(const std::string& dataDir, const std::string& remoteFile) {
  // --verbose: the info lines of the log are read off stderr.
  std::string command = std::string(HARVESTER_BINARY) +
                        " --headless --verbose --frames 10 --data-dir " + dataDir +
                        " --remote-config " + remoteFile + " 2>&1";
  LaunchResult run;
  FILE* pipe = popen(command.c_str(), "r");
  // Not a limit on line length: fgets hands over a longer line in pieces, and appending them joins
  // it again.
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  // pclose waits for the process to end, so the caller can open the database the run wrote without
  // racing it.
  run.status = pipe ? pclose(pipe) : -1;
  return run;
}

// Reads progress.db after the run has ended. The fallback of -1 equals neither expected value (0
// or 2), so a key that was never saved fails the check.
int StoredInt(const std::string& dataDir, const std::string& key) {
  engine::SqliteStore store(dataDir + "/progress.db");
  return store.GetInt(key, -1);
}

TEST(RemoteConfigLaunch, TheFilesValuesReachTheGameOrTheDefaultsStay) {
  struct Case {
    const char* name;
    std::string contents;
    const char* expectedLine;
    int savedLevelProgression;
    const char* complaint;
  };
  // A file that doesn't parse is dropped whole: "malformed" sets ab_difficulty_progression to 1
  // before the cut, yet 0 is expected. The nested cases separate two limits: 20000 bracket pairs
  // make 40026 bytes, under 65536, so depth is reported; 100000 pairs make 200026 bytes, so size
  // is.
  const Case cases[] = {
      {"changes two selectors", R"({"ab_difficulty_progression": 1, "ab_level_progression": 0})",
       "AB TESTING Updated: ab_difficulty_progression=1", 0, ""},
      {"malformed", R"({"ab_difficulty_progression": 1,)",
       "AB TESTING Updated: ab_difficulty_progression=0", 2, "expected a JSON object"},
      {"wrong type", R"({"ab_level_progression": "zero"})",
       "AB TESTING Updated: ab_difficulty_progression=0", 2,
       "ab_level_progression: expected a whole number"},
      {"nested deep",
       R"({"ab_level_progression": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
       "AB TESTING Updated: ab_difficulty_progression=0", 2, "nested deeper than 32 levels"},
      {"nested deep and big",
       R"({"ab_level_progression": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "AB TESTING Updated: ab_difficulty_progression=0", 2, "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so selectors saved by one launch can't reach the next.
    engine::TempDir dir;
    std::string file = dir.path() + "/remote.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(file) << c.contents;
    LaunchResult run = Launch(dir.path() + "/data", file);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.expectedLine), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.complaint), std::string::npos) << run.output;
    EXPECT_EQ(StoredInt(dir.path() + "/data", "ab_level_progression"), c.savedLevelProgression);
  }
}

TEST(RemoteConfigLaunch, AMissingFileIsLoggedAndTheGameRunsOnTheDefaults) {
  engine::TempDir dir;
  std::string missing = dir.path() + "/absent.json";
  LaunchResult run = Launch(dir.path() + "/data", missing);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Remote config " + missing + ": cannot be read"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("AB TESTING Updated: ab_difficulty_progression=0"), std::string::npos)
      << run.output;
  EXPECT_EQ(StoredInt(dir.path() + "/data", "ab_level_progression"), 2);
}

}  // namespace
