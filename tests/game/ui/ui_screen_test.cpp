// The pop-up screen base: showing and hiding the screen object or its first
// child, and the child's fade-in.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/hub/UiScreen.h"

using game::UI::Base_UI::UiScreen;

namespace {

// The frame counts below follow from this step: the default fade of 0.2 seconds takes four frames.
constexpr float kFrame = 0.05f;

// A screen with two children, the first of which starts hidden. Passing withGroup as false leaves
// `group` null, so only a test that never reads it may do so.
struct ScreenScene {
  explicit ScreenScene(bool childBased, bool withGroup = true) {
    engine::GameObject* canvas = world.CreateObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* root = world.CreateObject("screen", &canvas->transform());
    root->AddComponent<engine::RectTransform>();
    screen = root->AddComponent<UiScreen>();
    screen->SetChildBasedHierarchy(childBased);
    content = world.CreateObject("content", &root->transform());
    content->AddComponent<engine::RectTransform>();
    if (withGroup) group = content->AddComponent<engine::CanvasGroup>();
    // Gives the screen more than one child, so that the first has to be picked out from several.
    world.CreateObject("second child", &root->transform());
    content->SetActive(false);
    world.Step(kFrame);
  }
  void Frames(int n) { world.RunFrames(n, kFrame); }

  engine::World world;
  UiScreen* screen = nullptr;
  engine::GameObject* content = nullptr;
  engine::CanvasGroup* group = nullptr;
};

TEST(UiScreen, PlainScreenSwitchesItsOwnObject) {
  ScreenScene s(false);
  s.screen->Hide();
  EXPECT_FALSE(s.screen->gameObject().activeSelf());
  s.screen->Show();
  EXPECT_TRUE(s.screen->gameObject().activeSelf());
  EXPECT_FALSE(s.content->activeSelf());  // the children are the screen's own business
  // Showing a plain screen starts no fade, so the group keeps full opacity.
  EXPECT_EQ(s.group->alpha(), 1.0f);
}

TEST(UiScreen, ChildBasedScreenFadesItsFirstChildInOverTheTransitionTime) {
  ScreenScene s(true);
  s.screen->Show();
  EXPECT_TRUE(s.content->activeSelf());
  EXPECT_TRUE(s.screen->gameObject().activeSelf());
  // Show sets the opacity to zero itself, before any frame runs, so the content never appears at
  // full strength first.
  EXPECT_EQ(s.group->alpha(), 0.0f);
  s.Frames(2);  // 0.1 of the default 0.2 s
  EXPECT_NEAR(s.group->alpha(), 0.5f, 1e-3f);
  s.Frames(2);
  // Compared exactly: the fade has to end on 1 and not merely near it.
  EXPECT_EQ(s.group->alpha(), 1.0f);
}

TEST(UiScreen, ShowWithADurationFadesOverThatTime) {
  ScreenScene s(true);
  s.screen->Show(1.0f);
  // Ten frames are 0.5 of the requested 1.0 second, hence half opacity; with the default time the
  // fade would long be over.
  s.Frames(10);
  EXPECT_NEAR(s.group->alpha(), 0.5f, 1e-3f);
  s.Frames(10);
  EXPECT_EQ(s.group->alpha(), 1.0f);
}

TEST(UiScreen, ShownTwiceFadesFromZeroEachTime) {
  ScreenScene s(true);
  s.screen->Show();
  // Six frames are 0.3 seconds, past the 0.2 second fade, so the second Show starts from a
  // finished one.
  s.Frames(6);
  s.screen->Hide();
  s.screen->Show();
  EXPECT_EQ(s.group->alpha(), 0.0f);
  s.Frames(2);
  EXPECT_NEAR(s.group->alpha(), 0.5f, 1e-3f);
}

TEST(UiScreen, ShowingAgainMidFadeReplacesTheFade) {
  ScreenScene s(true);
  s.screen->Show(1.0f);
  s.Frames(3);
  s.screen->Show(0.1f);
  EXPECT_EQ(s.group->alpha(), 0.0f);
  s.Frames(2);
  EXPECT_EQ(s.group->alpha(), 1.0f);
  // The first fade would have ended at frame 20 and only five have passed. Twenty more cover the
  // 15 it had left, so a fade still running would pull the opacity below 1 here.
  for (int frame = 0; frame < 20; ++frame) {
    s.Frames(1);
    ASSERT_EQ(s.group->alpha(), 1.0f) << "the slower first fade came back in frame " << frame;
  }
}

TEST(UiScreen, HidingLeavesTheContentOpaqueForTheNextShow) {
  ScreenScene s(true);
  s.screen->Show();
  // One frame leaves the opacity at about 0.25, so Hide has to set it to 1 itself.
  s.Frames(1);  // mid-fade
  s.screen->Hide();
  EXPECT_FALSE(s.content->activeSelf());
  EXPECT_TRUE(s.screen->gameObject().activeSelf());
  EXPECT_EQ(s.group->alpha(), 1.0f);
  // Ten frames are 0.5 seconds, well past the 0.15 the interrupted fade had left.
  for (int frame = 0; frame < 10; ++frame) {
    s.Frames(1);
    ASSERT_EQ(s.group->alpha(), 1.0f) << "the interrupted fade came back in frame " << frame;
  }
}

TEST(UiScreen, ChildWithoutACanvasGroupIsJustSwitched) {
  ScreenScene s(true, false);
  s.screen->Show();
  EXPECT_TRUE(s.content->activeSelf());
  s.screen->Hide();
  EXPECT_FALSE(s.content->activeSelf());
}

// With no first child there is nothing to switch, and the screen does not fall back on its own
// object, so it is still active even after Hide.
TEST(UiScreen, ChildBasedScreenWithNoChildrenIsLeftAlone) {
  engine::World world;
  UiScreen* screen = world.CreateObject("bare")->AddComponent<UiScreen>();
  screen->SetChildBasedHierarchy(true);
  screen->Show();
  screen->Hide();
  EXPECT_TRUE(screen->gameObject().activeSelf());
}

}  // namespace
