/*
 * Builds meshes and checks their counts, bounds, normals and winding, then how parts are combined
 * and how broken geometry is reported. Two helpers walk a mesh's normals and triangles, and serve
 * both the single shapes and the combined model. Validate returns an empty string for a sound mesh
 * and otherwise a text naming the problem.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/MeshBuilders.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// Every triangle's corners run so that cross(b - a, c - a) leaves the surface
// on the side its normals point to; the renderer culls by that winding.
void ExpectOutwardWinding(const Mesh& mesh, const std::string& name) {
  const auto& p = mesh.positions();
  const auto& n = mesh.normals();
  const auto& idx = mesh.indices();
  int wrong = 0, degenerate = 0;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    // The length of this cross product is twice the triangle's area, so a value near zero means
    // that corners coincide or lie on one line. Such a face has no direction and is counted apart.
    Vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
    if (glm::length(face) < 1e-9f) {
      ++degenerate;
      continue;
    }
    // Sums the three corner normals because on curved shapes each leans its own way. A face at
    // right angles to the sum counts as wrong too.
    if (glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name;
  EXPECT_EQ(degenerate, 0) << name;
}

void ExpectUnitNormals(const Mesh& mesh, const std::string& name) {
  // The assertion leaves only this helper, at the first bad normal. The calling test carries on.
  for (const Vec3& normal : mesh.normals()) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-5f) << name;
}

TEST(MeshBuilders, MakeConsistentClosedShapes) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t vertices, triangles;
    Vec3 min, max;
  };
  // Box: 6 faces of 4 corners and 2 triangles. Plane: 2 x 2 cells with 4 corners of their own, so
  // 16 and 8. Cylinder: 8 * (4 + 6) = 80 corners and 8 * (2 + 2) = 32 triangles. Sphere: 7 * 9 =
  // 63 corners and 6 * 8 * 2 - 2 * 8 = 80 triangles. Eight segments put corners on both the x and
  // z axes, so the bounds reach the full radius.
  const Case cases[] = {
      {"box", [] { return engine::MakeBox(Vec3(2, 4, 6)); }, 24, 12, {-1, -2, -3}, {1, 2, 3}},
      {"plane",
       [] {
         return engine::MakePlane({4, 8}, 2);
       },
       16,
       8,
       {-2, 0, -4},
       {2, 0, 4}},
      // 8 sides: 4 side corners and 3 + 3 cap corners per segment.
      {"cylinder",
       [] { return engine::MakeCylinder(1.0f, 3.0f, 8); },
       80,
       32,
       {-1, -1.5f, -1},
       {1, 1.5f, 1}},
      // (rings + 1) x (segments + 1) grid; the pole rows give one triangle per quad.
      {"sphere", [] { return engine::MakeSphere(2.0f, 6, 8); }, 63, 80, {-2, -2, -2}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    auto mesh = c.make();
    EXPECT_EQ(mesh->Validate(), "") << c.name;
    EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
    ASSERT_EQ(mesh->submeshes().size(), 1u) << c.name;
    EXPECT_EQ(mesh->submeshes()[0].indexCount, mesh->indices().size()) << c.name;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(mesh->bounds().min[k], c.min[k], 1e-4f) << c.name << " axis " << k;
      EXPECT_NEAR(mesh->bounds().max[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }
    ExpectUnitNormals(*mesh, c.name);
    ExpectOutwardWinding(*mesh, c.name);
  }
}

TEST(MeshBuilders, SphereNormalsPointAwayFromTheCentre) {
  auto sphere = engine::MakeSphere(1.5f, 8, 12);
  for (size_t i = 0; i < sphere->vertexCount(); ++i) {
    EXPECT_NEAR(glm::length(sphere->positions()[i]), 1.5f, 1e-4f);
    // For a unit normal this is 1.5 times the cosine of its angle to the radius, so 1.49 allows a
    // lean of about 6.6 degrees.
    EXPECT_GT(glm::dot(sphere->normals()[i], sphere->positions()[i]), 1.49f);
  }
}

TEST(MeshBuilders, CombinePlacesPartsIntoTheirSlots) {
  std::shared_ptr<const Mesh> box = engine::MakeBox();
  std::shared_ptr<const Mesh> wheel = engine::MakeCylinder(0.5f, 0.2f, 8);
  auto body = glm::translate(engine::Mat4(1.0f), Vec3(0, 1, 0));
  auto left = glm::translate(engine::Mat4(1.0f), Vec3(-1, 0.5f, 0));
  // A mirrored copy must come out with its faces still facing outwards.
  auto right = glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(1, 0.5f, 0)), Vec3(-1, 1, 1));
  // Each part is a mesh, its placement and a slot. Both wheels use slot 1 and so share one
  // sub-mesh, whose indices follow directly after the body's. Mirroring reverses the winding, so
  // the right wheel's triangles must be turned round again to pass the check below.
  auto model = engine::CombineMeshes({{box, body, 0}, {wheel, left, 1}, {wheel, right, 1}});

  EXPECT_EQ(model->Validate(), "");
  EXPECT_EQ(model->vertexCount(), box->vertexCount() + 2 * wheel->vertexCount());
  ASSERT_EQ(model->submeshes().size(), 2u);
  EXPECT_EQ(model->submeshes()[0].firstIndex, 0u);
  EXPECT_EQ(model->submeshes()[0].indexCount, box->indices().size());
  EXPECT_EQ(model->submeshes()[1].firstIndex, box->indices().size());
  EXPECT_EQ(model->submeshes()[1].indexCount, 2 * wheel->indices().size());
  // The wheels sit at x = -1 and 1 with radius 0.5, giving 1.5 each way. The box's top, at 1 +
  // 0.5, is the highest point.
  EXPECT_NEAR(model->bounds().min.x, -1.5f, 1e-5f);
  EXPECT_NEAR(model->bounds().max.x, 1.5f, 1e-5f);
  EXPECT_NEAR(model->bounds().max.y, 1.5f, 1e-5f);
  ExpectUnitNormals(*model, "combined");
  ExpectOutwardWinding(*model, "combined");
}

TEST(Mesh, ReportsBrokenGeometryAndCountsRevisions) {
  Mesh mesh;
  uint64_t before = mesh.revision();
  mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2});
  EXPECT_EQ(mesh.Validate(), "");
  EXPECT_GT(mesh.revision(), before);

  struct Case {
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
    std::vector<engine::SubMesh> submeshes;
    const char* error;
  };
  const std::vector<Vec3> three(3, Vec3(0, 0, 1));
  // Each case breaks one rule for a mesh of three vertices: one normal instead of three, two
  // indices, index 3 where 2 is the last, and a sub-mesh of 6 indices where there are 3.
  // SetGeometry takes them all, and only Validate reports them.
  const Case cases[] = {
      {{Vec3(0, 0, 1)}, {0, 1, 2}, {}, "normal count"},
      {three, {0, 1}, {}, "multiple of 3"},
      {three, {0, 1, 3}, {}, "past the last vertex"},
      {three, {0, 1, 2}, {{0, 6}}, "sub-mesh"},
  };
  for (const Case& c : cases) {
    mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, c.normals, c.indices, c.submeshes);
    EXPECT_NE(mesh.Validate().find(c.error), std::string::npos)
        << c.error << ": " << mesh.Validate();
  }
  Mesh copy = mesh;
  // A copy gets an id of its own, so the two can be told apart even while their geometry is the
  // same.
  EXPECT_NE(copy.id(), mesh.id());
}

}  // namespace
