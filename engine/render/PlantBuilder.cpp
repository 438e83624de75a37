/*
 * Appends simple plant shapes to a single indexed PlantMesh. Each shape works out its corners,
 * normals and colours, passes them through Vertex, which adds the sway weight and stubble mark,
 * and joins the returned indices with Tri. Shapes share no vertices with one another, so they can
 * be added in any order. Finish hands the mesh over and must come last.
 */
#include "engine/render/PlantBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const Vec3 kUp{0.0f, 1.0f, 0.0f};

// A unit vector across `axis`, level with the ground where it can be.
Vec3 Across(const Vec3& axis) {
  // The cross product vanishes when the axis is vertical or has no length, so X stands in to keep
  // normalize from dividing by zero.
  Vec3 side = glm::cross(axis, kUp);
  if (glm::dot(side, side) < 1e-8f) side = Vec3(1.0f, 0.0f, 0.0f);
  return glm::normalize(side);
}

// Faces are seen from both sides: the normal is the one that looks up.
Vec3 Upward(Vec3 n) {
  if (glm::dot(n, n) < 1e-12f) return kUp;
  n = glm::normalize(n);
  return n.y < 0.0f ? -n : n;
}

}  // namespace

// The height is kept at 0.01 or more because Vertex divides by it.
PlantBuilder::PlantBuilder(float height)
    : mesh_(std::make_shared<PlantMesh>()), height_(height > 0.01f ? height : 0.01f) {}

uint16_t PlantBuilder::Vertex(const Vec3& p, const Vec3& n, const Vec3& color) {
  PlantVertex v;
  v.position = p;
  v.normal = glm::normalize(n);
  v.color = color;
  // Sway runs from 0 at the ground to 1 at the plant's height, rising slowly at first: halfway up
  // it is 0.5^1.5, about 0.35.
  v.sway = std::pow(std::clamp(p.y / height_, 0.0f, 1.0f), 1.5f);
  // The mark is taken as it stands at this call, so stubble_ has to be set before a shape is
  // added.
  v.stubble = stubble_;
  mesh_->vertices.push_back(v);
  // Indices are 16 bits wide, which limits one mesh to 65536 vertices.
  return static_cast<uint16_t>(mesh_->vertices.size() - 1);
}

void PlantBuilder::Tri(uint16_t a, uint16_t b, uint16_t c) {
  mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
}

// Builds a blade as a four-cornered lower part and a single triangle up to the tip, and returns
// the tip so that the caller can attach something there.
Vec3 PlantBuilder::Blade(const Vec3& base, const Vec2& out, float length, float width, float lean,
                         const Vec3& rootColor, const Vec3& tipColor, float bend) {
  Vec2 o = glm::dot(out, out) > 1e-8f ? glm::normalize(out) : Vec2(1.0f, 0.0f);
  Vec3 outward(o.x, 0.0f, o.y);
  Vec3 side(-o.y, 0.0f, o.x);
  // Lean is the sideways share of a unit direction and rise the upward share: lean 0.6 gives rise
  // 0.8. The max keeps the root real when lean exceeds 1.
  float rise = std::sqrt(std::max(0.0f, 1.0f - lean * lean));
  auto at = [&](float t) {
    // Bend grows with t squared, so the root keeps its direction while the tip moves out and down.
    // With length 1, lean 0.6 and bend 0.4, the tip lies 0.8 out and 0.66 up.
    return base + outward * (length * (lean * t + 0.5f * bend * t * t)) +
           kUp * (length * (rise * t - 0.35f * bend * t * t));
  };
  auto normalAt = [&](float t) {
    // The tangent comes from two nearby points on the curve, clamped at the ends so that neither
    // falls outside the blade.
    Vec3 tangent = at(std::min(t + 0.05f, 1.0f)) - at(std::max(t - 0.05f, 0.0f));
    return Upward(glm::cross(side, tangent) + kUp * 0.3f);
  };
  const float mid = 0.55f;
  Vec3 m = at(mid), tip = at(1.0f);
  float half = width * 0.5f, midHalf = half * 0.6f;
  Vec3 midColor = glm::mix(rootColor, tipColor, mid);
  uint16_t l0 = Vertex(base - side * half, normalAt(0.0f), rootColor);
  uint16_t r0 = Vertex(base + side * half, normalAt(0.0f), rootColor);
  uint16_t l1 = Vertex(m - side * midHalf, normalAt(mid), midColor);
  uint16_t r1 = Vertex(m + side * midHalf, normalAt(mid), midColor);
  uint16_t t = Vertex(tip, normalAt(1.0f), tipColor);
  Tri(l0, r0, r1);
  Tri(l0, r1, l1);
  Tri(l1, r1, t);
  return tip;
}

