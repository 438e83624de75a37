/*
 * Builds the geometry of a crop plant from its look, once in detail and once much simpler for the
 * distance. Both entry points turn away a look that is not drawn, then pass one PlantBuilder and
 * one Scatter to the shape functions, which add parts to the first and take numbers from the
 * second. Standing parts go in first and stubble last, because the builder's switch to stubble
 * holds for whatever follows. The shape functions share a single number sequence, so one more draw
 * in an early part shifts the numbers later parts get.
 */
#include "engine/render/PlantMeshes.h"

#include <cmath>
#include <cstdint>

#include "engine/render/PlantBuilder.h"

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

// Drops the alpha and clamps each channel by itself, so a factor above 1 cannot leave the colour
// range: 0.95 at k 1.1 would be 1.045 and becomes 1.
Vec3 Shade(const Vec4& c, float k) { return glm::clamp(Vec3(c) * k, Vec3(0.0f), Vec3(1.0f)); }

// The same look must give the same mesh: a small fixed sequence per shape.
class Scatter {
 public:
  // The multiplication spreads small neighbouring seeds, such as shape values, far apart; unsigned
  // overflow simply wraps.
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // One step of a linear congruential generator. The low bits of such a state repeat soonest, so
  // they are dropped; the 24 kept fit a float exactly, and the result is at least 0 and below 1.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

// Takes an angle in whole turns, not radians: 0.25 gives (0, 1), which Ground lays along +z.
Vec2 Around(float turn) { return {std::cos(turn * kTau), std::sin(turn * kTau)}; }
Vec3 Ground(const Vec2& dir, float radius, float y = 0.0f) {
  return {dir.x * radius, y, dir.y * radius};
}

// A ring of low blades or leaves that hides the soil around the piece.
void Skirt(PlantBuilder& b, Scatter& s, const PlantLook& l, int count, float length,
           float width = 0.22f) {
  for (int i = 0; i < count; ++i) {
    // Each blade keeps its own slot of 1/count turn and is jittered by up to 0.6 of it, so
    // neighbours never swap or coincide. With count 5, blade 2 and a jitter of 0.3, the direction
    // is 2.3 / 5 = 0.46 of a turn.
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.6f)) / static_cast<float>(count));
    b.Blade(Ground(out, 0.04f), out, length * s.Range(0.85f, 1.1f), width, s.Range(0.65f, 0.85f),
            Shade(l.leaf, 0.7f), Shade(l.leaf, 1.0f), 0.4f);
  }
}

// The shaded undergrowth at the foot of a crop: a low ragged disc wide
// enough that a bed of pieces on the levels' grid closes over the soil.
void Undergrowth(PlantBuilder& b, const PlantLook& l) {
  // Takes no numbers from the Scatter, so it can be changed without moving the parts that come
  // after it.
  b.Disc({0.0f, 0.03f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.6f, Shade(l.leaf, 0.62f), Shade(l.leaf, 0.5f),
         10);
}

// Broad low leaves all round, over the undergrowth.
void Cover(PlantBuilder& b, Scatter& s, const PlantLook& l, int count = 4) {
  // Each leaf draws three numbers, so the default four use up twelve before the crop's own shape
  // begins.
  for (int i = 0; i < count; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.5f)) / static_cast<float>(count));
    float reach = s.Range(0.46f, 0.56f);
    b.Leaf(Ground(out, 0.04f, 0.03f), Ground(out, reach, s.Range(0.08f, 0.16f)), 0.36f,
           Shade(l.leaf, 0.72f), Shade(l.leaf, 1.0f));
  }
}

void Grain(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  Skirt(b, s, l, 5, 0.6f, 0.3f);
  for (int i = 0; i < 7; ++i) {
    // The jitter stays below the 1/7 turn (about 0.143) between stalks, so they keep their order
    // around the piece.
    Vec2 out = Around(static_cast<float>(i) / 7.0f + s.Range(0.0f, 0.1f));
    float length = l.height * s.Range(0.7f, 1.0f);
    float lean = s.Range(0.25f, 0.5f);
    // The returned tip is what joins ear to stalk, since the tip depends on the random length and
    // lean. The ear starts 0.07 lower and 0.03 further in, overlapping the stalk where it narrows
    // to a point.
    Vec3 tip = b.Blade(Ground(out, 0.12f), out, length, 0.08f, lean, Shade(l.leaf, 0.8f),
                       Shade(l.leaf, 1.05f), 0.1f);
    // The ear carries on from the top of its stalk.
    b.Blade(tip - Vec3(out.x, 0.0f, out.y) * 0.03f - Vec3(0, 0.07f, 0), out, 0.3f, 0.16f,
            lean + 0.1f, Shade(l.accent, 0.85f), Shade(l.accent, 1.1f), 0.15f);
  }
}

