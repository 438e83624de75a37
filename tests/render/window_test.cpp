// Runs the real executable in a window under Xvfb on the render test scene
// and reads its screenshot: what the scene layout says is where, must be there.
// The scene is made of real components (Camera, ParticleSystem, Canvas and
// its widgets), so this covers the whole path from the components through
// the render sources and the GL passes to the pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../store/TempDir.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShadingModel.h"

namespace {

using engine::RenderTestLayout;
using engine::UiRect;
using engine::Vec3;
using engine::Vec4;

struct ProcessRun {
  // Stays -1 when the command could not be started or did not end by a normal exit, so it can't be
  // mistaken for a real exit code, which is 0 to 255.
  int code = -1;
  std::string output;
};

// Runs the command through the shell and collects what it prints, with errors merged into the same
// text. The pipe is read to its end before pclose() waits, since a child blocked on a full pipe
// would never exit.
ProcessRun Execute(const std::string& command) {
  ProcessRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// One run of the executable, shared by the tests that read its picture.
struct Capture {
  bool ok = false;
  // Empty means success: `ok` is derived from it at the end of the run.
  std::string error;
  std::string output;
  engine::PixelImage shot;
  // Holds the screenshot and the run's data folder, and lives as long as the shared capture
  // itself.
  engine::TempDir dir;
};

// The function's statics are set up on the first call, so the executable runs once and later calls
// return the same result. A failure is kept too and is not tried again.
const Capture& TakeCapture() {
  static Capture capture;
  static bool taken = [](Capture* c) {
    // Checked first, so that a machine without these tools gets a message saying what to do
    // instead of an obscure shell error.
    if (Execute("command -v xvfb-run").code != 0 || Execute("command -v xauth").code != 0) {
      c->error = "xvfb-run or xauth is missing: run tools/deps.sh";
      return true;
    }
    std::string png = c->dir.File("frame.png");
    // Mesa's driver leaks at shutdown; only that check is switched off.
    ProcessRun run =
        Execute("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24' " +
                std::string(HARVESTER_BINARY) + " --scene render-test --frames 4 --screenshot " +
                png + " --data-dir " + c->dir.path());
    // Kept on success as well, since the test of the draw counts reads it.
    c->output = run.output;
    if (run.code != 0)
      c->error = "the window run failed with " + std::to_string(run.code) + ":\n" + run.output;
    else if (!engine::ReadPng(png, c->shot))
      c->error = "no screenshot was written:\n" + run.output;
    c->ok = c->error.empty();
    return true;
  }(&capture);
  (void)taken;
  return capture;
}

class WindowScreenshot : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the helpers below can rely on a
  // picture that was read.
  void SetUp() override { ASSERT_TRUE(TakeCapture().ok) << TakeCapture().error; }

  // Pixels from the bottom-left, as the renderer places them.
  static Vec4 At(float x, float y) {
    const engine::PixelImage& shot = TakeCapture().shot;
    // Image rows count from the top, so y is flipped: in a picture 960 high, y = 0 reads row 959.
    // The point must lie inside the picture; ExpectColor() checks that before it calls this.
    const uint8_t* p = shot.at(static_cast<int>(x), shot.height - 1 - static_cast<int>(y));
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  static engine::Vec2 Project(const Vec3& world) {
    return engine::Vec2(View().WorldToPixel(world, {540.0f, 960.0f}));
  }
  // Rebuilds the scene's camera from the same layout numbers the scene uses, so a test can work
  // out where a world point must appear. It assumes a 540 x 960 picture, which has a test of its
  // own.
  static engine::RenderView View() {
    RenderTestLayout l;
    return engine::MakeRenderView(l.cameraPosition, engine::EulerToQuat(l.cameraEuler),
                                  l.cameraFieldOfView, 540.0f / 960.0f, l.cameraNear, l.cameraFar);
  }
  static engine::SceneEnvironment Environment() {
    RenderTestLayout l;
    engine::SceneEnvironment env;
    env.ambientSky = l.ambientSky;
    env.ambientGround = l.ambientGround;
    env.skyZenith = l.skyZenith;
    env.skyHorizon = l.skyHorizon;
    env.fogStart = l.fogStart;
    env.fogEnd = l.fogEnd;
    return env;
  }
  // The direction in which the light travels, so its y is negative for a sun above the ground. The
  // shadow test divides by -Sun().y and relies on that.
  static Vec3 Sun() { return engine::EulerToQuat(RenderTestLayout().sunEuler) * Vec3(0, 0, 1); }
  // The scene's shading (ShadingModel.h) of a plain surface at `world`.
  static Vec3 Lit(const Vec4& albedo, const Vec3& normal, const Vec3& world,
                  float sunVisible = 1.0f) {
    RenderTestLayout l;
    // The distance from the eye feeds the fog. `sunVisible` is 1 in full sun and 0 in full shadow;
    // the alpha of `albedo` is dropped, so blending is left to the caller.
    float distance = glm::length(world - l.cameraPosition);
    return engine::shading::Lit(Environment(), Vec3(albedo), normal, Sun(), Vec3(l.sunIntensity),
                                sunVisible, distance);
  }
  // The sky's colour seen through a pixel.
  static Vec3 SkyAt(engine::Vec2 pixel) {
    engine::Mat4 inverse = glm::inverse(View().viewProjection());
    // Maps the pixel to the -1..1 range, where x = 270 gives 0, and takes the point at depth 1.
    // Dividing by w undoes the perspective, and subtracting the camera position leaves the viewing
    // direction that the sky colour depends on.
    Vec4 far = inverse * Vec4(pixel.x / 540.0f * 2 - 1, pixel.y / 960.0f * 2 - 1, 1, 1);
    return engine::shading::SkyColor(Environment(),
                                     Vec3(far) / far.w - RenderTestLayout().cameraPosition);
  }
  static void ExpectColor(engine::Vec2 p, const Vec3& expected, const char* what) {
    // A fatal check in a helper only leaves the helper, so the test goes on with its other points.
    // It has to come before At(), which would otherwise read outside the picture.
    ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < 540 && p.y < 960)
        << what << " is off the screen at " << p.x << ", " << p.y;
    Vec4 got = At(p.x, p.y);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[k], expected[k], 5.0f / 255.0f)
          << what << " at (" << p.x << ", " << p.y << ") channel " << k << ": got " << got[k] * 255
          << ", expected " << expected[k] * 255;
  }
  // Marks the bright pixels of a rectangle, row by row from the bottom. The three channels must
  // add up to more than 1.5, half of full white. Masks of rectangles with the same size can be
  // compared index by index.
  static std::vector<bool> Ink(const UiRect& r) {
    std::vector<bool> mask;
    for (int y = 0; y < static_cast<int>(r.height); ++y)
      for (int x = 0; x < static_cast<int>(r.width); ++x) {
        Vec4 c = At(r.x + static_cast<float>(x), r.y + static_cast<float>(y));
        mask.push_back(c.x + c.y + c.z > 1.5f);
      }
    return mask;
  }
};

