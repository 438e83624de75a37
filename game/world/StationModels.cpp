/*
 * Turns a station name into a model made of primitive shapes. BuildStationModel looks the name up
 * in the table from Builders, calls the builder found there with the pad size and accent colour,
 * and hands the resulting parts and colours to model::Show. The builders work in the pad's local
 * space, with its origin at the pad's centre: top = s.y / 2 is the pad's surface, and the
 * structures are set toward the +Z edge, with their fronts facing -Z.
 */
#include "game/world/StationModels.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/visual/ModelParts.h"

namespace game {
namespace {

using engine::MeshPart;
using engine::Vec3;
using engine::Vec4;
using model::Ball;
using model::Box;
using model::Cylinder;

const Vec4 kWood{0.62f, 0.42f, 0.25f, 1.0f};
const Vec4 kDarkWood{0.42f, 0.27f, 0.16f, 1.0f};
const Vec4 kWhite{0.96f, 0.95f, 0.9f, 1.0f};
const Vec4 kMetal{0.6f, 0.63f, 0.68f, 1.0f};
const Vec4 kGold{1.0f, 0.78f, 0.15f, 1.0f};
const Vec4 kDark{0.18f, 0.16f, 0.15f, 1.0f};
const Vec4 kGreen{0.35f, 0.72f, 0.3f, 1.0f};
const Vec4 kOrange{0.98f, 0.55f, 0.12f, 1.0f};

// What a builder returns. A part carries a slot number that indexes `colors`, so a builder's slot
// enum and its colour list must keep the same order and length.
struct Model {
  std::vector<MeshPart> parts;
  std::vector<Vec4> colors;
};

// A gable roof over (w, d) at height y: two slabs leaning on a ridge along X.
void Roof(std::vector<MeshPart>& p, float w, float d, float y, float z, int slot) {
  // Each slab covers about half the depth once tilted 30 degrees: for d = 1.4 it is 0.784 long and
  // reaches 0.784 * cos 30 = 0.68 along Z, against 0.7. A steeper tilt would need a longer slab to
  // keep the ridge closed.
  float slope = d * 0.56f;
  p.push_back(Box({0.0f, y, z - d * 0.25f}, {w + 0.3f, 0.12f, slope}, slot, {-30.0f, 0.0f, 0.0f}));
  p.push_back(Box({0.0f, y, z + d * 0.25f}, {w + 0.3f, 0.12f, slope}, slot, {30.0f, 0.0f, 0.0f}));
}

// A stall with a striped awning, a counter of crates and a stack of coins.
Model SellingPoint(Vec3 s, Vec4 accent) {
  enum { kFrame, kStripeA, kStripeB, kCrop1, kCrop2, kCoin };
  float top = s.y * 0.5f, back = s.z * 0.5f - 0.6f, w = s.x - 0.6f;
  std::vector<MeshPart> p;
  p.push_back(Box({0.0f, top + 0.45f, back}, {w, 0.9f, 0.9f}, kFrame));
  for (float x : {-w * 0.5f + 0.1f, w * 0.5f - 0.1f})
    for (float z : {back - 0.4f, back + 0.4f})
      p.push_back(Cylinder({x, top + 1.3f, z}, 0.07f, 2.6f, kFrame, {0.0f, 0.0f, 0.0f}, 8));
  int stripes = 6;
  // The awning overhangs the counter by 0.2 at both ends. With w = 2.6 a stripe is 3.0 / 6 = 0.5
  // wide, and the centres run from -1.25 to 1.25.
  float sw = (w + 0.4f) / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    p.push_back(
        Box({-w * 0.5f - 0.2f + sw * (static_cast<float>(i) + 0.5f), top + 2.65f, back - 0.25f},
            {sw, 0.08f, 1.7f}, i % 2 ? kStripeB : kStripeA, {-18.0f, 0.0f, 0.0f}));
  // Crates of produce on the counter.
  for (int i = 0; i < 3; ++i) {
    // Crates rest on the counter's top face at top + 0.9; the produce is centred just above the
    // crate's rim at top + 1.2, so it looks half sunk.
    float x = -w * 0.3f + static_cast<float>(i) * w * 0.3f;
    p.push_back(Box({x, top + 1.05f, back}, {0.7f, 0.3f, 0.6f}, kFrame));
    for (int k = 0; k < 3; ++k)
      p.push_back(Ball({x - 0.2f + 0.2f * static_cast<float>(k), top + 1.25f, back}, 0.14f,
                       i % 2 ? kCrop2 : kCrop1));
  }
  // Coins are 0.1 thick but spaced 0.12 apart, which leaves a thin gap that keeps them readable as
  // separate discs.
  for (int i = 0; i < 4; ++i)
    p.push_back(
        Cylinder({w * 0.5f - 0.3f, top + 0.06f + 0.12f * static_cast<float>(i), back - 0.9f}, 0.28f,
                 0.1f, kCoin, Vec3(0.0f), 18));
  return {p, {kWood, accent, kWhite, kOrange, kGreen, kGold}};
}

// The gear's teeth around its rim, standing in the XY plane at `c`.
void Gear(std::vector<MeshPart>& p, Vec3 c, float r, int slot) {
  p.push_back(Cylinder(c, r, 0.22f, slot, {90.0f, 0.0f, 0.0f}, 24));
  // A bar runs through the centre and sticks out on both sides, so 8 bars make 16 teeth. Steps of
  // 22.5 degrees cover a half turn; a ninth bar would land on the first. With r = 0.62 a bar is
  // 1.55 long, and its teeth reach 0.155 past the rim.
  for (int i = 0; i < 8; ++i)
    p.push_back(
        Box(c, {r * 0.42f, r * 2.5f, 0.2f}, slot, {0.0f, 0.0f, static_cast<float>(i) * 22.5f}));
}

// A workshop: a back wall and an open shed with a big gear and a wrench.
Model UpgradeStation(Vec3 s, Vec4 accent) {
  enum { kWall, kRoofSlot, kGearSlot, kHub, kTool };
  float top = s.y * 0.5f, back = s.z * 0.5f - 0.35f, w = s.x - 0.4f;
  std::vector<MeshPart> p;
  p.push_back(Box({0.0f, top + 1.2f, back}, {w, 2.4f, 0.3f}, kWall));
  p.push_back(Box({-w * 0.5f + 0.15f, top + 1.2f, back - 0.7f}, {0.3f, 2.4f, 1.4f}, kWall));
  p.push_back(Box({w * 0.5f - 0.15f, top + 1.2f, back - 0.7f}, {0.3f, 2.4f, 1.4f}, kWall));
  p.push_back(Box({0.0f, top + 2.5f, back - 0.6f}, {w + 0.3f, 0.18f, 1.8f}, kRoofSlot,
                  {-8.0f, 0.0f, 0.0f}));
  // The gear's rear sinks 0.01 into the back wall, so no gap shows, and the hub stands 0.07 proud
  // of the gear's front.
  Gear(p, {0.0f, top + 1.35f, back - 0.25f}, 0.62f, kGearSlot);
  p.push_back(Cylinder({0.0f, top + 1.35f, back - 0.38f}, 0.22f, 0.1f, kHub, {90.0f, 0.0f, 0.0f}));
  // A wrench leaning on the side wall.
  p.push_back(Box({w * 0.5f - 0.45f, top + 0.7f, back - 1.1f}, {0.14f, 1.3f, 0.08f}, kTool,
                  {0.0f, 0.0f, 15.0f}));
  p.push_back(Box({w * 0.5f - 0.28f, top + 1.33f, back - 1.1f}, {0.4f, 0.16f, 0.08f}, kTool,
                  {0.0f, 0.0f, 15.0f}));
  return {p, {kWhite, accent, kGold, kDark, kMetal}};
}

// A house with a door and windows: the workers' building.
Model WorkerShop(Vec3 s, Vec4 accent) {
  enum { kWall, kRoofSlot, kDoor, kWindow };
  float top = s.y * 0.5f, back = s.z * 0.5f - 0.8f, w = s.x - 1.0f, d = 1.4f;
  std::vector<MeshPart> p;
  p.push_back(Box({0.0f, top + 0.85f, back}, {w, 1.7f, d}, kWall));
  Roof(p, w, d, top + 2.0f, back, kRoofSlot);
  // A beam along the ridge covers the seam where the two roof slabs meet.
  p.push_back(Box({0.0f, top + 2.15f, back}, {w + 0.3f, 0.14f, 0.14f}, kRoofSlot));
  // The door sinks 0.005 into the front wall and stands out 0.045, so the two faces never coincide
  // and flicker. The windows use the same offset.
  p.push_back(Box({0.0f, top + 0.55f, back - d * 0.5f - 0.02f}, {0.55f, 1.1f, 0.05f}, kDoor));
  for (float x : {-w * 0.3f, w * 0.3f})
    p.push_back(Box({x, top + 1.1f, back - d * 0.5f - 0.02f}, {0.45f, 0.4f, 0.05f}, kWindow));
  return {p, {kWhite, accent, kDarkWood, Vec4(0.55f, 0.8f, 0.95f, 1.0f)}};
}

// A kennel with a round door, a bowl and a bone.
Model PetShop(Vec3 s, Vec4 accent) {
  enum { kWall, kRoofSlot, kHole, kBowl, kBone };
  float top = s.y * 0.5f, back = s.z * 0.5f - 0.65f, w = s.x - 1.2f, d = 1.0f;
  std::vector<MeshPart> p;
  p.push_back(Box({0.0f, top + 0.5f, back}, {w, 1.0f, d}, kWall));
  Roof(p, w, d, top + 1.25f, back, kRoofSlot);
  p.push_back(Cylinder({0.0f, top + 0.42f, back - d * 0.5f - 0.01f}, 0.28f, 0.04f, kHole,
                       {90.0f, 0.0f, 0.0f}));
  p.push_back(Cylinder({w * 0.5f + 0.1f, top + 0.08f, back - 0.8f}, 0.22f, 0.16f, kBowl));
  p.push_back(
      Box({-w * 0.4f, top + 0.06f, back - 0.85f}, {0.45f, 0.1f, 0.1f}, kBone, {0.0f, 25.0f, 0.0f}));
  // The knobs sit on the ends of the turned bar: 0.9 and 0.42 are roughly the cosine and sine of
  // its 25 degrees, so changing the angle means changing both.
  for (float x : {-0.22f, 0.22f})
    p.push_back(Ball({-w * 0.4f + x * 0.9f, top + 0.07f, back - 0.85f - x * 0.42f}, 0.08f, kBone));
  return {p, {kWood, accent, kDark, Vec4(0.3f, 0.5f, 0.9f, 1.0f), kWhite}};
}

// A finish flag in checks on a pole, with a ring on the pad.
Model NextLevelSpot(Vec3 s, Vec4) {
  enum { kPole, kCheckA, kCheckB, kRing };
  float top = s.y * 0.5f, x = s.x * 0.5f - 0.25f, z = s.z * 0.5f - 0.25f;
  std::vector<MeshPart> p;
  p.push_back(Cylinder({x, top + 1.5f, z}, 0.07f, 3.0f, kPole, Vec3(0.0f), 8));
  p.push_back(Ball({x, top + 3.05f, z}, 0.12f, kPole));
  // The flag hangs from the pole toward -X, 4 checks wide and 3 high; an odd row + col picks the
  // white check.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      p.push_back(Box({x - 0.2f - 0.3f * static_cast<float>(col),
                       top + 2.75f - 0.3f * static_cast<float>(row), z},
                      {0.3f, 0.3f, 0.04f}, (row + col) % 2 ? kCheckB : kCheckA));
  // Gold dashes in a ring on the pad, each turned along the circle.
  for (int i = 0; i < 16; ++i) {
    // 0.3927 is a sixteenth of a full turn in radians, matching the 22.5 degrees below. The turn
    // is negative because a positive one about Y swings +Z toward +X. At i = 4 the dash lies on
    // the +Z side, turned -90 degrees, so its long side runs along X. On a pad that is not square
    // the ring becomes an ellipse and the dashes follow it approximately.
    float a = static_cast<float>(i) * 0.3927f;
    Vec3 at(std::cos(a) * s.x * 0.36f, top + 0.02f, std::sin(a) * s.z * 0.36f);
    p.push_back({engine::MakeBox(Vec3(0.1f, 0.04f, 0.26f)),
                 model::Place(at, {0.0f, -static_cast<float>(i) * 22.5f, 0.0f}), kRing});
  }
  return {p, {kWhite, kDark, kWhite, kGold}};
}

using Builder = std::function<Model(Vec3, Vec4)>;

// Built on the first call and shared by both public functions, so they agree on which names have a
// model.
const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> builders = {{"SellingPoint", SellingPoint},
                                                          {"UpgradeStation", UpgradeStation},
                                                          {"WorkerShop", WorkerShop},
                                                          {"PetShop", PetShop},
                                                          {"NextLevelSpot", NextLevelSpot}};
  return builders;
}

}  // namespace

bool HasStationModel(const std::string& station) { return Builders().count(station) != 0; }

engine::GameObject* BuildStationModel(engine::World& world, engine::GameObject& object,
                                      const std::string& station, Vec3 size, Vec4 accent) {
  auto it = Builders().find(station);
  // An unknown name returns null before anything is created, so the caller must allow for it.
  if (it == Builders().end()) return nullptr;
  Model m = it->second(size, accent);
  return model::Show(world, object, "Model", m.parts, m.colors);
}

}  // namespace game