void Grass(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  for (int i = 0; i < 10; ++i) {
    // Jitter of up to 0.8 of a slot, more than the other shapes use, makes the tuft uneven while
    // still keeping the blades in order.
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.8f)) / 10.0f);
    b.Blade(Ground(out, 0.05f), out, l.height * s.Range(0.55f, 1.0f), 0.13f, s.Range(0.25f, 0.8f),
            Shade(l.leaf, 0.6f), Shade(l.accent, 1.0f), 0.45f);
  }
}

void Cane(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  for (int i = 0; i < 3; ++i) {
    Vec2 at = Around(static_cast<float>(i) / 3.0f + 0.1f);
    Vec3 foot = Ground(at, 0.12f);
    // The top stands 0.06 further out than the foot whatever the height, so the three canes spread
    // slightly.
    Vec3 top = foot + Vec3(at.x * 0.06f, l.height * s.Range(0.85f, 1.0f), at.y * 0.06f);
    b.Stem(foot, top, 0.045f, Shade(l.accent, 0.8f), Shade(l.leaf, 1.0f));
    // The stalk sits at 0.1 past its third of a turn, so its leaf points 0.1 to 0.3 of a turn
    // further round. The leaf leaves the stalk at 70% of its length.
    Vec2 out = Around(static_cast<float>(i) / 3.0f + s.Range(0.2f, 0.4f));
    b.Blade(glm::mix(foot, top, 0.7f), out, 0.5f, 0.1f, 0.75f, Shade(l.leaf, 0.8f),
            Shade(l.leaf, 1.05f), 0.6f);
  }
}

void LeafyRoot(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  // The centre is as high as the vertical radius, so the root rests on the ground at any size: a
  // fruit.x of 1.5 gives 0.09 for both. Only fruit.x counts here, as fruit.y is not applied.
  b.Ball({0.0f, 0.06f * l.fruit.x, 0.0f}, Vec3(0.1f, 0.06f, 0.1f) * l.fruit.x,
         Shade(l.accent, 0.8f), Shade(l.accent, 1.05f), 5);
  for (int i = 0; i < 7; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.5f)) / 7.0f);
    b.Blade(Ground(out, 0.03f, 0.05f), out, l.height * s.Range(0.7f, 1.0f), 0.17f,
            s.Range(0.45f, 0.7f), Shade(l.leaf, 0.6f), Shade(l.leaf, 1.1f), 0.45f);
  }
}

void Gourd(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  for (int i = 0; i < 4; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 4.0f + s.Range(0.05f, 0.2f));
    b.Leaf(Ground(out, 0.1f, 0.05f), Ground(out, 0.55f, 0.12f), 0.38f, Shade(l.leaf, 0.7f),
           Shade(l.leaf, 1.0f));
  }
  // fruit.x scales the whole gourd and fruit.y then stretches only its height. The ball is centred
  // at r.y, so it stands on the ground however tall it gets.
  Vec3 r = Vec3(0.27f, 0.2f, 0.27f) * l.fruit.x;
  r.y *= l.fruit.y;
  b.Ball({0.05f, r.y, -0.05f}, r, Shade(l.accent, 0.75f), Shade(l.accent, 1.1f), 7);
  // Starts inside the ball so that no gap shows. With both fruit factors at 1, r.y is 0.2, the
  // ball's top is at 0.4 and the stem runs from 0.36 to 0.48.
  b.Stem({0.05f, r.y * 1.8f, -0.05f}, {0.08f, r.y * 2.0f + 0.08f, -0.04f}, 0.03f,
         Shade(l.leaf, 0.5f), Shade(l.leaf, 0.7f));
}

