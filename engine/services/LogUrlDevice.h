// Addresses on a machine that opens none: each is a log line.
#pragma once

#include "engine/services/UrlDevice.h"

namespace engine {

class LogUrlDevice final : public UrlDevice {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace engine
