// Opens a web address outside the game: a new tab in the browser.
#pragma once

#include <string>

namespace engine {

class UrlDevice {
 public:
  virtual ~UrlDevice() = default;
  // False when the platform does not open addresses (it is only logged).
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
