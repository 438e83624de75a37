// The browser's store: the game's values in localStorage, each key under
// "harvester/" so the page can share its origin with other data.
#pragma once

#include "engine/store/TextStore.h"

namespace engine {

class WebStore final : public TextStore {
 public:
  static constexpr const char* kPrefix = "harvester/";

  WebStore();
};

}  // namespace engine
