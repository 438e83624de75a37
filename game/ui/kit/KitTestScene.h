// The kit's check scene (`--scene kit-test`): every widget of the kit on one
// canvas over a plain gradient: counters with "+" buttons, icon buttons,
// bars, buttons with icons and labels (one held down by a finger that never
// lifts, one disabled), price tags, tabs, the whole icon set on plates and a
// popup with its header, close button and a locked card, all inside the
// safe area and anchored to the edges they belong to, so it fits every
// phone from 360 x 640 to 430 x 932. The window test reads its screenshot
// against KitTestLayout; the kit's tests run the layout check over it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

struct KitTestLayout {
  static constexpr const char* kName = "kit-test";
  static constexpr int kBuildIndex = 9;

  engine::Vec2 reference{1080.0f, 1920.0f};
  engine::Vec4 backgroundBottom{0.36f, 0.62f, 0.34f, 1.0f};
  engine::Vec4 backgroundTop{0.55f, 0.78f, 0.94f, 1.0f};
  // The icon grid: cells of `cell` canvas units, `columns` to a row, the
  // first centred at `firstCell` from the top middle of the safe area (x
  // right, y down).
  std::vector<std::string> icons{"coin",    "gem",     "settings", "shop", "vibration", "video",
                                 "close",   "lock",    "star",     "fuel", "map",       "workers",
                                 "factory", "upgrade", "sell",     "pets"};
  int columns = 8;
  float cell = 108.0f;
  float pitch = 116.0f;
  engine::Vec2 firstCell{-406.0f, 990.0f};
  engine::Vec4 plate{0.1f, 0.14f, 0.2f, 1.0f};
  engine::Vec4 iconColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The held and the disabled buttons' centres, as the grid's cells.
  engine::Vec2 heldButton{220.0f, 540.0f};
  engine::Vec2 disabledButton{-220.0f, 700.0f};
  engine::Vec2 buttonSize{380.0f, 128.0f};

  // The centre of icon cell `i` as above.
  engine::Vec2 CellCentre(int i) const {
    return firstCell +
           engine::Vec2(static_cast<float>(i % columns), static_cast<float>(i / columns)) * pitch;
  }
};

void RegisterKitTestScene(engine::World& world);

}  // namespace game
