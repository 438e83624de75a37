// What a terminal sees of a headless run: stdout holds only the command
// line's own lines, and true ones; stderr only warnings and errors unless
// --verbose; the whole log is in harvester.log in the data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "store/TempDir.h"

namespace {

struct Outcome {
  std::string out, err, log;
  int status = -1;
};

Outcome Harvester(const engine::TempDir& dir, const std::string& dataDir,
                  const std::string& options) {
  std::string errFile = dir.File("stderr.txt");
  std::string command = std::string(HARVESTER_BINARY) +
                        " --headless --autoplay --seconds 3 --data-dir " + dataDir + " " + options +
                        " 2>" + errFile;
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
  run.status = pipe ? pclose(pipe) : -1;
  run.err = engine::ReadBytes(errFile);
  run.log = engine::ReadBytes(dataDir + "/harvester.log");
  return run;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every line begins with one of the command line's own prefixes.
bool OnlyCliLines(const std::string& out) {
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    std::string line = out.substr(at, end - at);
    if (line.rfind("headless: ", 0) != 0 && line.rfind("autoplay: ", 0) != 0) return false;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return true;
}

TEST(HeadlessOutput, TheLogGoesToItsFileAndStderrShowsOnlyWhatNeedsAttention) {
  engine::TempDir dir;
  std::string remote = dir.File("remote.json");
  std::ofstream(remote) << R"({"ab_level_progression": "two"})";
  struct Case {
    const char* options;
    bool infoOnStderr;
  };
  for (const Case& c : {Case{"", false}, Case{"--verbose", true}}) {
    SCOPED_TRACE(c.options);
    std::string data = dir.File(std::string("data") + c.options);
    Outcome run = Harvester(dir, data, std::string("--remote-config ") + remote + " " + c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(OnlyCliLines(run.out)) << run.out;
    EXPECT_TRUE(Has(run.out, "progress in " + data + "/progress.db")) << run.out;
    for (const char* info :
         {"AB TESTING Updated: interstitialTimer =90", "TOLVA-ANALYTICS: ", "Current level: "}) {
      EXPECT_TRUE(Has(run.log, info)) << info;
      EXPECT_EQ(Has(run.err, info), c.infoOnStderr) << info;
    }
    // Warnings are for the terminal as well as the file.
    const std::string warning =
        "warning: Remote config " + remote + ": ab_level_progression: expected a whole number";
    EXPECT_TRUE(Has(run.err, warning)) << run.err;
    EXPECT_TRUE(Has(run.log, warning));
  }
}

TEST(HeadlessOutput, AStoreThatCannotBeOpenedIsNotCalledTheProgressFile) {
  engine::TempDir dir;
  // A file where the data directory should be: nothing can be made under it.
  engine::WriteBytes(dir.File("blocked"), "x");
  std::string data = dir.File("blocked") + "/data";
  Outcome run = Harvester(dir, data, "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(Has(run.out, "progress in " + data + "/progress.db")) << run.out;
  EXPECT_TRUE(Has(run.out, "progress in memory only (" + data + "/progress.db cannot be opened)"))
      << run.out;
  EXPECT_TRUE(Has(run.err, "progress is kept in memory only")) << run.err;
  EXPECT_TRUE(OnlyCliLines(run.out)) << run.out;
}

}  // namespace
