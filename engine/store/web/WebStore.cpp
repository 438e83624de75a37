// The browser store: a TextStore over localStorage.
#include "engine/store/web/WebStore.h"

#include <memory>

#include "engine/store/web/LocalStorage.h"

namespace engine {

WebStore::WebStore() : TextStore(std::make_unique<LocalStorage>(), kPrefix) {}

}  // namespace engine
