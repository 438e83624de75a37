// Builds the touch check scene.
#include "engine/app/TouchTestScene.h"

#include "engine/app/TouchTestMarker.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {
namespace {

void Build(World& world) {
  TouchTestLayout layout;
  world.system<RenderSystem>().settings().clearColor = layout.background;
  world.CreateObject("Touch Marker")->AddComponent<TouchTestMarker>();
  // An invisible stick over the whole screen, so that the keyboard and a
  // gamepad press it as a finger, which the marker then shows.
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* area = world.CreateObject("Stick", &canvas->transform());
  RectTransform::Require(*area).Stretch();
  area->AddComponent<Image>()->SetColor(Vec4(0.0f));
  area->AddComponent<VirtualJoystick>()->SetRadius(layout.stickRadius);
}

}  // namespace

void RegisterTouchTestScene(World& world) {
  world.scenes().Register(TouchTestLayout::kBuildIndex, TouchTestLayout::kName, {&Build});
}

}  // namespace engine
