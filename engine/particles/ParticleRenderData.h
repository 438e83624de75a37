// What a renderer needs to draw a particle system's pieces: one mesh kind,
// colour and size shared by every piece of the system, or, for crop patches,
// the plant every piece grows as.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ParticleMesh { Quad, Cube, Sphere, Stalk };

// The plant shapes crops are drawn as. None draws the plain mesh kind.
enum class PlantShape : uint8_t {
  None,
  Grain,       // a tuft of blades with ears
  Grass,       // a tuft of blades, no ears
  Cane,        // a few tall jointed canes with long leaves
  LeafyRoot,   // feathery leaves over a root crown
  Gourd,       // a big round fruit among broad leaves
  FruitBush,   // a small bush hung with fruits
  Rosette,     // broad leaves curling up from the middle
  Spiky,       // stiff pointed leaves
  SpikyFruit,  // stiff pointed leaves around a fruit with a crown
  Cactus,      // flat pads, fruits on their rims
  Sunflower,   // a tall stem and a big flat head
  Tulip,       // a stem, two leaves and a cup
  Cotton,      // twigs with white bolls
};

// A crop's look: the shape, its leaf colour, the colour of what it bears
// (ears, fruit, flower), the colour of its cut stubble, and its height in
// the patch's units. Each piece also gets its own turn, size and sway.
struct PlantLook {
  PlantShape shape = PlantShape::None;
  Vec4 leaf{0.35f, 0.6f, 0.2f, 1.0f};
  Vec4 accent{0.9f, 0.8f, 0.3f, 1.0f};
  Vec4 stubble{0.78f, 0.68f, 0.4f, 1.0f};
  float height = 0.8f;
  Vec2 fruit{1.0f, 1.0f};  // the fruit's size and how long it is against its width

  bool drawn() const { return shape != PlantShape::None; }
};

struct ParticleRenderData {
  ParticleMesh mesh = ParticleMesh::Cube;
  Vec4 color{1.0f};    // RGBA, 0..1
  float size = 0.25f;  // edge length (or diameter) in the system's local units
  PlantLook plant;     // drawn instead of the mesh kind when it has a shape
};

}  // namespace engine
