// In-memory store backend.
#include "engine/store/MemoryStore.h"

#include <utility>

namespace engine {

const StoreValue* MemoryStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  // Points into the map itself; a later Put on the same key changes the value behind this pointer.
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(const std::string& key, StoreValue value) {
  values_.insert_or_assign(key, std::move(value));
}

}  // namespace engine