void PlantBuilder::Leaf(const Vec3& base, const Vec3& tip, float width, const Vec3& color,
                        const Vec3& edgeColor) {
  Vec3 axis = tip - base;
  Vec3 side = Across(axis);
  Vec3 n = Upward(glm::cross(side, axis));
  Vec3 widest = base + axis * 0.45f;
  // The midrib stands a little proud, so the leaf catches the light as a fold.
  Vec3 rib = base + axis * 0.5f + n * (width * 0.12f);
  uint16_t b = Vertex(base, n, color);
  // The edge normals tilt away from the midrib, which shades the two halves differently.
  uint16_t l = Vertex(widest - side * (width * 0.5f), n - side * 0.3f, edgeColor);
  uint16_t r = Vertex(widest + side * (width * 0.5f), n + side * 0.3f, edgeColor);
  uint16_t c = Vertex(rib, n, color);
  uint16_t t = Vertex(tip, n, edgeColor);
  Tri(b, l, c);
  Tri(b, c, r);
  Tri(l, t, c);
  Tri(c, t, r);
}

void PlantBuilder::Stem(const Vec3& a, const Vec3& b, float radius, const Vec3& colorA,
                        const Vec3& colorB) {
  Vec3 axis = b - a;
  Vec3 u = Across(axis);
  // The two ends must differ, as an axis without length cannot be normalised.
  Vec3 v = glm::normalize(glm::cross(glm::normalize(axis), u));
  uint16_t bottom[3], top[3];
  for (int i = 0; i < 3; ++i) {
    float angle = static_cast<float>(i) * 2.0943951f;
    Vec3 dir = u * std::cos(angle) + v * std::sin(angle);
    bottom[i] = Vertex(a + dir * radius, dir, colorA);
    // The top ring has 0.7 of the radius, so a stem of 0.1 narrows to 0.07. Both ends stay open.
    top[i] = Vertex(b + dir * (radius * 0.7f), dir, colorB);
  }
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    Tri(bottom[i], top[i], top[j]);
    Tri(bottom[i], top[j], bottom[j]);
  }
}

