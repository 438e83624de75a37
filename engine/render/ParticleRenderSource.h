// Hands every active particle system to the frame as one instanced batch:
// its pieces' local positions and cut state, its transform, and the mesh
// kind, colour and size of its render data, or the plant its pieces grow
// as. Instances are rebuilt only when a system's content version moves, and
// that version is the batch's revision, so the backend re-uploads a field
// only when pieces were added or cut. A plant patch keeps its cut pieces as
// instances too (they show as stubble), each stamped with the time it was
// seen cut so the backend can animate the cut. The RenderSystem owns one
// per World.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleRenderData.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlantMesh.h"
#include "engine/render/RenderSource.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleRenderSource : public RenderSource {
 public:
  explicit ParticleRenderSource(World& world) : world_(world) {}

  void CollectDraws(RenderFrame& frame) override;

  // How many times instances were rebuilt from the systems.
  int instanceRebuilds() const { return rebuilds_; }
  // The shared unit mesh drawn for each piece of that kind.
  const std::shared_ptr<const Mesh>& MeshFor(ParticleMesh kind);
  // The shared plant mesh of a look (null without a shape), built once;
  // its far mesh likewise.
  std::shared_ptr<const PlantMesh> PlantFor(const PlantLook& look);
  std::shared_ptr<const PlantMesh> FarPlantFor(const PlantLook& look);
  // Stable while the system lives, never reused by another system.
  static uint64_t KeyOf(const ParticleSystem& system);

 private:
  struct Cached {
    uint64_t version = 0;
    bool built = false;
    bool seen = false;
    bool plant = false;
    std::vector<Vec4> instances;
    size_t standing = 0;
    // The patch's place and reach, kept until it moves or changes.
    uint64_t placedVersion = ~0ull;
    uint64_t placedContent = ~0ull;
    Mat4 model{1.0f};
    Bounds bounds;
  };

  void Rebuild(const ParticleSystem& system, Cached& cached, bool plant, float now);
  void RebuildPlant(const ParticleSystem& system, Cached& cached, float now);
  static void Place(const ParticleSystem& system, Cached& cached);
  void DropUnseen();

  World& world_;
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<Particle> scratch_;
  std::vector<Vec4> previous_;
  std::array<std::shared_ptr<const Mesh>, 4> meshes_;
  struct Plant {
    PlantLook look;
    std::shared_ptr<const PlantMesh> near, far;
  };
  const Plant* PlantOf(const PlantLook& look);

  std::vector<Plant> plants_;
  int rebuilds_ = 0;
};

}  // namespace engine
