// Opens the saved store of this platform: an SQLite file in the data
// directory on desktop, the browser's storage on the web.
#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// `dataDir` empty means the platform's default place. `where` tells the user.
std::unique_ptr<KeyValueStore> OpenPlatformStore(const std::string& dataDir, std::string& where);

}  // namespace engine
