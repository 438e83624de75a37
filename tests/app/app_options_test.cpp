/*
 * Checks how command line options are parsed, and then how the built program behaves when run
 * without a window. The option tests call the parser in this process and look at its result, which
 * holds either the options or an error text. Several of them also look for the option in the usage
 * text, so that help and parser stay in step. The last test starts the real binary twice through
 * the shell and compares what it prints.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "engine/app/AppOptions.h"
#include "engine/store/desktop/SqliteStore.h"

namespace {

// The parser expects an array like that of main, with the program's name first, so one is put in
// front of the options. The vector is taken by value, so a caller's list stays as it was.
engine::ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "harvester");
  return engine::ParseAppOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(AppOptions, ReadsTheHeadlessRunnerOptions) {
  // The seed is the largest number that fits into 32 unsigned bits. The test of bad values tries
  // the next one, 4294967296, and expects it to be refused.
  auto p = Parse({"--headless", "--frames", "90", "--seed", "4294967295", "--data-dir", "/tmp/x",
                  "--autoplay", "--levels", "3", "--seconds", "2.5", "--verbose"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_TRUE(p.options->headless);
  EXPECT_EQ(p.options->frames, 90);
  EXPECT_EQ(p.options->seed, 4294967295u);
  EXPECT_EQ(p.options->dataDir, "/tmp/x");
  EXPECT_TRUE(p.options->autoplay);
  EXPECT_EQ(p.options->levels, 3);
  EXPECT_DOUBLE_EQ(p.options->seconds, 2.5);
  EXPECT_EQ(p.options->ads, "");
  EXPECT_FALSE(p.options->adSeconds);
  EXPECT_TRUE(p.options->verbose);
  EXPECT_FALSE(Parse({}).options->verbose) << "quiet on stderr unless asked";
}

TEST(AppOptions, LevelsWithoutADurationRunUntilTheyAreDone) {
  // Three ways to bound a run of 3 levels. With levels alone the time is 3 times kSecondsPerLevel.
  // A frame count takes the place of that time, which becomes 0. A duration given outright wins,
  // even when it stands before the level count.
  struct Case {
    std::vector<const char*> args;
    double seconds;
    int frames;
  };
  // Compared with a default object, so the test holds whatever the default frame count is.
  const engine::AppOptions defaults;
  for (const Case& c :
       {Case{{"--levels", "3"}, 3 * engine::AppOptions::kSecondsPerLevel, defaults.frames},
        Case{{"--levels", "3", "--frames", "90"}, 0.0, 90},
        Case{{"--seconds", "5", "--levels", "3"}, 5.0, defaults.frames}}) {
    auto p = Parse(c.args);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_DOUBLE_EQ(p.options->seconds, c.seconds) << c.args.size();
    EXPECT_EQ(p.options->frames, c.frames);
  }
}

TEST(AppOptions, ReadsTheAutoplayLevelReportOptions) {
  auto p = Parse(
      {"--autoplay", "--levels", "4", "--level-csv", "/tmp/levels.csv", "--level-seconds", "900"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->levelCsv, "/tmp/levels.csv");
  EXPECT_DOUBLE_EQ(p.options->levelSeconds, 900.0);
  // The bound of one level leaves the run's own bound as it was.
  EXPECT_DOUBLE_EQ(p.options->seconds, 4 * engine::AppOptions::kSecondsPerLevel);
  // Without the report options the path stays empty and the bound of a level stays 0.
  auto plain = Parse({"--autoplay"});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->levelCsv, "");
  EXPECT_DOUBLE_EQ(plain.options->levelSeconds, 0.0);
}

TEST(AppOptions, ReadsTheLocalAdServiceOptions) {
  for (const char* mode : {"available", "unavailable", "fail"}) {
    // Zero seconds is a valid value and differs from leaving the option out. That is why the test
    // first asserts that adSeconds is set and then reads it.
    auto p = Parse({"--ads", mode, "--ad-seconds", "0"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->ads, mode);
    ASSERT_TRUE(p.options->adSeconds);
    EXPECT_DOUBLE_EQ(*p.options->adSeconds, 0.0);
  }
  auto p = Parse({"--ad-seconds", "1.5"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_DOUBLE_EQ(*p.options->adSeconds, 1.5);
  for (const char* option : {"--ads available|unavailable|fail", "--ad-seconds S"})
    EXPECT_NE(engine::AppUsage().find(option), std::string::npos) << option;
}

// Without the option the offset is 0. A value that begins with a dash, such as -3600 for one hour
// back, has to be read as the number and not taken for another option.
TEST(AppOptions, ReadsTheClockOffsetForTryingTimeAway) {
  EXPECT_EQ(Parse({}).options->clockOffsetSeconds, 0);
  EXPECT_EQ(Parse({"--clock-offset", "7200"}).options->clockOffsetSeconds, 7200);
  EXPECT_EQ(Parse({"--clock-offset", "-3600"}).options->clockOffsetSeconds, -3600);
  EXPECT_NE(engine::AppUsage().find("--clock-offset SECONDS"), std::string::npos);
}

TEST(AppOptions, ReadsTheSafeAreaInCssOrder) {
  // The four numbers all differ, so two sides swapped by the parser would show up. They also cover
  // a zero and a fraction.
  auto p = Parse({"--safe-area", "47,0,34.5,2"});
  ASSERT_TRUE(p.options) << p.error;
  ASSERT_TRUE(p.options->safeArea);
  EXPECT_EQ(*p.options->safeArea, (std::array<float, 4>{47.0f, 0.0f, 34.5f, 2.0f}));
  EXPECT_FALSE(Parse({}).options->safeArea)
      << "none unless asked for: the platform's own insets count";
  EXPECT_NE(engine::AppUsage().find("--safe-area T,R,B,L"), std::string::npos);
}

TEST(AppOptions, ReadsTheDrawingOptions) {
  // Shadows have three states: unset, on and off. The check here is that no value is present,
  // while the one on the dereferenced option further down is that the value is off.
  auto none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->stats);
  EXPECT_FALSE(none.options->shadows) << "unset: the stored choice or the platform's";
  EXPECT_FALSE(none.options->renderScale);
  EXPECT_EQ(none.options->windowWidth, 540);
  EXPECT_EQ(none.options->windowHeight, 960);
  auto p = Parse({"--stats", "--shadows", "off", "--render-scale", "0.6", "--window", "390x844"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_TRUE(p.options->stats);
  ASSERT_TRUE(p.options->shadows);
  EXPECT_FALSE(*p.options->shadows);
  ASSERT_TRUE(p.options->renderScale);
  EXPECT_FLOAT_EQ(*p.options->renderScale, 0.6f);
  EXPECT_EQ(p.options->windowWidth, 390);
  EXPECT_EQ(p.options->windowHeight, 844);
  EXPECT_TRUE(*Parse({"--shadows", "on"}).options->shadows);
  for (const char* option : {"--stats", "--shadows on|off", "--render-scale S", "--window WxH"})
    EXPECT_NE(engine::AppUsage().find(option), std::string::npos) << option;
}

TEST(AppOptions, RejectsBadValuesWithTheOptionNamed) {
  // Each case pairs a bad command line with a piece of text the error must contain, usually the
  // option's name and sometimes the reason as well.
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  for (const Case& c : {
           // Many cases sit just outside a limit or spoil the form of a value: 601 seconds, 12x,
           // three or five insets, an empty inset. The report options appear with --autoplay when
           // their value is at fault and without it when the missing --autoplay is the error.
           Case{{"--frames"}, "--frames"},
           Case{{"--frames", "-1"}, "--frames"},
           Case{{"--frames", "12x"}, "--frames"},
           Case{{"--seed", "4294967296"}, "--seed"},
           Case{{"--seconds", "nan"}, "--seconds"},
           Case{{"--seconds", "0"}, "--seconds"},
           Case{{"--data-dir", ""}, "--data-dir"},
           Case{{"--levels", "0"}, "--levels"},
           Case{{"--ads"}, "--ads"},
           Case{{"--ads", "sometimes"}, "--ads: expected available, unavailable or fail"},
           Case{{"--ad-seconds", "-1"}, "--ad-seconds"},
           Case{{"--ad-seconds", "601"}, "--ad-seconds"},
           Case{{"--ad-seconds", "nan"}, "--ad-seconds"},
           Case{{"--shadows", "maybe"}, "--shadows: expected on or off"},
           Case{{"--shadows"}, "--shadows"},
           Case{{"--render-scale", "0.1"}, "--render-scale"},
           Case{{"--render-scale", "1.5"}, "--render-scale"},
           Case{{"--window", "390"}, "--window"},
           Case{{"--window", "10x10"}, "--window"},
           Case{{"--autoplay", "--level-csv", ""}, "--level-csv: expected a path"},
           Case{{"--level-csv", "/tmp/levels.csv"}, "--level-csv: needs --autoplay"},
           Case{{"--autoplay", "--level-seconds", "0"}, "--level-seconds"},
           Case{{"--autoplay", "--level-seconds", "x"}, "--level-seconds"},
           Case{{"--level-seconds", "60"}, "--level-seconds: needs --autoplay"},
           Case{{"--clock-offset"}, "--clock-offset"},
           Case{{"--clock-offset", "2h"}, "--clock-offset"},
           Case{{"--clock-offset", "99999999999"}, "--clock-offset"},
           Case{{"--fly"}, "unknown option"},
           Case{{"--safe-area", "10,0,34"}, "--safe-area: expected four insets"},
           Case{{"--safe-area", "10,0,34,0,5"}, "--safe-area"},
           Case{{"--safe-area", "10,-1,34,0"}, "--safe-area"},
           Case{{"--safe-area", "10,,34,0"}, "--safe-area"},
       }) {
    auto p = Parse(c.args);
    // A refused command line must give no options at all, not a half-filled set.
    EXPECT_FALSE(p.options) << c.args[0];
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
}

TEST(HeadlessRunner, RunsDeterministicallyAndLeavesTheStoreSaved) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // store. The folder is cleared first, because an id can come round again.
  auto dir =
      std::filesystem::temp_directory_path() / ("harvester-headless-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Error output is thrown away, so just the standard output is compared.
  std::string command = std::string(HARVESTER_BINARY) +
                        " --headless --frames 30 --seed 5 --data-dir " + dir.string() +
                        " 2>/dev/null";
  // Runs the command once and returns all it printed. If the pipe cannot be opened, -1 stands in
  // for the exit status and the check fails.
  auto run = [&] {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
    return out;
  };
  std::string first = run();
  // Thirty frames at 60 frames a second make the 0.50 seconds in this line.
  EXPECT_NE(first.find("headless: 30 frames, 0.50 s of game time, seed 5"), std::string::npos)
      << first;
  // The second run finds the store that the first one left, as the folder is not cleared in
  // between, and still has to print the same text.
  EXPECT_EQ(run(), first);
  // Both processes have ended by now, so this looks at the file as they left it on disk.
  EXPECT_EQ(engine::SqliteStore::IntegrityCheck((dir / "progress.db").string()), "ok");
  std::filesystem::remove_all(dir);
}
