/*
 * Creates the guides that lead the player and adds the harvester's small animations. The two arrow
 * rows and the next-level marker are built hidden and handed to one controller, together with the
 * hub. The tutorial arrow is added to a pivot the HUD already owns, and the harvester's parts are
 * found by the names its model gives them. After that the lamps follow the player controller's
 * full and emptied events, while the cart's floor is given the harvester's steering component.
 */
#include "game/world/GuideRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/hub/UIManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/visual/AnimateTextureOffset.h"
#include "game/visual/ArrowTrailsController.h"
#include "game/visual/EmissionValueBlinker.h"
#include "game/visual/MaterialColorBlinker.h"
#include "game/visual/TweenAlpha.h"
#include "game/visual/TweenPosition.h"
#include "game/visual/TweenScale.h"
#include "game/visual/TweenScaleObject.h"
#include "game/world/HarvesterModel.h"
#include "game/world/UiBuild.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// The rotation is applied before the translation, so a part turns about its own centre and then
// moves. In the other order the yaw would swing its position round the origin as well.
Mat4 Place(const Vec3& position, float yawDegrees) {
  return glm::translate(Mat4(1.0f), position) *
         glm::mat4_cast(engine::EulerToQuat(Vec3(0.0f, yawDegrees, 0.0f)));
}

// A flat chevron lying on the ground, pointing along +z.
std::shared_ptr<engine::Mesh> ChevronMesh(float width, float thickness) {
  // Length, depth and offset are all fractions of `width`, so the shape keeps its proportions at
  // any size; only the thickness is independent. A width of 1 gives bars 0.62 long and 0.2 deep.
  Vec3 bar(width * 0.62f, thickness, width * 0.2f);
  float s = width * 0.22f;
  // Both bars use slot 0, so the merged mesh needs a single material.
  return engine::CombineMeshes({{engine::MakeBox(bar), Place(Vec3(-s, 0.0f, -s), 45.0f), 0},
                                {engine::MakeBox(bar), Place(Vec3(s, 0.0f, -s), -45.0f), 0}});
}

// Chevrons evenly from `from` to `to`, each pointing that way, pulsing.
GameObject* BuildArrowRow(engine::World& world, const std::string& name, const JsonField& f) {
  GameObject* row = world.CreateObject(name);
  Vec3 from = f["from"].AsVec3(), to = f["to"].AsVec3();
  int count = f["count"].AsInt();
  // The spacing below divides by `count - 1`, so a single arrow would give zero divided by zero.
  if (count < 2) f["count"].Fail("an arrow row needs at least two arrows");
  Vec3 way = to - from;
  // Yaw is measured from +z, hence x before z: a way of (3, 0, 0) gives 90 degrees. Height is
  // ignored, so a sloping row climbs but its arrows stay level.
  float yaw = glm::degrees(std::atan2(way.x, way.z));
  // One mesh and one material serve every arrow in the row.
  auto mesh = ChevronMesh(f["width"].AsFloat(), 0.04f);
  auto look = std::make_shared<engine::Material>(name, f["color"].AsVec4());
  for (int i = 0; i < count; ++i) {
    GameObject* arrow = world.CreateObject(name + "_" + std::to_string(i), &row->transform());
    // Both ends get an arrow: with five, the fractions are 0, 0.25, 0.5, 0.75 and 1. These are
    // world positions, so the configured points do not depend on the row's own transform.
    arrow->transform().SetPosition(from + way * (static_cast<float>(i) / (count - 1)));
    arrow->transform().SetEulerAngles(Vec3(0.0f, yaw, 0.0f));
    arrow->AddComponent<engine::MeshRenderer>(mesh, look);
    auto* fade = arrow->AddComponent<TweenAlpha>();
    fade->initialAlphaValue = f["alpha"][0].AsFloat();
    fade->finalAlphaValue = f["alpha"][1].AsFloat();
    fade->tweenType = TweenType::PingPong;
    fade->duration = f["pulseSeconds"].AsFloat();
  }
  row->SetActive(false);
  return row;
}

// A glowing ring on the next-level spot and an arrow bobbing above it.
GameObject* BuildNextLevelMarker(engine::World& world, const JsonField& f) {
  GameObject* marker = world.CreateObject("NextLevelMarker");
  // Only the marker is placed in the world; the ring and the beacon are its children and follow
  // it.
  marker->transform().SetPosition(f["center"].AsVec3());
  GameObject* ring = world.CreateObject("Ring", &marker->transform());
  ring->AddComponent<engine::MeshRenderer>(
      engine::MakeCylinder(f["radius"].AsFloat(), 0.06f, 32),
      std::make_shared<engine::Material>("NextLevelRing", f["color"].AsVec4()));
  auto* glow = ring->AddComponent<EmissionValueBlinker>();
  // Both ends of the glow are set before the blinking starts, from no emission up to the
  // configured colour.
  glow->minValue = Vec4(0.0f);
  glow->maxValue = f["glow"].AsVec4();
  glow->StartBlinking();
  auto* pulse = ring->AddComponent<TweenScaleObject>();
  // x and z grow by the same factor so the ring stays round, and y stays at 1 so it does not get
  // thicker.
  pulse->finalScale = Vec3(f["pulseScale"].AsFloat(), 1.0f, f["pulseScale"].AsFloat());
  pulse->tweenType = TweenType::PingPong;
  GameObject* beacon = world.CreateObject("Beacon", &marker->transform());
  beacon->AddComponent<engine::MeshRenderer>(
      ChevronMesh(1.2f, 0.3f), std::make_shared<engine::Material>("Beacon", f["color"].AsVec4()));
  auto* bob = beacon->AddComponent<TweenPosition>();
  // x and z are zero at both ends, so the beacon moves only up and down.
  bob->from = Vec3(0.0f, f["beaconHeight"][0].AsFloat(), 0.0f);
  bob->to = Vec3(0.0f, f["beaconHeight"][1].AsFloat(), 0.0f);
  bob->isLoop = true;
  beacon->transform().SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));  // points down at the spot
  marker->SetActive(false);
  return marker;
}

