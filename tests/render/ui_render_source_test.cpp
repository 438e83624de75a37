// The UI as the renderer receives it: the widgets of a built UI, walked in
// drawing order through the RenderSystem into a fake backend's frames.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "FakeBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiRenderSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UiScene.h"

namespace {

using engine::UiQuad;
using engine::UiText;
using engine::Vec2;
using engine::Vec4;

// The default 1080 x 1920 canvas on the 540 x 960 screen: half a pixel per unit.
struct UiFrame {
  engine::test::UiScene ui;
  test::FakeBackend backend;

  UiFrame() { ui.world.system<engine::RenderSystem>().SetBackend(&backend); }

  // The sprite name also names the object. The size is fixed at 40 x 20 canvas units, which is 20
  // x 10 pixels.
  engine::Image* Image(const std::string& sprite, engine::Transform* parent = nullptr,
                       Vec2 centre = {100, 100}) {
    engine::Image* image = ui.AddImage(sprite, parent, centre, {40, 20});
    image->SetSprite(sprite);
    return image;
  }
  // The text sits in a rect of 300 x 60 units centred on (200, 100), unless a test changes it
  // afterwards.
  engine::Text* Text(const std::string& text, engine::Transform* parent = nullptr) {
    engine::Text* t =
        ui.AddRect(text, parent, {200, 100}, {300, 60})->gameObject().AddComponent<engine::Text>();
    t->SetText(text);
    return t;
  }
  // Runs one whole frame and returns the list from that frame. Changes made to widgets afterwards
  // show up only after another call.
  const engine::UiDrawList& Draw() {
    ui.Frame();
    return backend.frames.back().ui;
  }
  // Sprite names of quads and strings of texts, in drawing order.
  std::vector<std::string> Order() {
    // Calling Order runs a frame of its own through Draw. The "text:" prefix keeps a text from
    // being mistaken for a sprite of the same name.
    std::vector<std::string> names;
    for (const auto& item : Draw().items)
      names.push_back(std::holds_alternative<UiQuad>(item) ? std::get<UiQuad>(item).sprite
                                                           : "text:" + std::get<UiText>(item).text);
    return names;
  }
  // Reads the newest frame without running one, so Draw or ui.Frame has to come first. An index
  // past the end or an item that is a text throws and fails the test.
  const UiQuad& Quad(size_t i) { return std::get<UiQuad>(backend.frames.back().ui.items.at(i)); }
};

TEST(UiRenderSource, DrawsCanvasesBySortOrderAndEachTreeParentsFirst) {
  UiFrame f;
  engine::Canvas* top = f.ui.AddCanvas("top", 5);
  // The order of -1 puts this canvas below the fixture's own, which holds "p" and "sibling" and is
  // drawn before the two canvases at 5.
  engine::Canvas* bottom = f.ui.AddCanvas("bottom", -1);
  engine::Canvas* alsoTop = f.ui.AddCanvas("also top", 5);  // made later: over "top"
  f.Image("t1", &top->transform());
  f.Image("b1", &bottom->transform());
  f.Image("a1", &alsoTop->transform());
  engine::Image* parent = f.Image("p", nullptr);
  f.Image("p.child1", &parent->transform());
  engine::Image* child2 = f.Image("p.child2", &parent->transform());
  f.Image("p.child2.leaf", &child2->transform());
  f.Text("after", &parent->transform());
  f.Image("sibling", nullptr);
  // A nested canvas draws in its place in the tree of its root.
  engine::Canvas* nested =
      f.ui.world.CreateObject("nested", &parent->transform())->AddComponent<engine::Canvas>();
  // The high order has no effect on a nested canvas. It is drawn after "after", the child before
  // it, and still ahead of "sibling".
  nested->SetSortOrder(100);
  f.Image("nested.1", &nested->transform());
  // The canvas at -1 comes first, then the fixture's canvas with each parent ahead of its
  // children, then the two at 5 in the order they were made. "nested" was created after "sibling"
  // but is drawn before it because it belongs to the tree of "p".
  EXPECT_EQ(f.Order(), (std::vector<std::string>{"b1", "p", "p.child1", "p.child2", "p.child2.leaf",
                                                 "text:after", "nested.1", "sibling", "t1", "a1"}));
}

TEST(UiRenderSource, GroupsFadeTheirSubtreeAndHiddenWidgetsAreSkipped) {
  UiFrame f;
  engine::GameObject* outer = f.ui.world.CreateObject("outer", &f.ui.canvas->transform());
  outer->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  engine::Image* faded = f.Image("faded", &outer->transform());
  faded->SetColor({1, 0, 0, 0.8f});
  // The inner group hangs below an image rather than directly below the outer group, so the fade
  // has to pass through a widget on its way down.
  engine::GameObject* inner = f.ui.world.CreateObject("inner", &faded->transform());
  inner->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  f.Text("quarter", &inner->transform());
  engine::GameObject* gone = f.ui.world.CreateObject("gone", &f.ui.canvas->transform());
  gone->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  f.Image("under a zero group", &gone->transform());
  // Only the component is switched off here. The inactive object further down also takes its child
  // with it.
  f.Image("disabled")->SetEnabled(false);
  engine::Image* inactive = f.Image("inactive");
  f.Image("under inactive", &inactive->transform());
  inactive->gameObject().SetActive(false);
  f.Text("");  // nothing to draw
  // Only one frame runs before the check, so the destroyed widget has to be gone by the time that
  // frame's list is gathered.
  f.ui.world.Destroy(&f.Image("destroyed")->gameObject());
  engine::Canvas* off = f.ui.AddCanvas("off", 1);
  f.Image("on a disabled canvas", &off->transform());
  off->SetEnabled(false);
  engine::Canvas* offNested = f.ui.world.CreateObject("off nested", &f.ui.canvas->transform())
                                  ->AddComponent<engine::Canvas>();
  f.Image("on a disabled nested canvas", &offNested->transform());
  // Although a nested canvas has no say over sort order, disabling it still hides everything below
  // it.
  offNested->SetEnabled(false);

  ASSERT_EQ(f.Order(), (std::vector<std::string>{"faded", "text:quarter"}));
  const auto& items = f.backend.frames.back().ui.items;
  // Colour and group alpha stay separate in the list. The vertices get their product later, here
  // 0.8 * 0.5 = 0.4.
  EXPECT_EQ(f.Quad(0).color, Vec4(1, 0, 0, 0.8f)) << "the colour keeps its own alpha";
  EXPECT_FLOAT_EQ(f.Quad(0).alpha, 0.5f);
  // Outer 0.5 times inner 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(std::get<UiText>(items[1]).alpha, 0.25f) << "groups multiply down the tree";
  // One switch brings back both the image and its child, each in its old place in the order.
  inactive->gameObject().SetActive(true);
  EXPECT_EQ(f.Order(),
            (std::vector<std::string>{"faded", "text:quarter", "inactive", "under inactive"}));
}

TEST(UiRenderSource, ImagesBecomeQuadsInScreenPixels) {
  UiFrame f;
  engine::Image* plain = f.Image("", nullptr, {200, 400});  // no sprite: plain white
  plain->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
  plain->SetPreserveAspect(true);
  engine::Image* sliced = f.Image("rounded");
  sliced->SetType(engine::ImageType::Sliced);
  struct FillCase {
    engine::FillMethod method;
    int origin;
    bool clockwise;
    engine::UiFillMethod expected;
  };
  // The widgets and the draw list have separate fill enums, so each row names the value on both
  // sides. Origins and directions vary to show that they pass through unchanged.
  const FillCase fills[] = {
      {engine::FillMethod::Horizontal, 1, true, engine::UiFillMethod::Horizontal},
      {engine::FillMethod::Vertical, 0, true, engine::UiFillMethod::Vertical},
      {engine::FillMethod::Radial360, 3, false, engine::UiFillMethod::Radial360},
  };
  // These images are made after the first two, so they become items 2 to 4 of the list.
  for (const FillCase& c : fills) {
    engine::Image* image = f.Image("bar");
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(0.3f);
  }
  f.Draw();
  const UiQuad& q = f.Quad(0);
  // Centre (200, 400) and size (40, 20) in canvas units, at half a pixel each.
  EXPECT_FLOAT_EQ(q.rect.x, 90.0f);
  // The centre is at 400 * 0.5 = 200 pixels, and half the height of 10 comes off to give the lower
  // edge, 195. In the same way x is 100 - 10 = 90.
  EXPECT_FLOAT_EQ(q.rect.y, 195.0f);
  EXPECT_FLOAT_EQ(q.rect.width, 20.0f);
  EXPECT_FLOAT_EQ(q.rect.height, 10.0f);
  EXPECT_EQ(q.sprite, "white");
  EXPECT_EQ(q.color, Vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_TRUE(q.preserveAspect);
  EXPECT_FALSE(q.sliced);
  // An image that is not of the Filled type has no fill, so it is drawn whole.
  EXPECT_EQ(q.fill.method, engine::UiFillMethod::None);
  EXPECT_TRUE(f.Quad(1).sliced);
  // One canvas unit is 540 / 1080 = 0.5 pixel, so the corners of a sliced sprite shrink together
  // with the canvas.
  EXPECT_FLOAT_EQ(f.Quad(1).sliceScale, 0.5f) << "sprite pixels are canvas units";
  // Item 2 + i belongs to row i of the table.
  for (size_t i = 0; i < std::size(fills); ++i) {
    const engine::UiFill& fill = f.Quad(2 + i).fill;
    EXPECT_EQ(fill.method, fills[i].expected) << i;
    EXPECT_FLOAT_EQ(fill.amount, 0.3f) << i;
    EXPECT_EQ(fill.origin, fills[i].origin) << i;
    EXPECT_EQ(fill.clockwise, fills[i].clockwise) << i;
  }
}

TEST(UiRenderSource, TextsMapTheirAlignmentAndScaleWithTheCanvas) {
  struct Case {
    engine::TextAlignment alignment;
    engine::UiHAlign h;
    engine::UiVAlign v;
  };
  using A = engine::TextAlignment;
  using H = engine::UiHAlign;
  using V = engine::UiVAlign;
  const Case cases[] = {
      {A::UpperLeft, H::Left, V::Top},         {A::UpperCenter, H::Center, V::Top},
      {A::UpperRight, H::Right, V::Top},       {A::MiddleLeft, H::Left, V::Middle},
      {A::MiddleCenter, H::Center, V::Middle}, {A::MiddleRight, H::Right, V::Middle},
      {A::LowerLeft, H::Left, V::Bottom},      {A::LowerCenter, H::Center, V::Bottom},
      {A::LowerRight, H::Right, V::Bottom},
  };
  UiFrame f;
  // All nine labels share the same rect and canvas. They are drawn in the order they were made, so
  // item i can be checked against case i.
  for (const Case& c : cases) {
    engine::Text* t = f.Text("label");
    t->SetAlignment(c.alignment);
    t->SetFontSize(48);
    t->SetWrap(false);
    t->SetFont("bold");
    t->SetColor({0, 1, 0, 1});
  }
  const auto& items = f.Draw().items;
  ASSERT_EQ(items.size(), std::size(cases));
  for (size_t i = 0; i < items.size(); ++i) {
    const UiText& t = std::get<UiText>(items[i]);
    EXPECT_EQ(t.hAlign, cases[i].h) << i;
    EXPECT_EQ(t.vAlign, cases[i].v) << i;
    // A font size of 48 units at half a pixel each is 24 pixels.
    EXPECT_FLOAT_EQ(t.size, 24.0f) << "canvas units to pixels";
    EXPECT_FALSE(t.wrap);
    EXPECT_EQ(t.font, "bold");
    EXPECT_EQ(t.color, Vec4(0, 1, 0, 1));
    // The centre of 200 units less half the width of 300 leaves 50 units, which is 25 pixels.
    EXPECT_FLOAT_EQ(t.rect.x, 25.0f);
    EXPECT_FLOAT_EQ(t.rect.width, 150.0f);
  }
}

TEST(UiRenderSource, TheWorldsUiIsDrawnOnceWhateverTheCanvasCount) {
  UiFrame f;
  f.Image("one");
  // The second canvas has its own image, so a UI gathered once per canvas would list each image
  // twice.
  f.Image("two", &f.ui.AddCanvas("second", 0)->transform());
  f.Draw();
  // Draw has already run one frame, and Order runs another. The list starts empty each time, so
  // the names do not pile up.
  EXPECT_EQ(f.Order(), (std::vector<std::string>{"one", "two"}));
  engine::UiDrawList direct;
  // Builds into a list of its own, without a frame or a backend, and has to find the same two
  // images.
  f.ui.world.system<engine::RenderSystem>().uiSource().Build(direct);
  EXPECT_EQ(direct.items.size(), 2u);
}

TEST(UiRenderSource, RoundedBoxesOutlinesGradientsAndShadowsScaleWithTheCanvas) {
  UiFrame f;
  engine::Image* panel = f.Image("", nullptr, {200, 400});
  panel->SetRoundedBox(16.0f);
  panel->SetOutline(4.0f, {0, 0, 0, 1});
  panel->SetGradient({1, 1, 1, 1});
  // Offset and blur are both lengths in canvas units, so -8 becomes -4 pixels and 12 becomes 6.
  panel->SetShadow({{0, 0, 0, 0.5f}, {0, -8}, 12.0f});
  engine::Text* label = f.Text("shadowed");
  label->SetShadow({{0, 0, 0, 1}, {2, -2}, 0.0f});
  label->SetOutline(6.0f, {0.2f, 0.1f, 0, 1});
  f.Draw();
  const UiQuad& q = f.Quad(0);
  EXPECT_TRUE(q.rounded);
  EXPECT_FLOAT_EQ(q.radius, 8.0f) << "canvas units to pixels";
  EXPECT_FLOAT_EQ(q.outline, 2.0f);
  EXPECT_TRUE(q.gradient);
  // The colour given to SetGradient is the one for the top; the image's own colour serves as the
  // bottom.
  EXPECT_EQ(q.topColor, Vec4(1.0f));
  EXPECT_EQ(q.shadow.offset, Vec2(0, -4));
  EXPECT_FLOAT_EQ(q.shadow.blur, 6.0f);
  const UiText& t = std::get<UiText>(f.backend.frames.back().ui.items.at(1));
  // Texts follow the same scale as boxes: the offset (2, -2) becomes (1, -1), and the outline of 6
  // becomes 3.
  EXPECT_EQ(t.shadow.offset, Vec2(1, -1));
  EXPECT_FLOAT_EQ(t.outline, 3.0f);
  EXPECT_EQ(t.outlineColor, Vec4(0.2f, 0.1f, 0, 1));
}

// A button's looks reach every graphic under it: a pressed button shrinks
// about its centre and darkens, a disabled one greys out; a plain button
// looks the same whatever its state.
TEST(UiRenderSource, ButtonsShowTheirPressedAndDisabledLooksOnTheirWholeSubtree) {
  UiFrame f;
  engine::Button* button = f.ui.AddButton("button", nullptr, {200, 400}, {200, 100}, nullptr);
  button->SetPressedScale(0.5f);
  button->SetPressedTint({0.5f, 0.5f, 0.5f, 1});
  button->SetDisabledTint({1, 1, 1, 0.5f});
  button->SetDisabledSaturation(0.0f);
  engine::Text* label = f.Text("label", &button->transform());
  // Stretching makes the label fill the button, so its width can be compared directly with the
  // button's.
  label->gameObject().GetComponent<engine::RectTransform>()->Stretch();
  // No scale, tint or saturation is set on this one. It is drawn after the first button and its
  // label, so it is item 2.
  engine::Button* plain = f.ui.AddButton("plain", nullptr, {700, 400}, {200, 100}, nullptr);

  f.Draw();
  // A copy rather than a reference, because it is compared with frames that are drawn later.
  UiQuad idle = f.Quad(0);
  EXPECT_EQ(idle.color, Vec4(1.0f));
  EXPECT_FLOAT_EQ(idle.saturation, 1.0f);

  // The press alone draws nothing. The frame after it is the first to show the pressed look.
  f.ui.Press({200, 400});
  f.ui.Frame();
  const auto& pressed = f.backend.frames.back().ui.items;
  const UiQuad& down = std::get<UiQuad>(pressed.at(0));
  // The tint multiplies the colour, so on a white button the tint itself appears.
  EXPECT_EQ(down.color, Vec4(0.5f, 0.5f, 0.5f, 1));
  // The button is 200 units wide, so 100 pixels when idle and 50 when pressed.
  EXPECT_FLOAT_EQ(down.rect.width, idle.rect.width * 0.5f);
  EXPECT_FLOAT_EQ(down.rect.x + down.rect.width / 2, idle.rect.x + idle.rect.width / 2)
      << "shrinks about its centre";
  const UiText& downLabel = std::get<UiText>(pressed.at(1));
  EXPECT_FLOAT_EQ(downLabel.rect.width, idle.rect.width * 0.5f) << "the label shrinks with it";
  EXPECT_EQ(downLabel.color, Vec4(0.5f, 0.5f, 0.5f, 1));
  // The button is let go before it is disabled, so the pressed scale and tint do not mix into the
  // checks below.
  f.ui.Release({200, 400});
  f.ui.Frame();

  button->SetInteractable(false);
  // Both buttons are disabled, so the only difference between them is the looks that were set on
  // the first one.
  plain->SetInteractable(false);
  f.Draw();
  EXPECT_EQ(f.Quad(0).color, Vec4(1, 1, 1, 0.5f));
  EXPECT_FLOAT_EQ(f.Quad(0).saturation, 0.0f);
  // The label has no saturation setting of its own and takes it from the button above it.
  EXPECT_FLOAT_EQ(std::get<UiText>(f.backend.frames.back().ui.items.at(1)).saturation, 0.0f);
  EXPECT_EQ(f.Quad(2).color, Vec4(1.0f)) << "a plain button keeps its look";
  EXPECT_FLOAT_EQ(f.Quad(2).saturation, 1.0f);
}

}  // namespace
