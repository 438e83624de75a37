// A text storage in memory that behaves as the browser's does at its edges:
// it holds only text that is valid UTF-8 without NUL (what survives a trip
// through a JavaScript string), and it can be made unreadable or full.
#pragma once

#include <map>
#include <string>

#include "engine/store/TextStorage.h"

namespace engine {

struct FakeStorageState {
  std::map<std::string, std::string> entries;
  bool unreadable = false;
  bool full = false;
  int writes = 0;
  int badTexts = 0;  // texts handed in that a JavaScript string would have changed
};

class FakeTextStorage final : public TextStorage {
 public:
  explicit FakeTextStorage(FakeStorageState& state) : state_(state) {}

  bool ReadAll(const std::string& prefix, Entries& out) override {
    if (state_.unreadable) return false;
    for (const auto& [key, text] : state_.entries)
      if (key.compare(0, prefix.size(), prefix) == 0) out.emplace_back(key, text);
    return true;
  }

  bool Write(const std::string& key, const std::string& text) override {
    if (state_.full) return false;
    if (!SafeText(key) || !SafeText(text)) ++state_.badTexts;
    ++state_.writes;
    state_.entries[key] = text;
    return true;
  }

  // Valid UTF-8 with no NUL byte, checked independently of the encoder.
  static bool SafeText(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      unsigned char b = static_cast<unsigned char>(s[i]);
      size_t n = b == 0             ? 0
                 : b < 0x80         ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
      if (n == 0 || i + n > s.size()) return false;
      unsigned code = n == 1 ? b : b & (0xFF >> (n + 1));
      for (size_t k = 1; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        code = (code << 6) | (c & 0x3F);
      }
      unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
      i += n;
    }
    return true;
  }

 private:
  FakeStorageState& state_;
};

}  // namespace engine
