/*
 * Drives engine::WindowApp through direct calls, with no real window: a fake backend records the
 * drawn frames and a temporary folder holds the store. A test feeds in window events with points
 * from the top left and frame times in seconds, then reads back what came out. Pointer events end
 * up in a recording sink or in the world's own buttons. App callbacks end up in the fixture's log
 * through a probe component, and sizes, quality and UI text are read from the recorded frames.
 * Closing the app ends the run, and its return value is the exit code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "../store/TempDir.h"
#include "FakeBackend.h"
#include "engine/app/WindowApp.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/store/desktop/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::FrameResult;
using engine::Vec2;

// Writes each pointer call as one line of text, so a test can compare the whole sequence at once,
// including calls that should not have come.
class RecordingSink : public engine::PointerSink {
 public:
  void PointerDown(int id, float x, float y) override { Note("down", id, x, y); }
  void PointerMove(int id, float x, float y) override { Note("move", id, x, y); }
  void PointerUp(int id, float x, float y) override { Note("up", id, x, y); }
  // A cancel has no position, so it is logged as "cancel 0 0,0" for pointer 0.
  void PointerCancel(int id) override { Note("cancel", id, 0, 0); }
  std::vector<std::string> log;

 private:
  void Note(const char* what, int id, float x, float y) {
    // Coordinates are cut to whole pixels, which keeps the expected strings exact.
    log.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(x)) +
                  "," + std::to_string(int(y)));
  }
};

// Notes the app callbacks it gets, and writes to the store when the game quits.
class Lifecycle : public engine::Component {
 public:
  // Keeps a reference to the caller's vector, so that vector must outlive the world that owns this
  // component.
  explicit Lifecycle(std::vector<std::string>& log) : log_(log) {}
  void OnApplicationFocus(bool focused) override { log_.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override {
    log_.push_back("quit");
    // Written from inside the quit callback, so finding the value on disk later proves that the
    // store is saved after the callbacks have run.
    world().store().SetInt("quit.frames", static_cast<int>(world().time().frameCount()));
  }

 private:
  std::vector<std::string>& log_;
};

// The order of the members matters: they are destroyed in reverse, so the app goes first, while
// the log, backend and folder it works with still exist. The probe refers to `log` by address, so
// a fixture must stay where it was built.
struct Fixture {
  engine::TempDir dir;
  test::FakeBackend backend;
  std::vector<std::string> log;
  engine::AppOptions options;
  std::unique_ptr<engine::WindowApp> app;

  explicit Fixture(std::string screenshot = "", int frames = 600,
                   std::function<void(engine::AppOptions&)> tweak = nullptr) {
    options.dataDir = dir.path();
    options.screenshot = std::move(screenshot);
    options.frames = frames;
    // Runs after the defaults are set, so a test can replace any of them, even the data folder,
    // which is how two runs come to share one store.
    if (tweak) tweak(options);
    engine::GameHooks hooks;
    hooks.install = [this](engine::World& world, const engine::AppOptions&) {
      world.CreateObject("probe")->AddComponent<Lifecycle>(log);
    };
    app = std::make_unique<engine::WindowApp>(options, hooks, backend);
  }
};

TEST(WindowApp, MapsWindowPointsToPixelsFromTheBottomLeft) {
  struct Case {
    double x, y;
    Vec2 window, framebuffer, expected;
  };
  // The point is scaled by framebuffer over window size, then y is flipped. In the third case the
  // scale is 2, so (100, 200) becomes (200, 400) and y ends at 1920 - 400 = 1520. With both sizes
  // zero the scale counts as 1, which avoids a division by zero and leaves y at 0 - 10.
  const Case cases[] = {
      {0, 0, {540, 960}, {540, 960}, {0, 960}},
      {540, 960, {540, 960}, {540, 960}, {540, 0}},
      {100, 200, {540, 960}, {1080, 1920}, {200, 1520}},  // a high-density screen
      {10, 10, {0, 0}, {0, 0}, {10, -10}},                // minimised: no scale to apply
  };
  for (const Case& c : cases) {
    Vec2 p = engine::WindowApp::WindowToPixels(c.x, c.y, c.window, c.framebuffer);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  }
}

TEST(WindowApp, MouseDragBecomesOnePointerPressMovesAndRelease) {
  Fixture f;
  RecordingSink sink;
  f.app->SetPointerSink(&sink);
  f.app->Resize({540, 960}, {540, 960});
  f.app->MouseMove(10, 10);  // hovering is not a touch
  f.app->MouseButton(true, 100, 900);
  f.app->MouseButton(true, 100, 900);  // a repeated press changes nothing
  f.app->MouseMove(120, 880);
  f.app->MouseButton(false, 130, 870);
  f.app->MouseMove(200, 200);
  // The y values are flipped against the 960 height: 960 - 900 = 60, then 80 and 90. The move
  // after the release leaves no line, since no button is held.
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 0 100,60", "move 0 120,80", "up 0 130,90"}));
}

TEST(WindowApp, StepsWithTheRealFrameTimeAndDrawsEachFrame) {
  Fixture f;
  engine::World& world = f.app->world();
  EXPECT_EQ(f.app->Frame(100.0),
            FrameResult::Drawn);  // the first frame takes one nominal frame time
  EXPECT_NEAR(world.time().time(), 1.0 / 60.0, 1e-6);
  EXPECT_EQ(f.app->Frame(100.05), FrameResult::Drawn);
  EXPECT_NEAR(world.time().time(), 1.0 / 60.0 + 0.05, 1e-5);
  // The clock stands at 0.0167 + 0.05 = 0.0667 s, which holds three whole steps of 0.02 s; the
  // remaining 0.0067 s is not stepped yet.
  EXPECT_NEAR(world.time().fixedTime(), 0.06, 1e-6) << "three 50 Hz steps so far";
  EXPECT_EQ(f.backend.frames.size(), 2u);
  // The window size stays the same while the framebuffer changes, so the frame must take its size
  // from the framebuffer, and from the last resize before it.
  f.app->Resize({270, 480}, {540, 960});
  f.app->Resize({270, 480}, {720, 1280});
  f.app->Frame(100.06);
  EXPECT_EQ(f.backend.frames.back().screen, Vec2(720, 1280));
  f.app->Resize({0, 0}, {0, 0});  // minimised
  f.app->Frame(100.07);
  EXPECT_EQ(f.backend.frames.back().screen, Vec2(720, 1280));
}

TEST(WindowApp, TheScreenAndItsCamerasFollowTheFramebuffer) {
  Fixture f;
  engine::World& world = f.app->world();
  // One camera exists before the resize and one is made after it, so the size must both reach
  // existing cameras and be handed to new ones.
  auto* early = world.CreateObject("early")->AddComponent<engine::Camera>();
  f.app->Resize({270, 480}, {720, 1280});
  EXPECT_EQ(world.system<engine::Screen>().size(), Vec2(720, 1280));
  EXPECT_EQ(early->screenSize(), Vec2(720, 1280));
  auto* late = world.CreateObject("late")->AddComponent<engine::Camera>();
  EXPECT_EQ(late->screenSize(), Vec2(720, 1280));
  f.app->Resize({0, 0}, {0, 0});  // minimised
  EXPECT_EQ(early->screenSize(), Vec2(720, 1280));
}

TEST(WindowApp, TheMouseClicksTheWorldsButtonsUnlessASinkIsGiven) {
  Fixture f;
  engine::World& world = f.app->world();
  f.app->Resize({270, 480}, {540, 960});  // a high-density window: two pixels per window unit
  engine::GameObject* root = world.CreateObject("Canvas");
  root->AddComponent<engine::Canvas>()->SetReferenceResolution({540, 960});
  engine::GameObject* play = world.CreateObject("Play", &root->transform());
  auto& rect = engine::RectTransform::Require(*play);
  // With anchors and pivot in the bottom left corner, the anchored position is the corner of the
  // button itself. The reference resolution equals the framebuffer, so a canvas unit is one pixel.
  rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  rect.SetPivot(Vec2(0.0f));
  rect.SetAnchoredPosition({100, 700});  // pixels 100..300 x 700..800
  rect.SetSizeDelta({200, 100});
  play->AddComponent<engine::Image>();
  int clicks = 0;
  play->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
  // Press and release each get a frame of their own, so the world's input meets them one after the
  // other. The time passed in grows by 1/60 s with each frame stepped.
  auto click = [&](double x, double y) {
    f.app->MouseButton(true, x, y);
    f.app->Frame(f.app->framesStepped() / 60.0);
    f.app->MouseButton(false, x, y);
    f.app->Frame(f.app->framesStepped() / 60.0);
  };
  // Doubled, the point is (200, 220); flipped, y is 960 - 220 = 740, inside the button.
  click(100, 110);  // window units: pixel (200, 740)
  EXPECT_EQ(clicks, 1);
  click(20, 110);  // pixel (40, 740): beside it
  EXPECT_EQ(clicks, 1);
  RecordingSink sink;
  f.app->SetPointerSink(&sink);
  click(100, 110);
  EXPECT_EQ(clicks, 1) << "the given sink takes the pointer";
  EXPECT_EQ(sink.log.size(), 2u);
  f.app->SetPointerSink(nullptr);
  click(100, 110);
  EXPECT_EQ(clicks, 2) << "back to the world's Input";
}

// Lost focus and being minimised both hold the game, and it resumes only when neither applies. The
// press made before the focus is lost must end in a cancel, not in a release that could count as a
// click.
TEST(WindowApp, LosingFocusPausesTheGameUntilItComesBack) {
  Fixture f;
  RecordingSink sink;
  f.app->SetPointerSink(&sink);
  engine::World& world = f.app->world();
  f.app->Frame(1.0);
  f.app->MouseButton(true, 5, 5);
  f.app->Focus(false);
  EXPECT_TRUE(f.app->paused());
  EXPECT_EQ(f.app->Frame(2.0), FrameResult::Paused);
  EXPECT_EQ(f.app->Frame(30.0), FrameResult::Paused);
  f.app->Iconify(true);
  f.app->Focus(true);
  EXPECT_TRUE(f.app->paused()) << "still minimised";
  f.app->Iconify(false);
  EXPECT_FALSE(f.app->paused());
  double before = world.time().time();
  EXPECT_EQ(f.app->Frame(31.0), FrameResult::Drawn);
  // The clock passed in jumps to 31 s, yet the first frame after the pause takes one nominal frame
  // time, just as the very first frame does.
  EXPECT_NEAR(world.time().time() - before, 1.0 / 60.0, 1e-6) << "the time away is not played";
  // Minimising an already paused game adds no second "pause", and regaining focus while minimised
  // logs nothing until the window is restored.
  EXPECT_EQ(f.log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_EQ(sink.log.back(), "cancel 0 0,0");
}

TEST(WindowApp, ClosingQuitsOnceAndSavesTheStore) {
  Fixture f;
  for (int i = 0; i < 5; ++i) f.app->Frame(i / 60.0);
  EXPECT_EQ(f.app->Close(), 0);
  EXPECT_EQ(f.app->Close(), 0);
  EXPECT_EQ(f.app->Frame(1.0), FrameResult::Finished);
  EXPECT_EQ(f.log, (std::vector<std::string>{"blur", "quit"}));
  // Opens the database a second time while the app object still exists, so the value must already
  // have been written by Close() and not by a destructor. The Frame() call after closing was not
  // counted: the value stays at 5.
  engine::SqliteStore saved(f.dir.File("progress.db"));
  EXPECT_EQ(saved.GetInt("quit.frames"), 5);
}

TEST(WindowApp, ScreenshotRunsWriteFrameNAndStop) {
  engine::TempDir out;
  std::string png = out.File("shot.png");
  Fixture f(png, 3);
  // The picture that the fake backend hands back as the screen. One marked pixel in the last
  // column and row shows that size and orientation survive the trip through the PNG.
  f.backend.picture = engine::PixelImage(3, 2);
  f.backend.picture.at(2, 1)[0] = 200;
  f.app->Focus(false);  // a capture ignores the window manager
  EXPECT_EQ(f.app->Frame(0.0), FrameResult::Drawn);
  // Five seconds pass between these calls, but a capture run ignores them, so the picture does not
  // depend on the speed of the machine.
  EXPECT_EQ(f.app->Frame(5.0), FrameResult::Drawn);
  EXPECT_FALSE(f.app->finished());
  EXPECT_EQ(f.app->Frame(5.1), FrameResult::Drawn);
  EXPECT_TRUE(f.app->finished());
  EXPECT_EQ(f.app->Frame(5.2), FrameResult::Finished);
  EXPECT_NEAR(f.app->world().time().time(), 3.0 / 60.0, 1e-6)
      << "captures use the nominal frame time";
  engine::PixelImage read;
  ASSERT_TRUE(engine::ReadPng(png, read));
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.at(2, 1)[0], 200);
  EXPECT_EQ(f.app->Close(), 0);
}

TEST(WindowApp, QualityGivenOnTheCommandLineIsDrawnWithAndKeptForTheNextRun) {
  engine::TempDir dir;
  auto chosen = [&](engine::AppOptions& o) {
    o.dataDir = dir.path();
    o.shadows = false;
    o.renderScale = 0.6f;
  };
  {
    // The inner block ends the first run before a second one opens the same folder; `dir` is
    // declared outside it so that the folder outlives both.
    Fixture f("", 600, chosen);
    EXPECT_FALSE(f.app->quality().shadows);
    const engine::RenderSettings& drawn = f.app->world().system<engine::RenderSystem>().settings();
    EXPECT_FALSE(drawn.shadows);
    EXPECT_FLOAT_EQ(drawn.renderScale, 0.6f);
    for (int i = 0; i < 5; ++i) f.app->Frame(i / 60.0);
    EXPECT_FLOAT_EQ(f.backend.frames.back().renderScale, 0.6f);
    EXPECT_FALSE(f.backend.frames.back().shadowed);
  }
  Fixture later("", 600, [&](engine::AppOptions& o) { o.dataDir = dir.path(); });
  EXPECT_FALSE(later.app->quality().shadows) << "kept in the store";
  EXPECT_FLOAT_EQ(later.app->quality().renderScale, 0.6f);
  Fixture fresh;
  EXPECT_TRUE(fresh.app->quality().shadows) << "a new profile gets the platform's defaults";
  EXPECT_EQ(fresh.app->quality().renderScale, 1.0f);
}

TEST(WindowApp, StatsShowTheFrameTimeDrawCallsAndPiecesOverTheGame) {
  Fixture f("", 600, [](engine::AppOptions& o) { o.stats = true; });
  // Frames come 20 ms apart, which is 1 / 0.02 = 50 fps.
  for (int i = 0; i <= 40; ++i) f.app->Frame(i / 50.0);
  const engine::UiDrawList& ui = f.backend.frames.back().ui;
  // All text items are joined, so the checks do not depend on which item holds which figure.
  std::string shown;
  for (const auto& item : ui.items)
    if (const auto* text = std::get_if<engine::UiText>(&item)) shown += text->text;
  EXPECT_NE(shown.find("20.0 ms  50 fps"), std::string::npos) << shown;
  EXPECT_NE(shown.find("draws"), std::string::npos) << shown;
  EXPECT_NE(shown.find("pieces"), std::string::npos) << shown;
  Fixture quiet;
  for (int i = 0; i <= 40; ++i) quiet.app->Frame(i / 50.0);
  EXPECT_TRUE(quiet.backend.frames.back().ui.items.empty()) << "nothing shown without --stats";
}

// The run still finishes when the screen cannot be read back; the failure shows in the exit code
// from Close().
TEST(WindowApp, AFailedScreenshotMakesTheRunFail) {
  engine::TempDir out;
  Fixture f(out.File("shot.png"), 1);
  f.backend.readable = false;
  f.app->Frame(0.0);
  EXPECT_TRUE(f.app->finished());
  EXPECT_EQ(f.app->Close(), 1);
}

}  // namespace
