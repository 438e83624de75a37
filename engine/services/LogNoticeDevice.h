// Notices on a machine with no notification service: none is shown (the
// services log each one).
#pragma once

#include "engine/services/NoticeDevice.h"

namespace engine {

class LogNoticeDevice final : public NoticeDevice {
 public:
  bool Show(const std::string& title, const std::string& body) override;
};

}  // namespace engine
