/*
 * Turns the world's particle systems into batches for a frame, keeping a cache entry per system
 * between frames. CollectDraws marks each entry it uses, has Rebuild refresh the instances when
 * they are out of date and Place refresh the matrix and bounds, then drops the entries left
 * unmarked. Ordinary particles are copied as a plain list, while plant patches keep one instance
 * per slot, so that a rebuild can compare each slot with the build before it.
 */
#include "engine/render/ParticleRenderSource.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/PlantMeshes.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Unit-sized shapes; the batch's size scales them. A stalk is a thin upright
// cylinder, a quad a tile lying flat facing up.
std::shared_ptr<const Mesh> BuildMesh(ParticleMesh kind) {
  // Cube leaves the switch for the box below, which also serves a value that matches no case.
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

bool SameLook(const PlantLook& a, const PlantLook& b) {
  return a.shape == b.shape && a.leaf == b.leaf && a.accent == b.accent && a.stubble == b.stubble &&
         a.height == b.height && a.fruit == b.fruit;
}

// A piece cut before the source first saw its patch shows as stubble at once.
constexpr float kLongAgo = 1.0e4f;

// Where a patch's meshes can reach: its pieces' box grown by a piece's mesh
// (a plant turns, grows a little and sways past its reach).
Bounds ReachOf(const ParticleSystem& system, const ParticleRenderData& look, const Mat4& model) {
  Bounds local = system.localBounds();
  if (local.empty()) return local;
  if (look.plant.drawn()) {
    // The padding covers the mesh around each piece's position: a plant of height 2 adds 2 * 1.5 +
    // 0.2 = 3.2 above the topmost piece, but only 0.05 below the lowest.
    float side = kPlantReach * 1.25f + 0.2f;
    local.min -= Vec3(side, 0.05f, side);
    local.max += Vec3(side, look.plant.height * 1.5f + 0.2f, side);
  } else {
    local = local.Expanded(look.size);
  }
  return local.Transformed(model);
}

}  // namespace

uint64_t ParticleRenderSource::KeyOf(const ParticleSystem& system) {
  // The generation fills the upper 32 bits and the slot the lower ones, so a slot taken again
  // under a new generation gets a new key: generation 2, slot 5 gives 0x200000005.
  return (static_cast<uint64_t>(system.generation()) << 32) | system.slot();
}

const std::shared_ptr<const Mesh>& ParticleRenderSource::MeshFor(ParticleMesh kind) {
  // The enum value is the index into an array of four, so a kind with a value of 4 or more needs a
  // larger array.
  auto& mesh = meshes_[static_cast<size_t>(kind)];
  if (!mesh) mesh = BuildMesh(kind);
  return mesh;
}

const ParticleRenderSource::Plant* ParticleRenderSource::PlantOf(const PlantLook& look) {
  if (!look.drawn()) return nullptr;
  for (const Plant& known : plants_)
    if (SameLook(known.look, look)) return &known;
  // Growing plants_ may move its elements, so the returned pointer holds only until the next new
  // look; callers copy the shared pointers out at once.
  plants_.push_back({look, BuildPlantMesh(look), BuildFarPlantMesh(look)});
  return &plants_.back();
}

std::shared_ptr<const PlantMesh> ParticleRenderSource::PlantFor(const PlantLook& look) {
  const Plant* plant = PlantOf(look);
  return plant ? plant->near : nullptr;
}

std::shared_ptr<const PlantMesh> ParticleRenderSource::FarPlantFor(const PlantLook& look) {
  const Plant* plant = PlantOf(look);
  return plant ? plant->far : nullptr;
}

