#include "engine/render/MeshBuilders.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Collects vertices and triangles; Quad and Tri take corners in the
// clockwise order (seen from outside) that the renderer treats as front.
struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<uint32_t> indices;

  uint32_t Vertex(const Vec3& p, const Vec3& n) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // a, b, c, d run clockwise seen from the side `n` points to.
  void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
    Tri(ia, ib, ic);
    Tri(ia, ic, id);
  }
  std::shared_ptr<Mesh> Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(positions), std::move(normals), std::move(indices));
    return mesh;
  }
};

// The point on a circle of `radius` at `angle` radians, turning from +Z towards +X.
Vec3 Around(float angle, float radius, float y) {
  return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

}  // namespace

std::shared_ptr<Mesh> MakeBox(const Vec3& size) {
  Builder b;
  Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes u, v with cross(u, v) = -n,
  // so that corners -u-v, -u+v, +u+v, +u-v run clockwise seen from outside.
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
    b.Quad(c - u - v, c - u + v, c + u + v, c + u - v, f.n);
  }
  return b.Finish();
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float top = height * 0.5f, bottom = -top;
  float step = 2.0f * kPi / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    float a0 = step * static_cast<float>(i), a1 = a0 + step;
    // Smooth sides: each corner keeps its own radial normal.
    Vec3 n0 = Around(a0, 1.0f, 0.0f), n1 = Around(a1, 1.0f, 0.0f);
    uint32_t p = b.Vertex(Around(a0, radius, bottom), n0),
             q = b.Vertex(Around(a0, radius, top), n0);
    uint32_t r = b.Vertex(Around(a1, radius, top), n1),
             s = b.Vertex(Around(a1, radius, bottom), n1);
    // Seen from outside, the angle grows to the viewer's left.
    b.Tri(p, r, q);
    b.Tri(p, s, r);
    uint32_t tc = b.Vertex({0, top, 0}, {0, 1, 0});
    b.Tri(tc, b.Vertex(Around(a0, radius, top), {0, 1, 0}),
          b.Vertex(Around(a1, radius, top), {0, 1, 0}));
    uint32_t bc = b.Vertex({0, bottom, 0}, {0, -1, 0});
    b.Tri(bc, b.Vertex(Around(a1, radius, bottom), {0, -1, 0}),
          b.Vertex(Around(a0, radius, bottom), {0, -1, 0}));
  }
  return b.Finish();
}

std::shared_ptr<Mesh> MakeSphere(float radius, int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n = Around(a, std::sin(polar), std::cos(polar));
      if (r == 0 || r == rings) n = Vec3(0, std::cos(polar) > 0 ? 1.0f : -1.0f, 0);
      b.Vertex(n * radius, n);
    }
  }
  auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // Rows go down from the top; seen from outside, columns grow to the left.
      if (r > 0) b.Tri(at(r, s), at(r + 1, s + 1), at(r, s + 1));
      if (r < rings - 1) b.Tri(at(r, s), at(r + 1, s), at(r + 1, s + 1));
    }
  return b.Finish();
}

std::shared_ptr<Mesh> MakePlane(const Vec2& size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b;
  Vec2 cell = size / static_cast<float>(subdivisions);
  Vec2 origin = -size * 0.5f;
  for (int z = 0; z < subdivisions; ++z)
    for (int x = 0; x < subdivisions; ++x) {
      float x0 = origin.x + cell.x * static_cast<float>(x), x1 = x0 + cell.x;
      float z0 = origin.y + cell.y * static_cast<float>(z), z1 = z0 + cell.y;
      // Seen from above (+Z up the page, +X right): near-left, far-left, far-right, near-right.
      b.Quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {0, 1, 0});
    }
  return b.Finish();
}

std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPart>& parts) {
  int slots = 0;
  for (const MeshPart& part : parts)
    if (part.mesh) slots = std::max(slots, part.submesh + 1);
  std::vector<Vec3> positions, normals;
  std::vector<std::vector<uint32_t>> slotIndices(static_cast<size_t>(slots));
  for (const MeshPart& part : parts) {
    if (!part.mesh || part.submesh < 0) continue;
    auto base = static_cast<uint32_t>(positions.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (size_t i = 0; i < part.mesh->vertexCount(); ++i) {
      positions.push_back(Vec3(part.transform * Vec4(part.mesh->positions()[i], 1.0f)));
      normals.push_back(glm::normalize(normalMatrix * part.mesh->normals()[i]));
    }
    // A mirroring transform turns the winding inside out; swap two corners back.
    bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
    auto& out = slotIndices[static_cast<size_t>(part.submesh)];
    const auto& in = part.mesh->indices();
    for (size_t t = 0; t + 2 < in.size(); t += 3) {
      out.push_back(base + in[t]);
      out.push_back(base + in[mirrored ? t + 2 : t + 1]);
      out.push_back(base + in[mirrored ? t + 1 : t + 2]);
    }
  }
  std::vector<uint32_t> indices;
  std::vector<SubMesh> submeshes;
  for (auto& slot : slotIndices) {
    submeshes.push_back(
        {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(slot.size())});
    indices.insert(indices.end(), slot.begin(), slot.end());
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->SetGeometry(std::move(positions), std::move(normals), std::move(indices),
                    std::move(submeshes));
  return mesh;
}

}  // namespace engine
