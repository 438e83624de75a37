// The layer number of the objects that make up the user interface, which the
// pointer-over-UI check compares the topmost hit against. UI objects must be
// put on this layer when the screens are built.
#pragma once

namespace game {

// Fixed for now; once layers are registered by name in the engine this
// becomes the lookup of the layer named "UI", and every caller follows.
int UiLayer();

}  // namespace game
