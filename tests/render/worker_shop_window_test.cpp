// Runs the real executable in a window under Xvfb with workers on and the
// first worker bought: once with the worker shop open (`--scene
// worker-shop`), where the bought slot's card shows its pictures and its
// coin and video buttons and the second slot its grey locked figure; and
// once in play, where the worker stands out beside the harvester (the same
// scene without a bought worker differs from it only there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/WindowShot.h"
#include "engine/store/desktop/SqliteStore.h"

namespace {

using engine::Vec2;
using engine::Vec4;

using Shot = test::WindowShot;

void Take(Shot& s, const std::string& scene, int workers) {
  {
    engine::SqliteStore store(s.dir.path() + "/progress.db");
    store.SetInt("Level", 3);
    store.SetInt("LevelExcludingBonus", 3);
    store.SetInt("ActiveWorkers", workers);
    store.SetInt("coins", 5000);  // the first upgrade affordable: its button not greyed out
    store.Save();
  }
  test::TakeWindowShot(s, scene + " --frames 40 --remote-config " +
                              std::string(HARVESTER_RESOURCE_DIR) +
                              "/config/examples/workers_on.json");
}

const Shot& ShopShot() {
  static Shot shot;
  static bool taken = (Take(shot, " --scene worker-shop", 1), true);
  (void)taken;
  return shot;
}

// A pixel (from the bottom left) of a point in canvas units from the
// screen's centre, on the 1080 x 1920 reference canvas.
Vec4 PixelAt(const engine::PixelImage& image, Vec2 fromCentre) {
  float scale = static_cast<float>(image.width) / 1080.0f;
  Vec2 p = Vec2(image.width, image.height) * 0.5f + fromCentre * scale;
  const uint8_t* px = image.at(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

TEST(WorkerShopWindow, TheBoughtSlotShowsItsButtonsAndTheOtherItsLockedFigure) {
  const Shot& s = ShopShot();
  ASSERT_TRUE(s.error.empty()) << s.error;
  // The first card's centre is 230 above the screen's, the second's 350 below.
  Vec4 coin = PixelAt(s.image, {-185.0f, 55.0f + 50.0f});
  EXPECT_GT(coin.y, coin.x + 0.1f) << "the green coin upgrade button";
  EXPECT_GT(coin.y, coin.z + 0.1f) << "the green coin upgrade button";
  Vec4 video = PixelAt(s.image, {185.0f + 120.0f, 55.0f + 50.0f});
  EXPECT_GT(video.z, video.y + 0.15f) << "the purple video upgrade button";
  EXPECT_GT(video.x, video.y + 0.05f) << "the purple video upgrade button";
  Vec4 worker = PixelAt(s.image, {-270.0f, 310.0f});
  EXPECT_GT(worker.z, worker.x + 0.3f) << "the first tier's picture";
  Vec4 locked = PixelAt(s.image, {-230.0f, -330.0f});
  EXPECT_NEAR(locked.x, locked.z, 0.06f) << "the grey locked figure";
  EXPECT_NEAR(locked.x, 0.42f, 0.08f) << "the grey locked figure";
}

TEST(WorkerShopWindow, ABoughtWorkerStandsOutInThePlayingScene) {
  Shot with, without;
  Take(with, "", 1);
  Take(without, "", 0);
  ASSERT_TRUE(with.error.empty()) << with.error;
  ASSERT_TRUE(without.error.empty()) << without.error;
  ASSERT_EQ(with.image.width, without.image.width);
  int differing = 0;
  for (int y = 0; y < with.image.height; ++y)
    for (int x = 0; x < with.image.width; ++x) {
      const uint8_t* a = with.image.at(x, y);
      const uint8_t* b = without.image.at(x, y);
      int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
      if (d > 40) ++differing;
    }
  // A figure of a few hundred pixels at this size, not the whole screen.
  EXPECT_GT(differing, 150);
  EXPECT_LT(differing, with.image.width * with.image.height / 10);
}

}  // namespace
