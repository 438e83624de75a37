// Something whose projection follows the screen's size (a camera): the Screen
// sets the new size on each one when the window resizes.
#pragma once

namespace engine {

class ScreenSized {
 public:
  virtual ~ScreenSized() = default;
  virtual void SetScreenSize(float width, float height) = 0;
};

}  // namespace engine
