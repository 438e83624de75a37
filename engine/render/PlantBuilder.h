// Builds a PlantMesh from a few low-polygon parts: blades, leaves, stems,
// balls and discs. Parts go into the standing plant or, after
// BeginStubble, into the stubble left once the piece is cut. Every vertex
// sways by how high it stands over the plant's height, so roots stay put
// and tips move most. Faces are drawn from both sides.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/PlantMesh.h"

namespace engine {

class PlantBuilder {
 public:
  explicit PlantBuilder(float height);

  void BeginStubble() { stubble_ = 1.0f; }

  // A strip rising from `base`, leaning out along the ground direction
  // `out` by `lean` (0 upright, 1 as far out as it is tall), tapering from
  // `width` to a point; `bend` droops the tip. Returns where the tip is.
  Vec3 Blade(const Vec3& base, const Vec2& out, float length, float width, float lean,
             const Vec3& rootColor, const Vec3& tipColor, float bend = 0.3f);
  // A broad flat leaf from `base` towards `tip`, widest in its middle; its
  // face turns up as much as it can.
  void Leaf(const Vec3& base, const Vec3& tip, float width, const Vec3& color,
            const Vec3& edgeColor);
  // A three-sided stalk from a to b, coloured from one end to the other.
  void Stem(const Vec3& a, const Vec3& b, float radius, const Vec3& colorA, const Vec3& colorB);
  // A low-polygon ball with radii per axis; a ball that need not look round
  // (a cotton boll) takes one ring of corners instead of two.
  void Ball(const Vec3& center, const Vec3& radii, const Vec3& color, const Vec3& topColor,
            int segments = 6, bool round = true);
  // A flat polygon facing `normal`, darker in its middle; its rim corners
  // alternate in and out a little, so its edge is ragged.
  void Disc(const Vec3& center, const Vec3& normal, float radius, const Vec3& rimColor,
            const Vec3& midColor, int segments = 8);
  // An open cup standing on `base`, widening to `radius` at `height`.
  void Cup(const Vec3& base, float radius, float height, const Vec3& color, const Vec3& rimColor,
           int sides = 5);

  std::shared_ptr<PlantMesh> Finish();

 private:
  uint16_t Vertex(const Vec3& p, const Vec3& n, const Vec3& color);
  void Tri(uint16_t a, uint16_t b, uint16_t c);

  std::shared_ptr<PlantMesh> mesh_;
  float height_;
  float stubble_ = 0.0f;
};

}  // namespace engine