void FruitBush(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  b.Stem({0.0f, 0.0f, 0.0f}, {0.0f, l.height * 0.8f, 0.0f}, 0.03f, Shade(l.leaf, 0.5f),
         Shade(l.leaf, 0.8f));
  for (int i = 0; i < 5; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.5f)) / 5.0f);
    // The leaves cycle through three tiers at 0.2, 0.475 and 0.75 of the height, reaching out
    // 0.55, 0.45 and 0.35, so the bush narrows upwards. All three tiers start below the stem's end
    // at 0.8.
    float y = l.height * (0.2f + 0.55f * static_cast<float>(i % 3) / 2.0f);
    float reach = 0.55f - 0.2f * static_cast<float>(i % 3) / 2.0f;
    b.Leaf({0.0f, y, 0.0f}, Ground(out, reach, y + 0.1f), 0.26f, Shade(l.leaf, 0.65f),
           Shade(l.leaf, 1.0f));
  }
  for (int i = 0; i < 3; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 3.0f + 0.15f);
    Vec3 r = Vec3(0.085f) * l.fruit.x;
    r.y *= l.fruit.y;
    // Fruits climb at fixed steps of 0.35, 0.47 and 0.59 of the height, with no random part.
    Vec3 at = Ground(out, 0.2f, l.height * (0.35f + 0.12f * static_cast<float>(i)));
    b.Ball(at, r, Shade(l.accent, 0.8f), Shade(l.accent, 1.1f), 4);
  }
}

void Rosette(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  for (int i = 0; i < 9; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.4f)) / 9.0f);
    // Leaves 2, 5 and 8 form the heart: short, steep and rising to the full height. The other six
    // spread wide and rise half as far.
    bool inner = i % 3 == 2;
    float reach = inner ? 0.25f : 0.56f;
    float rise = inner ? l.height : l.height * 0.5f;
    b.Leaf(Ground(out, 0.02f, 0.03f), Ground(out, reach, rise), inner ? 0.3f : 0.46f,
           Shade(l.leaf, 0.85f), Shade(l.accent, 1.05f));
  }
}

// The count and height are parameters because SpikyFruit uses the same blades, fewer and lower,
// around its fruit.
void Spiky(PlantBuilder& b, Scatter& s, const PlantLook& l, int count, float height) {
  for (int i = 0; i < count; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.5f)) / static_cast<float>(count));
    b.Blade(Ground(out, 0.03f), out, height * s.Range(0.75f, 1.0f), 0.16f, s.Range(0.35f, 0.65f),
            Shade(l.leaf, 0.65f), Shade(l.leaf, 1.1f), 0.12f);
  }
}

void SpikyFruit(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  Spiky(b, s, l, 6, l.height * 0.7f);
  Vec3 r = Vec3(0.14f, 0.2f, 0.14f) * l.fruit.x;
  r.y *= l.fruit.y;
  Vec3 center(0.0f, l.height * 0.45f, 0.0f);
  b.Ball(center, r, Shade(l.accent, 0.75f), Shade(l.accent, 1.05f), 6);
  for (int i = 0; i < 4; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 4.0f);
    // The crown is rooted at 0.9 of the vertical radius, just inside the fruit's top. At height 1
    // and fruit factors of 1, the fruit is centred at 0.45, its top is at 0.65 and the crown
    // starts at 0.63.
    b.Blade(center + Vec3(0.0f, r.y * 0.9f, 0.0f), out, 0.22f, 0.07f, 0.3f, Shade(l.leaf, 0.8f),
            Shade(l.leaf, 1.1f), 0.05f);
  }
}

