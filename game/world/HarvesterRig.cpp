// The harvester's body and steering, the camera's follow and flights, and the
// game manager's hooks into them.
#include "game/world/HarvesterRig.h"

#include <algorithm>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/harvester/CameraManager.h"
#include "game/harvester/FollowCamera.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "game/harvester/SafetyNet.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;

// The stand-in's box rides above the ground line of the start height, so its
// collider reaches down to the ground and the body rests where it is put.
void AddBody(GameObject& harvester, const JsonField& f) {
  // Gives the harvester its collider and rigidbody. The box keeps its top and grows downward by
  // the gap under it: with a size.y of 2 and a kHarvesterY of 1.5 the clearance is 0.5, so the
  // collider is 2.5 high, centred at -0.25, and spans from +1 to -1.5, which is the ground line. A
  // box whose half height already reaches the ground gets a clearance of 0 and keeps its plain
  // size.
  Vec3 size = f["size"].AsVec3();
  float clearance = std::max(0.0f, GameManager::kHarvesterY - size.y / 2.0f);
  auto* collider = harvester.AddComponent<engine::BoxCollider>();
  collider->SetSize(Vec3(size.x, size.y + clearance, size.z));
  collider->SetCenter(Vec3(0.0f, -clearance / 2.0f, 0.0f));
  auto* body = harvester.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(true);
  body->SetFriction(0.0f);   // the steering sets the speed; friction would fight it
  body->SetKinematic(true);  // still until the first drag
  // Tilting about X and Z is locked so the body stays upright; Y is left free because turning
  // needs it.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationZ);
}

// Also adds the PlayerController, which WirePlayer later fetches and uses without a null check, so
// this has to run first.
JoystickMovement* AddSteering(GameObject& harvester, const JsonField& f) {
  auto* steering = harvester.AddComponent<JoystickMovement>();
  steering->defaultMovingSpeed = f["defaultMovingSpeed"].AsFloat();
  steering->defaultTurnSpeed = f["defaultTurnSpeed"].AsFloat();
  steering->maxTruckMovingSpeedUpgrade = f["maxTruckMovingSpeedUpgrade"].AsFloat();
  harvester.AddComponent<PlayerController>();
  return steering;
}

// Each field left out of the JSON keeps the default the component was constructed with, except
// bonusZoomInOffset.
FollowCamera* AddFollow(GameObject& camera, GameObject& harvester, const JsonField& f) {
  auto* follow = camera.AddComponent<FollowCamera>();
  follow->lookAt = &harvester;
  follow->zoomInOffset = f.Vector3("zoomInOffset", follow->zoomInOffset);
  // Falls back to zoomInOffset as just loaded, not to its own default, so this line must stay
  // below the one that reads zoomInOffset.
  follow->bonusZoomInOffset = f.Vector3("bonusZoomInOffset", follow->zoomInOffset);
  follow->NormalRotation = f.Vector3("euler", follow->NormalRotation);
  // The current rotation starts at the loaded normal one, so NormalRotation has to be read first.
  follow->rotation = follow->NormalRotation;
  follow->LevelStartRotation = f.Vector3("levelStartEuler", follow->LevelStartRotation);
  follow->zoomOutOffset = f.Vector3("zoomOutOffset", follow->zoomOutOffset);
  follow->factoriesZoomOutOffset =
      f.Vector3("factoriesZoomOutOffset", follow->factoriesZoomOutOffset);
  follow->LevelStartZoomOutOffset =
      f.Vector3("levelStartZoomOutOffset", follow->LevelStartZoomOutOffset);
  follow->followSpeed = f.Float("followSpeed", follow->followSpeed);
  return follow;
}

// Handles, so a hook called after its part is gone does nothing.
void WireCamera(GameManagerHooks::Camera& hooks, FollowCamera& follow) {
  engine::Handle<FollowCamera> h = follow.handleAs<FollowCamera>();
  // Turns a FollowCamera method without arguments into a hook. The inner lambda copies both the
  // handle and the method pointer, so the hooks do not depend on this function's locals.
  auto call = [h](void (FollowCamera::*op)()) {
    return [h, op] {
      if (FollowCamera* f = h.get()) (f->*op)();
    };
  };
  hooks.zoomIn = call(&FollowCamera::ZoomIn);
  hooks.zoomOut = call(&FollowCamera::ZoomOut);
  hooks.factoriesZoomOut = call(&FollowCamera::FactoriesZoomOut);
  hooks.setInitialZoom = call(&FollowCamera::SetInitialCameraZoomLevel);
  hooks.focusHarvesterInLevel = call(&FollowCamera::FocusHarvesterInLevel);
}

// Needs the PlayerController that AddSteering puts on the harvester. The handle is looked up on
// every call, so the hooks may outlive the controller.
void WirePlayer(GameManagerHooks::Player& hooks, GameObject& harvester) {
  engine::Handle<PlayerController> player =
      harvester.GetComponent<PlayerController>()->handleAs<PlayerController>();
  hooks.toggleMovement = [player](bool on) {
    if (PlayerController* p = player.get()) p->ToggleMovement(on);
  };
  hooks.stopHarvester = [player] {
    if (PlayerController* p = player.get()) p->StopHarvesterMovement();
  };
}

// A fall ends on the platform, as if the harvester had driven onto it.
void AddSafetyNet(GameObject& harvester, GameManager& gm, const JsonField& f) {
  auto* net = harvester.AddComponent<SafetyNet>();
  net->fallHeight = f.Float("fallHeight", net->fallHeight);
  net->returnPosition = GameManager::kPlatformStart;
  engine::Handle<GameManager> manager = gm.handleAs<GameManager>();
  // The net raises OnReturned and the manager then gets the same two calls in a fixed order:
  // platform entry first, camera zoom second. The manager is held by handle because the
  // subscription does not keep it alive.
  net->OnReturned.Subscribe(net, [manager] {
    if (GameManager* m = manager.get()) {
      m->OnHarvesterEnterPlatform();
      m->ZoomOutCamera();
    }
  });
}

}  // namespace

// Without a harvester it returns before touching anything, so the camera gets no follow component
// and the manager's hooks stay as they were. Otherwise the parts come first and the hooks last,
// since WireCamera and WirePlayer take handles to components made here.
void AttachSteering(engine::World&, const JsonField& layout, GameManager& gm, GameObject& camera) {
  GameObject* harvester = gm.harvester.get();
  if (!harvester) return;
  AddBody(*harvester, layout["harvester"]);
  AddSteering(*harvester, layout["steering"]);
  AddSafetyNet(*harvester, gm, layout["safetyNet"]);
  FollowCamera* follow = AddFollow(camera, *harvester, layout["camera"]);
  camera.AddComponent<CameraManager>()->camera = camera.GetComponent<engine::Camera>();
  WireCamera(gm.hooks.camera, *follow);
  WirePlayer(gm.hooks.player, *harvester);
}

}  // namespace game
