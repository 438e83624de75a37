#include "game/world/ShopRig.h"

#include <memory>

#include "engine/core/JsonField.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/skins/HarvesterModificationManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;

// A look is an empty parent, so the show can scale its mesh child from zero.
GameObject* Look(engine::World& world, const char* name, const JsonField& f, GameObject& station,
                 GameObject*& mesh) {
  GameObject* look = world.CreateObject(name, &station.transform());
  mesh = world.CreateObject(std::string(name) + "Mesh", &look->transform());
  Vec3 size = f["size"].AsVec3();
  mesh->transform().SetLocalPosition(Vec3(0.0f, size.y / 2.0f, 0.0f));
  mesh->AddComponent<engine::MeshRenderer>(
      engine::MakeBox(size), std::make_shared<engine::Material>(name, f["color"].AsVec4()));
  return look;
}

}  // namespace

void BuildSkinShop(engine::World& world, const JsonField& layout, GameObject& platform) {
  JsonField f = layout["skinShop"];
  engine::Transform* t = platform.transform().Find(f["station"].AsString());
  if (!t) f["station"].Fail("no station of that name on the platform");
  GameObject* station = &t->gameObject();
  auto* shop = world.CreateObject("HarvesterModificationManager")
                   ->AddComponent<HarvesterModificationManager>();
  shop->shopLocked = Look(world, "ShopLocked", f["locked"], *station, shop->shopLockedMesh);
  shop->shopUnlocked = Look(world, "ShopUnlocked", f["unlocked"], *station, shop->shopUnlockedMesh);
  shop->shopUnlocked->SetActive(false);
  JsonField skins = f["skins"];
  for (size_t i = 0; i < skins.size(); ++i)
    shop->harvesterSkins.push_back(
        std::make_shared<engine::Material>("Skin" + std::to_string(i), skins[i].AsVec4()));
  JsonField camera = f["unlockCamera"];
  shop->unlockCameraData.position = camera["position"].AsVec3();
  shop->unlockCameraData.eulerAngles = camera["euler"].AsVec3();
  shop->unlockCameraData.FOV = camera["fieldOfView"].AsFloat();
}

}  // namespace game
