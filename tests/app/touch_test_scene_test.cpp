// The touch check scene in a World: the marker follows the primary finger,
// its place is saved when a drag ends (and written when the app pauses), it
// comes back at the next start, and a cancelled press moves nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/TouchTestMarker.h"
#include "engine/app/TouchTestScene.h"
#include "engine/input/InputPointerSink.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;
using Layout = TouchTestLayout;

class TouchTestSceneTest : public testing::Test {
 protected:
  // A fresh World on the saved values so far, as the next page visit would be.
  void StartVisit() {
    sink_.reset();
    world_.reset();
    world_ = std::make_unique<World>();
    auto store = std::make_unique<MemoryStore>();
    if (saved_) {
      store->SetFloat(Layout::kKeyX, saved_->GetFloat(Layout::kKeyX));
      store->SetFloat(Layout::kKeyY, saved_->GetFloat(Layout::kKeyY));
      store->SetInt(Layout::kKeyDrags, saved_->GetInt(Layout::kKeyDrags));
    }
    store_ = store.get();
    world_->SetStore(std::move(store));
    world_->system<RenderSystem>().SetScreenSize({400.0f, 800.0f});
    RegisterTouchTestScene(*world_);
    world_->scenes().LoadScene(Layout::kBuildIndex);
    sink_ = std::make_unique<InputPointerSink>(*world_);
    world_->RunFrames(2);  // the scene loads in the first frame and starts in the next
  }
  void KeepSaved() {
    saved_ = std::make_unique<MemoryStore>();
    if (store_->saveCount() == 0) return;  // nothing was made durable
    saved_->SetFloat(Layout::kKeyX, store_->GetFloat(Layout::kKeyX));
    saved_->SetFloat(Layout::kKeyY, store_->GetFloat(Layout::kKeyY));
    saved_->SetInt(Layout::kKeyDrags, store_->GetInt(Layout::kKeyDrags));
  }
  TouchTestMarker& marker() { return *world_->FindObjectOfType<TouchTestMarker>(); }
  std::vector<UiQuad> Quads() {
    std::vector<UiQuad> quads;
    for (const auto& item : world_->system<RenderSystem>().BuildFrame().ui.items)
      // What shows: the scene's stick is an invisible quad over the screen.
      if (const UiQuad* q = std::get_if<UiQuad>(&item); q && q->color.w > 0.0f) quads.push_back(*q);
    return quads;
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<InputPointerSink> sink_;
  MemoryStore* store_ = nullptr;
  std::unique_ptr<MemoryStore> saved_;
};

TEST_F(TouchTestSceneTest, StartsAtTheMiddleWithNothingSaved) {
  StartVisit();
  EXPECT_EQ(marker().place(), Layout().markerStart);
  std::vector<UiQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  float edge = Layout().markerSize * 400.0f;
  EXPECT_FLOAT_EQ(quads[0].rect.x, 200.0f - edge / 2);
  EXPECT_FLOAT_EQ(quads[0].rect.y, 400.0f - edge / 2);
  EXPECT_EQ(quads[0].color, Layout().markerColor);
}

TEST_F(TouchTestSceneTest, ADragMovesTheMarkerAndItsEndIsSavedForTheNextVisit) {
  StartVisit();
  sink_->PointerDown(1, 200, 400);
  world_->Step(kDt);
  sink_->PointerMove(1, 100, 600);
  world_->Step(kDt);
  EXPECT_FLOAT_EQ(marker().place().x, 0.25f);
  EXPECT_FLOAT_EQ(marker().place().y, 0.75f);
  EXPECT_EQ(Quads().size(), 2u);  // the marker and the finger's dot
  EXPECT_EQ(store_->saveCount(), 0);
  sink_->PointerUp(1, 120, 600);
  world_->Step(kDt);
  EXPECT_EQ(store_->saveCount(), 1);
  EXPECT_FLOAT_EQ(store_->GetFloat(Layout::kKeyX), 0.3f);
  EXPECT_FLOAT_EQ(store_->GetFloat(Layout::kKeyY), 0.75f);
  EXPECT_EQ(store_->GetInt(Layout::kKeyDrags), 1);

  KeepSaved();
  StartVisit();
  EXPECT_FLOAT_EQ(marker().place().x, 0.3f);
  EXPECT_FLOAT_EQ(marker().place().y, 0.75f);
  EXPECT_FLOAT_EQ(Quads()[0].rect.x, 120.0f - Layout().markerSize * 400.0f / 2);
}

TEST_F(TouchTestSceneTest, EveryFingerDownGetsADotAndOnlyThePrimaryMovesTheMarker) {
  StartVisit();
  sink_->PointerDown(1, 40, 40);
  sink_->PointerDown(2, 360, 760);
  world_->Step(kDt);
  std::vector<UiQuad> quads = Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].color, Layout().fingerColor);
  EXPECT_EQ(quads[2].color, Layout().fingerColor);
  EXPECT_FLOAT_EQ(quads[2].rect.x + quads[2].rect.width / 2, 360.0f);
  EXPECT_FLOAT_EQ(marker().place().x, 0.1f);
}

TEST_F(TouchTestSceneTest, PauseWritesThePlaceAndACancelledPressMovesNothing) {
  StartVisit();
  sink_->PointerDown(1, 200, 400);
  sink_->PointerMove(1, 300, 200);
  world_->Step(kDt);
  world_->SendApplicationPause(true);
  EXPECT_EQ(store_->saveCount(), 0);  // the platform saves when it pauses
  EXPECT_FLOAT_EQ(store_->GetFloat(Layout::kKeyX), 0.75f);
  sink_->PointerCancel(1);
  world_->SendApplicationPause(false);
  world_->Step(kDt);
  EXPECT_FLOAT_EQ(marker().place().x, 0.75f);
  EXPECT_EQ(store_->GetInt(Layout::kKeyDrags), 0);
}

}  // namespace
}  // namespace engine
