// A particle system component for crop pieces: pieces are emitted one at a
// time at points in the system's local space and stay there; the object's
// transform places them in the world, so a patch whose parent slides into
// place carries its pieces along. Pieces are indexed in a grid of the local
// space, so each physics step a collider only looks at the pieces near it.
// With the collision module enabled, a piece a collider touches is reported
// once (see ParticleCollisionModule) and removed; the hit collider's object
// then gets OnParticleCollision(this system's object) and can read the
// step's events with GetCollisionEvents.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCollisionEvent.h"
#include "engine/particles/ParticleCollisionModule.h"
#include "engine/particles/ParticleGrid.h"
#include "engine/particles/ParticleRenderData.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct WorldShape;

class ParticleSystem : public Component {
 public:
  static constexpr int kDefaultMaxParticles = 1000;

  int maxParticles() const { return maxParticles_; }
  // Lowering it below the live count keeps the pieces; emits wait until it is below again.
  void SetMaxParticles(int count);
  int particleCount() const { return count_; }

  // One piece at a point of local space; false when full or the point is not finite.
  bool Emit(const Vec3& localPosition);
  void Clear();
  // The live pieces, in local space.
  void GetParticles(std::vector<Particle>& out) const;
  std::vector<Particle> GetParticles() const;
  // Changes whenever pieces are added or removed (renderers rebuild on it).
  uint64_t contentVersion() const { return contentVersion_; }
  // Holds every piece emitted since the last Clear (it does not shrink as pieces are cut).
  const Bounds& localBounds() const { return localBounds_; }
  // Every piece emitted since the last Clear by slot, cut ones included: a
  // cut piece's slot keeps its position with alive 0 until an Emit reuses it.
  // Renderers draw stubble where a piece was cut.
  const std::vector<Vec3>& slotPositions() const { return positions_; }
  const std::vector<uint8_t>& slotAlive() const { return alive_; }

  ParticleRenderData& renderer() { return renderer_; }
  const ParticleRenderData& renderer() const { return renderer_; }
  ParticleCollisionModule& collision() { return collision_; }
  const ParticleCollisionModule& collision() const { return collision_; }

  // Cell edge of the piece index, in local units (1 by default); rebuilds the index.
  float gridCellSize() const { return grid_.cellSize(); }
  void SetGridCellSize(float size);

  // Events of the last physics step for one collider, or for every collider
  // on an object; appended to `out`, returning how many.
  size_t GetCollisionEvents(const Collider& hit, std::vector<ParticleCollisionEvent>& out) const;
  size_t GetCollisionEvents(const GameObject& hit, std::vector<ParticleCollisionEvent>& out) const;

  // A collider where it stands this step, its shape and box looked up once
  // for every system.
  struct PlacedCollider {
    Collider* collider = nullptr;
    const WorldShape* shape = nullptr;
    Bounds bounds;
    LayerMask layer = 0;  // the collider's layer as a mask bit
    bool trigger = false;
  };
  static void Place(const std::vector<Collider*>& colliders, std::vector<PlacedCollider>& out);
  // Run by ParticleWorld each physics step: cuts what the colliders touch.
  void CollideStep(const std::vector<Collider*>& colliders, float dt);
  void CollideStep(const std::vector<PlacedCollider>& colliders, float dt);
  // Objects hit in the last step, in the order they were first hit.
  std::vector<GameObject*> HitObjects() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct HitGroup {
    const Collider* collider = nullptr;
    Handle<Collider> handle;
    Handle<GameObject> object;
    std::vector<ParticleCollisionEvent> events;
  };
  struct StepFrame {
    Mat4 toWorld;
    Mat4 before;   // last step's placement, for the pieces' velocity
    float radius;  // a piece's radius in world units
    float reach;   // the same radius as a distance in local units (an upper bound)
    float dt;
  };

  void Cut(const Collider& collider, const WorldShape& shape, const Bounds& localBox,
           const StepFrame& frame);
  HitGroup& GroupFor(const Collider& collider);
  void Kill(uint32_t index);

  int maxParticles_ = kDefaultMaxParticles;
  int count_ = 0;
  std::vector<Vec3> positions_;
  std::vector<uint8_t> alive_;
  std::vector<uint32_t> free_;
  ParticleGrid grid_;
  Bounds localBounds_;
  uint64_t contentVersion_ = 0;
  ParticleRenderData renderer_;
  ParticleCollisionModule collision_;
  std::vector<HitGroup> hits_;
  std::vector<uint32_t> candidates_;
  Mat4 lastToWorld_{1.0f};
  Mat4 lastToLocal_{1.0f};
  Vec3 lastScale_{1.0f};
  uint64_t placedVersion_ = 0;
  bool hasLastToWorld_ = false;
};

}  // namespace engine
