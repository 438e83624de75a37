// A small scene for the timed-task tests: a host component that starts a
// task inside its Update (as game code does), a plain object, a child of a
// moved parent, and UI widgets under a canvas. Frames are a fixed 0.25 s, so
// one second of duration is four exact steps.
#pragma once

#include <functional>

#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/time/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::test {

// Starts the queued task in its next Update.
class TaskHost : public engine::Component {
 public:
  void Update() override {
    if (!queued) return;
    taskId = StartTask(queued());
    queued = nullptr;
  }
  std::function<engine::Task()> queued;
  uint64_t taskId = 0;
};

struct TaskScene {
  static constexpr float kFrame = 0.25f;

  TaskScene() {
    world.Step(kFrame);  // settle Awake/Start so the first tested frame is an ordinary one
    parent->transform().SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
    rect->SetAnchoredPosition(engine::Vec2(7.0f, 7.0f));
    image->SetFillAmount(0.9f);
  }

  // Queues the task and runs the frame it starts in (frame 0).
  void StartInNextFrame(std::function<engine::Task()> make, float dt = kFrame) {
    host->queued = std::move(make);
    world.Step(dt);
  }
  void Frame(float dt = kFrame) { world.Step(dt); }
  bool Running() const {
    return world.findSystem<engine::TaskScheduler>()->IsRunning(host->taskId);
  }
  std::function<void()> Count() {
    return [this] { ++calls; };
  }

  engine::GameObject* AddWidget(const char* name) {
    engine::GameObject* go = world.CreateObject(name, &canvas->transform());
    go->AddComponent<engine::RectTransform>();
    return go;
  }

  engine::World world;
  TaskHost* host = world.CreateObject("host")->AddComponent<TaskHost>();
  engine::GameObject* mover = world.CreateObject("mover");
  engine::GameObject* parent = world.CreateObject("parent");
  engine::GameObject* child = world.CreateObject("child", &parent->transform());
  engine::Canvas* canvas = world.CreateObject("canvas")->AddComponent<engine::Canvas>();
  engine::RectTransform* rect = AddWidget("panel")->GetComponent<engine::RectTransform>();
  engine::Image* image = AddWidget("bar")->AddComponent<engine::Image>();
  engine::CanvasGroup* group = AddWidget("group")->AddComponent<engine::CanvasGroup>();
  engine::Text* text = AddWidget("count")->AddComponent<engine::Text>();
  int calls = 0;
};

}  // namespace game::test
