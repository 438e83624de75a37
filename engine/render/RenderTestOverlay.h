// The UI half of the render test scene, made of the game's own widgets: a
// Canvas holding the bar, the dial, the faded square, the hidden widgets and
// the text panel at the layout's rects.
#pragma once

#include "engine/render/RenderTestScene.h"

namespace engine {

class Canvas;
class World;

// Returns the root canvas.
Canvas* BuildRenderTestOverlay(World& world, const RenderTestLayout& layout);

}  // namespace engine
