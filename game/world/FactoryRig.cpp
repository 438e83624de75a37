// The factory area's contents and their wiring.
#include "game/world/FactoryRig.h"

#include <algorithm>
#include <memory>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/factories/FactoryAreaDetection.h"
#include "game/factories/FactoryController.h"
#include "game/factories/FactoryDataJson.h"
#include "game/factories/IdleFactoryManager.h"
#include "game/factories/ProductionAnimator.h"
#include "game/model/GameLayers.h"
#include "game/ui/WorldAnchoredWidget.h"
#include "game/ui/kit/KitStyle.h"
#include "game/visual/Clickable.h"
#include "game/visual/TweenAxisRotation.h"
#include "game/world/FactoryModel.h"
#include "game/world/FactoryPanelsRig.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace ui_build;

// Turns the factories' JSON content into scene objects, wired to one FactoryController per list
// entry. BuildFactories loads the content once, then BuildFactory makes a root object for each
// entry and passes its controller through the part builders, which hang objects under that root or
// the labels canvas and store them in the controller. The controller's factoryData has to be read
// first, because the models, crates and labels depend on its levels and title. Tappable coins and
// the screens come last, once the controllers exist.
std::shared_ptr<engine::Material> MaterialOf(const std::string& name, const Vec4& color) {
  return std::make_shared<engine::Material>(name, color);
}

// The position is local to the parent. Each call makes its own mesh and material, so recolouring
// one box leaves the others alone.
GameObject* Box(engine::World& world, GameObject& parent, const std::string& name, Vec3 size,
                const Vec4& color, Vec3 at) {
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  go->AddComponent<engine::MeshRenderer>(engine::MakeBox(size), MaterialOf(name, color));
  return go;
}

// An empty object with no renderer, used either as a bare position or as a parent that lets
// several parts be moved and hidden together.
GameObject* Marker(engine::World& world, GameObject& parent, const std::string& name, Vec3 at) {
  GameObject* go = world.CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(at);
  return go;
}

// The offset is added to the origin, while the angles are taken as they stand. With origin (10, 0,
// 5) and offset (0, 6, -4) the camera sits at (10, 6, 1).
CameraSetupData CameraOf(const JsonField& f, Vec3 origin) {
  CameraSetupData setup;
  setup.position = origin + f["offset"].AsVec3();
  setup.eulerAngles = f["euler"].AsVec3();
  setup.FOV = f["fieldOfView"].AsFloat();
  return setup;
}

// The pad the harvester stops on, its frame and the check for the harvester.
void BuildArea(engine::World& world, GameObject& root, const JsonField& f, FactoryController& c,
               GameManager& gm) {
  Vec3 at = f["offset"].AsVec3();
  Vec3 size = f["size"].AsVec3();
  GameObject* pad = Box(world, root, "Area", size, Vec4(0.62f, 0.62f, 0.6f, 1.0f), at);
  auto* collider = pad->AddComponent<engine::BoxCollider>();
  // The collider takes the same size as the drawn box, so the area that detects the harvester
  // matches the pad the player sees.
  collider->SetSize(size);
  collider->SetTrigger(true);
  auto* detection = pad->AddComponent<FactoryAreaDetection>();
  detection->area = collider;
  // Limits detection to the player's layer, so objects on other layers don't count as an arrival.
  detection->layerMask = engine::Layers::MaskOf(kPlayerLayer);
  detection->factory = &c;
  detection->gameManager = &gm;

  GameObject* line = Marker(world, root, "BoundaryLine", at + Vec3(0.0f, 0.06f, 0.0f));
  const float w = f["line"].AsFloat();
  const Vec4 color = f["lineColor"].AsVec4();
  // The two edges along x are longer by one line width, which closes the corners. With size.x 4
  // and w 0.2 they reach from -2.1 to 2.1, and the side edges, centred at -2 and 2, end at the
  // same outer limits.
  Box(world, *line, "Edge", {size.x + w, 0.04f, w}, color, {0.0f, 0.0f, size.z / 2.0f});
  Box(world, *line, "Edge", {size.x + w, 0.04f, w}, color, {0.0f, 0.0f, -size.z / 2.0f});
  Box(world, *line, "Edge", {w, 0.04f, size.z}, color, {size.x / 2.0f, 0.0f, 0.0f});
  Box(world, *line, "Edge", {w, 0.04f, size.z}, color, {-size.x / 2.0f, 0.0f, 0.0f});
  c.boundaryLine = line;
  // Only stored here; the edges keep the line colour they were built with.
  c.readyToUnlockMat = MaterialOf("ReadyToUnlock", f["readyColor"].AsVec4());
}