void ParticleRenderSource::CollectDraws(RenderFrame& frame) {
  const ParticleWorld* particles = world_.findSystem<ParticleWorld>();
  if (!particles) return;
  // Clearing the marks first lets DropUnseen tell this frame's systems from those that were
  // skipped or are gone.
  for (auto& [key, cached] : cache_) cached.seen = false;
  float now = static_cast<float>(frame.time);
  for (ParticleSystem* system : particles->systems()) {
    if (!system->isActiveAndEnabled()) continue;
    const ParticleRenderData& look = system->renderer();
    bool plant = look.plant.drawn();
    // A plant patch cut to the last piece still shows its stubble.
    if (plant ? system->slotPositions().empty() : system->particleCount() == 0) continue;
    uint64_t key = KeyOf(*system);
    Cached& cached = cache_[key];
    cached.seen = true;
    // A switch between plant and plain particles forces a rebuild too, since the two lay out their
    // instances differently.
    if (!cached.built || cached.version != system->contentVersion() || cached.plant != plant)
      Rebuild(*system, cached, plant, now);
    ParticleBatch batch;
    batch.key = key;
    batch.revision = system->contentVersion();
    if (plant) {
      const Plant* meshes = PlantOf(look.plant);
      batch.plant = meshes->near;
      batch.farPlant = meshes->far;
    } else {
      batch.mesh = MeshFor(look.mesh);
    }
    // The batch points into the cache instead of copying. Later insertions leave map elements
    // where they are, and DropUnseen spares marked entries, so the pointer holds until a later
    // CollectDraws rebuilds or drops the entry.
    batch.instances = &cached.instances;
    batch.standing = cached.standing;
    Place(*system, cached);
    batch.model = cached.model;
    batch.size = look.size;
    batch.state = StateFor(plant ? Vec4(Vec3(look.plant.leaf), 1.0f) : look.color);
    batch.bounds = cached.bounds;
    frame.particles.push_back(std::move(batch));
  }
  DropUnseen();
}

void ParticleRenderSource::Place(const ParticleSystem& system, Cached& cached) {
  uint64_t version = system.transform().version();
  // The bounds depend on both the transform and the pieces, so either version moving calls for new
  // ones.
  if (version == cached.placedVersion && system.contentVersion() == cached.placedContent) return;
  cached.model = system.transform().localToWorldMatrix();
  cached.bounds = ReachOf(system, system.renderer(), cached.model);
  cached.placedVersion = version;
  cached.placedContent = system.contentVersion();
}

void ParticleRenderSource::Rebuild(const ParticleSystem& system, Cached& cached, bool plant,
                                   float now) {
  if (plant) {
    RebuildPlant(system, cached, now);
  } else {
    system.GetParticles(scratch_);
    cached.instances.clear();
    cached.instances.reserve(scratch_.size());
    for (const Particle& p : scratch_)
      cached.instances.emplace_back(p.position, ParticleBatch::kStanding);
    cached.standing = cached.instances.size();
  }
  cached.version = system.contentVersion();
  cached.built = true;
  cached.plant = plant;
  ++rebuilds_;
}

void ParticleRenderSource::RebuildPlant(const ParticleSystem& system, Cached& cached, float now) {
  const std::vector<Vec3>& positions = system.slotPositions();
  const std::vector<uint8_t>& alive = system.slotAlive();
  // Slots keep their pieces, so the last build tells which pieces are newly cut.
  previous_.swap(cached.instances);
  // Old instances can be matched by slot only if they came from a plant build; a plain build lists
  // particles without regard to slots.
  bool known = cached.built && cached.plant;
  // After the swap this vector holds leftovers from an earlier rebuild, perhaps of another patch,
  // so the loop must write every element.
  cached.instances.resize(positions.size());
  cached.standing = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    float cut = ParticleBatch::kStanding;
    if (alive[i]) {
      ++cached.standing;
    } else {
      // A slot counts as the same piece only if its position is unchanged. A piece standing in the
      // last build is stamped with now, and one already cut keeps its stamp: cut at 42, it still
      // says 42 when rebuilt at 50.
      bool same = known && i < previous_.size() && Vec3(previous_[i]) == positions[i];
      if (!same)
        cut = std::max(0.0f, now - kLongAgo);
      else
        cut = previous_[i].w == ParticleBatch::kStanding ? now : previous_[i].w;
    }
    cached.instances[i] = Vec4(positions[i], cut);
  }
}

void ParticleRenderSource::DropUnseen() {
  // Systems that went away (or went quiet) give their copies back.
  for (auto it = cache_.begin(); it != cache_.end();) {
    // erase returns the next iterator, so only a kept entry is stepped over.
    if (it->second.seen)
      ++it;
    else
      it = cache_.erase(it);
  }
}

}  // namespace engine
