// Meshes use the engine's one axis-aligned box type, so render and physics
// code can meet in one file (a particle field is both).
#pragma once

#include "engine/physics/Bounds.h"
