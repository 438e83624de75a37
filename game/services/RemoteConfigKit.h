// The remote-configuration side of the ads kit, as the game sees it: a
// notice when the kit is ready, and loading the remote values into the
// configuration record by field name.
#pragma once

#include <functional>

#include "game/services/Config.h"

namespace game {

class RemoteConfigKit {
 public:
  virtual ~RemoteConfigKit() = default;
  // Runs `callback` at once when the kit is ready, else once when it becomes ready.
  virtual void WhenInitialised(std::function<void()> callback) = 0;
  // Sets every field that has a remote value of the field's type; others keep theirs.
  virtual void LoadInto(Config& config) = 0;
};

}  // namespace game
