// Builds the touch check scene.
#include "engine/app/TouchTestScene.h"

#include "engine/app/TouchTestMarker.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void Build(World& world) {
  TouchTestLayout layout;
  world.system<RenderSystem>().settings().clearColor = layout.background;
  world.CreateObject("Touch Marker")->AddComponent<TouchTestMarker>();
}

}  // namespace

void RegisterTouchTestScene(World& world) {
  world.scenes().Register(TouchTestLayout::kBuildIndex, TouchTestLayout::kName, {&Build});
}

}  // namespace engine
