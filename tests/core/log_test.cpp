/*
 * Writes one info and one error line in quiet mode and expects both in the log file, and the error
 * in the capture too. The log's settings are shared by the whole process, so quiet is switched off
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"

TEST(Log, LinesGoToTheFileAndToSinks) {
  // The process id keeps runs side by side apart.
  auto path = std::filesystem::temp_directory_path() /
              ("harvester-log-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::Log::OpenFile(path.string()));
  engine::ScopedLogCapture capture;
  engine::Log::SetQuiet(true);
  engine::Log::Info("level ", 3, " loaded");
  engine::Log::Error("store ", "broken");
  engine::Log::SetQuiet(false);
  engine::Log::OpenFile("");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "level 3 loaded\nerror: store broken\n");
  EXPECT_TRUE(capture.Contains("error: store broken"));
  std::filesystem::remove(path);
}
