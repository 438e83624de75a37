#include "engine/render/ParticleRenderSource.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Unit-sized shapes; the batch's size scales them. A stalk is a thin upright
// cylinder, a quad a tile lying flat facing up.
std::shared_ptr<const Mesh> BuildMesh(ParticleMesh kind) {
  switch (kind) {
    case ParticleMesh::Quad:
      return MakePlane(Vec2(1.0f));
    case ParticleMesh::Sphere:
      return MakeSphere(0.5f, 8, 12);
    case ParticleMesh::Stalk:
      return MakeCylinder(0.15f, 1.0f, 6);
    case ParticleMesh::Cube:
      break;
  }
  return MakeBox(Vec3(1.0f));
}

DrawState StateFor(const Vec4& color) {
  // See-through pieces blend like any transparent material.
  Material material("particles", color);
  if (color.w < 1.0f) material.SetBlendMode(BlendMode::AlphaBlend);
  return DrawState::From(material);
}

}  // namespace

uint64_t ParticleRenderSource::KeyOf(const ParticleSystem& system) {
  return (static_cast<uint64_t>(system.generation()) << 32) | system.slot();
}

const std::shared_ptr<const Mesh>& ParticleRenderSource::MeshFor(ParticleMesh kind) {
  auto& mesh = meshes_[static_cast<size_t>(kind)];
  if (!mesh) mesh = BuildMesh(kind);
  return mesh;
}

void ParticleRenderSource::CollectDraws(RenderFrame& frame) {
  const ParticleWorld* particles = world_.findSystem<ParticleWorld>();
  if (!particles) return;
  for (auto& [key, cached] : cache_) cached.seen = false;
  for (ParticleSystem* system : particles->systems()) {
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    uint64_t key = KeyOf(*system);
    Cached& cached = cache_[key];
    cached.seen = true;
    const ParticleRenderData& look = system->renderer();
    ParticleBatch batch;
    batch.key = key;
    batch.revision = system->contentVersion();
    batch.mesh = MeshFor(look.mesh);
    batch.positions = &PositionsOf(*system, cached);
    batch.model = system->transform().localToWorldMatrix();
    batch.size = look.size;
    batch.state = StateFor(look.color);
    frame.particles.push_back(std::move(batch));
  }
  DropUnseen();
}

const std::vector<Vec3>& ParticleRenderSource::PositionsOf(const ParticleSystem& system,
                                                           Cached& cached) {
  if (cached.built && cached.version == system.contentVersion()) return cached.positions;
  system.GetParticles(scratch_);
  cached.positions.clear();
  cached.positions.reserve(scratch_.size());
  for (const Particle& p : scratch_) cached.positions.push_back(p.position);
  cached.version = system.contentVersion();
  cached.built = true;
  ++rebuilds_;
  return cached.positions;
}

void ParticleRenderSource::DropUnseen() {
  // Systems that went away (or went quiet) give their copies back.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.seen)
      ++it;
    else
      it = cache_.erase(it);
  }
}

}  // namespace engine