void Cactus(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  // Each row is a pad's centre and the way it faces. Heights are written for a plant 0.6 tall and
  // are stretched by l.height / 0.6 on use: at height 0.9, a centre at 0.45 moves to 0.675. The
  // pads' radius does not stretch.
  const Vec3 pads[3][2] = {{{0.0f, 0.22f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                           {{-0.2f, 0.45f, 0.05f}, {0.5f, 0.2f, 0.8f}},
                           {{0.2f, 0.42f, -0.05f}, {-0.6f, 0.1f, 0.8f}}};
  for (const auto& pad : pads)
    b.Disc(pad[0] * Vec3(1.0f, l.height / 0.6f, 1.0f), pad[1], 0.22f, Shade(l.leaf, 1.0f),
           Shade(l.leaf, 0.75f), 6);
  for (int i = 0; i < 3; ++i) {
    // Must apply the same stretch as the pads, or the fruits would drift off them at other
    // heights. The 0.2 is added afterwards because the pad radius of 0.22 is fixed too.
    Vec3 at = pads[i][0] * Vec3(1.0f, l.height / 0.6f, 1.0f) + Vec3(0.0f, 0.2f, 0.0f);
    Vec3 r = Vec3(0.06f) * l.fruit.x;
    r.y *= l.fruit.y;
    b.Ball(at, r, Shade(l.accent, 0.8f), Shade(l.accent, 1.1f), 4);
  }
}

void Sunflower(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  Vec3 top(0.04f, l.height * 0.85f, -0.02f);
  b.Stem({0.0f, 0.0f, 0.0f}, top, 0.035f, Shade(l.leaf, 0.6f), Shade(l.leaf, 0.9f));
  for (int i = 0; i < 4; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 4.0f + s.Range(0.0f, 0.15f));
    // The first two leaves are long and near the ground, the other two shorter and almost halfway
    // up the stem.
    float y = i < 2 ? 0.08f : l.height * 0.45f;
    b.Leaf({0.0f, y, 0.0f}, Ground(out, i < 2 ? 0.5f : 0.35f, y + 0.08f), 0.3f, Shade(l.leaf, 0.7f),
           Shade(l.leaf, 1.0f));
  }
  // The head looks up and out, so it shows from above whichever way a piece turns.
  b.Disc(top + Vec3(0.0f, 0.05f, 0.0f), {0.0f, 0.8f, -0.6f}, 0.22f * l.fruit.x,
         Shade(l.accent, 1.05f), {0.35f, 0.22f, 0.1f}, 10);
}

void Tulip(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  Vec3 top(0.02f, l.height * 0.75f, 0.0f);
  b.Stem({0.0f, 0.0f, 0.0f}, top, 0.025f, Shade(l.leaf, 0.6f), Shade(l.leaf, 0.9f));
  for (int i = 0; i < 4; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 4.0f + s.Range(0.0f, 0.2f));
    // Two tall, fairly upright leaves, then two shorter ones leaning well out.
    b.Blade(Ground(out, 0.03f), out, l.height * (i < 2 ? 0.55f : 0.4f), 0.14f,
            i < 2 ? 0.35f : 0.75f, Shade(l.leaf, 0.65f), Shade(l.leaf, 1.05f), 0.3f);
  }
  // The cup starts 0.02 below the stem's end, so the two overlap.
  b.Cup(top - Vec3(0.0f, 0.02f, 0.0f), 0.11f * l.fruit.x, 0.2f * l.fruit.y, Shade(l.accent, 0.8f),
        Shade(l.accent, 1.15f), 5);
}

void Cotton(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  for (int i = 0; i < 3; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 3.0f + 0.05f);
    Vec3 tip = Ground(out, 0.22f, l.height * s.Range(0.8f, 1.0f));
    b.Stem({0.0f, 0.0f, 0.0f}, tip, 0.025f, Shade(l.leaf, 0.45f), Shade(l.leaf, 0.6f));
    b.Ball(tip, Vec3(0.09f) * l.fruit.x, Shade(l.accent, 0.85f), Shade(l.accent, 1.0f), 4, false);
    // A second, smaller boll sits 60% of the way up the stem, pushed sideways by 0.1: its
    // direction, 0.3 against the stem's 0.05, is exactly a quarter turn round.
    b.Ball(
        glm::mix(Vec3(0.0f), tip, 0.6f) + Ground(Around(static_cast<float>(i) / 3.0f + 0.3f), 0.1f),
        Vec3(0.075f) * l.fruit.x, Shade(l.accent, 0.85f), Shade(l.accent, 1.0f), 4, false);
  }
}

// Short cut stalks over a litter of cuttings, lighter than the soil and
// lower than any standing crop: the mown lane.
void Stubble(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  // Everything added from here on belongs to the stubble, so this has to run after the last
  // standing part.
  b.BeginStubble();
  for (int i = 0; i < 3; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.5f)) / 3.0f);
    b.Leaf(Ground(out, 0.02f, 0.012f), Ground(out, 0.48f, 0.018f), 0.34f, Shade(l.stubble, 0.78f),
           Shade(l.stubble, 0.92f));
  }
  for (int i = 0; i < 4; ++i) {
    Vec2 out = Around((static_cast<float>(i) + s.Range(0.0f, 0.7f)) / 4.0f);
    // Lengths run from 0.096 to 0.16 and ignore the crop's height, so mown pieces of different
    // crops look equally short.
    b.Blade(Ground(out, 0.12f), out, kStubbleHeight * s.Range(0.6f, 1.0f), 0.06f, 0.15f,
            Shade(l.stubble, 0.65f), Shade(l.stubble, 1.05f), 0.0f);
  }
}

