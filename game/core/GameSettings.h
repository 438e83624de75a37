// What the launcher hands the game scene from its command line: the remote
// values file that stands in for the remote configuration service, and how
// long that service takes to answer.
#pragma once

#include <string>

namespace game {

struct GameSettings {
  std::string remoteConfigFile;  // empty: the built-in remote defaults
  float remoteConfigDelaySeconds = 0.0f;
};

}  // namespace game
