// The browser's window.localStorage as a text storage. Calls are synchronous,
// so an entry is durable once Write returns.
#pragma once

#include "engine/store/TextStorage.h"

namespace engine {

class LocalStorage final : public TextStorage {
 public:
  bool ReadAll(const std::string& prefix, Entries& out) override;
  bool Write(const std::string& key, const std::string& text) override;
};

}  // namespace engine
