// Checks a built UI at the current screen size and safe area, as a phone
// would show it, and reports what a player would see as broken:
//  - two interactive widgets (Selectables) that overlap, so a tap may go to
//    the wrong one;
//  - a text whose letters overlap another text's;
//  - a text whose letters leave its parent's rectangle (cut off or spilling
//    over what is next to it);
//  - an interactive widget or a text outside the screen's safe area.
// Only what shows counts (active, not faded out). Widgets are compared only
// within one layer (a canvas, or a subtree marked with LayoutLayer, as a
// popup is), so a popup over the screen beneath is not an overlap; an object
// and its own descendants (a button and its label) are never compared; a
// widget covering its whole layer (a touch surface, the stick's area) is
// not a widget to tap and is left out. Text extents are the letters as the
// renderer lays them out, so `fonts` must be the fonts the game draws with.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class FontLibrary;
class GameObject;

struct LayoutProblem {
  enum class Kind { WidgetsOverlap, TextsOverlap, TextLeavesParent, OutsideSafeArea };
  Kind kind;
  std::string first;   // the object's path from the checked root
  std::string second;  // the other widget or text, the parent, or "safe area"
  Rect a, b;           // their rectangles in screen pixels

  std::string Describe() const;
};

struct LayoutCheckOptions {
  float tolerance = 1.0f;  // pixels an edge may cross before it counts
  // A widget covering this share of its layer is a surface, not a widget.
  float surfaceShare = 0.9f;
};

std::vector<LayoutProblem> CheckLayout(const GameObject& root, FontLibrary& fonts,
                                       const LayoutCheckOptions& options = {});

}  // namespace engine
