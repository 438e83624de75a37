// How a walkable surface is built: the cell size of its grid and the agent it
// is built for. The agent's radius is carved off every edge and obstacle, so
// an agent's centre anywhere on the built area keeps its body on the ground.
#pragma once

#include "engine/scene/Layers.h"

namespace engine {

struct NavBuildSettings {
  // Side of one grid cell; corners of paths and edges are this exact.
  float cellSize = 0.25f;
  // Clearance kept from edges and obstacles.
  float agentRadius = 0.4f;
  // Colliders that start this far above the floor or higher are walked under.
  float agentHeight = 1.8f;
  // Neighbouring cells this close in height join; obstacles no taller are stepped over.
  float maxStep = 0.3f;
  // Solid colliders without a body on these layers are carved out at build.
  LayerMask obstacleLayers = kAllLayers;
  bool carveColliders = true;

  // The same settings with every value in a range the grid can use.
  NavBuildSettings Sanitised() const;
};

}  // namespace engine
