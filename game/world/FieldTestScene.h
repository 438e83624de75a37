// A check scene for the field's look in a real window (`--scene
// field-test`): a wheat patch on tilled soil, built through the same
// templates and crop looks as a level's patches, with a strip of bare soil
// beside it and the harvester's model standing on that strip under a low
// sun. A cutter box sweeps a lane through the patch after kCutDelay, so a
// screenshot before shows standing crop there and one after shows stubble.
// The window test reads both against these values.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace game {

struct FieldTestLayout {
  static constexpr const char* kName = "field-test";
  static constexpr int kBuildIndex = 8;

  engine::Vec3 cameraPosition{3.5f, 18.0f, -9.0f};
  engine::Vec3 cameraEuler{55.0f, 0.0f, 0.0f};
  float cameraFieldOfView = 60.0f;
  float cameraNear = 0.3f;
  float cameraFar = 400.0f;
  // The sun shines towards the camera, so shadows fall where it can see them.
  engine::Vec3 sunEuler{55.0f, 150.0f, 0.0f};
  float sunIntensity = 0.85f;

  // The soil: x and z ranges.
  engine::Vec2 groundX{-14.0f, 16.0f};
  engine::Vec2 groundZ{-10.0f, 40.0f};
  // The patch: columns x0 + i * spacing, rows z0 + j * spacing.
  int columns = 14;
  int rows = 20;
  float spacing = 0.9f;
  engine::Vec3 patchFirst{-5.85f, 0.0f, -0.55f};
  // The cutter's box sweeps along z at x = 0.
  engine::Vec3 cutterSize{2.4f, 1.0f, 1.2f};
  float cutterStartZ = -3.0f;
  float cutterEndZ = 12.0f;
  float cutDelay = 0.3f;    // seconds before the sweep starts
  float cutSeconds = 1.2f;  // how long it takes

  engine::Vec3 harvesterPosition{9.5f, 0.84f, 6.0f};

  // Where the window test looks (world points).
  engine::Vec3 lanePoint{0.0f, 0.02f, 6.0f};
  engine::Vec3 cropPoint{-3.15f, 0.55f, 6.0f};
  engine::Vec3 soilPoint{7.2f, 0.0f, 2.0f};
  // A point on the back of the cart's top edge: its shadow falls on the soil
  // between the harvester and the camera.
  engine::Vec3 shadowCaster{9.7f, 0.99f, 4.4f};
};

// Registers the scene under FieldTestLayout::kBuildIndex.
void RegisterFieldTestScene(engine::World& world);

}  // namespace game
