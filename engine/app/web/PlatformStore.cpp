#include "engine/app/PlatformStore.h"

#include "engine/store/MemoryStore.h"

namespace engine {

// The browser keeps progress in its own storage through the page shell; until
// that backend is in, a browser session keeps its progress in memory.
std::unique_ptr<KeyValueStore> OpenPlatformStore(const std::string&, std::string& where) {
  where = "memory (browser storage not yet connected)";
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
