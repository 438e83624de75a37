// One loading hint: its text and the sprite beside it.
#pragma once

#include <string>

namespace game {

struct SplashTips {
  std::string text;
  std::string icon;
};

}  // namespace game