TEST_F(WindowScreenshot, IsThePortraitWindowSize) {
  EXPECT_EQ(TakeCapture().shot.width, 540);
  EXPECT_EQ(TakeCapture().shot.height, 960);
}

TEST_F(WindowScreenshot, SceneObjectsShowTheirLitColoursWhereTheyProject) {
  RenderTestLayout l;
  const Vec3 up(0, 1, 0);
  struct Case {
    const char* what;
    Vec3 world;
    Vec3 expected;
  };
  Vec3 top = l.boxCenter + Vec3(0, l.boxSize.y / 2, 0);
  Vec3 front = l.boxCenter - Vec3(0, 0, l.boxSize.z / 2);
  Vec3 glassTop = l.glassCenter + Vec3(0, l.boxSize.y / 2, 0);
  Vec3 piece = l.piecesOrigin + l.pieceAt(1, 1) + Vec3(0, l.pieceSize / 2, 0);
  // Where the ray from the eye through the glass top meets the ground.
  Vec3 through = glassTop + glm::normalize(glassTop - l.cameraPosition) *
                                (glassTop.y / glm::normalize(l.cameraPosition - glassTop).y);
  // The blended box shows its own colour times its alpha plus the ground's times the rest. That
  // ground point is where the slanted line of sight lands, not the one straight below: the ray is
  // followed for the glass top's height divided by its downward slope. The ground there is
  // computed in full sun, so a shadow cast by the blended box would fail the case.
  const Case cases[] = {
      {"ground", {-4.0f, 0.0f, 6.0f}, Lit(l.groundColor, up, {-4.0f, 0.0f, 6.0f})},
      {"ground", {4.5f, 0.0f, 9.0f}, Lit(l.groundColor, up, {4.5f, 0.0f, 9.0f})},
      {"box top", top, Lit(l.boxColor, up, top)},
      {"box front, facing away from the sun", front, Lit(l.boxColor, {0, 0, -1}, front)},
      {"blended box over the ground", glassTop,
       Lit(l.glassColor, up, glassTop) * l.glassColor.w +
           Lit(l.groundColor, up, through) * (1 - l.glassColor.w)},
      {"instanced piece", piece, Lit(l.pieceColor, up, piece)},
  };
  for (const Case& c : cases) ExpectColor(Project(c.world), c.expected, c.what);
  ExpectColor({270, 900}, SkyAt({270, 900}), "sky over the far edge of the ground");
  ExpectColor({30, 955}, SkyAt({30, 955}), "sky above the horizon");
  // Makes sure the two sky points are expected to differ; with nearly equal colours, the checks
  // above could not tell a gradient from a flat fill.
  EXPECT_GT(glm::length(SkyAt({30, 955}) - SkyAt({270, 900})), 0.03f) << "the sky is a gradient";
}