void BuildSign(engine::World& world, GameObject& root, const JsonField& f, FactoryController& c) {
  GameObject* sign = Marker(world, root, "LockedSign", f["offset"].AsVec3());
  Box(world, *sign, "Post", {0.12f, 1.4f, 0.12f}, Vec4(0.45f, 0.33f, 0.2f, 1.0f),
      {0.0f, 0.7f, 0.0f});
  // The board is shifted towards negative z so that it shows in front of the post: its face lies
  // at -0.12, the post's at -0.06.
  Box(world, *sign, "Board", {0.9f, 0.6f, 0.08f}, f["color"].AsVec4(), {0.0f, 1.3f, -0.08f});
  c.lockedSign = sign;
}

void BuildCrates(engine::World& world, GameObject& root, const JsonField& f, FactoryController& c) {
  c.crateGrid.crateOffsets = f["offsets"].AsVec3();
  c.crateGrid.row = f["row"].AsInt();
  c.crateGrid.col = f["col"].AsInt();
  c.crateStartPos = Marker(world, root, "CrateStart", f["start"].AsVec3());
  c.crateSpawnPos = Marker(world, root, "CrateSpawn", f["spawn"].AsVec3());
  // Coins and crates share one marker, so moving the crate start also moves where coins appear.
  c.coinsSpawnPos = c.crateStartPos;
  // Crates are all made up front, enough for the largest capacity of any level, so a level change
  // needs no new ones. Capacities of 20, 60 and 40 give 60 crates. Every level is checked, so
  // capacity need not rise with level.
  int most = 0;
  for (int level = 0; level <= c.factoryData.MaxLevel(); ++level)
    most = std::max(most, FiguresAt(c.factoryData, level).capacity);
  // One mesh and one material serve all crates of this factory; changing the material changes
  // every crate.
  auto mesh = engine::MakeBox(Vec3(f["size"].AsFloat()));
  auto material = MaterialOf("Crate", f["color"].AsVec4());
  for (int i = 0; i < most; ++i) {
    GameObject* crate = world.CreateObject("Crate", &root.transform());
    crate->AddComponent<engine::MeshRenderer>(mesh, material);
    crate->SetActive(false);
    c.storageCrates.push_back(crate->handle());
  }
}

void BuildCoin(engine::World& world, GameObject& root, const JsonField& f, FactoryController& c) {
  GameObject* coin = Marker(world, root, "QuickSellCoin", f["offset"].AsVec3());
  // The spin goes on the parent and the disc's 90 degree tilt on the child, so the two rotations
  // stay in separate transforms.
  auto* spin = coin->AddComponent<TweenAxisRotation>();
  spin->speed = f["spinDegreesPerSecond"].AsFloat();
  const float r = f["radius"].AsFloat();
  GameObject* disc = world.CreateObject("Disc", &coin->transform());
  disc->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  disc->AddComponent<engine::MeshRenderer>(engine::MakeCylinder(r, 0.12f, 18),
                                           MaterialOf("Coin", f["color"].AsVec4()));
  // What a tap on the coin hits (the Clickable is added once the camera is known).
  coin->AddComponent<engine::SphereCollider>()->SetRadius(r * 1.4f);
  // The sphere is 1.4 times the disc's radius, 0.7 for a radius of 0.5, which makes the coin
  // easier to hit.
  coin->GetComponent<engine::SphereCollider>()->SetTrigger(true);
  coin->SetActive(false);
  c.quickSellCoin = coin;
}

