// Where the desktop data folder goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/desktop/DataDir.h"
#include "store/TempDir.h"

namespace engine {
namespace {

// Tests the choice of folder with a table of XDG and home values passed as arguments, then tests
// the default folder through a temporary XDG_DATA_HOME. The second test changes the environment of
// the whole process, so it puts the variable back before its checks run.
struct DirCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataDir, FollowsTheXdgRules) {
  const DirCase cases[] = {
      {"/data", "/home/p", "/data/harvester"},
      {nullptr, "/home/p", "/home/p/.local/share/harvester"},
      {"", "/home/p", "/home/p/.local/share/harvester"},
      {"relative/data", "/home/p", "/home/p/.local/share/harvester"},  // relative is ignored
      {nullptr, nullptr, "harvester"},
      {nullptr, "", "harvester"},
  };
  for (const DirCase& c : cases) {
    EXPECT_EQ(DataDirFor(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

TEST(DataDir, DefaultIsCreated) {
  TempDir dir;
  // Neither nested nor data exists yet, so the parents have to be created too.
  const std::string xdg = dir.File("nested/data");
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The pointer from getenv may not outlive a setenv of the same variable, hence the copy. An
  // empty optional keeps unset apart from set but empty.
  const std::optional<std::string> restore =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  const std::string made = DefaultDataDir();
  if (restore) {
    setenv("XDG_DATA_HOME", restore->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(made, xdg + "/harvester");
  EXPECT_TRUE(std::filesystem::is_directory(made));
}

}  // namespace
}  // namespace engine
