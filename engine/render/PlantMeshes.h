// The plant mesh of each PlantShape, built from a PlantLook: about sixty to
// a hundred and twenty triangles standing on the piece's point and reaching
// over half a unit around it, so neighbouring pieces close over the soil,
// plus the stubble shown once the piece is cut.
#pragma once

#include <memory>

#include "engine/particles/ParticleRenderData.h"
#include "engine/render/PlantMesh.h"

namespace engine {

// How far a plant reaches out from its piece, in the patch's units (before
// each piece's own growth).
constexpr float kPlantReach = 0.75f;
// The tallest stubble, whatever the crop.
constexpr float kStubbleHeight = 0.16f;

// Null for a look with no shape. The same look gives the same mesh.
std::shared_ptr<PlantMesh> BuildPlantMesh(const PlantLook& look);
// The same plant seen from afar, in a third of the triangles: patches
// beyond RenderSettings::plantDetailDistance are drawn with it.
std::shared_ptr<PlantMesh> BuildFarPlantMesh(const PlantLook& look);

}  // namespace engine
