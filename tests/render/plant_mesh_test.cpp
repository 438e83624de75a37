// The crop plants: every shape builds, stays within its triangle budget,
// reaches out far enough that a bed of pieces (spaced as the levels space
// them) hides the soil, and leaves stubble lower than any standing crop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PlantMeshes.h"
#include "engine/render/ProceduralTextures.h"

namespace {

using engine::PlantLook;
using engine::PlantShape;
using engine::Vec2;
using engine::Vec3;

// The tests loop over this list, so a shape that is not added here goes unchecked.
const PlantShape kShapes[] = {PlantShape::Grain,     PlantShape::Grass,     PlantShape::Cane,
                              PlantShape::LeafyRoot, PlantShape::Gourd,     PlantShape::FruitBush,
                              PlantShape::Rosette,   PlantShape::Spiky,     PlantShape::SpikyFruit,
                              PlantShape::Cactus,    PlantShape::Sunflower, PlantShape::Tulip,
                              PlantShape::Cotton};

PlantLook LookOf(PlantShape shape) {
  PlantLook look;
  look.shape = shape;
  // The height limits in the first test repeat this 0.7 and have to change with it.
  look.height = 0.7f;
  return look;
}

// Takes the side of each edge that p lies on: p is outside when the signs differ, which works for
// either winding, and a point on an edge counts as inside. For (0,0), (1,0), (0,1) the point
// (0.25, 0.25) gives 0.25, 0.5, 0.25 and is inside, while (1, 1) gives 1, -1, 1 and is not.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 u, Vec2 v, Vec2 w) {
    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
  };
  float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Seen as the follow camera sees the field (looking ahead and down at
// kPitch), the share of the soil of the middle cell of a bed that standing
// parts hide (pieces unturned, at their smallest). A point at height y
// hides the ground y / tan(pitch) further ahead.
constexpr float kPitch = 48.0f;
// Tests 24 x 24 ground points of one cell against the triangles of the 4 x 4 pieces around it,
// each flattened onto the ground along the view direction, and returns the share that was hit.
float Cover(const engine::PlantMesh& mesh, float spacing) {
  // About 0.9 at 48 degrees, so a leaf tip 0.7 high hides the ground 0.63 further ahead.
  const float ahead = 1.0f / std::tan(kPitch * 3.14159265f / 180.0f);
  int covered = 0, samples = 0;
  const float smallest = 0.95f;
  for (int sy = 0; sy < 24; ++sy)
    for (int sx = 0; sx < 24; ++sx) {
      // Samples sit at the middle of their squares: with a spacing of 0.9 they run from 0.019 to
      // 0.881, never on a piece's own row.
      Vec2 p((static_cast<float>(sx) + 0.5f) / 24.0f * spacing,
             (static_cast<float>(sy) + 0.5f) / 24.0f * spacing);
      ++samples;
      bool hit = false;
      // Pieces 0 and 1 stand at the corners of the cell; -1 and 2 add a ring around it, whose
      // leaves may reach in.
      for (int gx = -1; gx <= 2 && !hit; ++gx)
        for (int gz = -1; gz <= 2 && !hit; ++gz) {
          Vec2 origin(static_cast<float>(gx) * spacing, static_cast<float>(gz) * spacing);
          for (size_t t = 0; t + 2 < mesh.indices.size() && !hit; t += 3) {
            const engine::PlantVertex* v[3];
            for (int k = 0; k < 3; ++k)
              v[k] = &mesh.vertices[mesh.indices[t + static_cast<size_t>(k)]];
            // The first vertex speaks for the whole triangle, so a mesh must not mix stubble and
            // standing vertices in one triangle.
            if (v[0]->stubble > 0.5f) continue;
            auto flat = [&](int k) {
              Vec3 q = v[k]->position * smallest;
              return origin + Vec2(q.x, q.z + q.y * ahead);
            };
            hit = Inside(p, flat(0), flat(1), flat(2));
          }
        }
      covered += hit ? 1 : 0;
    }
  return static_cast<float>(covered) / static_cast<float>(samples);
}

TEST(PlantMeshes, EveryShapeStandsOnItsPieceWithinItsBudgetAndLeavesLowStubble) {
  for (PlantShape shape : kShapes) {
    SCOPED_TRACE(static_cast<int>(shape));
    auto mesh = engine::BuildPlantMesh(LookOf(shape));
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_LE(mesh->triangleCount(), 120u) << "a big field draws thousands of these";
    // Cover looks vertices up by these indices without a check of its own.
    for (uint16_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    float standingTop = 0.0f, stubbleTop = 0.0f;
    int stubble = 0;
    for (const engine::PlantVertex& v : mesh->vertices) {
      EXPECT_GE(v.position.y, -0.01f) << "nothing below the ground";
      EXPECT_LE(glm::length(Vec2(v.position.x, v.position.z)), engine::kPlantReach);
      EXPECT_GE(v.sway, 0.0f);
      EXPECT_LE(v.sway, 1.0f);
      // The flag is a float holding one of two kinds, split at 0.5, and each kind has its own
      // height limit below.
      if (v.stubble > 0.5f) {
        ++stubble;
        stubbleTop = std::max(stubbleTop, v.position.y);
      } else {
        standingTop = std::max(standingTop, v.position.y);
      }
    }
    EXPECT_GT(stubble, 0);
    EXPECT_LE(stubbleTop, engine::kStubbleHeight + 1e-4f);
    // For the height of 0.7 the top must lie between 0.35 and 1.05.
    EXPECT_GT(standingTop, 0.5f * 0.7f) << "the crop stands about its height";
    EXPECT_LT(standingTop, 1.5f * 0.7f);
    EXPECT_EQ(engine::BuildPlantMesh(LookOf(shape))->vertices.size(), mesh->vertices.size())
        << "the same every time";
    auto far = engine::BuildFarPlantMesh(LookOf(shape));
    ASSERT_TRUE(far);
    // Together with the limit of 120 above, this keeps a far mesh to 60 triangles at most.
    EXPECT_LE(far->triangleCount() * 2, mesh->triangleCount())
        << "far off, half the triangles or fewer";
    // The far mesh needs stubble as well, or a cut piece would have nothing to show at a distance.
    EXPECT_TRUE(std::any_of(far->vertices.begin(), far->vertices.end(),
                            [](auto& v) { return v.stubble > 0.5f; }));
  }
  // A look with no shape chosen gives a null pointer, which is how callers can tell that there is
  // no plant.
  EXPECT_FALSE(engine::BuildPlantMesh(PlantLook{}));
}

TEST(PlantMeshes, ABedOfAnyCropHidesTheSoilBetweenItsPieces) {
  // The levels' crop grids are 0.9 units apart.
  for (PlantShape shape : kShapes) {
    float cover = Cover(*engine::BuildPlantMesh(LookOf(shape)), 0.9f);
    // Of the 576 samples at least 490 must be hidden, and 461 for the far mesh.
    EXPECT_GE(cover, 0.85f) << "shape " << static_cast<int>(shape);
    EXPECT_GE(Cover(*engine::BuildFarPlantMesh(LookOf(shape)), 0.9f), 0.8f)
        << "far, shape " << static_cast<int>(shape);
  }
}

TEST(PlantMeshes, TheLookColoursThePlant) {
  PlantLook red = LookOf(PlantShape::Tulip), blue = red;
  red.accent = {0.9f, 0.1f, 0.1f, 1.0f};
  blue.accent = {0.1f, 0.1f, 0.9f, 1.0f};
  auto a = engine::BuildPlantMesh(red), b = engine::BuildPlantMesh(blue);
  // Has to stop the test on failure, since the loop reads both meshes with one index.
  ASSERT_EQ(a->vertices.size(), b->vertices.size());
  int differing = 0;
  for (size_t i = 0; i < a->vertices.size(); ++i)
    differing += a->vertices[i].color != b->vertices[i].color;
  EXPECT_GT(differing, 0);
  EXPECT_LT(differing, static_cast<int>(a->vertices.size())) << "the leaves keep their colour";
}

TEST(ProceduralTextures, DetailKeepsTheSurfacesColourOnAverageAndTiles) {
  for (engine::Surface s : {engine::Surface::Soil, engine::Surface::Grass, engine::Surface::Wood,
                            engine::Surface::Stone}) {
    SCOPED_TRACE(static_cast<int>(s));
    engine::TextureImage t = engine::MakeDetailTexture(s, 64);
    ASSERT_EQ(t.size, 64);
    engine::Vec4 mean = t.Mean();
    // 128/255 is the value the plain surface has throughout, so detail may vary around it but not
    // shift the overall colour, beyond 2 levels of 255.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(mean[k], 128.0f / 255.0f, 2.0f / 255.0f);
    // Across the seam the texels differ no more than neighbours inside do.
    float seam = 0.0f, inside = 0.0f, spread = 0.0f;
    for (int y = 0; y < 64; ++y) {
      // Columns 63 and 0 become neighbours when the texture repeats, and so do rows 63 and 0. The
      // same sum over 31 and 32 gives the measure to compare with.
      seam += glm::length(t.At(63, y) - t.At(0, y)) + glm::length(t.At(y, 63) - t.At(y, 0));
      inside += glm::length(t.At(31, y) - t.At(32, y)) + glm::length(t.At(y, 31) - t.At(y, 32));
      spread += glm::length(t.At(y, y) - mean);
    }
    // The added 0.2 keeps a texture with almost no change between 31 and 32 from failing over tiny
    // differences.
    EXPECT_LT(seam, inside * 2.0f + 0.2f);
    EXPECT_GT(spread / 64.0f, 0.02f) << "there is texture to see";
  }
  engine::TextureImage plain = engine::MakeDetailTexture(engine::Surface::Plain, 4);
  EXPECT_EQ(plain.At(1, 2), engine::Vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));
  engine::TextureImage soil = engine::MakeDetailTexture(engine::Surface::Soil, 64);
  engine::TextureImage wood = engine::MakeDetailTexture(engine::Surface::Wood, 64);
  EXPECT_NE(soil.rgba, wood.rgba);
  // The same surface and size must give the same bytes on each build.
  EXPECT_EQ(soil.rgba, engine::MakeDetailTexture(engine::Surface::Soil, 64).rgba);
}

TEST(ProceduralTextures, RipplesAreSlopesAroundFlat) {
  engine::TextureImage r = engine::MakeRippleTexture(64);
  engine::Vec4 mean = r.Mean();
  // Rises and falls cancel out over the tile, leaving the level value 0.5. An entirely flat
  // texture would pass this too, so the range is checked below.
  EXPECT_NEAR(mean.x, 0.5f, 0.03f);
  EXPECT_NEAR(mean.y, 0.5f, 0.03f);
  // Each starts at the opposite end of the range, so the first texel replaces both.
  float lo = 1.0f, hi = 0.0f;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      lo = std::min(lo, r.At(x, y).x);
      hi = std::max(hi, r.At(x, y).x);
    }
  EXPECT_GT(hi - lo, 0.2f) << "the water has waves";
}

}  // namespace