TEST_F(WindowScreenshot, TheBoxShadowsTheGroundBesideItWithSoftEdges) {
  RenderTestLayout l;
  const Vec3 up(0, 1, 0);
  // The ground under a point inside the box, seen along the sun.
  Vec3 inside = l.boxCenter + Vec3(-0.6f, 0.5f, 0.0f);
  // Follows the light down to y = 0. From a height of 1 with a sun y of -0.5 that takes 1 / 0.5 =
  // 2 units. The path starts inside the box, so the box stands between this spot and the sun.
  Vec3 shaded = inside + Sun() * (inside.y / -Sun().y);
  ExpectColor(Project(shaded), Lit(l.groundColor, up, shaded, 0.0f), "ground in the box's shadow");
  // Across the shadow's edge the ground brightens over a few pixels, not in one step.
  Vec3 edge = l.boxCenter + Vec3(-l.boxSize.x / 2, l.boxSize.y / 2, 0.0f);
  // The same walk from the middle of the box's upper left edge lands on the border of the shadow.
  edge += Sun() * (edge.y / -Sun().y);
  engine::Vec2 at = Project(edge);
  // Twelve pixels to the right lies in the shadow, twelve to the left in the sun. The green
  // channel alone serves as brightness.
  float dark = At(at.x + 12, at.y).y, lit = At(at.x - 12, at.y).y;
  EXPECT_LT(dark, lit * 0.8f);
  int between = 0;
  for (int dx = -12; dx <= 12; ++dx) {
    float g = At(at.x + static_cast<float>(dx), at.y).y;
    // Counts pixels strictly between 10% and 90% of the way from dark to lit. With dark 0.2 and
    // lit 0.6 that means 0.24 to 0.56. An abrupt step from dark to lit would leave no pixel in
    // that range.
    between += g > dark + 0.1f * (lit - dark) && g < lit - 0.1f * (lit - dark);
  }
  EXPECT_GE(between, 2) << "a soft edge";
}

TEST_F(WindowScreenshot, DrawsEachMeshOnceAndThePieceFieldInOneCall) {
  // Ground, box and blended box, one instanced call for all nine pieces and
  // the sky; the box alone casts; the UI is one call; meshes and piece
  // positions went up once in four frames.
  EXPECT_NE(TakeCapture().output.find(
                "render: 5 scene draws, 1 shadow draws, 1 ui draws, 9 pieces, 4 mesh uploads, "
                "1 particle uploads"),
            std::string::npos)
      << TakeCapture().output;
}

