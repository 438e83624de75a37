// Marks a UI subtree that lies over what is beneath it, as a popup or a
// screen does: the layout check (LayoutCheck) compares widgets only with
// those of the same layer, so a popup over the HUD is not an overlap. Root
// and nested canvases are layers of their own as well.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class LayoutLayer : public Component {};

}  // namespace engine
