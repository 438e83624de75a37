// Canvas group values down the hierarchy, image fills and the scroll bar.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "support/ParamName.h"

namespace engine {
namespace {

// Settings for an outer and an inner group, then the values expected for an image below both.
struct GroupCase {
  const char* name;
  float outerAlpha;
  bool outerInteractable, outerBlocks;
  float innerAlpha;
  bool innerInteractable, innerBlocks, innerIgnoresParents, innerEnabled;
  float alpha;
  bool interactable, blocks;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupTest, ValuesCombineDownTheHierarchy) {
  const GroupCase& c = GetParam();
  test::UiScene ui;
  GameObject* outer = ui.world.CreateObject("outer", &ui.canvas->transform());
  CanvasGroup* o = outer->AddComponent<CanvasGroup>();
  o->SetAlpha(c.outerAlpha);
  o->SetInteractable(c.outerInteractable);
  o->SetBlocksRaycasts(c.outerBlocks);
  GameObject* inner = ui.world.CreateObject("inner", &outer->transform());
  CanvasGroup* i = inner->AddComponent<CanvasGroup>();
  i->SetAlpha(c.innerAlpha);
  i->SetInteractable(c.innerInteractable);
  i->SetBlocksRaycasts(c.innerBlocks);
  // This applies only while the inner group is enabled; the last case sets it on a disabled group
  // and expects the outer values to come through.
  i->SetIgnoreParentGroups(c.innerIgnoresParents);
  i->SetEnabled(c.innerEnabled);
  Image* leaf = ui.AddImage("leaf", &inner->transform(), Vec2(0.0f), Vec2(10.0f));
  leaf->SetAlpha(0.5f);

  // The leaf has no group itself, so the result comes entirely from the objects above it.
  CanvasGroup::State s = CanvasGroup::Resolve(leaf->gameObject());
  EXPECT_FLOAT_EQ(s.alpha, c.alpha) << c.name;
  EXPECT_EQ(s.interactable, c.interactable) << c.name;
  EXPECT_EQ(s.blocksRaycasts, c.blocks) << c.name;
  // The image's own alpha of 0.5 multiplies the group result: with groups of 0.5 and 0.4 it ends
  // at 0.1.
  EXPECT_FLOAT_EQ(leaf->effectiveAlpha(), 0.5f * c.alpha) << c.name;
}

// Alphas multiply, 0.5 * 0.4 = 0.2, while a flag stays on only if both groups leave it on. A group
// that ignores its parents cuts the chain, giving 0.8 rather than 0.4 and dropping the outer
// group's switched-off flags.
INSTANTIATE_TEST_SUITE_P(
    Hierarchy, CanvasGroupTest,
    ::testing::Values(GroupCase{"alphas multiply", 0.5f, true, true, 0.4f, true, true, false, true,
                                0.2f, true, true},
                      GroupCase{"outer switches off taps", 1.0f, false, false, 1.0f, true, true,
                                false, true, 1.0f, false, false},
                      GroupCase{"inner switches off taps", 1.0f, true, true, 1.0f, false, false,
                                false, true, 1.0f, false, false},
                      GroupCase{"ignoring parents starts afresh", 0.5f, false, false, 0.8f, true,
                                true, true, true, 0.8f, true, true},
                      GroupCase{"disabled inner group counts for nothing", 0.5f, true, true, 0.1f,
                                false, false, true, false, 0.5f, true, true}),
    ::test::ByCaseName());

struct FillCase {
  const char* name;
  FillMethod method;
  // For linear fills 0 is left or bottom and 1 is right or top.
  int origin;
  float amount;
  Rect expected;  // local space of a 200x100 rect pivoted at its centre
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FilledRectGrowsFromItsOrigin) {
  const FillCase& c = GetParam();
  test::UiScene ui;
  Image* image = ui.AddImage("bar", nullptr, Vec2(500.0f), Vec2(200.0f, 100.0f));
  image->SetType(ImageType::Filled);
  // The method goes before the origin, because the allowed origins depend on it: under a linear
  // method the radial case's origin 2 would be cut to 1.
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  Rect r = image->FilledRect();
  EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
  EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
  EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
  EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
}

// A quarter of the 200 width is 50, so the left fill covers -100 to -50 and the right fill 50 to
// 100. An amount of 3 counts as 1. A radial fill is no smaller rectangle, so the full rect comes
// back.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"from the left", FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
        FillCase{"from the right", FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
        FillCase{"from the bottom", FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
        FillCase{"from the top", FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}},
        FillCase{"over-full clamps", FillMethod::Horizontal, 0, 3.0f, {-100, -50, 200, 100}},
        FillCase{
            "radial leaves the rect whole", FillMethod::Radial360, 2, 0.3f, {-100, -50, 200, 100}}),
    ::test::ByCaseName());

TEST(Image, FillAmountAndOriginStayInRange) {
  test::UiScene ui;
  Image* image = ui.AddImage("i", nullptr, Vec2(0.0f), Vec2(10.0f));
  image->SetFillAmount(-1.0f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  image->SetFillOrigin(RadialOrigin::Left);
  EXPECT_EQ(image->fillOrigin(), 1) << "a linear fill has two origins";
  // Changing the method widens the range, so the same origin that was cut to 1 is now kept as 3.
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillOrigin(RadialOrigin::Left);
  EXPECT_EQ(image->fillOrigin(), 3);
}

class ScrollbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Centred on 540 and 1000 wide, the bar runs from x = 40 to 1040, the numbers that On() relies
    // on.
    RectTransform* bar = ui.AddRect("bar", nullptr, Vec2(540.0f, 500.0f), Vec2(1000.0f, 40.0f));
    bar->gameObject().AddComponent<Image>();
    scrollbar = bar->gameObject().AddComponent<Scrollbar>();
    handle = ui.world.CreateObject("handle", &bar->transform())->AddComponent<RectTransform>();
    scrollbar->SetHandle(handle);
    scrollbar->SetSize(0.2f);
    // Subscribed last, so changes made during set-up are not recorded.
    scrollbar->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
  }
  // Canvas x of a point on the bar, at `t` of its length.
  Vec2 On(float t) const { return Vec2(40.0f + 1000.0f * t, 500.0f); }

