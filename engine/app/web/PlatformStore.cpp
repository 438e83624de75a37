#include "engine/app/PlatformStore.h"

#include "engine/store/web/WebStore.h"

namespace engine {

// The browser has no data directory: progress lives in the page's local storage.
std::unique_ptr<KeyValueStore> OpenPlatformStore(const std::string&, std::string& where) {
  auto store = std::make_unique<WebStore>();
  where = store->isPersistent()
              ? std::string("the browser's local storage (keys ") + WebStore::kPrefix + "...)"
              : std::string("memory only (the browser's storage is unavailable)");
  return store;
}

}  // namespace engine
