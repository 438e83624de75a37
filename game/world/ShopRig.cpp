/*
 * Builds the paint shop from the "skinShop" layout entry. BuildSkinShop finds the station on the
 * platform, puts a manager on an object of its own, then calls Look twice, for the locked and the
 * unlocked booth. Look gets its shapes from Booth and pairs them with a colour list. Both looks
 * are siblings under the station, and the manager receives the parent and mesh of both, the skin
 * materials and the unlock camera pose.
 */
#include "game/world/ShopRig.h"

#include <memory>
#include <vector>

#include "engine/core/JsonField.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/skins/HarvesterModificationManager.h"
#include "game/visual/ModelParts.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;

// A paint shop: a booth of `size` with an awning and paint pots in the
// shop's colours out front; while locked its front is boarded up and a
// padlock hangs on it.
std::vector<engine::MeshPart> Booth(Vec3 size, bool locked) {
  using model::Box;
  using model::Cylinder;
  // These slots index the colour list in Look, so the two orders must match: kWall takes the
  // layout colour and kLock the last entry.
  enum { kWall, kTrim, kPotA, kPotB, kPotC, kLock };
  Vec3 h = size * 0.5f;
  float front = -h.z + 0.4f;
  std::vector<engine::MeshPart> p = {
      Box({0.0f, 0.0f, 0.4f}, {size.x, size.y, size.z - 0.8f}, kWall),
      Box({0.0f, h.y + 0.08f, 0.3f}, {size.x + 0.3f, 0.16f, size.z - 0.4f}, kTrim),
  };
  if (locked) {
    // Boards sit at a quarter, half and three quarters of the height, tilted -8, 8 and -8 degrees.
    for (int i = 0; i < 3; ++i)
      p.push_back(Box({0.0f, -h.y * 0.5f + static_cast<float>(i) * h.y * 0.5f, front - 0.03f},
                      {size.x * 0.9f, 0.22f, 0.06f}, kTrim, {0.0f, 0.0f, i % 2 ? 8.0f : -8.0f}));
    p.push_back(Box({0.0f, 0.0f, front - 0.1f}, {0.34f, 0.3f, 0.12f}, kLock));
    p.push_back(Cylinder({0.0f, 0.22f, front - 0.1f}, 0.12f, 0.06f, kLock, {90.0f, 0.0f, 0.0f}));
    return p;
  }
  p.push_back(
      Box({0.0f, h.y * 0.62f, front - 0.45f}, {size.x, 0.08f, 1.0f}, kPotA, {-20.0f, 0.0f, 0.0f}));
  int slots[] = {kPotA, kPotB, kPotC};
  for (int i = 0; i < 3; ++i) {
    // Pots stand at -0.3, 0 and 0.3 of the width: for a width of 4, at x = -1.2, 0 and 1.2.
    float x = -size.x * 0.3f + static_cast<float>(i) * size.x * 0.3f;
    p.push_back(Cylinder({x, -h.y + 0.2f, front - 0.5f}, 0.22f, 0.4f, slots[i]));
    p.push_back(Cylinder({x, -h.y + 0.42f, front - 0.5f}, 0.23f, 0.05f, kTrim));
  }
  return p;
}

// A look is an empty parent, so the show can scale its mesh child from zero.
GameObject* Look(engine::World& world, const char* name, const JsonField& f, GameObject& station,
                 GameObject*& mesh, bool locked) {
  GameObject* look = world.CreateObject(name, &station.transform());
  Vec3 size = f["size"].AsVec3();
  engine::Vec4 color = f["color"].AsVec4();
  std::vector<engine::Vec4> colors = {color,
                                      {0.95f, 0.95f, 0.9f, 1.0f},
                                      {0.9f, 0.25f, 0.3f, 1.0f},
                                      {0.25f, 0.55f, 0.95f, 1.0f},
                                      {1.0f, 0.8f, 0.2f, 1.0f},
                                      {0.85f, 0.7f, 0.2f, 1.0f}};
  mesh = model::Show(world, *look, std::string(name) + "Mesh", Booth(size, locked), colors);
  // Booth is modelled around its centre, so half the height lifts its base to the look's origin.
  mesh->transform().SetLocalPosition(Vec3(0.0f, size.y / 2.0f, 0.0f));
  return look;
}

}  // namespace

void BuildSkinShop(engine::World& world, const JsonField& layout, GameObject& platform) {
  JsonField f = layout["skinShop"];
  engine::Transform* t = platform.transform().Find(f["station"].AsString());
  // Fail must not return here, since the next line dereferences the pointer.
  if (!t) f["station"].Fail("no station of that name on the platform");
  GameObject* station = &t->gameObject();
  auto* shop = world.CreateObject("HarvesterModificationManager")
                   ->AddComponent<HarvesterModificationManager>();
  shop->shopLocked = Look(world, "ShopLocked", f["locked"], *station, shop->shopLockedMesh, true);
  shop->shopUnlocked =
      Look(world, "ShopUnlocked", f["unlocked"], *station, shop->shopUnlockedMesh, false);
  // Both looks share one station, so the unlocked one starts hidden or the two booths would
  // overlap.
  shop->shopUnlocked->SetActive(false);
  JsonField skins = f["skins"];
  // Materials keep the layout's order, so list position i holds "Skin" + i.
  for (size_t i = 0; i < skins.size(); ++i)
    shop->harvesterSkins.push_back(
        std::make_shared<engine::Material>("Skin" + std::to_string(i), skins[i].AsVec4()));
  JsonField camera = f["unlockCamera"];
  shop->unlockCameraData.position = camera["position"].AsVec3();
  shop->unlockCameraData.eulerAngles = camera["euler"].AsVec3();
  shop->unlockCameraData.FOV = camera["fieldOfView"].AsFloat();
}

}  // namespace game