void PlantBuilder::Ball(const Vec3& center, const Vec3& radii, const Vec3& color,
                        const Vec3& topColor, int segments, bool round) {
  // Each ring array holds 8 indices, so the upper limit here and the array size must change
  // together.
  segments = std::clamp(segments, 3, 8);
  const int ringCount = round ? 2 : 1;
  const float latitudes[2][2] = {{0.0f, 0.0f}, {-0.45f, 0.45f}};  // sines of the rings' latitudes
  uint16_t bottom = Vertex(center - Vec3(0, radii.y, 0), -kUp, color);
  uint16_t top = Vertex(center + Vec3(0, radii.y, 0), kUp, topColor);
  uint16_t ring[2][8];
  for (int r = 0; r < ringCount; ++r) {
    // A single ring sits on the equator with s = 0 and c = 1; two rings sit at s = -0.45 and 0.45,
    // where c is about 0.89.
    float s = latitudes[ringCount - 1][r], c = std::sqrt(1.0f - s * s);
    for (int i = 0; i < segments; ++i) {
      // The second ring is turned by half a step, so the band between the rings zigzags: with 6
      // segments, corners are 60 degrees apart and the upper ones shifted by 30.
      float angle = (static_cast<float>(i) + 0.5f * static_cast<float>(r)) * 6.2831853f /
                    static_cast<float>(segments);
      Vec3 dir(std::cos(angle) * c, s, std::sin(angle) * c);
      // Dividing by the radii gives the true normal of a stretched ball, so no radius may be zero.
      // The colour blend follows height: s = 0.45 takes 0.725 of topColor.
      ring[r][i] =
          Vertex(center + dir * radii, dir / radii, glm::mix(color, topColor, 0.5f + 0.5f * s));
    }
  }
  const int last = ringCount - 1;
  for (int i = 0; i < segments; ++i) {
    int j = (i + 1) % segments;
    Tri(bottom, ring[0][j], ring[0][i]);
    if (round) {
      Tri(ring[0][i], ring[0][j], ring[1][i]);
      Tri(ring[0][j], ring[1][j], ring[1][i]);
    }
    Tri(ring[last][i], ring[last][j], top);
  }
}

void PlantBuilder::Disc(const Vec3& center, const Vec3& normal, float radius, const Vec3& rimColor,
                        const Vec3& midColor, int segments) {
  Vec3 n = glm::normalize(normal);
  Vec3 u = Across(n);
  // For a disc facing almost straight up or down, a fixed X keeps small tilts from spinning the
  // rim pattern.
  if (std::abs(n.y) > 0.99f) u = Vec3(1.0f, 0.0f, 0.0f);
  Vec3 v = glm::normalize(glm::cross(n, u));
  uint16_t mid = Vertex(center, n, midColor);
  uint16_t first = 0, previous = 0;
  for (int i = 0; i < segments; ++i) {
    float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(segments);
    // Odd rim points are pulled in to 0.8 of the radius, giving a petalled outline.
    float r = radius * (i % 2 == 0 ? 1.0f : 0.8f);
    uint16_t rim = Vertex(center + (u * std::cos(angle) + v * std::sin(angle)) * r, n, rimColor);
    if (i == 0)
      first = rim;
    else
      Tri(mid, previous, rim);
    previous = rim;
  }
  // The loop joins each rim point to the one before it, so the last wedge is closed here: 6
  // segments give 5 triangles there and 1 here.
  Tri(mid, previous, first);
}

void PlantBuilder::Cup(const Vec3& base, float radius, float height, const Vec3& color,
                       const Vec3& rimColor, int sides) {
  uint16_t bottom = Vertex(base, -kUp, color);
  std::vector<uint16_t> belly, rim;
  for (int i = 0; i < sides; ++i) {
    float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(sides);
    Vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    belly.push_back(Vertex(base + dir * (radius * 0.9f) + kUp * (height * 0.45f), dir, color));
    // Petal tips stand higher than the notches between them.
    float tipAngle = angle + 3.14159265f / static_cast<float>(sides);
    Vec3 tipDir(std::cos(tipAngle), 0.0f, std::sin(tipAngle));
    rim.push_back(
        Vertex(base + tipDir * (radius * 0.75f) + kUp * height, tipDir + kUp * 0.5f, rimColor));
  }
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    Tri(bottom, belly[static_cast<size_t>(j)], belly[static_cast<size_t>(i)]);
    // Tip i stands half a step past belly corner i, between it and the next, so each petal is one
    // triangle over that edge and the cup stays open above.
    Tri(belly[static_cast<size_t>(i)], belly[static_cast<size_t>(j)], rim[static_cast<size_t>(i)]);
  }
}

// Moving the pointer out leaves the builder without a mesh, so no shape can be added afterwards.
std::shared_ptr<PlantMesh> PlantBuilder::Finish() { return std::move(mesh_); }

}  // namespace engine
