// A scene with a known layout for checking the renderer end to end, built
// from the same components the game uses: a Camera, a Light, mesh renderers
// for a lit ground, an opaque box (casting a shadow) and a blended box under
// a sky gradient, a ParticleSystem field
// of pieces, and a Canvas with a half-filled bar, a radial fill, a canvas
// group fading a white image, widgets that must not show, and three Texts
// (two alike) on a panel. The window test starts it with `--scene
// render-test` and reads the screenshot against these same values.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class World;

struct RenderTestLayout {
  static constexpr const char* kName = "render-test";
  static constexpr int kBuildIndex = 900;

  Vec3 cameraPosition{0.0f, 10.1f, -13.1f};
  Vec3 cameraEuler{28.0f, 0.0f, 0.0f};  // the top of the view sees a little sky
  float cameraFieldOfView = 60.0f;
  float cameraNear = 0.3f;
  float cameraFar = 1000.0f;
  // From the right, so the box's shadow falls beside it where the camera sees it.
  Vec3 sunEuler{50.0f, -90.0f, 0.0f};
  float sunIntensity = 0.9f;
  Vec3 ambientSky{0.40f, 0.42f, 0.48f};
  Vec3 ambientGround{0.20f, 0.18f, 0.15f};
  Vec4 sky{0.55f, 0.75f, 0.95f, 1.0f};  // behind UI-only frames
  Vec3 skyZenith{0.25f, 0.5f, 0.9f};
  Vec3 skyHorizon{0.75f, 0.85f, 0.95f};
  float fogStart = 70.0f;
  float fogEnd = 300.0f;

  Vec2 groundSize{40.0f, 40.0f};
  Vec4 groundColor{0.30f, 0.62f, 0.25f, 1.0f};
  Vec3 boxCenter{-2.0f, 1.0f, 0.0f};
  Vec3 boxSize{2.0f, 2.0f, 2.0f};
  Vec4 boxColor{0.85f, 0.15f, 0.12f, 1.0f};
  Vec3 glassCenter{2.5f, 1.0f, 1.0f};
  Vec4 glassColor{0.10f, 0.30f, 0.90f, 0.5f};

  Vec3 piecesOrigin{0.0f, 0.0f, 6.0f};
  float pieceSpacing = 1.2f;
  float pieceSize = 0.5f;  // edge of each cubic piece; a 3 x 3 grid centred on the origin
  Vec4 pieceColor{0.95f, 0.85f, 0.10f, 1.0f};

  // On the 540 x 960 window one canvas unit is one pixel.
  Vec2 canvasReference{540.0f, 960.0f};
  UiRect barRect{70.0f, 860.0f, 400.0f, 40.0f};
  Vec4 barBack{0.25f, 0.25f, 0.25f, 1.0f};
  Vec4 barFill{0.15f, 0.45f, 0.95f, 1.0f};
  float barAmount = 0.5f;
  UiRect dialRect{400.0f, 700.0f, 100.0f, 100.0f};
  Vec4 dialColor{0.95f, 0.55f, 0.10f, 1.0f};
  float dialAmount = 0.25f;  // from the top, clockwise: the upper right quarter
  UiRect fadeRect{40.0f, 700.0f, 100.0f, 100.0f};
  float fadeAlpha = 0.5f;  // white at this group alpha over opaque black
  // A red image under a group at alpha 0 and a disabled red image: only sky shows here.
  UiRect hiddenRect{200.0f, 760.0f, 140.0f, 60.0f};

  UiRect panel{20.0f, 20.0f, 500.0f, 230.0f};
  Vec4 panelColor{0.08f, 0.08f, 0.10f, 1.0f};
  // Screen rects; the texts are children of the panel.
  UiRect textRects[3] = {{30.0f, 180.0f, 480.0f, 60.0f},
                         {30.0f, 110.0f, 480.0f, 60.0f},
                         {30.0f, 40.0f, 480.0f, 60.0f}};
  std::string texts[3] = {"Harvest 123", "Coins: 4,560", "Harvest 123"};
  int textSize = 40;

  // Local position of piece (i, j), both 0..2.
  Vec3 pieceAt(int i, int j) const {
    return {(static_cast<float>(i) - 1.0f) * pieceSpacing, pieceSize * 0.5f,
            (static_cast<float>(j) - 1.0f) * pieceSpacing};
  }
};

// Registers the scene under RenderTestLayout::kBuildIndex.
void RegisterRenderTestScene(World& world);

}  // namespace engine
