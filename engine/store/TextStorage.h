// A storage that holds text under text keys, as the browser's local storage
// does. TextStore keeps the game's typed values in one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class TextStorage {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  virtual ~TextStorage() = default;
  // Every entry whose key starts with `prefix`, keys whole. False when the
  // storage cannot be read at all (turned off, or refused in a private window).
  virtual bool ReadAll(const std::string& prefix, Entries& out) = 0;
  // True once the entry is durable; false when it is refused (full, turned off).
  virtual bool Write(const std::string& key, const std::string& text) = 0;
};

}  // namespace engine
