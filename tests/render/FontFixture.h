// The game's default font, baked once for all the text tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/scene/Resources.h"

namespace test {

inline const engine::Font& DefaultFont() {
  static engine::Font font;
  if (!font.loaded()) {
    std::string error;
    EXPECT_TRUE(font.LoadFile(engine::Resources::Root() + "/fonts/DejaVuSans.ttf", error)) << error;
  }
  return font;
}

}  // namespace test