TEST_F(WindowScreenshot, UiQuadsShowFillsAndGroupAlpha) {
  RenderTestLayout l;
  const UiRect& bar = l.barRect;
  float mid = bar.y + bar.height / 2;
  // Sampled at a quarter and at three quarters of the width, well away from the border between the
  // two halves.
  ExpectColor({bar.x + bar.width * 0.25f, mid}, Vec3(l.barFill), "filled half of the bar");
  ExpectColor({bar.x + bar.width * 0.75f, mid}, Vec3(l.barBack), "empty half of the bar");
  const UiRect& d = l.dialRect;
  engine::Vec2 c(d.x + d.width / 2, d.y + d.height / 2);
  ExpectColor(c + engine::Vec2(d.width / 4, d.height / 4), Vec3(l.dialColor),
              "swept quarter of the dial");
  // Only the upper right quarter is swept. The other three are just required to differ clearly
  // from the dial's colour, whatever shows there instead.
  for (engine::Vec2 off : {engine::Vec2(-1, 1), engine::Vec2(-1, -1), engine::Vec2(1, -1)}) {
    Vec4 got = At(c.x + off.x * d.width / 4, c.y + off.y * d.height / 4);
    EXPECT_GT(glm::length(Vec3(got) - Vec3(l.dialColor)), 0.25f)
        << "unswept quarter " << off.x << "," << off.y;
  }
  const UiRect& fade = l.fadeRect;
  // White at alpha a over black gives a in every channel, so the alpha itself is the expected
  // grey.
  ExpectColor({fade.x + fade.width / 2, fade.y + fade.height / 2}, Vec3(l.fadeAlpha),
              "white at half alpha over black");
  ExpectColor({l.panel.x + l.panel.width - 15, l.panel.y + l.panel.height / 2}, Vec3(l.panelColor),
              "text panel");
  // Nothing may be drawn in this rectangle, so the expected colour is that of the sky behind it.
  const UiRect& h = l.hiddenRect;
  ExpectColor({h.x + h.width / 2, h.y + h.height / 2},
              SkyAt({h.x + h.width / 2, h.y + h.height / 2}),
              "sky through a faded-out group and a disabled image");
}

TEST_F(WindowScreenshot, DifferentStringsDrawDifferentGlyphs) {
  RenderTestLayout l;
  std::vector<bool> first = Ink(l.textRects[0]), second = Ink(l.textRects[1]),
                    again = Ink(l.textRects[2]);
  // The pixel comparisons below mean something only if the layout gives the first and third
  // rectangles the same text and the second another one, so that is checked first.
  ASSERT_EQ(l.texts[0], l.texts[2]);
  ASSERT_NE(l.texts[0], l.texts[1]);
  auto count = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
  auto differing = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  EXPECT_GT(count(first), 500) << "the text is drawn";
  EXPECT_GT(count(second), 500);
  EXPECT_LT(count(first), static_cast<long>(first.size() / 3)) << "glyphs, not filled boxes";
  EXPECT_EQ(differing(first, again), 0) << "the same string draws the same pixels";
  // The number of differing pixels is measured against the ink of the first text, so a few stray
  // pixels are not enough to pass.
  EXPECT_GT(differing(first, second), count(first) / 2);
}

TEST(WindowRun, WithoutADisplayItSaysHowToRunAndFails) {
  engine::TempDir dir;
  // Both display variables are removed for this run, so it finds no display even when the tests
  // are started from a desktop session.
  ProcessRun run = Execute("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                           std::string(HARVESTER_BINARY) + " --frames 2 --data-dir " + dir.path());
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.output.find("no display found: run with --headless, or under xvfb-run"),
            std::string::npos)
      << run.output;
}

TEST(WindowRun, RejectsAnUnknownScene) {
  // Headless, so the run needs no display and the scene name is what it stops on. The exact code 2
  // is expected, so a crash or another kind of failure does not pass.
  ProcessRun run = Execute(std::string(HARVESTER_BINARY) + " --headless --scene meadow");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find("unknown scene 'meadow'"), std::string::npos) << run.output;
}

}  // namespace
