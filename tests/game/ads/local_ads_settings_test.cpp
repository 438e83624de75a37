// The local ad service's settings: the shipped file, damaged files and
// fields (logged, defaults kept), and the launcher's overrides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/ads/LocalAdsSettings.h"
#include "store/TempDir.h"

namespace {

using game::AdAvailability;
using game::LocalAdsSettings;

TEST(LocalAdsSettings, TheShippedFileReadsCleanly) {
  // The capture has to exist before the load, or its messages would be missed. The values alone
  // prove little here: a missing file also gives 3 seconds and Available, so it is the empty log
  // that shows the shipped file was found and accepted.
  engine::ScopedLogCapture log;
  LocalAdsSettings s = game::LoadLocalAdsSettings();
  EXPECT_FLOAT_EQ(s.placeholderSeconds, 3.0f);
  EXPECT_EQ(s.availability, AdAvailability::Available);
  EXPECT_EQ(log.text(), "");
}

TEST(LocalAdsSettings, ADamagedFileOrFieldIsLoggedAndKeepsItsDefault) {
  struct Case {
    const char* name;
    const char* contents;  // none: no file
    float seconds;
    AdAvailability availability;
    // A piece of the expected log message; an empty string means nothing at all may be logged.
    const char* complaint;
  };
  // Each field is judged on its own: with -1 seconds and "fail", the seconds fall back to 3 while
  // Fail is kept, and with 1.5 and "sometimes" it is the other way round.
  const Case cases[] = {
      {"no file", nullptr, 3.0f, AdAvailability::Available, "config/ads.json: missing"},
      {"not JSON", "{\"placeholderSeconds\": ", 3.0f, AdAvailability::Available, "not valid JSON"},
      {"negative seconds", R"({"placeholderSeconds": -1, "availability": "fail"})", 3.0f,
       AdAvailability::Fail, "placeholderSeconds: expected 0 to 600 seconds"},
      {"unknown mode", R"({"placeholderSeconds": 1.5, "availability": "sometimes"})", 1.5f,
       AdAvailability::Available,
       "availability: expected \"available\", \"unavailable\" or \"fail\""},
      {"mode of the wrong type", R"({"availability": 2})", 3.0f, AdAvailability::Available,
       "availability: expected"},
      {"both fine", R"({"placeholderSeconds": 0, "availability": "unavailable"})", 0.0f,
       AdAvailability::Unavailable, ""},
  };
  // The root is shared by the whole process, so it is put back after the loop; otherwise later
  // tests would look for their resources in a deleted directory.
  std::string previous = engine::Resources::Root();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/config");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the load reads it.
    if (c.contents) std::ofstream(dir.path() + "/config/ads.json") << c.contents;
    engine::Resources::SetRoot(dir.path());
    engine::ScopedLogCapture log;
    LocalAdsSettings s = game::LoadLocalAdsSettings();
    EXPECT_FLOAT_EQ(s.placeholderSeconds, c.seconds);
    EXPECT_EQ(s.availability, c.availability);
    if (*c.complaint)
      EXPECT_TRUE(log.Contains(c.complaint)) << log.text();
    else
      EXPECT_EQ(log.text(), "");
  }
  engine::Resources::SetRoot(previous);
}

TEST(LocalAdsSettings, TheLaunchersOverridesWinUnlessTheyAreBad) {
  LocalAdsSettings base;
  struct Case {
    std::string availability;
    std::optional<float> seconds;
    AdAvailability wantAvailability;
    float wantSeconds;
    bool complaint;
  };
  // An empty string and nullopt mean no override. The last row breaks both fields at once, with
  // 601 just past the limit of 600, and both must keep the base values.
  for (const Case& c : {Case{"", std::nullopt, AdAvailability::Available, 3.0f, false},
                        Case{"fail", 0.5f, AdAvailability::Fail, 0.5f, false},
                        Case{"unavailable", 0.0f, AdAvailability::Unavailable, 0.0f, false},
                        Case{"never", 601.0f, AdAvailability::Available, 3.0f, true}}) {
    SCOPED_TRACE(c.availability);
    engine::ScopedLogCapture log;
    LocalAdsSettings s = game::WithOverrides(base, c.availability, c.seconds);
    EXPECT_EQ(s.availability, c.wantAvailability);
    EXPECT_FLOAT_EQ(s.placeholderSeconds, c.wantSeconds);
    EXPECT_EQ(log.Contains("error: Ads:"), c.complaint) << log.text();
  }
}

}  // namespace
