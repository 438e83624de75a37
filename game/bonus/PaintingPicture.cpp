/*
 * Builds the picture from thin discs and boxes rather than an image. Paint makes a Canvas with its
 * own seeded dice, picks the colours, then calls the painters from Sky to Flowers, each adding
 * parts to the shared list that model::Show finally receives. The random draws all come from one
 * stream, so adding, removing or reordering a draw changes what follows it.
 */
#include "game/bonus/PaintingPicture.h"

#include <cmath>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/visual/ModelParts.h"

namespace game {
namespace {

using engine::MeshPart;
using engine::Vec3;
using engine::Vec4;

// Layers lie this far apart so nearer shapes never fight the ones below.
constexpr float kLayer = 0.004f;

// The order must match the list returned by Colors: kSky is entry 0 and kDoor entry 10.
enum Slot { kSky, kSun, kCloud, kHillFar, kHillNear, kBarn, kRoof, kTrunk, kLeaves, kPetal, kDoor };

struct Canvas {
  engine::Random rng;
  Vec3 half;  // of the picture, on x and z
  std::vector<MeshPart> parts;

  // A flat disc at picture point (u, v), both 0..1 from the lower-left
  // corner, of radius r (a fraction of the width) on layer `layer`.
  void Disc(float u, float v, float r, int layer, int slot, float squash = 1.0f) {
    // On a 10 by 10 picture, (0.75, 0.25) becomes x = -5 + 7.5 = 2.5 and z = -5 + 2.5 = -2.5, and
    // layer 2 lies 0.008 up.
    Vec3 at(-half.x + u * half.x * 2.0f, kLayer * static_cast<float>(layer),
            -half.z + v * half.z * 2.0f);
    // The width alone sets the radius, so discs stay round on an oblong picture; squash then
    // shortens them along z.
    float radius = r * half.x * 2.0f;
    parts.push_back({engine::MakeCylinder(radius, kLayer, 28),
                     model::Place(at, Vec3(0.0f), Vec3(1.0f, 1.0f, squash)), slot});
  }
  // (u, v) is the centre; w and h are fractions of the picture's extent along x and z.
  void Rect(float u, float v, float w, float h, int layer, int slot, float turn = 0.0f) {
    Vec3 at(-half.x + u * half.x * 2.0f, kLayer * static_cast<float>(layer),
            -half.z + v * half.z * 2.0f);
    parts.push_back(model::Box(at, Vec3(w * half.x * 2.0f, kLayer, h * half.z * 2.0f), slot,
                               Vec3(0.0f, turn, 0.0f)));
  }
};

void Sky(Canvas& c) {
  c.Rect(0.5f, 0.5f, 1.0f, 1.0f, 0, kSky);
  c.Disc(c.rng.Range(0.62f, 0.85f), c.rng.Range(0.72f, 0.86f), 0.11f, 1, kSun);
  for (int i = 0; i < 3; ++i) {
    float u = c.rng.Range(0.12f, 0.5f) + 0.18f * static_cast<float>(i % 2);
    float v = c.rng.Range(0.66f, 0.92f);
    for (int k = 0; k < 3; ++k)
      c.Disc(u + 0.05f * static_cast<float>(k), v + (k == 1 ? 0.025f : 0.0f),
             k == 1 ? 0.05f : 0.04f, 2, kCloud, 0.8f);
  }
}

void Hills(Canvas& c) {
  // Big discs sunk below the picture's lower half read as rolling hills.
  for (int i = 0; i < 3; ++i)
    c.Disc(0.15f + 0.35f * static_cast<float>(i) + c.rng.Range(-0.05f, 0.05f),
           c.rng.Range(0.2f, 0.3f), c.rng.Range(0.28f, 0.34f), 3, kHillFar, 0.75f);
  c.Rect(0.5f, 0.14f, 1.0f, 0.28f, 4, kHillNear);
  // Even the smallest radius, 0.22, halved by the squash reaches 0.2 + 0.11 = 0.31 on a square
  // picture, above the strip's edge at 0.28, so the humps show.
  for (int i = 0; i < 2; ++i)
    c.Disc(0.3f + 0.45f * static_cast<float>(i), 0.2f, c.rng.Range(0.22f, 0.27f), 4, kHillNear,
           0.5f);
}

void Barn(Canvas& c) {
  float u = c.rng.Range(0.22f, 0.4f), v = 0.36f;
  c.Rect(u, v, 0.2f, 0.17f, 6, kBarn);
  // The roof: two slabs turned into a peak over the walls.
  c.Rect(u - 0.055f, v + 0.115f, 0.14f, 0.045f, 7, kRoof, -28.0f);
  c.Rect(u + 0.055f, v + 0.115f, 0.14f, 0.045f, 7, kRoof, 28.0f);
  // The door stands on the wall's foot: 0.035 + 0.05 equals half the wall height, 0.085.
  c.Rect(u, v - 0.035f, 0.06f, 0.1f, 8, kDoor);
  c.Rect(u, v - 0.035f, 0.06f, 0.012f, 9, kBarn, 45.0f);
  c.Rect(u, v - 0.035f, 0.06f, 0.012f, 9, kBarn, -45.0f);
}

void Trees(Canvas& c) {
  for (int i = 0; i < 2; ++i) {
    float u = c.rng.Range(0.62f, 0.9f) - 0.16f * static_cast<float>(i);
    float v = c.rng.Range(0.34f, 0.42f);
    // The trunk ends at v, under the leaves, whose main disc reaches down to v - 0.03 on a square
    // picture.
    c.Rect(u, v - 0.05f, 0.025f, 0.1f, 6, kTrunk);
    c.Disc(u, v + 0.03f, 0.06f, 7, kLeaves);
    c.Disc(u - 0.03f, v + 0.0f, 0.045f, 7, kLeaves);
    c.Disc(u + 0.03f, v + 0.0f, 0.045f, 7, kLeaves);
  }
}

void Flowers(Canvas& c) {
  for (int i = 0; i < 9; ++i) {
    // Columns are 0.108 apart and shift by at most 0.02, so the nine flowers keep their order from
    // left to right.
    float u = 0.07f + 0.108f * static_cast<float>(i) + c.rng.Range(-0.02f, 0.02f);
    float v = c.rng.Range(0.05f, 0.17f);
    c.Disc(u, v, 0.028f, 6, kPetal);
    c.Disc(u, v, 0.011f, 7, kSun);
  }
}

std::vector<Vec4> Colors(engine::Random& rng) {
  float dusk = rng.Range(0.0f, 1.0f);
  // The dusk share stops at 0.6, so the sky keeps at least 40 percent of its blue.
  Vec4 sky = glm::mix(Vec4(0.45f, 0.75f, 0.98f, 1.0f), Vec4(0.98f, 0.7f, 0.55f, 1.0f), dusk * 0.6f);
  Vec4 petal = rng.Value() < 0.5f ? Vec4(0.95f, 0.3f, 0.45f, 1.0f) : Vec4(0.7f, 0.4f, 0.95f, 1.0f);
  return {sky,
          {1.0f, 0.85f, 0.2f, 1.0f},
          {1.0f, 1.0f, 1.0f, 1.0f},
          {0.42f, 0.68f, 0.3f, 1.0f},
          {0.3f, 0.58f, 0.22f, 1.0f},
          {0.82f, 0.2f, 0.16f, 1.0f},
          {0.35f, 0.22f, 0.18f, 1.0f},
          {0.45f, 0.3f, 0.18f, 1.0f},
          {0.2f, 0.5f, 0.2f, 1.0f},
          petal,
          {0.96f, 0.93f, 0.85f, 1.0f}};
}

}  // namespace

void PaintingPicture::FromTemplate(engine::GameObject& object, const engine::JsonField& fields,
                                   engine::TemplateContext&) {
  auto* picture = object.AddComponent<PaintingPicture>();
  // A negative seed wraps to a large unsigned one, -1 becoming 4294967295.
  picture->seed = static_cast<uint32_t>(fields.Int("seed", 1));
  if (fields.Has("size")) {
    engine::JsonField s = fields["size"];
    picture->size = {s[0].AsFloat(), s[1].AsFloat()};
    // Written as a negated test so that NaN fails as well.
    if (!(picture->size.x > 0.0f && picture->size.y > 0.0f)) s.Fail("must be positive");
  }
}

void PaintingPicture::Awake() { Paint(); }

void PaintingPicture::Paint() {
  // The old child goes first, or a repaint would leave two pictures on the same layers.
  if (engine::Transform* old = transform().Find(kPictureName)) world().Destroy(&old->gameObject());
  // The painting's own dice: its look never depends on what else drew from the game's.
  Canvas c{engine::Random(seed), Vec3(size.x * 0.5f, 0.0f, size.y * 0.5f), {}};
  std::vector<Vec4> colors = Colors(c.rng);
  Sky(c);
  Hills(c);
  Barn(c);
  Trees(c);
  Flowers(c);
  shapes_ = static_cast<int>(c.parts.size());
  model::Show(world(), gameObject(), kPictureName, c.parts, colors);
}

}  // namespace game
