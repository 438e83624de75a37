// How a stored value is written as text for a storage that holds only strings
// (the browser's local storage): a kind letter, a colon, then the value.
// "i:42", "f:0.100000001", "s:Field". The text is always valid UTF-8 with no
// NUL, so it crosses into JavaScript strings and back unchanged.
#pragma once

#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {

std::string EncodeStoreValue(const StoreValue& value);

// False, with the reason in `why`, for text that no EncodeStoreValue made.
bool DecodeStoreValue(std::string_view text, StoreValue& out, std::string& why);

}  // namespace engine