// Builds one model per level under the same root and shows only level 0. The root of each is
// written into upgradesData at the level's own index, so that list needs an entry for every level
// up to MaxLevel.
void BuildModels(engine::World& world, GameObject& root, const Vec4& color, float clip,
                 FactoryController& c) {
  for (int level = 0; level <= c.factoryData.MaxLevel(); ++level) {
    FactoryModel model = BuildFactoryModel(world, root.transform(), level, color, clip);
    c.factoryData.upgradesData[static_cast<size_t>(level)].factoryObject = model.root;
    // Models without an animator add nothing, so a position in animators is not a level number: if
    // level 0 has none, level 1's animator is at index 0.
    if (model.animator) {
      model.animator->SetEnabled(false);
      c.animators.push_back(model.animator->handleAs<ProductionAnimator>());
    }
    model.root->SetActive(level == 0);
  }
  // Holds the root object of the level 1 model, so the content must define at least levels 0 and
  // 1.
  c.levelFirstRenderer = c.factoryData.upgradesData[1].factoryObject;
  // The building stands in the way; the pad in front of it does not.
  auto* body = root.AddComponent<engine::BoxCollider>();
  // Sits on the factory root, not on a model, so it stays the same whichever level is shown. With
  // its centre at 1.5 and a height of 3 it spans from the ground up to 3.
  body->SetSize({4.0f, 3.0f, 2.8f});
  body->SetCenter({0.0f, 1.5f, 0.0f});
}

// The labels over the factories take the interface kit's colours.
Vec4 Kit(const char* name) { return kit::KitStyle::Get().Color(name); }
// Replaces the alpha instead of multiplying it: a colour with alpha 0.5 faded to 0.7 ends up at
// 0.7.
Vec4 Faded(Vec4 color, float alpha) { return Vec4(color.x, color.y, color.z, alpha); }

// Something over a point of the factory, on the labels canvas under the HUD.
engine::RectTransform* Anchored(engine::World& world, GameObject& canvas, const std::string& name,
                                GameObject& target, Vec3 offset, Vec2 size) {
  engine::RectTransform* rt = Node(world, name, canvas);
  rt->SetSizeDelta(size);
  // Only the size is set on the rectangle; its place comes from the target and world offset given
  // to this component.
  auto* follow = rt->gameObject().AddComponent<WorldAnchoredWidget>();
  follow->target = &target;
  follow->worldOffset = offset;
  return rt;
}

void BuildLabels(engine::World& world, GameObject& labels, GameObject& root, const JsonField& f,
                 FactoryController& c) {
  const std::string& title = c.factoryData.title;
  engine::RectTransform* plate =
      Anchored(world, labels, title + " Title", root, f["titleOffset"].AsVec3(), {420.0f, 60.0f});
  Paint(*plate, Faded(Kit("paper"), 0.7f));
  c.titleText = Label(world, plate->gameObject(), title, 34);
  c.titleText->SetColor(Kit("muted"));
  // The red box first, so the stock text draws over it.
  Vec3 stockAt = f["stockOffset"].AsVec3();
  engine::RectTransform* full =
      Anchored(world, labels, title + " Full", root, stockAt, {170.0f, 60.0f});
  Paint(*full, Faded(Kit("alert"), 0.9f));
  full->gameObject().SetActive(false);
  c.fullCapacityIndicator = &full->gameObject();
  // Same anchor and size as the red box, but a separate object, so the box can be hidden while the
  // number shows.
  engine::RectTransform* stock =
      Anchored(world, labels, title + " Stock", root, stockAt, {170.0f, 60.0f});
  c.capacityText = stock->gameObject().AddComponent<engine::Text>();
  c.capacityText->SetFontSize(40);
  c.capacityText->SetColor(Kit("ink"));
  stock->gameObject().SetActive(false);
  engine::RectTransform* hand = Anchored(world, labels, title + " Hand", root,
                                         stockAt + Vec3(0.9f, -0.9f, 0.0f), {120.0f, 56.0f});
  Paint(*hand, Faded(Kit("paper"), 0.9f));
  engine::Text* tap = Label(world, hand->gameObject(), "TAP", 30);
  tap->SetColor(Kit("ink"));
  c.handPointer = &hand->gameObject();
  c.handPointer->SetActive(false);
}

