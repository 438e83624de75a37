// A small steering scene: a ground slab, the harvester (box collider,
// gravity, no friction, upright) with its steering and cart controller, and a
// floating joystick of radius 100 canvas units on the UI test canvas. Frames
// are one physics step (0.02 s); pushes are in stick units (1 = the rim).
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/harvester/JoystickMovement.h"
#include "game/harvester/PlayerController.h"
#include "ui/UiScene.h"

namespace test {

class SteeringFixture {
 public:
  static constexpr float kFrame = 0.02f;
  static constexpr float kSpeed = 6.0f;
  static constexpr float kTurn = 8.0f;
  static constexpr float kRadius = 100.0f;
  static inline const engine::Vec2 kPress{540.0f, 700.0f};

  SteeringFixture() {
    BuildJoystick();
    ground = world.CreateObject("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    BuildHarvester();
    steering->OnDragStart.Subscribe([this] { events.push_back("start"); });
    steering->OnDragEnd.Subscribe([this] { events.push_back("end"); });
    speedEvent = game::PlayerController::OnHarvesterSpeedChanged.Subscribe(
        [this](float ratio) { ratios.push_back(ratio); });
    Frame();
  }
  ~SteeringFixture() { game::PlayerController::OnHarvesterSpeedChanged.Unsubscribe(speedEvent); }

  void Frame(int frames = 1) { world.RunFrames(frames, kFrame); }
  void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

  // Finger down, then pushed to `stick`; the push is seen from the next step.
  void Push(engine::Vec2 stick) {
    ui.Press(kPress);
    Frame();
    ui.Drag(kPress + stick * kRadius);
    Frame();
  }
  void Release() {
    ui.Release(kPress);
    Frame();
  }

  engine::Vec3 velocity() const { return body->velocity(); }

  // Before the scene, so they outlive the exits sent while it is torn down.
  std::vector<std::string> events;
  std::vector<float> ratios;
  engine::test::UiScene ui;
  engine::World& world = ui.world;
  engine::GameObject* ground = nullptr;
  engine::GameObject* harvester = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::VirtualJoystick* stick = nullptr;
  game::JoystickMovement* steering = nullptr;
  game::PlayerController* player = nullptr;
  int speedEvent = 0;

 private:
  void BuildJoystick() {
    engine::GameObject* area = world.CreateObject("Joystick", &ui.canvas->transform());
    engine::RectTransform::Require(*area).Stretch();
    area->AddComponent<engine::Image>()->SetColor(engine::Vec4(0.0f));
    stick = area->AddComponent<engine::VirtualJoystick>();
    stick->SetRadius(kRadius);
  }

  void BuildHarvester() {
    harvester = world.CreateObject("Harvester");
    harvester->transform().SetPosition({0.0f, 0.5f, 0.0f});
    harvester->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
    body = harvester->AddComponent<engine::Rigidbody>();
    body->SetFriction(0.0f);
    body->SetKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    steering = harvester->AddComponent<game::JoystickMovement>();
    steering->joystick = stick;
    steering->defaultMovingSpeed = kSpeed;
    steering->defaultTurnSpeed = kTurn;
    steering->maxTruckMovingSpeedUpgrade = 3.0f;
    player = harvester->AddComponent<game::PlayerController>();
  }
};

}  // namespace test
