// The harvester's cutting head and its effects.
#include "game/world/CutterRig.h"

#include <memory>
#include <string>

#include "engine/core/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftPuff.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "game/harvester/CropParticleEffect.h"
#include "game/harvester/EffectEmitter.h"
#include "game/harvester/GrassCutter.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/ParticleCropHarvester.h"
#include "game/harvester/PlayerController.h"
#include "game/model/GameLayers.h"
#include "game/services/JsonEnum.h"

namespace game {
namespace {

using engine::GameObject;
using engine::JsonField;
using engine::Vec3;
using engine::Vec4;

// Builds a fresh material on each call, so recolouring one part leaves the others alone. An entry
// without "color" comes out opaque white.
std::shared_ptr<engine::Material> Paint(const JsonField& f, const std::string& name) {
  return std::make_shared<engine::Material>(name, f.Vector4("color", Vec4(1.0f)));
}

// { "color": [...], "size": 0.2, "burst": 4, "rate": 0, "looping": false,
//   "duration": 0.3, "lifetime": 0.4, "drift": [0, 1, 0], "spread": 0.5 }
EffectEmitter* AddEffect(GameObject& parent, const std::string& name, const JsonField& f) {
  // The effect becomes a child of `parent`, so it travels with the cutting head, and "offset" is
  // measured from the head rather than from the world origin.
  GameObject* go = parent.world().CreateObject(name, &parent.transform());
  go->transform().SetLocalPosition(f.Vector3("offset", Vec3(0.0f)));
  auto* effect = go->AddComponent<EffectEmitter>();
  // Smoke and cut dust are soft puffs unless the scene asks for solid chips.
  if (f.Bool("soft", true)) {
    effect->mesh = engine::SoftPuffMesh();
    effect->material = engine::MakeSoftMaterial(name, f.Vector4("color", Vec4(1.0f)));
  } else {
    effect->mesh = engine::MakeBox();
    effect->material = Paint(f, name);
  }
  // Each fallback is the value the new component already holds, so a key left out of the entry
  // keeps EffectEmitter's own default. Change a default there and the entries that omit the key
  // follow it.
  effect->size = f.Float("size", effect->size);
  effect->burst = f.Int("burst", effect->burst);
  effect->rate = f.Float("rate", effect->rate);
  effect->looping = f.Bool("looping", effect->looping);
  effect->duration = f.Float("duration", effect->duration);
  effect->lifetime = f.Float("lifetime", effect->lifetime);
  effect->drift = f.Vector3("drift", effect->drift);
  effect->spread = f.Float("spread", effect->spread);
  return effect;
}

// A cut stalk that flips over on the cutter; with "burst" it is a small
// effect of its own left behind instead.
CutPieceTemplate CutPiece(const JsonField& f) {
  // Mesh and material are made once, here, and captured by the returned function. Pieces spawned
  // from one template therefore share them, and the captured shared pointers keep both alive for
  // as long as the template exists.
  auto mesh = engine::MakeBox(f.Vector3("size", Vec3(0.08f, 0.4f, 0.08f)));
  auto material = Paint(f, "CutPiece");
  int burst = f.Int("burst", 0);
  return [mesh, material, burst](engine::World& world, engine::Transform* parent) {
    GameObject* piece = world.CreateObject("CutPiece", parent);
    piece->AddComponent<engine::MeshRenderer>(mesh, material);
    // With "burst" above zero the piece also emits copies of its own box in its own material. It
    // sets `playOnStart` because nothing here starts the emitter by hand. With zero or no "burst"
    // the piece is the bare rendered box.
    if (burst > 0) {
      piece->AddComponent<CropParticleEffect>();
      auto* effect = piece->AddComponent<EffectEmitter>();
      effect->mesh = mesh;
      effect->material = material;
      effect->size = 1.0f;
      effect->burst = burst;
      effect->playOnStart = true;
    }
    return piece;
  };
}

}  // namespace

// Call this once the harvester has its PlayerController and JoystickMovement. Both are looked up a
// single time below, and one added later would leave the cutter holding a null link.
GrassCutter* AttachCutter(engine::World& world, const JsonField& layout, GameManager& gm) {
  GameObject* harvester = gm.harvester.get();
  if (!harvester) return nullptr;
  JsonField f = layout["cutter"];
  GameObject* head = world.CreateObject("Cutter", &harvester->transform());
  head->SetLayer(kPlayerLayer);
  // The head's "offset" and "size" are read without a fallback, unlike the effect settings, so the
  // layout entry has to supply both.
  head->transform().SetLocalPosition(f["offset"].AsVec3());
  auto* box = head->AddComponent<engine::BoxCollider>();
  box->SetSize(f["size"].AsVec3());
  box->SetTrigger(true);

  auto* cutter = head->AddComponent<GrassCutter>();
  cutter->playerController = harvester->GetComponent<PlayerController>();
  cutter->joystickMovement = harvester->GetComponent<JoystickMovement>();
  cutter->smokeParticles = AddEffect(*head, "CutterSmoke", f["smoke"]);
  cutter->defaultCuttingParticle = AddEffect(*head, "CuttingBurst", f["cuttingBurst"]);
  // Each entry carries a "crop" beside the usual effect keys, and its emitter is named after that
  // crop. Entries are appended in config order with no check for duplicates, so a crop listed
  // twice gets two emitters and two list items.
  JsonField perCrop = f["cuttingBursts"];
  for (size_t i = 0; i < perCrop.size(); ++i) {
    auto type = ReadEnum<GameEnums::CropType>(perCrop[i]["crop"], "CropType");
    std::string name = "CuttingBurst" + std::string(GameEnums::Name(type));
    cutter->cuttingParticles.push_back({type, AddEffect(*head, name, perCrop[i])});
  }
  // The scene is still being built, where a search by name sees nothing yet.
  cutter->shopCubeName = f.String("shopCube", "");

  // The receiver sits on the same object as the cutter and uses the head as the parent for its
  // visuals, so stalks it shows there move with the harvester.
  auto* receiver = head->AddComponent<ParticleCropHarvester>();
  receiver->harvesterCutter = cutter;
  receiver->visualParent = head;
  receiver->spawnVisualOffset = f.Vector3("visualOffset", Vec3(0.0f));
  // One entry gives both the crop and the box built for it: CutPiece reads "size", "color" and
  // "burst" from the same object that holds "crop".
  JsonField samples = f["visualSamples"];
  for (size_t i = 0; i < samples.size(); ++i)
    receiver->visualSamples.push_back(
        {ReadEnum<GameEnums::CropType>(samples[i]["crop"], "CropType"), CutPiece(samples[i])});
  return cutter;
}

}  // namespace game
