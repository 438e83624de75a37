// The --ads option of the real executable reaches the local ad service.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "store/TempDir.h"

namespace {

std::string Launch(const std::string& options) {
  engine::TempDir dir;
  // --verbose: the ad service's info lines are read off stderr.
  std::string command = std::string(HARVESTER_BINARY) +
                        " --headless --verbose --frames 10 --data-dir " + dir.path() + "/data " +
                        options + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << out;
  return out;
}

TEST(AdsLaunch, UnavailableAdsShowNoBannerAndSaySo) {
  EXPECT_NE(Launch("--ads unavailable").find("Ads: no banner available (error 204)"),
            std::string::npos);
  EXPECT_EQ(Launch("--ads available --ad-seconds 1").find("Ads: no banner"), std::string::npos);
}

}  // namespace