GameObject* BuildLabelsCanvas(engine::World& world, const GameObject& mainCanvas) {
  GameObject* root = world.CreateObject("FactoryLabelsCanvas");
  root->SetLayer(UiLayer());
  auto* canvas = root->AddComponent<engine::Canvas>();
  // Sharing the main canvas's reference resolution keeps label sizes on the same scale as the HUD.
  // Without a Canvas on that object, the new one keeps its default.
  if (auto* main = mainCanvas.GetComponent<engine::Canvas>())
    canvas->SetReferenceResolution(main->referenceResolution());
  canvas->SetSortOrder(-1);  // under the HUD and the screens
  return root;
}

FactoryController* BuildFactory(engine::World& world, const JsonField& content, size_t index,
                                GameObject& labels, GameManager& gm) {
  JsonField entry = content["factories"][index];
  GameObject* root = world.CreateObject(entry["title"].AsString() + " Factory");
  Vec3 origin = entry["position"].AsVec3();
  root->transform().SetPosition(origin);
  auto* c = root->AddComponent<FactoryController>();
  // Must come before the builders: BuildModels writes model roots into this data, and a later read
  // would overwrite them.
  c->factoryData = ReadFactoryData(entry);
  BuildModels(world, *root, entry["color"].AsVec4(), content["productionClipSeconds"].AsFloat(),
              *c);
  BuildCrates(world, *root, content["crates"], *c);
  BuildArea(world, *root, content["area"], *c, gm);
  BuildSign(world, *root, content["lockedSign"], *c);
  BuildCoin(world, *root, content["quickSellCoin"], *c);
  BuildLabels(world, labels, *root, content["labels"], *c);
  // Pad position in world space. The zoomed-in camera is placed relative to the pad, the unlock
  // camera relative to the factory itself.
  Vec3 pad = origin + content["area"]["offset"].AsVec3();
  c->zoomedInCameraData = CameraOf(content["cameras"]["zoomedIn"], pad);
  c->unlockCameraData = CameraOf(content["cameras"]["unlock"], origin);
  c->gameManager = &gm;
  return c;
}

}  // namespace

// A tap on the coin over a factory sells its stock, as driving in does.
void MakeCoinTappable(FactoryController& c, engine::Camera* camera) {
  GameObject* coin = c.quickSellCoin.get();
  if (!coin) return;
  auto* click = coin->AddComponent<Clickable>();
  click->camera = camera;
  click->OnClicked.Add(&c, &FactoryController::OnQuickSellCoinClicked);
}

IdleFactoryManager* BuildFactories(engine::World& world, GameManager& gm, GameObject& canvas,
                                   engine::Camera* camera) {
  JsonField content = engine::Resources::Load(kFactoriesResource);
  auto* manager = world.CreateObject("IdleFactoryManager")->AddComponent<IdleFactoryManager>();
  GameObject* labels = BuildLabelsCanvas(world, canvas);
  JsonField list = content["factories"];
  // Controllers keep the order of the JSON list, so an index means the same factory in both. An
  // empty list still yields a manager and the screens.
  for (size_t i = 0; i < list.size(); ++i)
    manager->factoryControllers.push_back(
        BuildFactory(world, content, i, *labels, gm)->handleAs<FactoryController>());
  for (const auto& h : manager->factoryControllers)
    if (FactoryController* c = h.get()) MakeCoinTappable(*c, camera);
  // Set before the screens are built, so they receive a GameManager that already knows its
  // factories.
  gm.idleFactoryManager = manager;
  BuildFactoryPanels(world, gm, canvas, *manager);
  return manager;
}

}  // namespace game
