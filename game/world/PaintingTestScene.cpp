/*
 * Builds a small scene with a light, a camera, ground and one painting with a glow plate as its
 * child, and starts the painting's reveal without a player. Registration stores Build under the
 * scene's index, and Build adds a helper whose first update finds the painting and reports a touch
 * to it.
 */
#include "game/world/PaintingTestScene.h"

#include <memory>

#include "engine/app/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/bonus/PaintingHotspots.h"
#include "game/bonus/PaintingPicture.h"
#include "game/world/GameComponents.h"

namespace game {
namespace {

using engine::Vec3;

// Touches the painting's last (here: only) reveal point on the first frame.
class RevealAtOnce : public engine::Component {
 public:
  // Waits for the first update because the painting has to exist when it is searched for. The flag
  // is set before the search, so there is one attempt even if no painting is found, and the
  // helper's own object stands in for the reveal point.
  void Update() override {
    if (done_) return;
    done_ = true;
    if (auto* painting = world().FindObjectOfType<PaintingHotspots>())
      painting->PaintingRevealObjectCollided(gameObject());
  }

 private:
  bool done_ = false;
};

void Build(engine::World& world) {
  engine::GameObject* sun = world.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(Vec3(55.0f, 30.0f, 0.0f));
  sun->AddComponent<engine::Light>()->SetIntensity(1.1f);
  engine::GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->transform().SetPosition(Vec3(0.0f, 13.0f, -7.5f));
  camera->transform().SetEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
  camera->AddComponent<engine::Camera>()->SetFieldOfView(60.0f);
  engine::GameObject* ground = world.CreateObject("Ground");
  // The box is 0.1 thick, so its top lies at 0, and the painting at 0.02 stays just above it.
  ground->transform().SetPosition(Vec3(0.0f, -0.05f, 0.0f));
  ground->AddComponent<engine::MeshRenderer>(
      engine::MakeBox(Vec3(30.0f, 0.1f, 30.0f)),
      std::make_shared<engine::Material>("Ground", engine::Vec4(0.45f, 0.33f, 0.22f, 1.0f)));
  engine::GameObject* painting = world.CreateObject("Painting");
  painting->transform().SetPosition(Vec3(0.0f, 0.02f, 0.0f));
  painting->AddComponent<PaintingHotspots>();
  // A fixed seed, so the picture is set up the same way on each run.
  painting->AddComponent<PaintingPicture>()->seed = PaintingTestLayout::kSeed;
  engine::GameObject* glow = world.CreateObject("Glow", &painting->transform());
  glow->AddComponent<engine::MeshRenderer>(
      engine::MakeBox(Vec3(11.0f, 0.01f, 11.0f)),
      std::make_shared<engine::Material>("Glow", engine::Vec4(1.0f, 0.95f, 0.6f, 1.0f)));
  world.CreateObject("RevealAtOnce")->AddComponent<RevealAtOnce>();
}

}  // namespace

void RegisterPaintingTestScene(engine::World& world) {
  // The component types are registered before the scene that uses them.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  world.scenes().Register(PaintingTestLayout::kBuildIndex, "PaintingTest", {&Build});
}

}  // namespace game
