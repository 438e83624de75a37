/*
 * Logs each address and returns false, since nothing is opened.
 */
#include "engine/services/LogUrlDevice.h"

#include "engine/core/Log.h"

namespace engine {

bool LogUrlDevice::Open(const std::string& url) {
  Log::Info("Open URL: ", url);
  return false;
}

}  // namespace engine
