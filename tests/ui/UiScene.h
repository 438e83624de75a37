// A small UI scene for tests: a 1080x1920 canvas on the default 540x960
// screen (half a pixel per canvas unit), helpers to add widgets, and taps.
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

class UiScene {
 public:
  UiScene() { canvas = AddCanvas("Canvas", 0); }

  Canvas* AddCanvas(const std::string& name, int sortOrder) {
    GameObject* go = world.CreateObject(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortOrder(sortOrder);
    return c;
  }

  // A rect centred on `centre` (canvas units from the lower-left of the parent).
  RectTransform* AddRect(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
    GameObject* go = world.CreateObject(name, parent ? parent : &canvas->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return rt;
  }

  Image* AddImage(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
    return AddRect(name, parent, centre, size)->gameObject().AddComponent<Image>();
  }

  Button* AddButton(const std::string& name, Transform* parent, Vec2 centre, Vec2 size,
                    int* clicks) {
    Image* image = AddImage(name, parent, centre, size);
    Button* button = image->gameObject().AddComponent<Button>();
    if (clicks) button->onClick.Subscribe([clicks] { ++*clicks; });
    return button;
  }

  // Canvas units to screen pixels for this scene's root canvas.
  Vec2 Px(Vec2 canvasPoint) const { return canvasPoint * canvas->scaleFactor(); }

  void Press(Vec2 canvasPoint, int id = 0) {
    Vec2 p = Px(canvasPoint);
    input.BeginTouch(id, p.x, p.y);
  }
  void Drag(Vec2 canvasPoint, int id = 0) {
    Vec2 p = Px(canvasPoint);
    input.MoveTouch(id, p.x, p.y);
  }
  void Release(Vec2 canvasPoint, int id = 0) {
    Vec2 p = Px(canvasPoint);
    input.EndTouch(id, p.x, p.y);
  }
  void Tap(Vec2 canvasPoint, int id = 0) {
    Press(canvasPoint, id);
    Frame();
    Release(canvasPoint, id);
    Frame();
  }
  void Frame() { world.Step(1.0f / 60.0f); }

  World world;
  Input& input = world.system<Input>();
  Canvas* canvas = nullptr;
  EventSystem& events = world.system<EventSystem>();
};

}  // namespace engine::test
