// Hands every active particle system to the frame as one instanced batch:
// its pieces' local positions, its transform, and the mesh kind, colour and
// size of its render data. Positions are copied out of a system only when its
// content version moves, and that version is the batch's revision, so the
// backend re-uploads a field only when pieces were added or cut. The
// RenderSystem owns one per World.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleRenderData.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleRenderSource : public RenderSource {
 public:
  explicit ParticleRenderSource(World& world) : world_(world) {}

  void CollectDraws(RenderFrame& frame) override;

  // How many times piece positions were copied out of the systems.
  int positionRebuilds() const { return rebuilds_; }
  // The shared unit mesh drawn for each piece of that kind.
  const std::shared_ptr<const Mesh>& MeshFor(ParticleMesh kind);
  // Stable while the system lives, never reused by another system.
  static uint64_t KeyOf(const ParticleSystem& system);

 private:
  struct Cached {
    uint64_t version = 0;
    bool built = false;
    bool seen = false;
    std::vector<Vec3> positions;
  };

  const std::vector<Vec3>& PositionsOf(const ParticleSystem& system, Cached& cached);
  void DropUnseen();

  World& world_;
  std::unordered_map<uint64_t, Cached> cache_;
  std::vector<Particle> scratch_;
  std::array<std::shared_ptr<const Mesh>, 4> meshes_;
  int rebuilds_ = 0;
};

}  // namespace engine