  test::UiScene ui;
  Scrollbar* scrollbar = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollbarTest, HandleCoversItsShareOfTheBar) {
  scrollbar->SetValue(0.5f);
  Rect r = handle->canvasRect();
  // A handle of 0.2 leaves 0.8 of the bar to travel, so value 0.5 puts its start at 0.4 of the
  // length, 400 units in.
  EXPECT_NEAR(r.x, 40.0f + 400.0f, 1e-3f);
  EXPECT_NEAR(r.width, 200.0f, 1e-3f);
  scrollbar->SetDirection(ScrollbarDirection::RightToLeft);
  scrollbar->SetValue(0.0f);
  EXPECT_NEAR(handle->canvasRect().x, 40.0f + 800.0f, 1e-3f) << "starts from the right";
}

TEST_F(ScrollbarTest, DraggingTheHandleKeepsWhereItWasGrabbed) {
  // Value 0 puts the handle over 0 to 0.2 of the bar, so this press grabs it and must not change
  // the value.
  ui.Press(On(0.05f));  // on the handle, a quarter along it
  ui.Frame();
  EXPECT_TRUE(changes.empty());
  ui.Drag(On(0.45f));
  ui.Frame();
  // The grab was 0.05 into the handle, so the pointer at 0.45 puts its start at 0.4, and 0.4 / 0.8
  // = 0.5.
  EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-4f);  // the handle now starts at 0.4 of the bar
  ui.Drag(On(2.0f));
  ui.Release(On(2.0f));
  ui.Frame();
  EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
  // One event for 0.5 and one for the clamped 1; releasing at the same point adds none.
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScrollbarTest, PressingTheBarBringsTheHandleToThePointer) {
  ui.Press(On(0.6f));
  ui.Frame();
  // This press misses the handle, which is therefore centred on it: it starts at 0.6 - 0.1 = 0.5
  // out of 0.8 of travel, so the value is 0.625.
  EXPECT_NEAR(scrollbar->value(), 0.5f / 0.8f, 1e-4f);  // the handle's middle at 0.6
}

TEST_F(ScrollbarTest, StepsRoundTheValue) {
  // Five steps make four gaps: 0, 0.25, 0.5, 0.75 and 1.
  scrollbar->SetNumberOfSteps(5);
  scrollbar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.25f);
  // Rounds to 0.25 again; the comparison must use the rounded value, or this would send a second
  // event.
  scrollbar->SetValue(0.3f);
  EXPECT_EQ(changes.size(), 1u) << "no change, no event";
  // Skipping the event does not skip the rounding: 0.9 goes to 1.
  scrollbar->SetValueWithoutNotify(0.9f);
  EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(UiWidgets, WidgetsOnABareObjectBringTheirOwnRect) {
  test::UiScene ui;
  GameObject* go = ui.world.CreateObject("bare", &ui.canvas->transform());
  Image* image = go->AddComponent<Image>();
  ASSERT_NE(image->rectTransform(), nullptr);
  // The image adds the rect itself, and exactly one.
  EXPECT_EQ(go->GetComponents<RectTransform>().size(), 1u);
  EXPECT_EQ(image->canvas(), ui.canvas);
}

TEST(UiWidgets, MinimisedWindowKeepsTheLastLayout) {
  test::UiScene ui;
  Image* image = ui.AddImage("i", nullptr, Vec2(100.0f), Vec2(50.0f));
  Rect before = image->rectTransform()->screenRect();
  ui.world.system<Screen>().SetSize(0.0f, 0.0f);
  // The old factor, 540 / 1080, must be kept: a factor of 0 would collapse the layout and could
  // not be divided by.
  EXPECT_EQ(ui.canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(image->rectTransform()->screenRect().x, before.x);
}

}  // namespace
}  // namespace engine
