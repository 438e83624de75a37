#include "engine/services/LogNoticeDevice.h"

namespace engine {

// DeviceServices writes the line for every notice that was not shown.
bool LogNoticeDevice::Show(const std::string&, const std::string&) { return false; }

}  // namespace engine