void BuildTrails(engine::World& world, const JsonField& f, UIManager& hub) {
  // The controller has an object of its own that stays active while the three parts it is given
  // start out inactive.
  auto* trails = world.CreateObject("ArrowTrails")->AddComponent<ArrowTrailsController>();
  GameObject* arrows = BuildArrowRow(world, "PlatformArrows", f["platformArrows"]);
  GameObject* marker = BuildNextLevelMarker(world, f["nextLevelMarker"]);
  GameObject* factory = BuildArrowRow(world, "FactoryArrowTrail", f["factoryTrail"]);
  // The parts were placed in world space before they had a parent; here they are only gathered
  // under the controller.
  for (GameObject* part : {arrows, marker, factory})
    part->transform().SetParent(&trails->transform(), true);
  trails->arrowPrent = arrows;
  trails->nextLevelArea = marker;
  trails->arrowTrailFactory = factory;
  trails->hub = &hub;
}

// The tutorial arrow turns about the screen's centre (the harvester), its
// head some way out from it.
void BuildTutorialArrow(engine::World& world, const JsonField& f, GameManager& gm, UIManager& hub,
                        FTUEManager* ftue) {
  // The arrow cannot be built without the HUD's pivot, so its absence stops the scene from loading
  // instead of being passed over.
  engine::RectTransform* pivot = gm.FTUEArrow.get();
  if (!pivot) throw engine::ResourceError("the HUD has no tutorial arrow");
  // The head is a child of the pivot, so turning the pivot carries it round. Its layout comes from
  // the "hud" entry, not from "guides".
  engine::RectTransform* head = ui_build::Widget(world, f, "FTUEArrowHead", pivot->gameObject());
  auto* arrow = pivot->gameObject().AddComponent<TweenScale>();
  arrow->arrow = head->gameObject().GetComponent<engine::Image>();
  arrow->ftue = ftue;
  arrow->harvester = gm.harvester;
  arrow->hub = &hub;
}

// The lamps blink while the cart is full; the bed's floor runs while driving.
void AnimateHarvester(GameObject& harvester) {
  // A harvester without a body part simply gets no blinking lamps.
  engine::Transform* body = harvester.transform().Find(harvester_parts::kBody);
  if (body) {
    auto* lamps = body->gameObject().AddComponent<MaterialColorBlinker>();
    // This is a separate material carrying the name the harvester model gives its lamps,
    // "Harvester" plus "light". If that name changes there, change it here too.
    lamps->material = std::make_shared<engine::Material>("Harvesterlight");
    lamps->blinkindColor = Vec4(1.0f, 0.25f, 0.15f, 1.0f);
    lamps->blinkTime = 0.5f;
    // The events are static members and do not belong to this harvester, so the handlers hold a
    // handle and check it before touching the blinker.
    engine::Handle<MaterialColorBlinker> h(lamps);
    PlayerController::OnFullCapacityReached.Subscribe(lamps, [h] {
      if (h) h->StartBlinking();
    });
    // The counterpart of the handler above: without it the lamps would get no signal to stop once
    // the cart is emptied.
    PlayerController::OnCartEmptied.Subscribe(lamps, [h] {
      if (h) h->StopBlinking();
    });
  }
  engine::Transform* storage = harvester.transform().Find(harvester_parts::kStorage);
  auto* renderer = storage ? storage->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  // Slot 0 of the storage mesh is the bed material, shared by the floor and the four walls; the
  // corner posts are in slot 1. Without a renderer or a material there is nothing to animate.
  if (renderer && renderer->sharedMaterial()) {
    renderer->material(0).SetSurface(engine::Surface::Wood);
    auto* floor = storage->gameObject().AddComponent<AnimateTextureOffset>();
    // Taken from the harvester now, so the steering component has to be on it already.
    floor->joystickMovement = harvester.GetComponent<JoystickMovement>();
  }
}

}  // namespace

// The harvester is optional and its animations are skipped without one, but the HUD's arrow pivot
// is required.
void BuildGuides(engine::World& world, const JsonField& layout, GameManager& gm, UIManager& hub,
                 FTUEManager* ftue) {
  JsonField f = layout["guides"];
  BuildTrails(world, f, hub);
  BuildTutorialArrow(world, layout["hud"], gm, hub, ftue);
  if (GameObject* harvester = gm.harvester.get()) AnimateHarvester(*harvester);
}

}  // namespace game
