// The quality settings and the adaptive render scale: stored choices over
// the platform's defaults, and a scale that drops when frames run long,
// comes back when they are on time, and settles instead of swinging.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/AdaptiveRenderScale.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/MemoryStore.h"

namespace {

using engine::AdaptiveRenderScale;
using engine::RenderQuality;

TEST(RenderQuality, TheBrowserCapsPixelsAndAdaptsTheDesktopDrawsThemAll) {
  RenderQuality desktop = RenderQuality::Desktop(), browser = RenderQuality::Browser();
  EXPECT_TRUE(desktop.shadows);
  EXPECT_TRUE(browser.shadows);
  EXPECT_EQ(desktop.renderScale, 1.0f);
  EXPECT_FALSE(desktop.adaptive);
  // Zero stands for no cap, not for a ratio of zero.
  EXPECT_EQ(desktop.pixelRatioCap, 0.0f);
  EXPECT_TRUE(browser.adaptive);
  EXPECT_EQ(browser.pixelRatioCap, 2.0f);
  EXPECT_LT(browser.shadowMapSize, desktop.shadowMapSize);
}

TEST(RenderQuality, StoredChoicesOverrideTheDefaultsAndBadOnesAreIgnored) {
  engine::MemoryStore store;
  RenderQuality defaults = RenderQuality::Browser();
  EXPECT_EQ(RenderQuality::Load(store, defaults).renderScale, 1.0f)
      << "nothing stored: the defaults";
  RenderQuality chosen = defaults;
  chosen.shadows = false;
  chosen.renderScale = 0.7f;
  chosen.Save(store);
  RenderQuality loaded = RenderQuality::Load(store, defaults);
  EXPECT_FALSE(loaded.shadows);
  EXPECT_FLOAT_EQ(loaded.renderScale, 0.7f);
  EXPECT_TRUE(loaded.adaptive) << "what is not chosen stays the platform's";
  // Neither 7 as a switch nor 5.0 as a scale is accepted. Each falls back to the default passed
  // in, not to the false and 0.7 saved before.
  store.SetInt(RenderQuality::kShadowsKey, 7);
  store.SetFloat(RenderQuality::kRenderScaleKey, 5.0f);
  RenderQuality repaired = RenderQuality::Load(store, defaults);
  EXPECT_TRUE(repaired.shadows);
  EXPECT_EQ(repaired.renderScale, 1.0f);
  // NaN compares false with everything, so a check that merely rejects values below or above the
  // limits would let it through.
  store.SetFloat(RenderQuality::kRenderScaleKey, NAN);
  EXPECT_EQ(RenderQuality::Load(store, defaults).renderScale, 1.0f);
}

// A frame's time when drawing `scale` costs `fixed` plus `perPixel` at full
// scale, on a display refreshing every 1/60 s.
double FrameTime(float scale, double fixed, double perPixel) {
  // The number of pixels goes with the square of the scale: half the scale costs a quarter of
  // perPixel.
  double work = fixed + perPixel * scale * scale;
  // A frame waits for the next refresh, so 0.034 s of work is 2.04 refreshes and takes 3, or 0.05
  // s. The small subtraction keeps work of exactly one refresh from rounding up to two.
  return std::ceil(work * 60.0 - 1e-9) / 60.0;
}

// Closes the loop between scaler and display: the scale sets the frame time, which is fed back and
// may change the scale. Time advances by the simulated frames, and the result counts the changes.
int Play(AdaptiveRenderScale& scaler, double seconds, double fixed, double perPixel) {
  int changes = 0;
  for (double t = 0.0; t < seconds;) {
    double frame = FrameTime(scaler.scale(), fixed, perPixel);
    changes += scaler.AddFrame(frame) ? 1 : 0;
    t += frame;
  }
  return changes;
}

TEST(AdaptiveRenderScale, DropsUntilFramesAreOnTimeAndSettles) {
  struct Case {
    const char* what;
    double fixed, perPixel;
    float lowest, highest;  // where it must settle
  };
  // The second case is on time up to a scale of about 0.65, where 0.004 + 0.03 * 0.42 reaches 1/60
  // s. The third is late even at 0.5. The last takes 3 refreshes at 0.5 and at 1.0 alike, so
  // lowering the scale gains nothing.
  const Case cases[] = {
      {"light work stays at full scale", 0.005, 0.008, 1.0f, 1.0f},
      {"pixel-bound work settles lower", 0.004, 0.03, 0.55f, 0.75f},
      {"heavy pixel work sinks to the least", 0.01, 0.1, 0.5f, 0.5f},
      {"work that fewer pixels do not shorten keeps the full scale", 0.03, 0.02, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    AdaptiveRenderScale scaler(1.0f, 0.5f);
    Play(scaler, 30.0, c.fixed, c.perPixel);
    EXPECT_GE(scaler.scale(), c.lowest - 1e-4f) << c.what;
    EXPECT_LE(scaler.scale(), c.highest + 1e-4f) << c.what;
    int later = Play(scaler, 120.0, c.fixed, c.perPixel);
    // Each try upwards that fails counts twice, once up and once back, so 12 changes allow about
    // six tries in two minutes.
    EXPECT_LE(later, 12) << c.what << ": it keeps trying a step up now and then, no more";
  }
}

TEST(AdaptiveRenderScale, ComesBackWhenTheLoadGoesAndIgnoresHitches) {
  AdaptiveRenderScale scaler(0.9f, 0.45f);
  EXPECT_EQ(scaler.scale(), 0.9f) << "starts at the most the player allows";
  // At 0.45 the work is still 0.030 s, longer than one refresh, so the scale has to end at its
  // lower limit.
  Play(scaler, 10.0, 0.01, 0.1);
  EXPECT_EQ(scaler.scale(), 0.45f);
  Play(scaler, 30.0, 0.002, 0.002);
  EXPECT_EQ(scaler.scale(), 0.9f) << "back up, but never past the player's setting";
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(scaler.AddFrame(2.0)) << "a pause is not a slow frame";
  EXPECT_EQ(scaler.scale(), 0.9f);
  scaler.SetMost(0.6f);
  // A lower limit applies at once, without waiting for another frame.
  EXPECT_EQ(scaler.scale(), 0.6f);
}

TEST(FrameStats, ShowsTheFrameTimeOfTheLastHalfSecondAndWhatWasDrawn) {
  engine::FrameStats stats;
  engine::RenderStats drawn;
  drawn.sceneDrawCalls = 40;
  drawn.uiDrawCalls = 2;
  drawn.shadowDrawCalls = 9;
  drawn.piecesDrawn = 4290;
  drawn.viewWidth = 780;
  drawn.viewHeight = 1688;
  // 16 frames of 0.04 s make 0.64 s, which completes one window of half a second and leaves the
  // second unfinished.
  for (int i = 0; i < 16; ++i) stats.AddFrame(0.04, drawn, 0.5f, true);
  EXPECT_EQ(stats.windows(), 1);
  EXPECT_NEAR(stats.frameMilliseconds(), 40.0, 1e-6);
  // The 42 draws are 40 for the scene plus 2 for the UI, with shadows counted apart, and 25 fps is
  // 1000 / 40.
  EXPECT_EQ(stats.text(),
            "40.0 ms  25 fps  view 780x1688 (50%)\ndraws 42 + 9 shadow  pieces 4290  shadows on");
}

}  // namespace