// Far off a plant is a few pixels: its undergrowth, three leaves rising to
// its accent colour and, for crops that bear something, one lump of it.
void FarPlant(PlantBuilder& b, Scatter& s, const PlantLook& l) {
  Undergrowth(b, l);
  for (int i = 0; i < 3; ++i) {
    Vec2 out = Around(static_cast<float>(i) / 3.0f + s.Range(0.0f, 0.2f));
    b.Blade(Ground(out, 0.08f), out, l.height * 0.85f, 0.3f, 0.45f, Shade(l.leaf, 0.75f),
            Shade(l.accent, 1.0f), 0.3f);
  }
  // These three shapes are leaves only in their detailed form too, so they get no lump; every
  // other drawn shape does.
  bool bears = l.shape != PlantShape::Grass && l.shape != PlantShape::Spiky &&
               l.shape != PlantShape::Rosette;
  if (bears)
    b.Ball({0.0f, l.height * 0.6f, 0.0f}, Vec3(0.14f, 0.1f, 0.14f) * l.fruit.x,
           Shade(l.accent, 0.85f), Shade(l.accent, 1.05f), 4, false);
  b.BeginStubble();
  b.Disc({0.0f, 0.015f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.45f, Shade(l.stubble, 0.78f),
         Shade(l.stubble, 0.62f), 6);
  b.Blade(Ground(Around(0.1f), 0.1f), Around(0.1f), kStubbleHeight * 0.8f, 0.1f, 0.15f,
          Shade(l.stubble, 0.65f), Shade(l.stubble, 1.0f), 0.0f);
}

}  // namespace

std::shared_ptr<PlantMesh> BuildFarPlantMesh(const PlantLook& look) {
  if (!look.drawn()) return nullptr;
  PlantBuilder b(look.height);
  // The offset gives the far plant a sequence of its own; its blades are not meant to line up with
  // the detailed mesh.
  Scatter s(static_cast<uint32_t>(look.shape) + 101u);
  FarPlant(b, s, look);
  return b.Finish();
}

std::shared_ptr<PlantMesh> BuildPlantMesh(const PlantLook& look) {
  if (!look.drawn()) return nullptr;
  PlantBuilder b(look.height);
  // Seeded by the shape alone, so looks that differ only in colour or size share one arrangement.
  Scatter s(static_cast<uint32_t>(look.shape));
  Undergrowth(b, look);
  // Shapes not listed get the cover leaves, and so will a newly added one unless it is named here.
  // Moving a shape between the groups also rearranges its own parts, since Cover draws numbers
  // first.
  switch (look.shape) {
    case PlantShape::Grain:
    case PlantShape::Grass:
    case PlantShape::Gourd:
    case PlantShape::Rosette:
    case PlantShape::Spiky:
    case PlantShape::SpikyFruit:
    case PlantShape::FruitBush:
    case PlantShape::Cactus:
      break;  // low enough, or leafy enough, of their own
    default:
      Cover(b, s, look);
  }
  // A shape without a case here would end up with only its undergrowth, cover and stubble.
  switch (look.shape) {
    case PlantShape::None:
      return nullptr;
    case PlantShape::Grain:
      Grain(b, s, look);
      break;
    case PlantShape::Grass:
      Grass(b, s, look);
      break;
    case PlantShape::Cane:
      Cane(b, s, look);
      break;
    case PlantShape::LeafyRoot:
      LeafyRoot(b, s, look);
      break;
    case PlantShape::Gourd:
      Gourd(b, s, look);
      break;
    case PlantShape::FruitBush:
      FruitBush(b, s, look);
      break;
    case PlantShape::Rosette:
      Rosette(b, s, look);
      break;
    case PlantShape::Spiky:
      Spiky(b, s, look, 8, look.height);
      break;
    case PlantShape::SpikyFruit:
      SpikyFruit(b, s, look);
      break;
    case PlantShape::Cactus:
      Cactus(b, s, look);
      break;
    case PlantShape::Sunflower:
      Sunflower(b, s, look);
      break;
    case PlantShape::Tulip:
      Tulip(b, s, look);
      break;
    case PlantShape::Cotton:
      Cotton(b, s, look);
      break;
  }
  Stubble(b, s, look);
  return b.Finish();
}

}  // namespace engine
